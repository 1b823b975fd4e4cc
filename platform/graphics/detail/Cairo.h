// Owning handles of the drawing backend's objects, and the small conversions every backend user
// needs. Only the graphics library's sources include this.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/graphics/Bitmap.h"

namespace platform::detail {

struct CairoRelease {
  void operator()(cairo_t* p) const { cairo_destroy(p); }
  void operator()(cairo_surface_t* p) const { cairo_surface_destroy(p); }
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
  void operator()(cairo_path_t* p) const { cairo_path_destroy(p); }
  void operator()(cairo_font_options_t* p) const { cairo_font_options_destroy(p); }
  void operator()(cairo_font_face_t* p) const { cairo_font_face_destroy(p); }
};

template <class T>
using CairoHandle = std::unique_ptr<T, CairoRelease>;

inline cairo_format_t FormatOf(AlphaArrangement alpha) {
  return alpha == AlphaArrangement::PremultipliedLast ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
}

inline std::string StatusText(cairo_status_t status) { return cairo_status_to_string(status); }

// An image surface over pixels the caller keeps alive for the surface's life. The backend only
// reads a surface that serves as a drawing source, so read-only pixels may be passed.
CairoHandle<cairo_surface_t> SurfaceOver(const std::uint8_t* pixels, int width, int height, int bytesPerRow,
                                         AlphaArrangement alpha);

// Checks the layout of 32-bit pixels (see Bitmap.h); std::invalid_argument naming the bad value.
// `what` names the object in the message ("bitmap", "bitmap context").
void CheckPixelLayout(const char* what, int width, int height, int bytesPerRow, int alpha, std::size_t byteCount);

}  // namespace platform::detail
