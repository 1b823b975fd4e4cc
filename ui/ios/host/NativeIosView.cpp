#include "ui/ios/host/NativeIosView.h"

#include <string>
#include <utility>

#include "platform/views/GestureTracker.h"
#include "services/guard/Guard.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/NativeViewSupport.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/host/NativePanGestureRecognizer.h"
#include "ui/ios/host/NativeViewPlatform.h"

namespace ui::ios {

NativeIosView::NativeIosView() {
  SetClassName(std::string(kClassName));
  View::SetBackgroundColor(platform::Color{0, 0, 0, 0});
  SetOpaque(false);
}

NativeIosView::~NativeIosView() = default;

std::shared_ptr<framework::FrameworkObject> NativeIosView::Owner() const { return owner_.lock(); }

void NativeIosView::SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) { owner_ = owner; }

std::shared_ptr<framework::Element> NativeIosView::OwnerElement() const {
  // Through the accessor: a subclass may keep its owner elsewhere.
  return std::dynamic_pointer_cast<framework::Element>(Owner());
}

geometry::Box2D NativeIosView::Frame() const { return FromNativeRect(View::Frame()); }

void NativeIosView::SetFrame(const geometry::Box2D& frame) { View::SetFrame(ToNativeRect(frame)); }

geometry::ColorRgba NativeIosView::BackgroundColor() const {
  const auto color = View::BackgroundColor();
  return color ? FromNativeUiColor(*color) : geometry::ColorRgba{0, 0, 0, 0};
}

void NativeIosView::SetBackgroundColor(const geometry::ColorRgba& color) { View::SetBackgroundColor(ToUiColor(color)); }

std::shared_ptr<const framework::ViewArray> NativeIosView::ChildViews() const {
  return NativeViewPlatform::GetChildViews(*this);
}

void NativeIosView::Prepare() {
  SetContentMode(platform::ContentMode::TopLeft);
  SetClipsToBounds(true);
}

void NativeIosView::Release() {
  SetOwner(nullptr);
  if (auto recognizer = std::exchange(panRecognizer_, nullptr)) {
    recognizer->Detach();
    RemoveGestureTracker(recognizer);
  }
}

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
  if (previous && previous->Style() == currentStyle) return;
  if (auto owner = OwnerElement()) owner->OnTreeChanged();
}

bool NativeIosView::ShouldPassTouchesToBase() const {
  const auto owner = OwnerElement();
  return owner ? owner->PassesTouchesToPlatform() : true;
}

std::optional<numeric::DoubleVector> NativeIosView::TouchLocation(const platform::TouchSet& touches) const {
  const auto touch = touches.AnyObject();
  if (!touch) return std::nullopt;
  const auto point = touch->LocationIn(this);
  return numeric::DoubleVector::CreateXY(point.x, point.y);
}

void NativeIosView::HandleTouches(Phase phase, const platform::TouchSet& touches, const platform::TouchEvent& event) {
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
  if (phase == Phase::Began) IosPlatform::Current()->Host()->DismissKeyboard();
  const bool ending = phase == Phase::Ended || phase == Phase::Cancelled;
  if (const auto location = TouchLocation(touches)) {
    if (phase == Phase::Began) touchActive_ = true;
    if (auto owner = OwnerElement()) {
      framework::PointerInput input;
      input.Position = *location;
      // A pan that took the gesture over reports its own end.
      if (phase != Phase::Cancelled || !panActive_) SendPointer(*owner, phase, input);
    }
  }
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
    owner->LayoutHost().RunGuarded(layout);
  } else {
    layout();
  }
  const auto frame = View::Frame();
  const auto size = numeric::DoubleVector::CreateXY(frame.width, frame.height);
  if (size == sizeCache_) return;
  sizeCache_ = size;
  SetNeedsDisplay();
}

void NativeIosView::DrawRect(platform::Rect /*rect*/) { NativeViewPlatform::DrawOwner(Owner()); }

bool NativeIosView::PointInside(platform::Point point) const {
  const auto owner = OwnerElement();
  if (!owner) return View::PointInside(point);
  return owner->ContainsPoint(numeric::DoubleVector::CreateXY(point.x, point.y));
}

std::optional<std::string> NativeIosView::OwnerTypeName() const { return NativeViewPlatform::OwnerTypeName(Owner()); }

void NativeIosView::AttachPanRecognizer() {
  if (auto earlier = std::exchange(panRecognizer_, nullptr)) {
    services::Guard::Fail(services::Guard::Soft(),
                          "the view has a pan recogniser already: " + std::string(NativePanGestureRecognizer::kClassName),
                          nullptr, 2);
    // Left on the view, the earlier recogniser would report every pan a second time.
    earlier->Detach();
    RemoveGestureTracker(earlier);
  }
  panRecognizer_ = NativePanGestureRecognizer::Create(std::static_pointer_cast<NativeIosView>(Self()));
  AddGestureTracker(panRecognizer_);
}

void NativeIosView::EnableTwoFingerGestures() {
  // Shared by both recognisers' closures; it holds them weakly, as the view holds them.
  struct Pair {
    std::weak_ptr<platform::GestureTracker> pan;
    std::weak_ptr<platform::GestureTracker> pinch;
  };
  const auto pair = std::make_shared<Pair>();
  const std::weak_ptr<NativeIosView> weakView = std::static_pointer_cast<NativeIosView>(Self());

  auto pan = std::make_shared<platform::PanTracker>();
  pan->AddTarget([weakView](platform::GestureTracker& recognizer) {
    if (const auto view = weakView.lock()) view->TwoFingerPan(static_cast<platform::PanTracker&>(recognizer));
  });
  pan->SetMinimumNumberOfTouches(2);
  pan->SetMaximumNumberOfTouches(2);
  pair->pan = pan;
  AddGestureTracker(pan);

  auto pinch = std::make_shared<platform::PinchTracker>();
  pinch->AddTarget([weakView](platform::GestureTracker& recognizer) {
    if (const auto view = weakView.lock()) view->Pinch(static_cast<platform::PinchTracker&>(recognizer));
  });
  pair->pinch = pinch;
  AddGestureTracker(pinch);

  pan->SetShouldRecognizeSimultaneously([pair](platform::GestureTracker&, platform::GestureTracker& other) {
    return &other == pair->pinch.lock().get();
  });
  pinch->SetShouldRecognizeSimultaneously([pair](platform::GestureTracker&, platform::GestureTracker& other) {
    return &other == pair->pan.lock().get();
  });
}

void NativeIosView::TwoFingerPan(platform::PanTracker& recognizer) {
  const auto translation = recognizer.TranslationIn(this);
  if (const auto owner = OwnerElement()) {
    if (const auto& handler = owner->TwoFingerPanHandler()) handler(translation.x, translation.y);
  }
  recognizer.SetTranslation({0, 0}, this);
}

void NativeIosView::Pinch(platform::PinchTracker& recognizer) {
  const auto location = recognizer.LocationIn(this);
  const double scale = recognizer.Scale();
  if (const auto owner = OwnerElement()) {
    if (const auto& handler = owner->PinchHandler()) handler(location.x, location.y, scale - 1);
  }
  recognizer.SetScale(1);
}

}  // namespace ui::ios
