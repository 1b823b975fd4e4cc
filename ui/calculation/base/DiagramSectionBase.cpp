/*
 * Places a diagram in a calculation page: pointer input goes to the touch controller, layout and
 * drawing go to the content that controller holds, and finished edits go to the page's binding.
 * Attaching installs callbacks in the controller and detaching replaces them with do-nothing ones.
 * The callbacks made here hold the section weakly, so a late call after its end does nothing. The
 * touch controller must be set before attaching, layout, measuring or drawing, and the page
 * controller before an edit is committed; otherwise a NullReferenceError is thrown.
 */
#include "ui/calculation/base/DiagramSectionBase.h"

#include "ui/calculation/base/SectionHandlers.h"

#include <any>
#include <cmath>
#include <functional>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/INativeView.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/sketch/diagrams/DiagramMarkerStrip.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/sketch/diagrams/IDiagramPage.h"
#include "ui/sketch/values/IKeypadPresenter.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::calculation {

namespace {

using Controller = ui::sketch::DrawingTouchController;

// One shared do-nothing handler per callback type: the controller runs some callbacks without a
// test, and a detached section must leave nothing of itself behind in them.
const Controller::Callback& SectionNoAction() {
  static const Controller::Callback action = [] {};
  return action;
}

const Controller::EditRequest& SectionNoEditRequest() {
  static const Controller::EditRequest request = [](const std::shared_ptr<ui::sketch::DiagramValueLayer>&,
                                                    const geometry::Box2D&) {};
  return request;
}

const Controller::CommitCallback& SectionNoCommit() {
  static const Controller::CommitCallback commit = [](const numeric::Quantity&) {};
  return commit;
}

}  // namespace

// The handlers are replaced rather than emptied, because calling an empty std::function throws
// bad_function_call.
void DetachSectionHandlers(ui::sketch::DrawingTouchController& controller) {
  controller.SetChanged(SectionNoAction());
  controller.SetEditStarting(SectionNoAction());
  controller.SetEditRequested(SectionNoEditRequest());
  controller.SetEditCommitted(SectionNoCommit());
  controller.SetPositionChanged(SectionNoAction());
}

DiagramSectionBase::DiagramSectionBase() : extraHeight_(symbols::AppTheme::HalfRowHeight()) {}

ui::sketch::DrawingTouchController& DiagramSectionBase::RequiredController() const {
  if (!touchController_) throw services::NullReferenceError("a diagram section has no touch controller");
  return *touchController_;
}

navigation::PageController& DiagramSectionBase::RequiredPage() const {
  if (!pageController_) throw services::NullReferenceError("a diagram section has no page controller");
  return *pageController_;
}

void DiagramSectionBase::BuildContent() {
  // The finger drags the marker: the platform must not scroll or select under it meanwhile.
  SetPassesTouchesToPlatform(false);
}

// Needs the section to be owned by a shared_ptr already, since shared_from_this throws otherwise;
// this work therefore cannot move into the constructor.
void DiagramSectionBase::OnAttached() {
  framework::Element::OnAttached();
  Controller& controller = RequiredController();
  const std::weak_ptr<DiagramSectionBase> weak =
      std::static_pointer_cast<DiagramSectionBase>(shared_from_this());
  BindSectionHandlers(controller, weak);
  // Set after the common handlers, so that this commit handler is the one left in place.
  controller.SetEditCommitted([weak](const numeric::Quantity& position) {
    if (const auto self = weak.lock()) self->CommitEditB(position);
  });
}

// Unlike attaching, this accepts a section without a touch controller, so one that was never fully
// set up can still be detached.
void DiagramSectionBase::OnDetached() {
  if (touchController_) DetachSectionHandlers(*touchController_);
  framework::Element::OnDetached();
}

void DiagramSectionBase::OnPointerPressedCore(framework::PointerInput& input) { RequiredController().TouchesBegan(input); }

void DiagramSectionBase::OnPointerMovedCore(framework::PointerInput& input) { RequiredController().TouchesMoved(input); }

void DiagramSectionBase::OnPointerReleasedCore(framework::PointerInput& input) {
  RequiredController().TouchesEnded(input);
}

void DiagramSectionBase::OnPointerCancelledCore(framework::PointerInput& input) {
  framework::Element::OnPointerCancelledCore(input);
  RequiredController().TouchesCancelled();
}

// The comparison is strict, so an exact diagonal is not horizontal: (3, -2) gives true, (2, 2)
// gives false.
bool DiagramSectionBase::IsHorizontalMove(const numeric::DoubleVector& movement) {
  return std::abs(movement.X()) > std::abs(movement.Y());
}

