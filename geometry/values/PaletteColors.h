// PaletteColors: the small fixed palette of opaque colours that the theme and the sketches read.
#pragma once

#include "geometry/values/ColorRgba.h"

namespace geometry {

struct PaletteColors {
  static constexpr ColorRgba Blue{255, 70, 119, 160};
  static constexpr ColorRgba LightRed{255, 255, 88, 88};
  static constexpr ColorRgba DeepRed{255, 213, 15, 15};
  static constexpr ColorRgba Charcoal{255, 40, 40, 40};
  static constexpr ColorRgba Grey{255, 80, 80, 80};
  static constexpr ColorRgba LightOrange{255, 255, 185, 88};
  static constexpr ColorRgba Green{255, 38, 168, 116};
  static constexpr ColorRgba Indigo{255, 60, 58, 172};
  static constexpr ColorRgba Orange{255, 246, 112, 55};
  static constexpr ColorRgba Yellow{255, 246, 199, 55};
  static constexpr ColorRgba Amber{255, 246, 166, 55};
  static constexpr ColorRgba Vermilion{255, 241, 68, 36};
};

}  // namespace geometry
