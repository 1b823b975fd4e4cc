/*
 * Drives one keypad view through an open and a closed state. Both Show overloads meet in one
 * routine that ends an edit still open, places the keypad, keeps the new close callback and
 * presents; Close and the close keys undo that. The view and the context provider are looked up
 * only when needed, so both must be set before the first Show. Owner hooks and close callbacks run
 * in the middle of these steps, so the order of state changes matters to a callback that calls
 * back in.
 */
#include "ui/screens/routing/KeypadPresenter.h"

#include <utility>

#include "services/guard/Exceptions.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/sketch/values/KeypadView.h"

namespace ui::screens {
namespace {

// Defaults for the three public hooks. They are called below without a null check, and calling an
// empty std::function throws std::bad_function_call.
void NoSource(const std::any&) {}
void NoFrame(const geometry::Box2D&) {}
void NoAction() {}

// Escape (4) and return (6) close the keypad.
bool IsCloseKey(framework::KeyKind kind) { return (static_cast<std::int32_t>(kind) | 2) == 6; }

}  // namespace

KeypadPresenter::KeypadPresenter(std::shared_ptr<const framework::DisplayEnvironment> display)
    : Replaced(NoSource), PlaceFrame(NoFrame), Done(NoAction), display_(std::move(display)) {
  if (!display_) throw services::NullReferenceError("a keypad presenter needs the display");
}

sketch::KeypadView& KeypadPresenter::RequiredView() const {
  if (!view_) throw services::NullReferenceError("the keypad presenter has no keypad view");
  return *view_;
}

void KeypadPresenter::Show(const framework::Element* anchor, const std::optional<geometry::Box2D>& box,
                           const std::shared_ptr<symbols::DrawingLayer>& target, const std::any& source,
                           CloseCallback close) {
  if (isOpen_) {
    // Runs while the view is still attached to the old target and the old close callback is still
    // stored.
    Replaced(source);
    RequiredView().Detach();
    // The open edit ends here, before the keypad is attached to the new target.
    CloseCallback previous = std::exchange(closeAction_, nullptr);
    // The member is already empty, so a Close made from inside this callback cannot run it a
    // second time.
    if (previous) previous();
  }
  if (anchor != nullptr) PlaceAt(*anchor, box);
  isOpen_ = true;
  closeAction_ = std::move(close);
  if (!contextProvider_) throw services::NullReferenceError("the keypad presenter has no context provider");
  Present(target, contextProvider_());
}

void KeypadPresenter::Show(framework::Element& owner, const std::optional<geometry::Box2D>& anchor,
                           const std::shared_ptr<symbols::DrawingLayer>& target, const std::any& argument) {
  Show(&owner, anchor, target, argument, nullptr);
}

void KeypadPresenter::Close() {
  if (!isOpen_) return;
  // Cleared before any callback runs: a callback that calls Close again returns at the check
  // above, and one that calls Show starts a fresh edit, not a replacement.
  isOpen_ = false;
  RequiredView().Detach();
  // Moved to a local first, so a Show made inside the action can store its own callback without
  // touching the one running.
  CloseCallback action = std::exchange(closeAction_, nullptr);
  if (action) action();
  Done();
}

void KeypadPresenter::PlaceAt(const framework::Element& anchor, const std::optional<geometry::Box2D>& box) {
  const geometry::Box2D frame = anchor.Frame();
  numeric::DoubleVector position = frame.Start();
  std::optional<numeric::DoubleVector> size = frame.Size();
  if (box) {
    // The box is relative to the anchor: a frame starting at (100, 40) and a box starting at (5,
    // 10) give (105, 50).
    position = position + box->Start();
    size = box->Size();
  }
  PlaceFrame(geometry::Box2D::FromPositionAndSize(position, size.value_or(numeric::DoubleVector::Zero2())));
}

void KeypadPresenter::Present(const std::shared_ptr<symbols::DrawingLayer>& target,
                              const numeric::UnitPreferences& context) {
  sketch::KeypadView& view = RequiredView();
  view.Attach(target, context);
  // On a tablet the keypad's keys are placed for the new value's unit strip at once, before the
  // owner's done step lays out around it.
  if (display_->DeviceKind() == framework::DisplayEnvironment::kTablet) view.LayoutChildren();
  Done();
}

bool KeypadPresenter::HandleCommand(const KeyCommand& command) {
  if (!isOpen_) return false;
  // OR with 2 maps both 4 and 6 to 6, while 5 becomes 7 and is passed on to the keypad.
  if (command.kind && IsCloseKey(*command.kind)) {
    Close();
    return true;
  }
  std::optional<std::int32_t> code;
  if (command.kind) code = static_cast<std::int32_t>(*command.kind);
  return RequiredView().HandleKey(command.text, code);
}

std::optional<numeric::Quantity> KeypadPresenter::GetKeypadValue() {
  if (!view_) return std::nullopt;
  return view_->CurrentValue();
}

numeric::UnitPreferences KeypadPresenter::Preferences() const {
  if (!contextProvider_) throw services::NullReferenceError("the keypad presenter has no context provider");
  return contextProvider_();
}

services::TextRecord KeypadPresenter::NumberFormat() const { return ownerCallback_ ? ownerCallback_() : services::TextRecord(); }

}  // namespace ui::screens