// Decides by the direction of the velocity alone; where the finger is plays no part.
bool DiagramSectionBase::ShouldBeginPan(const numeric::DoubleVector& /*position*/,
                                        const numeric::DoubleVector& velocity) {
  return IsHorizontalMove(velocity);
}

void DiagramSectionBase::LayoutChildren() {
  const std::shared_ptr<ui::sketch::DiagramSection>& content = RequiredController().Section();
  if (!content) throw services::NullReferenceError("a diagram section's controller has no content");
  content->LayoutFrames(Bounds());
}

void DiagramSectionBase::DrawContent(geometry::IDrawingTarget& target) {
  const std::shared_ptr<ui::sketch::DiagramSection>& content = RequiredController().Section();
  if (!content) throw services::NullReferenceError("a diagram section's controller has no content");
  // The frames are laid out again here, so drawing fits the current bounds even if they changed
  // since the last layout pass. The separator comes last and lies over the content.
  content->LayoutFrames(Bounds());
  content->DrawContent(target);
  DrawSeparator(target, Bounds().Width());
}

void DiagramSectionBase::DrawSeparator(geometry::IDrawingTarget& target, double width) const {
  if (!showsSeparator_) return;
  const double inset = fullWidthSeparator_ ? 0.0 : framework::LayoutMetrics::Snap(kSeparatorInset);
  const std::shared_ptr<geometry::Pen> paint = symbols::AppTheme::Current()->CreateGroupFill();
  // The line is centred on y, so half the pen's width puts its upper edge on the section's top
  // edge: a width of 1 gives y = 0.5 and covers 0 to 1.
  const double y = paint->Width() / 2.0;
  target.DrawLine(paint.get(), inset, y, width - inset, y);
}

// Only the height is worked out; the width is reported as 0. The height depends on the content's
// span strip, so a change of the strip needs a new measurement.
numeric::DoubleVector DiagramSectionBase::Measure() const {
  const std::shared_ptr<ui::sketch::DiagramSection>& content = RequiredController().Section();
  if (!content) throw services::NullReferenceError("a diagram section's controller has no content");
  const framework::Margins& padding = Padding();
  return numeric::DoubleVector::CreateXY(
      0.0, extraHeight_ + kMarkerRowHeight + content->SpanStripHeight() + padding.Top + padding.Bottom);
}

// Given the section that keeps its touch, every other one drops its pressed state. Null matches no
// section, so it clears this one too. The change is announced only if there was a state to reset,
// which avoids needless notifications.
void DiagramSectionBase::ClearTouchUnless(const DiagramSectionBase* other) {
  if (other == this) return;
  Controller& controller = RequiredController();
  if (controller.ResetPressState()) controller.NotifyChanged();
}

void DiagramSectionBase::RequestFocus() {
  if (const std::shared_ptr<framework::INativeView> peer = NativePeer()) peer->SetFirstResponder(true);
}

// Without a page or a keypad presenter the request is dropped quietly. Otherwise the keypad is
// shown for the layer, and closing it leads to CommitEdit if the section still exists.
void DiagramSectionBase::EditValue(const std::shared_ptr<ui::sketch::DiagramValueLayer>& layer,
                                   const geometry::Box2D& /*anchor*/) {
  const std::shared_ptr<ui::sketch::IDiagramPage>& page = RequiredController().Page();
  const std::shared_ptr<ui::sketch::IKeypadPresenter> presenter = page ? page->KeypadPresenter() : nullptr;
  if (!presenter) return;
  const std::weak_ptr<DiagramSectionBase> weak =
      std::static_pointer_cast<DiagramSectionBase>(shared_from_this());
  // Named as a std::function on purpose: std::any keeps the exact type, and a bare lambda would be
  // stored under a type that no receiver could name in any_cast.
  const std::function<void()> onClose = [weak] {
    if (const auto self = weak.lock()) self->CommitEdit();
  };
  presenter->Show(*this, std::nullopt, layer, std::any(onClose));
}

// Reached when the keypad closes; no value is passed on, the page's binding is just run.
void DiagramSectionBase::CommitEdit() { RequiredPage().Binding().RunUnderLock(); }

// Reached from the touch controller's commit callback. The position itself is not used: the
// presenter's source is applied through the binding, and without a source nothing happens.
void DiagramSectionBase::CommitEditB(const numeric::Quantity& /*position*/) {
  navigation::PageController& page = RequiredPage();
  const auto& source = page.Presenter().Source();
  if (source) page.Binding().Apply(source);
}

}  // namespace ui::calculation
