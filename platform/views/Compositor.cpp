#include "platform/views/Compositor.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "platform/kit/Screen.h"
#include "platform/runtime/MainThread.h"
#include "platform/views/View.h"

namespace platform {
namespace {

std::map<std::string, Compositor::LookPainter, std::less<>>& Looks() {
  static std::map<std::string, Compositor::LookPainter, std::less<>> looks;
  return looks;
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using CairoPtr = std::unique_ptr<cairo_t, ContextDeleter>;

// A cairo image of a bitmap: both keep premultiplied 0xAARRGGBB words.
SurfacePtr SurfaceOf(const Bitmap& bitmap) {
  SurfacePtr surface(cairo_image_surface_create(
      bitmap.Alpha() == AlphaArrangement::NoneSkipFirst ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, bitmap.Width(),
      bitmap.Height()));
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  const auto pixels = bitmap.Data();
  const auto row = static_cast<std::size_t>(bitmap.Width()) * 4;
  for (int y = 0; y < bitmap.Height(); ++y)
    std::memcpy(data + static_cast<std::size_t>(y) * stride,
                pixels.data() + static_cast<std::size_t>(y) * bitmap.BytesPerRow(), row);
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::clamp(r, 0.0, std::min(w, h) / 2);
  if (r <= 0) {
    cairo_rectangle(cr, x, y, w, h);
    return;
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void SetColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

// The images an SVG refers to, kept until the document is finished: cairo's SVG surface keeps
// snapshots of its sources and leaks them when a source dies first.
std::vector<SurfacePtr>* svgSources = nullptr;

// An image over the view's bounds: stretched to them, or at its own scale from the top left.
void PaintImage(cairo_t* cr, const Bitmap& image, double imageScale, double w, double h, bool stretch) {
  if (image.Width() <= 0 || image.Height() <= 0) return;
  auto surface = SurfaceOf(image);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  if (stretch) cairo_scale(cr, w / image.Width(), h / image.Height());
  else cairo_scale(cr, 1 / imageScale, 1 / imageScale);
  cairo_set_source_surface(cr, surface.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
  if (svgSources != nullptr) svgSources->push_back(std::move(surface));
}

// A recorded picture over the view's bounds, the same way as an image. In an SVG it goes in as an
// image at its own scale: the backend's SVG writer leaks every recording it is given as a source.
void PaintPicture(cairo_t* cr, const Picture& picture, double w, double h, bool stretch) {
  if (svgSources != nullptr) {
    PaintImage(cr, *picture.Rasterize(), picture.Scale(), w, h, stretch);
    return;
  }
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  if (stretch) cairo_scale(cr, w / picture.PixelWidth(), h / picture.PixelHeight());
  else cairo_scale(cr, 1 / picture.Scale(), 1 / picture.Scale());
  cairo_set_source_surface(cr, picture.BackendSurface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

std::shared_ptr<const Bitmap> RenderImage(const View& view, double scale);

// The rectangle, in the view's own space, that holds everything its visible subtree can draw.
Rect SubtreeExtent(const View& view) {
  const Rect bounds = view.Bounds();
  double left = 0;
  double top = 0;
  double right = bounds.width;
  double bottom = bounds.height;
  if (!view.GetLayer().MasksToBounds()) {
    for (const auto& child : view.Subviews()) {
      if (child->IsHidden() || child->Alpha() < 0.01) continue;
      const Rect inner = SubtreeExtent(*child);
      const Rect frame = child->Frame();
      const double x = frame.x - bounds.x + inner.x;
      const double y = frame.y - bounds.y + inner.y;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + inner.width);
      bottom = std::max(bottom, y + inner.height);
    }
  }
  return {left, top, right - left, bottom - top};
}

void DrawView(cairo_t* cr, const View& view, double scale, bool top) {
  if (view.IsHidden() || view.Alpha() < 0.01) return;
  const Rect frame = view.Frame();
  const Rect bounds = view.Bounds();
  const Layer& layer = view.GetLayer();
  cairo_save(cr);
  if (!top) cairo_translate(cr, frame.x, frame.y);
  const bool group = view.Alpha() < 1;
  if (group && svgSources != nullptr) {
    // In an SVG a translucent subtree goes in as one image with its alpha already applied: cairo's
    // SVG groups leak, and its SVG mask for a painted alpha covers only the document's size in the
    // image's pixels, so a scaled-down image would be cut short.
    PaintImage(cr, *RenderImage(view, scale), scale, bounds.width, bounds.height, false);
    cairo_restore(cr);
    return;
  }
  const double w = bounds.width;
  const double h = bounds.height;
  const double radius = layer.CornerRadius();
  if (group) {
    // The group's pixels need only cover what the subtree can draw: every view draws within its
    // bounds, so the union of the subtree's rectangles (the view's own when it clips) bounds it.
    const Rect extent = layer.MasksToBounds() ? Rect{0, 0, w, h} : SubtreeExtent(view);
    cairo_rectangle(cr, extent.x, extent.y, extent.width, extent.height);
    cairo_clip(cr);
    cairo_push_group(cr);
  }
  if (layer.MasksToBounds()) {
    RoundedRect(cr, 0, 0, w, h, radius);
    cairo_clip(cr);
  }
  if (auto background = layer.BackgroundColor(); background && background->alpha > 0) {
    RoundedRect(cr, 0, 0, w, h, radius);
    SetColor(cr, *background);
    cairo_fill(cr);
  }
  const bool stretch = view.GetContentMode() == ContentMode::ScaleToFill;
  if (const auto& drawing = layer.Drawing()) PaintPicture(cr, *drawing, w, h, stretch);
  else if (const auto& contents = layer.Contents()) PaintImage(cr, *contents, layer.ContentsScale(), w, h, stretch);
  const auto& looks = Looks();
  if (auto look = looks.find(view.LookName()); look != looks.end() && w > 0 && h > 0) {
    const int pw = std::max(1, static_cast<int>(std::ceil(w * scale - 1e-9)));
    const int ph = std::max(1, static_cast<int>(std::ceil(h * scale - 1e-9)));
    auto context = PictureContext::CreateForView(pw, ph, scale);
    look->second(view, *context);
    PaintPicture(cr, *context->CreatePicture(), w, h, false);
  }
  cairo_save(cr);
  cairo_translate(cr, -bounds.x, -bounds.y);
  for (const auto& child : view.Subviews()) DrawView(cr, *child, scale, false);
  cairo_restore(cr);
  if (auto border = layer.BorderColor(); border && layer.BorderWidth() > 0) {
    const double bw = layer.BorderWidth();
    RoundedRect(cr, bw / 2, bw / 2, w - bw, h - bw, radius - bw / 2);
    SetColor(cr, *border);
    cairo_set_line_width(cr, bw);
    cairo_stroke(cr);
  }
  if (group) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, view.Alpha());
  }
  cairo_restore(cr);
}

void Check(cairo_status_t status, const std::string& what) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(what + " failed: " + cairo_status_to_string(status));
}

int Pixels(double points, double scale) { return std::max(1, static_cast<int>(std::ceil(points * scale - 1e-9))); }

std::shared_ptr<const Bitmap> RenderImage(const View& view, double scale) {
  const int pw = Pixels(view.Bounds().width, scale);
  const int ph = Pixels(view.Bounds().height, scale);
  // Drawn straight into the bitmap's pixels: rows of 4 × width bytes suit the backend's 32-bit
  // pixels, and the buffer starts cleared.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pw) * 4 * static_cast<std::size_t>(ph));
  {
    SurfacePtr surface(cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_ARGB32, pw, ph, pw * 4));
    Check(cairo_surface_status(surface.get()), "Compositor::Render");
    CairoPtr cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), scale, scale);
    // Drawn as into an image, even while an SVG is being written.
    auto* sources = svgSources;
    svgSources = nullptr;
    DrawView(cr.get(), view, scale, true);
    svgSources = sources;
    Check(cairo_status(cr.get()), "Compositor::Render");
    cairo_surface_flush(surface.get());
  }
  return Bitmap::Create(pw, ph, pw * 4, AlphaArrangement::PremultipliedLast, ColorSpace::DeviceRgb(), std::move(pixels));
}

}  // namespace

