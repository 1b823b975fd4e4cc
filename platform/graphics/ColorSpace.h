// Colour spaces, and colours made from their components.
//
// The stand-in draws without colour management: every space is an RGB space whose components
// reach the pixels unchanged. Spaces are still told apart, because the system makes its colours
// in a space of its own choosing (the standard RGB space) while bitmaps default to the device
// RGB space, and both are read back.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/kit/Color.h"

namespace platform {

class ColorSpace {
 public:
  // The device's RGB space: what bitmap contexts use unless told otherwise.
  [[nodiscard]] static ColorSpace DeviceRgb() { return ColorSpace(Kind::DeviceRgb); }
  // The standard RGB space, made without arguments: the space the system makes its colours in.
  [[nodiscard]] static ColorSpace StandardRgb() { return ColorSpace(Kind::StandardRgb); }

  // "device RGB" or "standard RGB".
  [[nodiscard]] std::string_view Name() const;
  // Colour components without alpha: 3 for every space here.
  [[nodiscard]] static constexpr int ComponentCount() { return 3; }

  // The colour of red, green, blue and alpha, each from 0 to 1 (not clamped, as the platform
  // keeps them). Any other number of components is a std::invalid_argument naming the count.
  [[nodiscard]] Color MakeColor(std::span<const double> components) const;
  // Red, green, blue and alpha of a colour, in this order.
  [[nodiscard]] static std::array<double, 4> ComponentsOf(const Color& color) {
    return {color.red, color.green, color.blue, color.alpha};
  }

  friend bool operator==(const ColorSpace&, const ColorSpace&) = default;

 private:
  enum class Kind { DeviceRgb, StandardRgb };
  explicit ColorSpace(Kind kind) : kind_(kind) {}
  Kind kind_;
};

}  // namespace platform
