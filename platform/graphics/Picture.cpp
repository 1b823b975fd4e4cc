// Picture contexts: the backend's recording surface under the platform's drawing state.
#include "platform/graphics/Picture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/detail/ContextBackend.h"
#include "services/guard/DoubleText.h"

namespace platform {

namespace {

// A recording of width × height pixels holding a copy of `source`'s drawing.
detail::CairoHandle<cairo_surface_t> CopyOf(cairo_surface_t* source, int width, int height) {
  // The extents bound the recording to the picture's pixels.
  const cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
  detail::CairoHandle<cairo_surface_t> copy(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
  detail::CairoHandle<cairo_t> cr(cairo_create(copy.get()));
  // Painting at the origin keeps the pixel coordinates of the source. The copy stands for the
  // drawing as it is now, so what the context draws later does not show up in it.
  cairo_set_source_surface(cr.get(), source, 0, 0);
  cairo_paint(cr.get());
  if (const cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot copy a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                             " pixels: " + detail::StatusText(status));
  }
  return copy;
}

}  // namespace

// Takes over the caller's reference to the surface, which the destructor gives back.
Picture::Picture(cairo_surface_t* surface, int width, int height, double scale)
    : surface_(surface), width_(width), height_(height), scale_(scale) {}

Picture::~Picture() { cairo_surface_destroy(surface_); }

// Replays the recording into a new image on each call. The recorded drawing is already in pixels,
// so the scale plays no part here.
std::shared_ptr<const Bitmap> Picture::Rasterize() const {
  detail::CairoHandle<cairo_surface_t> image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_));
  {
    detail::CairoHandle<cairo_t> cr(cairo_create(image.get()));
    cairo_set_source_surface(cr.get(), surface_, 0, 0);
    cairo_paint(cr.get());
    // An image that could not be created shows up here as well, because its error passes to the
    // context made over it. Its data pointer is therefore not read below.
    if (const cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error("cannot rasterise a picture of " + std::to_string(width_) + " x " +
                               std::to_string(height_) + " pixels: " + detail::StatusText(status));
    }
  }
  // Completes pending drawing before the pixels are read directly.
  cairo_surface_flush(image.get());
  // Cairo chooses the row length, so the bitmap is told that value and the copy takes stride ×
  // height bytes, multiplied as size_t to keep a large picture from overflowing int.
  const int stride = cairo_image_surface_get_stride(image.get());
  const unsigned char* data = cairo_image_surface_get_data(image.get());
  return Bitmap::Create(width_, height_, stride, AlphaArrangement::PremultipliedLast, ColorSpace::DeviceRgb(),
                        std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(stride) * height_));
}

PictureContext::PictureContext(Token, std::unique_ptr<detail::ContextBackend> backend)
    : GraphicsContext(std::move(backend)) {}

// Checks the scale and the sides before anything is built. Sides of 0 or less enter the layout
// check with a byte count of 0, since a negative width cast to size_t would turn into a huge
// number.
std::shared_ptr<PictureContext> PictureContext::CreateForView(int pixelWidth, int pixelHeight, double scale) {
  if (!(std::isfinite(scale) && scale > 0)) {
    throw std::invalid_argument("the picture context scale " + services::DoubleText(scale) +
                                " is not a positive number");
  }
  // The sides as a bitmap of the same size would have them.
  detail::CheckPixelLayout("picture context", pixelWidth, pixelHeight, 4 * std::max(pixelWidth, 0),
                           static_cast<int>(AlphaArrangement::PremultipliedLast),
                           pixelWidth > 0 && pixelHeight > 0 ? 4 * static_cast<std::size_t>(pixelWidth) * pixelHeight
                                                             : 0);
  auto backend = std::make_unique<detail::ContextBackend>();
  backend->name = "picture context " + std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight);
  backend->width = pixelWidth;
  backend->height = pixelHeight;
  backend->bytesPerRow = 4 * pixelWidth;
  backend->recording = true;
  backend->baseScale = scale;
  // At scale 2 and a pixel height of 100, the view point (10, 5) maps to base (20, 90), which the
  // backend's flip turns into device pixel (20, 10), counted from the top.
  backend->state.ctm = AffineTransform{scale, 0, 0, -scale, 0, static_cast<double>(pixelHeight)};
  // Comes after the assignments because it reads the size, the recording flag and the transform.
  backend->Open();
  return std::make_shared<PictureContext>(Token{}, std::move(backend));
}

std::shared_ptr<const Picture> PictureContext::CreatePicture() {
  auto& backend = detail::ContextAccess::Of(*this);
  // A drawing still held in a shadow group is not on the recording surface yet and would be absent
  // from the picture.
  backend.Flush();
  auto copy = CopyOf(backend.surface.get(), backend.width, backend.height);
  // The handle releases the copy to the picture, which becomes its owner. The context keeps its
  // own recording, so drawing can go on and a later picture holds the earlier drawing too.
  return std::shared_ptr<const Picture>(new Picture(copy.release(), backend.width, backend.height, backend.baseScale));
}

}  // namespace platform
