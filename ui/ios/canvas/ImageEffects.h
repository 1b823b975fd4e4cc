// ImageEffects: the frosted look of a bitmap canvas: a blur and a change of saturation, in place.
//
// Three box blurs approximate a Gaussian blur of the radius (the box side of the W3C filter
// effects' Gaussian blur, made odd), and an integer colour matrix with the BT.709 luma weights
// scales the saturation. The matrix works on the channels in memory order, which for the
// platform's bitmaps is blue, green, red: its first row carries the blue weight 0.0722.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace ui::ios {

class NativeCanvas;

class ImageEffects {
 public:
  // Blurs by the radius in points and then scales the saturation (1 keeps the colours, 0 gives
  // grey); an absent value skips its step, both absent change nothing. NullReferenceError for a
  // canvas without a bitmap context, std::bad_optional_access without Width, Height and Scale,
  // std::invalid_argument for a radius that is negative or not finite.
  static void ApplyBlur(NativeCanvas& canvas, std::optional<double> radius, std::optional<double> saturation);

  // The side of the box kernel in pixels for a radius in points at a scale: always odd.
  [[nodiscard]] static std::uint32_t BoxKernelSide(double radius, double scale);
  // The 16 matrix entries (input channel i, output channel j at i·4 + j) times 256, rounded to
  // the nearest (halves to even); the divisor is 256.
  [[nodiscard]] static std::array<std::int16_t, 16> SaturationMatrix(double saturation);
};

}  // namespace ui::ios
