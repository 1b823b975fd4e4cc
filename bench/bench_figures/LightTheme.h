// The framework theme the figure benchmarks draw with: the light style of a phone.
#pragma once

#include <memory>
#include <optional>

#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/framework/theme/Theme.h"

namespace figurebench {

class LightEnvironment : public ui::framework::DisplayEnvironment {
 public:
  [[nodiscard]] bool IsDarkStyle() const override { return false; }
  [[nodiscard]] std::int32_t DeviceKind() const override { return kPhone; }
  [[nodiscard]] std::optional<ui::framework::DisplaySize> ScreenSize() const override { return std::nullopt; }
};

class LightTheme : public ui::framework::Theme {
 public:
  LightTheme() : Theme(std::make_shared<LightEnvironment>()) {}
  [[nodiscard]] double RowInset() const override { return 15.0; }
};

}  // namespace figurebench
