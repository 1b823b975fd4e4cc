// Recorded drawing: a graphics context that keeps what is drawn as drawing commands (paths,
// glyphs, images) rather than pixels, and the immutable picture it gives. A picture is drawn
// again at any size without losing sharpness, and a vector output (an SVG file) keeps it as
// shapes and text.
#pragma once

#include <memory>

#include "platform/graphics/GraphicsContext.h"

// The backend's surface type, for a compositor on the same backend (see Picture::BackendSurface).
using cairo_surface_t = struct _cairo_surface;

namespace platform {

class Bitmap;

// An immutable recorded drawing of PixelWidth × PixelHeight device pixels at Scale pixels per
// point, with y downwards and the origin at the top left.
class Picture {
 public:
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  [[nodiscard]] int PixelWidth() const { return width_; }
  [[nodiscard]] int PixelHeight() const { return height_; }
  [[nodiscard]] double Scale() const { return scale_; }
  // The picture played back into pixels at its own size, premultiplied.
  [[nodiscard]] std::shared_ptr<const Bitmap> Rasterize() const;
  // The backend's recording of the drawing, in device pixels, owned by the picture: for a
  // compositor that draws with the same backend (take a reference to keep it longer).
  [[nodiscard]] cairo_surface_t* BackendSurface() const { return surface_; }

 private:
  friend class PictureContext;
  Picture(cairo_surface_t* surface, int width, int height, double scale);
  cairo_surface_t* surface_;
  int width_;
  int height_;
  double scale_;
};

class PictureContext final : public GraphicsContext {
 public:
  // A recording of a view's pixels at `scale` pixels per point, starting with the CTM (s, 0, 0,
  // −s, 0, pixel height) as BitmapContext::CreateForView does, so that user space is points with
  // y downwards. std::invalid_argument naming the value for a side outside 1 to 32767 or a scale
  // that is not positive and finite.
  [[nodiscard]] static std::shared_ptr<PictureContext> CreateForView(int pixelWidth, int pixelHeight, double scale);

  // What has been drawn so far, new on every call: later drawing does not change an earlier
  // picture. A shadowed drawing not yet ended by its restore is ended first.
  [[nodiscard]] std::shared_ptr<const Picture> CreatePicture();

 private:
  struct Token {};

 public:
  PictureContext(Token, std::unique_ptr<detail::ContextBackend> backend);
};

}  // namespace platform
