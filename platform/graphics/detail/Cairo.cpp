// Backend helpers shared by the graphics sources.
#include "platform/graphics/detail/Cairo.h"

#include <stdexcept>

namespace platform::detail {

namespace {
// Guards the step from raw pixel memory to the drawing backend. CheckPixelLayout validates the
// numbers that describe a buffer, and SurfaceOver wraps such a buffer in a surface without copying
// it. SurfaceOver does not check the byte count itself, so the layout has to be right before it is
// called.
constexpr int kLargestSide = 32767;  // the backend's largest image side
}  // namespace

CairoHandle<cairo_surface_t> SurfaceOver(const std::uint8_t* pixels, int width, int height, int bytesPerRow,
                                         AlphaArrangement alpha) {
  // The backend's signature takes writable memory; a source surface is only read.
  CairoHandle<cairo_surface_t> surface(cairo_image_surface_create_for_data(
      const_cast<std::uint8_t*>(pixels), FormatOf(alpha), width, height, bytesPerRow));
  // Cairo reports failure through the status of the surface it returns, never by a null pointer.
  // On a throw the handle still releases that surface.
  if (const cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot make an image surface of " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels: " + StatusText(status));
  }
  return surface;
}

void CheckPixelLayout(const char* what, int width, int height, int bytesPerRow, int alpha, std::size_t byteCount) {
  const std::string name(what);
  if (width <= 0 || width > kLargestSide) {
    throw std::invalid_argument("the " + name + " width " + std::to_string(width) + " is outside 1 to 32767");
  }
  if (height <= 0 || height > kLargestSide) {
    throw std::invalid_argument("the " + name + " height " + std::to_string(height) + " is outside 1 to 32767");
  }
  // Runs after the width check, which keeps 4 * width at 131068 or less and so within int.
  if (bytesPerRow < 4 * width || bytesPerRow % 4 != 0) {
    throw std::invalid_argument("the " + name + "'s bytes per row " + std::to_string(bytesPerRow) +
                                " are not a multiple of 4 of at least 4 x width = " + std::to_string(4 * width));
  }
  // The arrangement comes as a plain int so that a number outside the enumeration can be refused
  // and named.
  if (alpha != static_cast<int>(AlphaArrangement::PremultipliedLast) &&
      alpha != static_cast<int>(AlphaArrangement::NoneSkipFirst)) {
    throw std::invalid_argument("the " + name + "'s alpha arrangement " + std::to_string(alpha) +
                                " is not 1 (premultiplied last) or 6 (none, skip first)");
  }
  // Both factors are known to be positive here, and they are widened before multiplying: 131068 x
  // 32767 is 4294705156, more than a 32-bit int holds.
  const std::size_t needed = static_cast<std::size_t>(bytesPerRow) * static_cast<std::size_t>(height);
  if (byteCount < needed) {
    throw std::invalid_argument("the " + name + "'s " + std::to_string(byteCount) +
                                " pixel bytes are fewer than bytes per row x height = " + std::to_string(needed));
  }
}

}  // namespace platform::detail
