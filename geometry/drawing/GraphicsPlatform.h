// GraphicsPlatform: the process-wide graphics service (text measuring, canvases and images, the
// platform's font families).
//
// The platform layer installs its service once at start-up, before anything is drawn; without a
// platform, DocumentGraphics serves. Reads take no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>


namespace geometry {

class IDrawingTarget;
class NativeImage;

class GraphicsPlatform {
 public:
  virtual ~GraphicsPlatform() = default;

  // A drawing target used only to measure text.
  [[nodiscard]] virtual std::shared_ptr<IDrawingTarget> MeasuringTarget() = 0;
  [[nodiscard]] virtual std::shared_ptr<NativeImage> CreateImage(std::int32_t pixelWidth, std::int32_t pixelHeight) = 0;
  [[nodiscard]] std::shared_ptr<NativeImage> CreateImage() { return CreateImage(100, 100); }
  // A drawing target over an image made by CreateImage.
  [[nodiscard]] virtual std::shared_ptr<IDrawingTarget> CreateCanvas(const NativeImage& image) = 0;
  // The image of a file.
  [[nodiscard]] virtual std::shared_ptr<NativeImage> LoadImage(std::string_view path) = 0;
  // The family names of the platform's text font and of its bold face.
  [[nodiscard]] virtual const std::string& SystemFamily() const = 0;
  [[nodiscard]] virtual const std::string& BoldFamily() const = 0;

  // The installed service, or none.
  [[nodiscard]] static std::shared_ptr<GraphicsPlatform> Current();
  // The installed service; NullReferenceError when none is installed.
  [[nodiscard]] static std::shared_ptr<GraphicsPlatform> RequireCurrent();
  static void SetCurrent(std::shared_ptr<GraphicsPlatform> platform);

 protected:
  GraphicsPlatform() = default;
};

}  // namespace geometry
