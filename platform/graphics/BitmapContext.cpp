// Bitmap contexts: a pixel buffer of their own under the backend's image surface.
#include "platform/graphics/BitmapContext.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/graphics/detail/ContextBackend.h"
#include "services/guard/DoubleText.h"

namespace platform {

namespace {

// Sets up drawing contexts over a zeroed pixel vector held by a ContextBackend. MakeBackend checks
// the layout and fills in the backend; a factory then makes its own adjustments, calls Open and
// hands the backend over to the new context. Later access goes through ContextAccess, and both
// Data and CreateImage flush before they expose or copy the pixels.
std::unique_ptr<detail::ContextBackend> MakeBackend(int width, int height, int bitsPerComponent, int bytesPerRow,
                                                    ColorSpace colorSpace, AlphaArrangement alpha) {
  if (bitsPerComponent != Bitmap::kBitsPerComponent) {
    throw std::invalid_argument("a bitmap context has 8 bits per component, not " + std::to_string(bitsPerComponent));
  }
  // Checked before the buffer is sized, so the byte count is the one the layout needs.
  const std::size_t bytes = bytesPerRow > 0 && height > 0
                                ? static_cast<std::size_t>(bytesPerRow) * static_cast<std::size_t>(height)
                                : 0;
  // A negative row length or height has become a byte count of 0 instead of wrapping to a huge
  // size, and is rejected here before any allocation.
  detail::CheckPixelLayout("bitmap context", width, height, bytesPerRow, static_cast<int>(alpha), bytes);
  auto backend = std::make_unique<detail::ContextBackend>();
  backend->name = "bitmap context " + std::to_string(width) + " x " + std::to_string(height);
  backend->width = width;
  backend->height = height;
  backend->bytesPerRow = bytesPerRow;
  backend->alpha = alpha;
  backend->colorSpace = colorSpace;
  // Zero bytes mean fully transparent pixels with premultiplied alpha, and black ones without
  // alpha.
  backend->pixels.assign(bytes, 0);
  return backend;
}

}  // namespace

BitmapContext::BitmapContext(Token, std::unique_ptr<detail::ContextBackend> backend)
    : GraphicsContext(std::move(backend)) {}

std::shared_ptr<BitmapContext> BitmapContext::Create(int width, int height, int bitsPerComponent, int bytesPerRow,
                                                     ColorSpace colorSpace, AlphaArrangement alpha) {
  auto backend = MakeBackend(width, height, bitsPerComponent, bytesPerRow, colorSpace, alpha);
  // Open follows once the layout and the pixel buffer are in place; the buffer must not be
  // reallocated while a surface draws into it.
  backend->Open();
  return std::make_shared<BitmapContext>(Token{}, std::move(backend));
}

std::shared_ptr<BitmapContext> BitmapContext::CreateForView(int pixelWidth, int pixelHeight, double scale) {
  // Zero would make the starting transform singular, and the isfinite test also catches NaN.
  if (!(std::isfinite(scale) && scale > 0)) {
    throw std::invalid_argument("the view context scale " + services::DoubleText(scale) + " is not a positive number");
  }
  // Rows carry no padding: 780 pixels take 3120 bytes.
  auto backend = MakeBackend(pixelWidth, pixelHeight, Bitmap::kBitsPerComponent, 4 * pixelWidth,
                             ColorSpace::DeviceRgb(), AlphaArrangement::PremultipliedLast);
  backend->name = "view context " + std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight);
  backend->baseScale = scale;
  // Flips y and scales: at scale 2 and 1688 pixels of height, the point (10, 20) lands at (20,
  // 1648) in the base space, whose y runs upwards. It is set before Open, as are the name and base
  // scale.
  backend->state.ctm = AffineTransform{scale, 0, 0, -scale, 0, static_cast<double>(pixelHeight)};
  backend->Open();
  return std::make_shared<BitmapContext>(Token{}, std::move(backend));
}

int BitmapContext::BytesPerRow() const { return detail::ContextAccess::Of(*this).bytesPerRow; }
AlphaArrangement BitmapContext::Alpha() const { return detail::ContextAccess::Of(*this).alpha; }
const ColorSpace& BitmapContext::ColorSpaceOf() const { return detail::ContextAccess::Of(*this).colorSpace; }

std::span<std::uint8_t> BitmapContext::Data() {
  auto& backend = detail::ContextAccess::Of(*this);
  backend.Flush();
  // The caller may write; the backend must then read the pixels afresh.
  cairo_surface_mark_dirty(backend.surface.get());
  // The span views the backend's own vector and does not keep it alive.
  return backend.pixels;
}

// Goes through Data, so the same flush and dirty mark apply. Rows come before columns in the
// initializer: height first, then width.
PixelBuffer BitmapContext::Pixels() {
  const std::span<std::uint8_t> data = Data();
  return PixelBuffer{data.data(), static_cast<std::size_t>(Height()), static_cast<std::size_t>(Width()),
                     static_cast<std::size_t>(BytesPerRow())};
}

std::shared_ptr<const Bitmap> BitmapContext::CreateImage() {
  auto& backend = detail::ContextAccess::Of(*this);
  backend.Flush();
  // The vector is passed as a copy; moving it would take away the buffer that the context still
  // draws into.
  return Bitmap::Create(backend.width, backend.height, backend.bytesPerRow, backend.alpha, backend.colorSpace,
                        backend.pixels);
}

}  // namespace platform
