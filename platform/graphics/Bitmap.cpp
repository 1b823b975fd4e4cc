// The immutable bitmap image, PNG files through the backend's own PNG reader and writer.
#include "platform/graphics/Bitmap.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/graphics/detail/Cairo.h"

namespace platform {

namespace {

// Moves images between PNG data and a pixel vector that the bitmap owns, with cairo decoding and
// encoding. Reading a file ends in Create, which checks the layout before a Bitmap is made from
// it. PixelAt reads the vector directly, while both PNG writers go through a cairo surface made
// from the same pixels and layout. A cairo status other than success becomes a std::runtime_error.
std::string PathText(const std::filesystem::path& path) { return path.string(); }

// Cairo calls this for successive chunks of the encoded file, so each chunk is appended; closure
// is the vector that EncodePng passes in.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Stores its arguments unchecked, since Create validates them first. It is public so that
// std::make_shared can call it, and the privately declared Token marks it as internal.
Bitmap::Bitmap(Token, int width, int height, int bytesPerRow, AlphaArrangement alpha, ColorSpace colorSpace,
               std::vector<std::uint8_t> pixels)
    : width_(width),
      height_(height),
      bytesPerRow_(bytesPerRow),
      alpha_(alpha),
      colorSpace_(colorSpace),
      pixels_(std::move(pixels)) {}

std::shared_ptr<const Bitmap> Bitmap::Create(int width, int height, int bytesPerRow, AlphaArrangement alpha,
                                             ColorSpace colorSpace, std::vector<std::uint8_t> pixels) {
  // The check comes before the next line moves the vector away, while its size can still be read.
  detail::CheckPixelLayout("bitmap", width, height, bytesPerRow, static_cast<int>(alpha), pixels.size());
  return std::make_shared<const Bitmap>(Token{}, width, height, bytesPerRow, alpha, colorSpace, std::move(pixels));
}

std::shared_ptr<const Bitmap> Bitmap::FromPngFile(const std::filesystem::path& path) {
  detail::CairoHandle<cairo_surface_t> surface(cairo_image_surface_create_from_png(path.c_str()));
  // Cairo reports a failed load through the status of the returned surface, not through a null
  // pointer, so the status is tested before anything else is read from it.
  if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot read the PNG file " + PathText(path) + ": " + detail::StatusText(status));
  }
  const int width = cairo_image_surface_get_width(surface.get());
  const int height = cairo_image_surface_get_height(surface.get());
  const cairo_format_t format = cairo_image_surface_get_format(surface.get());
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
    // Any other decoded form is redrawn into the premultiplied layout.
    detail::CairoHandle<cairo_surface_t> converted(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    detail::CairoHandle<cairo_t> cr(cairo_create(converted.get()));
    cairo_set_source_surface(cr.get(), surface.get(), 0, 0);
    // The source operator copies colour and alpha as they are instead of blending them over the
    // new surface.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    surface = std::move(converted);
  }
  // Pending drawing, such as the conversion above, must be finished before the bytes are read
  // directly.
  cairo_surface_flush(surface.get());
  // The format is asked for again because the conversion may have replaced the surface.
  const AlphaArrangement alpha = cairo_image_surface_get_format(surface.get()) == CAIRO_FORMAT_ARGB32
                                     ? AlphaArrangement::PremultipliedLast
                                     : AlphaArrangement::NoneSkipFirst;
  const int stride = cairo_image_surface_get_stride(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  if (width <= 0 || height <= 0 || data == nullptr) {
    throw std::runtime_error("cannot read the PNG file " + PathText(path) + ": it holds no pixels");
  }
  // The rows are copied with cairo's own stride, which is also passed on as the bytes per row, so
  // the bitmap does not depend on the surface after this.
  std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
  return Create(width, height, stride, alpha, ColorSpace::DeviceRgb(), std::move(pixels));
}

Rgba8 Bitmap::PixelAt(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) {
    throw std::out_of_range("the pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                            std::to_string(width_) + " x " + std::to_string(height_) + " bitmap");
  }
  std::uint32_t word = 0;
  // The row offset uses the stride, not the width: with 40 bytes per row, pixel (3, 2) starts at
  // byte 92. Copying into a word avoids alignment and aliasing trouble.
  std::memcpy(&word, pixels_.data() + static_cast<std::size_t>(y) * bytesPerRow_ + 4 * static_cast<std::size_t>(x),
              sizeof word);
  const auto channel = [word](int shift) { return static_cast<unsigned>((word >> shift) & 0xFFu); };
  if (alpha_ == AlphaArrangement::NoneSkipFirst) {
    return {static_cast<std::uint8_t>(channel(16)), static_cast<std::uint8_t>(channel(8)),
            static_cast<std::uint8_t>(channel(0)), 255};
  }
  const unsigned alpha = channel(24);
  const auto straight = [alpha](unsigned premultiplied) {
    // Divides the alpha back out, rounding to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. Alpha 0 yields 0 rather than a division by zero. The result fits in 8 bits as long as
    // no channel exceeds alpha, which premultiplied pixels guarantee.
    return static_cast<std::uint8_t>(alpha == 0 ? 0 : (premultiplied * 255 + alpha / 2) / alpha);
  };
  return {straight(channel(16)), straight(channel(8)), straight(channel(0)), static_cast<std::uint8_t>(alpha)};
}

void Bitmap::WritePng(const std::filesystem::path& path) const {
  const auto surface = detail::SurfaceOver(pixels_.data(), width_, height_, bytesPerRow_, alpha_);
  if (const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
      status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write the PNG file " + PathText(path) + ": " + detail::StatusText(status));
  }
}

std::vector<std::uint8_t> Bitmap::EncodePng() const {
  const auto surface = detail::SurfaceOver(pixels_.data(), width_, height_, bytesPerRow_, alpha_);
  std::vector<std::uint8_t> bytes;
  // The vector fills through AppendBytes during this call; on failure the exception discards
  // whatever was collected.
  if (const cairo_status_t status = cairo_surface_write_to_png_stream(surface.get(), &AppendBytes, &bytes);
      status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot encode a PNG image: " + detail::StatusText(status));
  }
  return bytes;
}

}  // namespace platform
