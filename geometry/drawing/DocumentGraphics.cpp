// DocumentGraphics: a graphics service that needs no platform.
#include "geometry/drawing/DocumentGraphics.h"

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/NativeImage.h"
#include "services/guard/Exceptions.h"

namespace geometry {

namespace {
// Serves measuring targets and blank images without a platform, and refuses canvases and image
// files by throwing. Both family names start from this one constant.
constexpr const char* kFamily = "DejaVu Sans";
}

DocumentGraphics::DocumentGraphics() : family_(kFamily), boldFamily_(kFamily) {}

// Each caller gets its own recorder, so a transform or style set on one does not reach another.
std::shared_ptr<IDrawingTarget> DocumentGraphics::MeasuringTarget() { return std::make_shared<DrawingRecorder>(1.0, 1.0); }

std::shared_ptr<NativeImage> DocumentGraphics::CreateImage(std::int32_t pixelWidth, std::int32_t pixelHeight) {
  return std::make_shared<NativeImage>(pixelWidth, pixelHeight, 1.0);
}

std::shared_ptr<IDrawingTarget> DocumentGraphics::CreateCanvas(const NativeImage&) {
  throw services::NotImplementedError("document graphics have no bitmap canvases");
}

std::shared_ptr<NativeImage> DocumentGraphics::LoadImage(std::string_view) {
  throw services::NotImplementedError("document graphics cannot load images");
}

}  // namespace geometry
