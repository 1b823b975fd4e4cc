/*
 * Carries a user's page choice from the platform's dots to the container's callback. Prepare
 * builds the handler, Attached subscribes it, and Detached or Release takes it off, so Prepare has
 * to run before Attached or no choice is forwarded.
 */
#include "ui/ios/host/NativePageControl.h"

#include <string>
#include <utility>

#include "ui/framework/controls/ScrollControls.h"
#include "ui/ios/canvas/Conversions.h"

namespace ui::ios {

NativePageControl::NativePageControl() { SetClassName(std::string(kClassName)); }

void NativePageControl::SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) {
  // The field is weak, so an accepted owner is not kept alive.
  owner_ = std::dynamic_pointer_cast<framework::PageIndicatorControl>(owner) ? owner : nullptr;
}

void NativePageControl::Prepare() {
  valueChangedHandler_ = [this](platform::PageDots& /*sender*/) {
    if (pageChanged_) pageChanged_(*this);
  };
}

void NativePageControl::Release() {
  Unsubscribe();
  valueChangedHandler_ = nullptr;
}

void NativePageControl::Attached() {
  // Dropping an earlier token first keeps repeated calls at one subscription.
  Unsubscribe();
  if (valueChangedHandler_) valueChangedToken_ = ValueChanged.Add(valueChangedHandler_);
}

void NativePageControl::Detached() { Unsubscribe(); }

void NativePageControl::Unsubscribe() {
  if (valueChangedToken_) ValueChanged.Remove(*std::exchange(valueChangedToken_, std::nullopt));
}

numeric::DoubleVector NativePageControl::PreferredSize() const {
  // A control with three pages asks for the size of four.
  const auto size = SizeForPageCount(PageCount() + 1);
  return numeric::DoubleVector::CreateXY(size.width, size.height);
}

void NativePageControl::SetDotColor(const geometry::ColorRgba& color) { SetPageIndicatorTint(ToUiColor(color)); }

void NativePageControl::SetCurrentDotColor(const geometry::ColorRgba& color) {
  SetCurrentPageIndicatorTint(ToUiColor(color));
}

}  // namespace ui::ios