void Compositor::RegisterLook(const std::string& className, LookPainter painter) {
  PLATFORM_ASSERT_MAIN("Compositor::RegisterLook");
  if (!painter) throw std::invalid_argument("Compositor::RegisterLook: the painter for \"" + className + "\" is empty");
  Looks()[className] = std::move(painter);
}

void Compositor::UnregisterLook(const std::string& className) {
  PLATFORM_ASSERT_MAIN("Compositor::UnregisterLook");
  Looks().erase(className);
}

std::shared_ptr<const Bitmap> Compositor::Render(const View& view, double scale) {
  PLATFORM_ASSERT_MAIN("Compositor::Render");
  if (!(std::isfinite(scale) && scale > 0))
    throw std::invalid_argument("Compositor::Render: the scale " + std::to_string(scale) + " is not a positive number");
  return RenderImage(view, scale);
}

void Compositor::WritePng(const View& view, double scale, const std::filesystem::path& path) {
  const auto image = Render(view, scale);
  auto surface = SurfaceOf(*image);
  Check(cairo_surface_write_to_png(surface.get(), path.c_str()), "writing the screenshot " + path.string());
}

namespace {

// Draws the view into an SVG surface (points) and finishes the surface; `what` names the output
// in a failure.
void DrawSvg(cairo_surface_t* surface, const View& view, const std::string& what) {
  // Looks are painted at the screen's scale, as drawn contents are.
  const double scale = Screen::Main().Scale();
  std::vector<SurfacePtr> sources;
  svgSources = &sources;
  struct Reset {
    ~Reset() { svgSources = nullptr; }
  } reset;
  Check(cairo_surface_status(surface), what);
  {
    CairoPtr cr(cairo_create(surface));
    DrawView(cr.get(), view, scale, true);
    Check(cairo_status(cr.get()), what);
  }
  cairo_surface_finish(surface);
  Check(cairo_surface_status(surface), what);
}

cairo_status_t AppendSvgText(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void Compositor::WriteSvg(const View& view, const std::filesystem::path& path) {
  PLATFORM_ASSERT_MAIN("Compositor::WriteSvg");
  SurfacePtr surface(cairo_svg_surface_create(path.c_str(), view.Bounds().width, view.Bounds().height));
  DrawSvg(surface.get(), view, "writing the screenshot " + path.string());
}

std::string Compositor::SvgText(const View& view) {
  PLATFORM_ASSERT_MAIN("Compositor::SvgText");
  std::string text;
  SurfacePtr surface(
      cairo_svg_surface_create_for_stream(&AppendSvgText, &text, view.Bounds().width, view.Bounds().height));
  DrawSvg(surface.get(), view, "Compositor::SvgText");
  return text;
}

}  // namespace platform
