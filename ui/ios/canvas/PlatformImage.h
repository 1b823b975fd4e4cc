// PlatformImage: what a NativeImage made here holds as its platform object: an immutable bitmap
// or a bitmap context (a mutable image whose contents are read afresh each time).
//
// NativeImage keeps its platform object untyped; the holder is recognised by the deleter it was
// made with, so reading an image is a checked cast: an object made elsewhere is an
// InvalidCastError, never a reinterpretation.
#pragma once

#include <memory>
#include <variant>

namespace platform {
class Bitmap;
class BitmapContext;
}  // namespace platform

namespace ui::ios {

class PlatformImage {
 public:
  using Object = std::variant<std::shared_ptr<const platform::Bitmap>, std::shared_ptr<platform::BitmapContext>>;

  // The untyped object a NativeImage stores. NullReferenceError for a missing bitmap or context.
  [[nodiscard]] static std::shared_ptr<void> Hold(std::shared_ptr<const platform::Bitmap> bitmap);
  [[nodiscard]] static std::shared_ptr<void> Hold(std::shared_ptr<platform::BitmapContext> context);

  // The holder behind an image's object: none for an empty object; services::InvalidCastError
  // for an object that was not made by Hold.
  [[nodiscard]] static const PlatformImage* Read(const std::shared_ptr<void>& object);

  // The held bitmap, or none when a context is held.
  [[nodiscard]] std::shared_ptr<const platform::Bitmap> Bitmap() const;
  // The held context, or none when a bitmap is held.
  [[nodiscard]] std::shared_ptr<platform::BitmapContext> Context() const;

  explicit PlatformImage(Object object) : object_(std::move(object)) {}

 private:
  Object object_;
};

}  // namespace ui::ios
