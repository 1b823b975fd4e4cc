// The image views show.
#include "platform/graphics/ViewImage.h"

#include <cmath>
#include <stdexcept>

#include "services/guard/DoubleText.h"
#include "services/guard/Exceptions.h"

namespace platform {

// Pairs a shared bitmap with its pixel density, rejecting bad values on construction so that
// PointSize can divide unchecked.
ViewImage::ViewImage(std::shared_ptr<const Bitmap> bitmap, double scale, ImageOrientation orientation)
    : bitmap_(std::move(bitmap)), scale_(scale), orientation_(orientation) {
  // Tests the member, because the parameter has already been moved from.
  if (!bitmap_) throw services::NullReferenceError("a view image needs a bitmap");
  if (!(std::isfinite(scale) && scale > 0)) {
    throw std::invalid_argument("the view image scale " + services::DoubleText(scale) + " is not a positive number");
  }
}

// The division is in double: 75 pixels at scale 2 are 37.5 points.
Size ViewImage::PointSize() const { return {bitmap_->Width() / scale_, bitmap_->Height() / scale_}; }

}  // namespace platform
