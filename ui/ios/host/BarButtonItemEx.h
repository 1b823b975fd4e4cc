// BarButtonItemEx: a bar button item around a custom view whose width setting also makes the
// custom view a square of that side.
#pragma once

#include <memory>
#include <string_view>

#include "platform/controllers/BarButton.h"

namespace ui::ios {

class BarButtonItemEx : public platform::BarButton {
 public:
  static constexpr std::string_view kClassName = "tovmar_view_UIBarButtonItemEx";

  explicit BarButtonItemEx(std::shared_ptr<platform::View> customView);

  // The item's width, and the custom view's frame (0, 0, w, w). An item without a custom view is a
  // services::NullReferenceError, after the width was set.
  void SetWidth(double width) override;
};

}  // namespace ui::ios
