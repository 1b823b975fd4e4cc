// IosDisplayMetrics: what the application knows of the display and the device: screen sides and
// scale, preferred languages and the device information (read once at launch), the device kind
// and the window size (read afresh), and the dark-style flag (recorded by the controllers).
//
// It serves the core services (util::IDisplayMetrics) and the theme
// (ui::framework::DisplayEnvironment). Main thread, except WindowSize, which any thread may ask:
// the measurement runs on the main thread (inline when asked there) and the caller waits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/framework/theme/DisplayEnvironment.h"
#include "util/core/Platform.h"

namespace platform {
class Window;
}

namespace ui::ios {

class IosDisplayMetrics : public util::IDisplayMetrics, public framework::DisplayEnvironment {
 public:
  IosDisplayMetrics() = default;

  // Reads the device information, the main screen's sides and scale and the preferred languages.
  void Init();
  // The device information record: the vendor identifier (as text and as identifier) and the
  // device's model, system name and system version.
  [[nodiscard]] static util::PlatformInfoRecord BuildPlatformInfo();

  // --- util::IDisplayMetrics ---
  [[nodiscard]] std::vector<std::string> PreferredLanguages() const override { return languages_; }
  [[nodiscard]] util::PlatformInfoRecord PlatformInfo() const override { return info_; }
  [[nodiscard]] std::optional<std::pair<double, double>> DisplayNumbers() const override { return std::nullopt; }
  [[nodiscard]] float ShorterSide() const override { return shorter_; }
  [[nodiscard]] float LongerSide() const override { return longer_; }
  [[nodiscard]] float Scale() const override { return scale_; }
  [[nodiscard]] util::PlatformKind Kind() const override { return util::PlatformKind::Touch; }
  [[nodiscard]] bool SecondaryFlag() const override { return false; }
  [[nodiscard]] bool IsDarkStyle() const override { return isDarkStyle_; }

  // --- framework::DisplayEnvironment ---
  // 1 phone, 2 tablet, 0 any other idiom; asked of the current device each time.
  [[nodiscard]] std::int32_t DeviceKind() const override;
  [[nodiscard]] std::optional<framework::DisplaySize> ScreenSize() const override { return WindowSize(); }

  [[nodiscard]] bool IsTablet() const { return DeviceKind() == kTablet; }
  // The current window's size, measured on the main thread; absent without a window.
  [[nodiscard]] std::optional<framework::DisplaySize> WindowSize() const;
  void SetDarkStyle(bool dark) { isDarkStyle_ = dark; }

  // Records the platform's interface style in the published metrics: dark exactly for style 2.
  // services::NullReferenceError without a published platform; services::InvalidCastError when
  // its metrics are of another class.
  static void SetFlag(std::int32_t interfaceStyle);

  // The sides of a screen of width w and height h: (shorter, longer), both NaN when either is.
  [[nodiscard]] static std::pair<float, float> Sides(double width, double height);

 private:
  std::vector<std::string> languages_;
  util::PlatformInfoRecord info_;
  float shorter_ = 0;
  float longer_ = 0;
  float scale_ = 1;
  bool isDarkStyle_ = false;
};

}  // namespace ui::ios
