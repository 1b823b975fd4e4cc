// NativeImage: an image that drawing targets and native views pass around: the platform's
// image object (absent for a blank image description), its pixel size and its scale.
#pragma once

#include <cstdint>
#include <memory>

namespace geometry {

class NativeImage {
 public:
  NativeImage() = default;
  // A blank description: no platform image, the pixel size and scale given.
  NativeImage(std::int32_t pixelWidth, std::int32_t pixelHeight, double scale)
      : pixelWidth_(pixelWidth), pixelHeight_(pixelHeight), scale_(scale) {}

  // The platform layer's image object, or none.
  [[nodiscard]] const std::shared_ptr<void>& Image() const { return image_; }
  void SetImage(std::shared_ptr<void> image) { image_ = std::move(image); }
  [[nodiscard]] std::int32_t PixelWidth() const { return pixelWidth_; }
  void SetPixelWidth(std::int32_t value) { pixelWidth_ = value; }
  [[nodiscard]] std::int32_t PixelHeight() const { return pixelHeight_; }
  void SetPixelHeight(std::int32_t value) { pixelHeight_ = value; }
  // Pixels per point.
  [[nodiscard]] double Scale() const { return scale_; }
  void SetScale(double value) { scale_ = value; }

  // floor(pixels / scale); a scale of 0 or NaN saturates (see TruncateToInt32).
  [[nodiscard]] std::int32_t PointWidth() const;
  [[nodiscard]] std::int32_t PointHeight() const;

 private:
  std::shared_ptr<void> image_;
  std::int32_t pixelWidth_ = 0;
  std::int32_t pixelHeight_ = 0;
  double scale_ = 1.0;
};

}  // namespace geometry
