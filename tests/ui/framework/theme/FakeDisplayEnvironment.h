// A display environment whose answers a test sets: dark style, device kind and screen size.
#pragma once

#include <cstdint>
#include <optional>

#include "ui/framework/theme/DisplayEnvironment.h"

namespace testsupport {

class FakeDisplayEnvironment : public ui::framework::DisplayEnvironment {
 public:
  FakeDisplayEnvironment(bool dark, std::int32_t kind, std::optional<ui::framework::DisplaySize> size = std::nullopt)
      : Dark(dark), Kind(kind), Size(size) {}

  bool Dark;
  std::int32_t Kind;
  std::optional<ui::framework::DisplaySize> Size;
  // How often the landscape question was asked.
  mutable int LandscapeQuestions = 0;

  [[nodiscard]] bool IsDarkStyle() const override { return Dark; }
  [[nodiscard]] std::int32_t DeviceKind() const override { return Kind; }
  [[nodiscard]] std::optional<ui::framework::DisplaySize> ScreenSize() const override { return Size; }
  [[nodiscard]] bool IsLandscape() const override {
    ++LandscapeQuestions;
    return DisplayEnvironment::IsLandscape();
  }
};

}  // namespace testsupport
