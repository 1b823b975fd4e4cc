// ColorShades: three colours (negative, base, positive) that turn a signed value into a colour
// between them; the themes derive their named colours from such triples.
#pragma once

#include "geometry/values/ColorRgba.h"

namespace geometry {

struct ColorShades {
  ColorRgba Negative;
  ColorRgba Base;
  ColorRgba Positive;

  // The base blended (ColorRgba::Blend) toward the positive colour by min(x, 1) when x > 0, and
  // toward the negative colour by min(|x|, 1) otherwise: 0 gives the base, 1 and more the
  // positive colour, -1 and less the negative one. A NaN x blends by NaN, which gives
  // transparent black.
  [[nodiscard]] ColorRgba Shade(double x) const;
  [[nodiscard]] static ColorRgba Shade(const ColorShades& shades, double x) { return shades.Shade(x); }

  friend constexpr bool operator==(const ColorShades&, const ColorShades&) = default;
};

}  // namespace geometry
