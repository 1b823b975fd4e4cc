// The conversions of images: the system's NativeImage to and from the platform's bitmaps and
// view images.
//
// A NativeImage made here holds a PlatformImage: an immutable bitmap or a bitmap context.
#pragma once

#include <cstdint>
#include <memory>

#include "geometry/drawing/NativeImage.h"
#include "platform/graphics/ViewImage.h"

namespace geometry {
class ColorRgba;
class IDrawingTarget;
}  // namespace geometry

namespace ui::ios {

// The image of the bitmap with its pixel size and the display scale. NullReferenceError for a
// missing bitmap.
[[nodiscard]] geometry::NativeImage Wrap(std::shared_ptr<const platform::Bitmap> bitmap);
// The bitmap to draw: the held bitmap, or a new snapshot of a held context on every call. An
// image without a platform object fails through the strict guard; one whose object was not made
// here is a services::InvalidCastError.
[[nodiscard]] std::shared_ptr<const platform::Bitmap> GetCGImage(const geometry::NativeImage& image);
// The view image of the bitmap at the scale, orientation up.
[[nodiscard]] platform::ViewImage MakePlatformImage(std::shared_ptr<const platform::Bitmap> bitmap, double scale);
// The view image of an image, at its scale.
[[nodiscard]] platform::ViewImage FromControl(const geometry::NativeImage& image);
// The view image of a bitmap canvas's current contents at its Scale (1 without one).
// services::NullReferenceError for a target that is not a canvas over a bitmap context.
[[nodiscard]] platform::ViewImage FromView(geometry::IDrawingTarget& target);
// A view image of width × height points filled with the colour, at the display scale.
[[nodiscard]] platform::ViewImage SolidColorImage(std::int32_t width, std::int32_t height,
                                                  const geometry::ColorRgba& color);

}  // namespace ui::ios
