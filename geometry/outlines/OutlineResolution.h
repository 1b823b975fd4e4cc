// The resolutions an outline is built at: segments per full circle, which also fix the points of
// one rounded corner.
//
// Five values exist; everything that builds or binds an outline refuses any other, because an
// odd count would give a circle whose two corner markers are not the ends of a diameter.
#pragma once

#include <array>

namespace geometry {

struct OutlineResolution {
  // 4 is the corner polygon (used for the crossing tests), 1024 the one the section properties
  // are measured on.
  static constexpr std::array<int, 5> kAllowed = {4, 16, 32, 64, 1024};
  static constexpr int kForProperties = 1024;

  [[nodiscard]] static bool IsAllowed(int resolution);
  // The resolution, or std::invalid_argument naming it and the allowed values.
  static int Check(int resolution);
};

}  // namespace geometry
