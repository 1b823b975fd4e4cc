// NativeImage: an image with its pixel size and scale.
#include "geometry/drawing/NativeImage.h"

#include <cmath>

#include "geometry/values/NumberRounding.h"

namespace geometry {

std::int32_t NativeImage::PointWidth() const {
  return TruncateToInt32(std::floor(static_cast<double>(pixelWidth_) / scale_));
}

std::int32_t NativeImage::PointHeight() const {
  return TruncateToInt32(std::floor(static_cast<double>(pixelHeight_) / scale_));
}

}  // namespace geometry
