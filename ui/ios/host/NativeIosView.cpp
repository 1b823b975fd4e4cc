/*
 * Gives a framework element its native view: platform callbacks come in here and are passed to the
 * element, while the element's requests for child views, drawing and haptics go out through
 * NativeViewPlatform. The owner is held weakly and looked up on each callback, so the view also
 * has to work without one. Touches are funnelled through HandleTouches, which may serve both the
 * platform's base view and the owner. Layout runs the owner's pass and asks for a repaint only
 * when the size has changed.
 */
#include "ui/ios/host/NativeIosView.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/NativeViewSupport.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/host/NativeViewPlatform.h"

namespace ui::ios {

namespace {

// Turns a compiler type name into a readable one: under the Itanium ABI "N2ui9framework7ElementE"
// becomes "ui::framework::Element". When demangling fails, the raw name is returned.
std::string ReadableName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it has to be released with free and not
  // delete.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                    &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

NativeIosView::NativeIosView() {
  SetClassName(std::string(kClassName));
  View::SetBackgroundColor(platform::Color{0, 0, 0, 0});
  // The background is clear, and an opaque view would promise the platform that it fills its whole
  // area.
  SetOpaque(false);
}

NativeIosView::~NativeIosView() = default;

std::shared_ptr<framework::FrameworkObject> NativeIosView::Owner() const { return owner_.lock(); }

void NativeIosView::SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) { owner_ = owner; }

// Null when there is no owner, when it has gone, or when it is not an Element. Callers have to
// handle all three alike.
std::shared_ptr<framework::Element> NativeIosView::OwnerElement() const {
  return std::dynamic_pointer_cast<framework::Element>(owner_.lock());
}

geometry::Box2D NativeIosView::Frame() const { return FromNativeRect(View::Frame()); }

void NativeIosView::SetFrame(const geometry::Box2D& frame) { View::SetFrame(ToNativeRect(frame)); }

geometry::ColorRgba NativeIosView::BackgroundColor() const {
  const auto color = View::BackgroundColor();
  // A view with no background colour reads as all zero.
  return color ? FromNativeUiColor(*color) : geometry::ColorRgba{0, 0, 0, 0};
}

void NativeIosView::SetBackgroundColor(const geometry::ColorRgba& color) { View::SetBackgroundColor(ToUiColor(color)); }

std::shared_ptr<const framework::ViewArray> NativeIosView::ChildViews() const {
  return NativeViewPlatform::GetChildViews(*this);
}

void NativeIosView::Prepare() {
  // Keeps drawn content at its size in the top left corner instead of stretching it when the
  // bounds change.
  SetContentMode(platform::ContentMode::TopLeft);
  SetClipsToBounds(true);
}

// Callbacks that arrive afterwards take the paths without an owner: touches and hit tests fall to
// the base view, and layout has no children to arrange.
void NativeIosView::Release() { SetOwner(nullptr); }

void NativeIosView::SetChildViews(const framework::ViewArray& views) { NativeViewPlatform::SetChildViews(*this, views); }

void NativeIosView::DetachView(const std::shared_ptr<framework::INativeView>& view) {
  NativeViewPlatform::DetachView(view);
}

void NativeIosView::PerformHapticFeedback(std::int32_t kind) { NativeViewPlatform::PerformHapticFeedback(kind); }

void NativeIosView::Attached() { framework::NativeViewSupport::PushOwnerValueToChildren(*this); }

void NativeIosView::Detached() { framework::NativeViewSupport::NotifyOwnerAndChildren(*this); }

void NativeIosView::TraitCollectionDidChange(const std::optional<platform::Traits>& previous) {
  View::TraitCollectionDidChange(previous);
  const auto& current = TraitCollection();
  const auto currentStyle = current ? current->Style() : platform::InterfaceStyle::Unspecified;
  // Trait changes that keep the style, such as dark to dark, stop here. With no previous traits to
  // compare, the change is treated as real and the owner is told.
  if (previous && previous->Style() == currentStyle) return;
  if (auto owner = OwnerElement()) owner->OnTreeChanged();
}

bool NativeIosView::ShouldPassTouchesToBase() const {
  const auto owner = OwnerElement();
  // Without an owner the platform has to handle the touches, since nothing else will.
  return owner ? owner->PassesTouchesToPlatform() : true;
}

std::optional<numeric::DoubleVector> NativeIosView::TouchLocation(const platform::TouchSet& touches) const {
  // One touch stands for the whole set, so several fingers still give a single position, measured
  // in this view's coordinates.
  const auto touch = touches.AnyObject();
  if (!touch) return std::nullopt;
  const auto point = touch->LocationIn(this);
  return numeric::DoubleVector::CreateXY(point.x, point.y);
}

void NativeIosView::HandleTouches(Phase phase, const platform::TouchSet& touches, const platform::TouchEvent& event) {
  // Passing a touch to the base view does not end its handling: the owner is still told of it
  // below.
  if (ShouldPassTouchesToBase()) {
    switch (phase) {
      case Phase::Began:
        View::TouchesBegan(touches, event);
        break;
      case Phase::Moved:
        View::TouchesMoved(touches, event);
        break;
      case Phase::Ended:
        View::TouchesEnded(touches, event);
        break;
      case Phase::Cancelled:
        View::TouchesCancelled(touches, event);
        break;
    }
  }
  // A new touch closes the keyboard whether or not there is an owner. Platform and host are used
  // unchecked, so both must exist before the first touch arrives.
  if (phase == Phase::Began) IosPlatform::Current()->Host()->DismissKeyboard();
  const bool ending = phase == Phase::Ended || phase == Phase::Cancelled;
  if (const auto location = TouchLocation(touches)) {
    // Set before the owner is called and cleared after it, so the flag is already true during
    // OnPointerPressed and still true during OnPointerReleased.
    if (phase == Phase::Began) touchActive_ = true;
    if (auto owner = OwnerElement()) {
      framework::PointerInput input;
      input.Position = *location;
      switch (phase) {
        case Phase::Began:
          owner->OnPointerPressed(input);
          break;
        case Phase::Moved:
          owner->OnPointerMoved(input);
          break;
        case Phase::Ended:
          owner->OnPointerReleased(input);
          break;
        case Phase::Cancelled:
          // A pan that took the gesture over reports its own end.
          if (!panActive_) owner->OnPointerCancelled(input);
          break;
      }
    }
  }
  // Stands outside the location check, so a final event with no touch in it also clears the flag.
  if (ending) touchActive_ = false;
}

void NativeIosView::TouchesBegan(const platform::TouchSet& touches, const platform::TouchEvent& event) {
  HandleTouches(Phase::Began, touches, event);
}

void NativeIosView::TouchesMoved(const platform::TouchSet& touches, const platform::TouchEvent& event) {
  HandleTouches(Phase::Moved, touches, event);
}

void NativeIosView::TouchesEnded(const platform::TouchSet& touches, const platform::TouchEvent& event) {
  HandleTouches(Phase::Ended, touches, event);
}

void NativeIosView::TouchesCancelled(const platform::TouchSet& touches, const platform::TouchEvent& event) {
  HandleTouches(Phase::Cancelled, touches, event);
}

void NativeIosView::LayoutOwner() {
  if (auto owner = OwnerElement()) owner->LayoutChildren();
}

void NativeIosView::LayoutSubviews() {
  View::LayoutSubviews();
  const auto owner = OwnerElement();
  const auto layout = [this] { LayoutOwner(); };
  if (owner) {
    // The owner's layout host runs the pass under its own guard. LayoutOwner looks the owner up
    // again and does nothing without an Element.
    owner->LayoutHost().RunGuarded(layout);
  } else {
    layout();
  }
  // The frame is read after the layout, so a size changed by that pass is the one compared.
  const auto frame = View::Frame();
  const auto size = numeric::DoubleVector::CreateXY(frame.width, frame.height);
  // Only the size counts: moving a 100 by 50 view asks for no repaint, widening it to 120 does.
  if (size == sizeCache_) return;
  sizeCache_ = size;
  SetNeedsDisplay();
}

void NativeIosView::DrawRect(platform::Rect /*rect*/) { NativeViewPlatform::DrawOwner(owner_.lock()); }

bool NativeIosView::PointInside(platform::Point point) const {
  const auto owner = OwnerElement();
  if (!owner) return View::PointInside(point);
  // The element's own shape decides the hit, which may differ from the view's rectangle.
  return owner->ContainsPoint(numeric::DoubleVector::CreateXY(point.x, point.y));
}

std::optional<std::string> NativeIosView::OwnerTypeName() const {
  const auto owner = owner_.lock();
  if (!owner) return std::nullopt;
  const auto& object = *owner;
  // Applied to the object and not to the pointer, typeid gives the owner's actual derived class.
  return ReadableName(typeid(object));
}

}  // namespace ui::ios
