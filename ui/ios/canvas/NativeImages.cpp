// The conversions of images between the system and the platform.
#include "ui/ios/canvas/NativeImages.h"

#include "geometry/drawing/SolidBrush.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapContext.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/ios/canvas/PlatformImage.h"

namespace ui::ios {

geometry::NativeImage Wrap(std::shared_ptr<const platform::Bitmap> bitmap) {
  if (!bitmap) throw services::NullReferenceError("an image needs a bitmap");
  // The size is read here because the pointer is moved into the holder on the next line and is
  // empty afterwards.
  geometry::NativeImage image(bitmap->Width(), bitmap->Height(), DisplayScale::Current());
  image.SetImage(PlatformImage::Hold(std::move(bitmap)));
  return image;
}

std::shared_ptr<const platform::Bitmap> GetCGImage(const geometry::NativeImage& image) {
  // Read gives null for an image without a platform object, which then falls through to the guard
  // below, and throws by itself for an object not made by Hold.
  if (const PlatformImage* held = PlatformImage::Read(image.Image())) {
    if (auto bitmap = held->Bitmap()) return bitmap;
    if (auto context = held->Context()) return context->CreateImage();
  }
  // The throw that follows ends the function even if Fail returns, so control cannot run off the
  // end without a result.
  services::Guard::Fail(services::Guard::Strict(), "the image holds neither a bitmap nor a bitmap context");
  throw services::NullReferenceError("the image holds neither a bitmap nor a bitmap context");
}

platform::ViewImage MakePlatformImage(std::shared_ptr<const platform::Bitmap> bitmap, double scale) {
  return platform::ViewImage(std::move(bitmap), scale, platform::ImageOrientation::Up);
}

platform::ViewImage FromControl(const geometry::NativeImage& image) {
  return MakePlatformImage(GetCGImage(image), image.Scale());
}

platform::ViewImage FromView(geometry::IDrawingTarget& target) {
  auto* canvas = dynamic_cast<NativeCanvas*>(&target);
  // A target of another type and a canvas without a bitmap context both end as a null context, so
  // the one check below covers them and also proves canvas non-null for the Scale call.
  std::shared_ptr<platform::BitmapContext> context = canvas != nullptr ? canvas->BitmapContextOf() : nullptr;
  if (!context) throw services::NullReferenceError("only a canvas over a bitmap context has a view image");
  return MakePlatformImage(context->CreateImage(), canvas->Scale().value_or(1.0));
}

platform::ViewImage SolidColorImage(std::int32_t width, std::int32_t height, const geometry::ColorRgba& color) {
  // The size is in points and the canvas takes the display scale by default: at scale 3 a 10 × 10
  // request gives 30 × 30 pixels, and the fill, also in points, covers them all.
  const std::shared_ptr<NativeCanvas> canvas = NativeCanvas::CreateBitmap(width, height);
  const geometry::SolidBrush brush(color);
  canvas->FillRectangle(&brush, 0, 0, width, height);
  return FromView(*canvas);
}

}  // namespace ui::ios
