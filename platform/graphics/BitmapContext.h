// A graphics context that draws into a pixel buffer of its own, which its owner reads and
// writes, and takes snapshots of.
//
// The buffer is laid out as Bitmap.h describes: 8 bits per component, 32 bits per pixel, blue
// first in memory, premultiplied alpha (1) or none with the top byte unused (6).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/PixelBuffer.h"

namespace platform {

class BitmapContext final : public GraphicsContext {
 public:
  // A cleared (all zero) buffer of bytesPerRow × height bytes, drawn with the identity CTM.
  // std::invalid_argument naming the value for a size that is not positive, bits per component
  // other than 8, bytes per row below 4 × width or not a multiple of 4, or an unknown alpha
  // arrangement.
  [[nodiscard]] static std::shared_ptr<BitmapContext> Create(int width, int height, int bitsPerComponent,
                                                             int bytesPerRow, ColorSpace colorSpace,
                                                             AlphaArrangement alpha);
  // The context of a view's pixels at `scale` pixels per point: premultiplied, device RGB, and
  // starting with the CTM (s, 0, 0, −s, 0, pixel height), so that user space is points with y
  // downwards. The same failures as Create, and a scale that is not positive and finite.
  [[nodiscard]] static std::shared_ptr<BitmapContext> CreateForView(int pixelWidth, int pixelHeight, double scale);

  [[nodiscard]] int Width() const { return PixelWidth(); }
  [[nodiscard]] int Height() const { return PixelHeight(); }
  [[nodiscard]] static constexpr int BitsPerComponent() { return Bitmap::kBitsPerComponent; }
  [[nodiscard]] static constexpr int BitsPerPixel() { return Bitmap::kBitsPerPixel; }
  [[nodiscard]] int BytesPerRow() const;
  [[nodiscard]] AlphaArrangement Alpha() const;
  [[nodiscard]] const ColorSpace& ColorSpaceOf() const;

  // The pixels, with every drawing so far in them (a shadowed drawing not yet ended by its
  // restore is ended first). Writes through the span reach later drawing.
  [[nodiscard]] std::span<std::uint8_t> Data();
  // The pixels as the pixel operations take them.
  [[nodiscard]] PixelBuffer Pixels();
  // A copy of the pixels as an immutable image, new on every call: later drawing does not
  // change an earlier snapshot.
  [[nodiscard]] std::shared_ptr<const Bitmap> CreateImage();

 private:
  struct Token {};

 public:
  BitmapContext(Token, std::unique_ptr<detail::ContextBackend> backend);
};

}  // namespace platform
