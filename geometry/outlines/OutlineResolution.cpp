// The allowed outline resolutions.
#include "geometry/outlines/OutlineResolution.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace geometry {

// Tests a resolution by exact match against kAllowed, and Check turns a miss into an exception, so
// 8 is refused although it lies between allowed values.
bool OutlineResolution::IsAllowed(int resolution) {
  return std::find(kAllowed.begin(), kAllowed.end(), resolution) != kAllowed.end();
}

int OutlineResolution::Check(int resolution) {
  if (!IsAllowed(resolution)) {
    // The values in this text are typed by hand and must follow any change to kAllowed.
    throw std::invalid_argument("outline resolution " + std::to_string(resolution) +
                                " is not one of 4, 16, 32, 64, 1024");
  }
  return resolution;
}

}  // namespace geometry
