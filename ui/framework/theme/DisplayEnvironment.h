// DisplayEnvironment: what the theme asks the platform about the display (dark or light style,
// device kind, screen size). The platform layer's display metrics implement it; tests give fakes.
#pragma once

#include <cstdint>
#include <optional>

namespace ui::framework {

// A size in points.
struct DisplaySize {
  double Width = 0.0;
  double Height = 0.0;

  friend constexpr bool operator==(const DisplaySize&, const DisplaySize&) = default;
};

class DisplayEnvironment {
 public:
  // Device kinds: 1 phone, 2 tablet, 0 any other device. Kind 4 selects a font choice's
  // alternative family; this platform never reports it.
  static constexpr std::int32_t kOtherDevice = 0;
  static constexpr std::int32_t kPhone = 1;
  static constexpr std::int32_t kTablet = 2;
  static constexpr std::int32_t kAlternativeFontDevice = 4;

  virtual ~DisplayEnvironment() = default;

  // True while the platform's interface style is dark; asked afresh on every call, because the
  // user may switch it while the application runs.
  [[nodiscard]] virtual bool IsDarkStyle() const = 0;
  [[nodiscard]] virtual std::int32_t DeviceKind() const = 0;
  // The current screen (window) size, absent while the platform cannot tell.
  [[nodiscard]] virtual std::optional<DisplaySize> ScreenSize() const = 0;

  // True exactly when the device kind is 1.
  [[nodiscard]] virtual bool IsPhone() const { return DeviceKind() == kPhone; }
  // True when the screen size is known and its width exceeds its height.
  [[nodiscard]] virtual bool IsLandscape() const {
    const auto size = ScreenSize();
    return size && size->Width > size->Height;
  }
};

}  // namespace ui::framework
