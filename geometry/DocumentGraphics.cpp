// DocumentGraphics: a graphics service that needs no platform.
#include "geometry/DocumentGraphics.h"

#include "geometry/DrawingRecorder.h"
#include "geometry/NativeImage.h"
#include "services/guard/Exceptions.h"

namespace geometry {

namespace {
// Serves text measuring and image creation without a platform: each request builds a new object,
// and one font family stands for both regular and bold. Colour conversion has no counterpart here,
// so both directions throw.
constexpr const char* kFamily = "DejaVu Sans";
}

DocumentGraphics::DocumentGraphics() : family_(kFamily), boldFamily_(kFamily) {}

// The recorder is only measured against, so a 1 by 1 drawing area is enough.
std::shared_ptr<IDrawingTarget> DocumentGraphics::MeasuringTarget() { return std::make_shared<DrawingRecorder>(1.0, 1.0); }

std::shared_ptr<NativeImage> DocumentGraphics::CreateImage(std::int32_t pixelWidth, std::int32_t pixelHeight) {
  return std::make_shared<NativeImage>(pixelWidth, pixelHeight, 1.0);
}

std::any DocumentGraphics::ToPlatformColor(const ColorRgba&) {
  throw services::NotImplementedError("document graphics have no platform colours");
}

ColorRgba DocumentGraphics::FromPlatformColor(const std::any&) {
  throw services::NotImplementedError("document graphics have no platform colours");
}

}  // namespace geometry
