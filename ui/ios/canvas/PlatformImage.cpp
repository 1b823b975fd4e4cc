// PlatformImage: the typed holder behind a NativeImage's platform object.
#include "ui/ios/canvas/PlatformImage.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapContext.h"
#include "services/guard/Exceptions.h"

namespace ui::ios {

namespace {

// The mark of a holder: std::get_deleter finds this type only in objects made by Hold.
struct HolderDeleter {
  // Deletes as the default deleter would; only the type matters. Being in the unnamed namespace,
  // it cannot be named by another source file.
  void operator()(PlatformImage* holder) const { std::default_delete<PlatformImage>()(holder); }
};

std::shared_ptr<void> MakeHolder(PlatformImage::Object object) {
  // The raw pointer goes straight from one unique_ptr to the other, so the holder is freed even if
  // allocating the shared_ptr's control block throws.
  std::unique_ptr<PlatformImage, HolderDeleter> holder(std::make_unique<PlatformImage>(std::move(object)).release());
  // The shared_ptr takes over the deleter with the pointer and keeps it through the conversion to
  // void. std::make_shared would store no such deleter, and Read would reject the object.
  return std::shared_ptr<PlatformImage>(std::move(holder));
}

}  // namespace

std::shared_ptr<void> PlatformImage::Hold(std::shared_ptr<const platform::Bitmap> bitmap) {
  // A null pointer would still be a valid variant value, so it is refused here; a holder made by
  // Hold therefore has exactly one of Bitmap and Context non-null.
  if (!bitmap) throw services::NullReferenceError("an image needs a bitmap");
  return MakeHolder(std::move(bitmap));
}

std::shared_ptr<void> PlatformImage::Hold(std::shared_ptr<platform::BitmapContext> context) {
  if (!context) throw services::NullReferenceError("an image needs a bitmap context");
  return MakeHolder(std::move(context));
}

const PlatformImage* PlatformImage::Read(const std::shared_ptr<void>& object) {
  // Tested first because an empty pointer has no deleter either and would otherwise be reported as
  // a wrong cast.
  if (!object) return nullptr;
  if (std::get_deleter<HolderDeleter>(object) == nullptr) {
    throw services::InvalidCastError("the image's platform object is neither a bitmap nor a bitmap context");
  }
  // The result is borrowed and valid only while an owner of the object lives.
  return static_cast<const PlatformImage*>(object.get());
}

std::shared_ptr<const platform::Bitmap> PlatformImage::Bitmap() const {
  const auto* bitmap = std::get_if<std::shared_ptr<const platform::Bitmap>>(&object_);
  return bitmap != nullptr ? *bitmap : nullptr;
}

std::shared_ptr<platform::BitmapContext> PlatformImage::Context() const {
  const auto* context = std::get_if<std::shared_ptr<platform::BitmapContext>>(&object_);
  return context != nullptr ? *context : nullptr;
}

}  // namespace ui::ios
