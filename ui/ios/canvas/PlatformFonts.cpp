// PlatformFonts: the platform's graphics service.
#include "ui/ios/canvas/PlatformFonts.h"

#include "geometry/drawing/NativeImage.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Exceptions.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/ios/canvas/PlatformImage.h"

namespace ui::ios {

std::shared_ptr<PlatformFonts> PlatformFonts::Current() {
  return std::dynamic_pointer_cast<PlatformFonts>(geometry::GraphicsPlatform::Current());
}

std::shared_ptr<PlatformFonts> PlatformFonts::RequireCurrent() {
  std::shared_ptr<PlatformFonts> current = Current();
  if (!current) throw services::NullReferenceError("the platform's graphics service (PlatformFonts) is not installed");
  return current;
}

void PlatformFonts::Initialize() {
  // Only the colour space runs under TryRun, so its failure does not keep the font families from
  // being read. An exception from the font calls below leaves Initialize.
  services::SafeInvoke::TryRun(services::ErrorSink::Default(), [this] { InitColorSpace(); },
                               "PlatformFonts.InitColorSpace");
  const platform::Font body = platform::Font::Preferred(platform::TextStyle::Body);
  systemFamily_ = body.FamilyName();
  boldFamily_ = body.WithTraits(platform::FontTraits::Bold).FamilyName();
}

// If StandardRgb throws, the assignment is not reached and colorSpace_ keeps its former value.
void PlatformFonts::InitColorSpace() { colorSpace_ = platform::ColorSpace::StandardRgb(); }

std::shared_ptr<NativeCanvas> PlatformFonts::CreateMeasuringCanvas() { return NativeCanvas::CreateMeasuring(); }

std::shared_ptr<geometry::IDrawingTarget> PlatformFonts::MeasuringTarget() { return CreateMeasuringCanvas(); }

std::shared_ptr<geometry::NativeImage> PlatformFonts::CreateImage(std::int32_t width, std::int32_t height) {
  return std::make_shared<geometry::NativeImage>(NativeCanvas::CreateImage(width, height));
}

std::shared_ptr<geometry::IDrawingTarget> PlatformFonts::CreateCanvas(const geometry::NativeImage& image) {
  const PlatformImage* held = PlatformImage::Read(image.Image());
  // An image without an object and one that holds a bitmap both give a null context and share the
  // exception below; an object not made by Hold has already thrown InvalidCastError in Read.
  std::shared_ptr<platform::BitmapContext> context = held != nullptr ? held->Context() : nullptr;
  if (!context) throw services::NullReferenceError("a canvas can only be made over an image made by CreateImage");
  // The canvas shares ownership of the context, so the pixels outlive the image while the canvas
  // holds them. Wrap leaves Scale empty, so Transform throws on this canvas until SetScale or
  // SetSize has given it one.
  return NativeCanvas::Wrap(std::move(context));
}

std::shared_ptr<geometry::NativeImage> PlatformFonts::LoadImage(std::string_view path) {
  return std::make_shared<geometry::NativeImage>(NativeCanvas::LoadImage(path));
}

}  // namespace ui::ios
