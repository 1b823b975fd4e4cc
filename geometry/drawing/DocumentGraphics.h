// DocumentGraphics: a graphics service that needs no platform. Its measuring target is a 1 x 1
// DrawingRecorder (text is measured with the character-width tables) and its images are blank
// descriptions.
#pragma once

#include "geometry/drawing/GraphicsPlatform.h"

namespace geometry {

class DocumentGraphics : public GraphicsPlatform {
 public:
  DocumentGraphics();

  // A new 1 x 1 recorder on every request.
  [[nodiscard]] std::shared_ptr<IDrawingTarget> MeasuringTarget() override;
  // No platform image, the pixel size given and scale 1.
  [[nodiscard]] std::shared_ptr<NativeImage> CreateImage(std::int32_t pixelWidth, std::int32_t pixelHeight) override;
  using GraphicsPlatform::CreateImage;
  // Without a platform there are no bitmap canvases or image files: NotImplementedError.
  [[nodiscard]] std::shared_ptr<IDrawingTarget> CreateCanvas(const NativeImage& image) override;
  [[nodiscard]] std::shared_ptr<NativeImage> LoadImage(std::string_view path) override;
  // Both are the family of the built-in width tables.
  [[nodiscard]] const std::string& SystemFamily() const override { return family_; }
  [[nodiscard]] const std::string& BoldFamily() const override { return boldFamily_; }

 private:
  std::string family_;
  std::string boldFamily_;
};

}  // namespace geometry
