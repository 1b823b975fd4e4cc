// The image views show: a bitmap with the number of its pixels per point and its orientation.
#pragma once

#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/kit/Rect.h"

namespace platform {

enum class ImageOrientation : int {
  Up = 0,  // the bitmap's row 0 at the top, as stored
};

class ViewImage {
 public:
  // A missing bitmap is a services::NullReferenceError; a scale that is not a positive finite
  // number a std::invalid_argument naming it.
  ViewImage(std::shared_ptr<const Bitmap> bitmap, double scale, ImageOrientation orientation = ImageOrientation::Up);

  [[nodiscard]] const std::shared_ptr<const Bitmap>& BitmapOf() const { return bitmap_; }
  [[nodiscard]] double Scale() const { return scale_; }
  [[nodiscard]] ImageOrientation Orientation() const { return orientation_; }
  // The size in points: pixels divided by the scale.
  [[nodiscard]] Size PointSize() const;

 private:
  std::shared_ptr<const Bitmap> bitmap_;
  double scale_;
  ImageOrientation orientation_;
};

}  // namespace platform
