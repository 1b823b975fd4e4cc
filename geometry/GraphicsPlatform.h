// GraphicsPlatform: the process-wide graphics service (text measuring, images, platform colours).
//
// The platform layer installs its service once at start-up, before anything is drawn; without a
// platform, DocumentGraphics serves. Reads take no lock.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "geometry/values/ColorRgba.h"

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
  // The family names of the platform's system font and bold system font.
  [[nodiscard]] virtual const std::string& SystemFontFamily() const = 0;
  [[nodiscard]] virtual const std::string& BoldSystemFontFamily() const = 0;
  // Conversion to and from the platform's colour objects.
  [[nodiscard]] virtual std::any ToPlatformColor(const ColorRgba& color) = 0;
  [[nodiscard]] virtual ColorRgba FromPlatformColor(const std::any& platformColor) = 0;

  // The installed service, or none.
  [[nodiscard]] static std::shared_ptr<GraphicsPlatform> Current();
  // The installed service; NullReferenceError when none is installed.
  [[nodiscard]] static std::shared_ptr<GraphicsPlatform> RequireCurrent();
  static void SetCurrent(std::shared_ptr<GraphicsPlatform> platform);

 protected:
  GraphicsPlatform() = default;
};

}  // namespace geometry
