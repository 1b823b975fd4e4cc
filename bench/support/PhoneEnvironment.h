// The display environment the theme benchmarks run in: a phone of 390 x 844 points, in the light
// or the dark style.
#pragma once

#include <cstdint>
#include <optional>

#include "ui/framework/theme/DisplayEnvironment.h"

namespace benchsupport {

class PhoneEnvironment : public ui::framework::DisplayEnvironment {
 public:
  explicit PhoneEnvironment(bool dark) : dark_(dark) {}
  [[nodiscard]] bool IsDarkStyle() const override { return dark_; }
  [[nodiscard]] std::int32_t DeviceKind() const override { return kPhone; }
  [[nodiscard]] std::optional<ui::framework::DisplaySize> ScreenSize() const override {
    return ui::framework::DisplaySize{390, 844};
  }

 private:
  bool dark_;
};

}  // namespace benchsupport
