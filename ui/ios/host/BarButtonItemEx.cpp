/*
 * Sets a bar button's width and resizes its custom view to a square of that side at the origin.
 */
#include "ui/ios/host/BarButtonItemEx.h"

#include <utility>

#include "platform/views/View.h"
#include "services/guard/Exceptions.h"

namespace ui::ios {

BarButtonItemEx::BarButtonItemEx(std::shared_ptr<platform::View> customView) : BarButton(std::move(customView)) {}

void BarButtonItemEx::SetWidth(double width) {
  BarButton::SetWidth(width);
  const auto& view = CustomView();
  // The base class already has the new width when this throws.
  if (!view) throw services::NullReferenceError("a bar button item without a custom view has no view to size");
  view->SetFrame(platform::Rect{0, 0, width, width});
}

}  // namespace ui::ios
