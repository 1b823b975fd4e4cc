// Graphics contexts over the drawing backend, in the platform's transform model.
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/graphics/PixelOps.h"
#include "platform/graphics/ViewImage.h"
#include "platform/graphics/detail/ContextBackend.h"
#include "services/guard/DoubleText.h"

namespace platform {

namespace detail {

// Needs the size, the recording flag, the pixels and state.ctm filled in beforehand, since it
// builds the surface from them and installs the transform at the end. A surface that could not be
// created hands its error to the cairo context made over it, so the single status check covers
// both.
void ContextBackend::Open() {
  if (recording) {
    const cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
    surface.reset(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
  } else {
    surface = SurfaceOver(pixels.data(), width, height, bytesPerRow, alpha);
  }
  cr.reset(cairo_create(surface.get()));
  CheckStatus("start");
  UseCtm();
}

// Makes cairo map user space to device pixels and tells whether it could. With a height of 10 and
// the identity, user (0, 0) lands at device y 10 and user (0, 10) at row 0. On false cairo keeps
// its previous matrix, so a caller must not go on drawing as if the new one were in force.
bool ContextBackend::UseTransform(const AffineTransform& userToBase) {
  if (!userToBase.IsInvertible()) return false;
  const AffineTransform flip{1, 0, 0, -1, 0, static_cast<double>(height)};
  const AffineTransform m = userToBase.Then(flip);
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
  // The inversion is only a trial: a singular matrix given to cairo_set_matrix would put the cairo
  // context into an error state that it never leaves. Success overwrites the matrix with its
  // inverse, so it is filled in again below.
  if (cairo_matrix_invert(&matrix) != CAIRO_STATUS_SUCCESS) return false;  // nearly singular
  cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_set_matrix(cr.get(), &matrix);
  return true;
}

// Comes before each drawing operation. Under a shadow the first one opens a group, and later ones
// join it, so overlapping shapes cast one common shadow. The depth noted here lets RestoreState
// find the restore that has to end the group.
void ContextBackend::BeginDrawing() {
  if (state.shadow && !group) {
    cairo_push_group_with_content(cr.get(), CAIRO_CONTENT_COLOR_ALPHA);
    group = ShadowGroup{saved.size(), *state.shadow};
  }
}

// Pops the open group and draws it twice: first as a blurred, tinted mask, then as itself on top.
// Does nothing without a group, so callers need not test for one.
void ContextBackend::EndShadowGroup() {
  if (!group) return;
  const Shadow shadow = group->shadow;
  group.reset();
  CairoHandle<cairo_pattern_t> drawn(cairo_pop_group(cr.get()));

  // The shadow's shape is the drawing's alpha, spread by three box-blur passes (close to a
  // Gaussian), painted in the shadow colour at the offset in device pixels.
  CairoHandle<cairo_surface_t> mask(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  {
    CairoHandle<cairo_t> painter(cairo_create(mask.get()));
    cairo_matrix_t matrix;
    // The popped pattern is positioned relative to the current matrix of the main context, so the
    // painter takes the same matrix to put each group pixel on the same device pixel of the mask.
    cairo_get_matrix(cr.get(), &matrix);
    cairo_set_matrix(painter.get(), &matrix);
    cairo_set_source(painter.get(), drawn.get());
    cairo_paint(painter.get());
  }
  cairo_surface_flush(mask.get());
  // The blur in points becomes a radius in pixels: blur 3 at base scale 2 gives radius 3 and a box
  // of 7, odd so that it stays centred. Blur 0.4 at scale 1 rounds to 0 and leaves a sharp-edged
  // shadow.
  const auto radius = static_cast<std::uint32_t>(std::lround(shadow.blur * baseScale / 2));
  if (radius > 0) {
    const PixelBuffer buffer{cairo_image_surface_get_data(mask.get()), static_cast<std::size_t>(height),
                             static_cast<std::size_t>(width),
                             static_cast<std::size_t>(cairo_image_surface_get_stride(mask.get()))};
    for (int pass = 0; pass < 3; ++pass) PixelOps::BoxConvolve(buffer, buffer, 2 * radius + 1, 2 * radius + 1);
    // The blur wrote to the pixels behind cairo's back, and cairo has to be told before it reads
    // the surface again.
    cairo_surface_mark_dirty(mask.get());
  }
  cairo_save(cr.get());
  // With the identity matrix the offset counts device pixels with y downwards, so the user
  // transform neither turns nor scales the shadow.
  cairo_identity_matrix(cr.get());
  cairo_set_source_rgba(cr.get(), shadow.color.red, shadow.color.green, shadow.color.blue, shadow.color.alpha);
  cairo_mask_surface(cr.get(), mask.get(), shadow.offset.width * baseScale, shadow.offset.height * baseScale);
  cairo_restore(cr.get());
  // Follows the cairo_restore because the group's pattern fits the matrix that was current when it
  // was popped, not the identity used for the mask.
  cairo_set_source(cr.get(), drawn.get());
  cairo_paint(cr.get());
  CheckStatus("draw a shadow");
  // Popping the group also brought back cairo's clip and matrix from when it was pushed. Changes
  // made since then live in the state and are applied anew here.
  UseClipAndCtm();
}

// A cairo clip can only be narrowed, so going back to a wider one means resetting it and replaying
// the recorded rectangles, each under the transform it was set with. The replay leaves the matrix
// of the last step behind, hence the UseCtm at the end.
void ContextBackend::UseClipAndCtm() {
  KeepPath keep(cr.get());
  cairo_reset_clip(cr.get());
  for (const ClipStep& step : state.clips) {
    if (UseTransform(step.ctm)) {
      cairo_rectangle(cr.get(), step.rect.x, step.rect.y, step.rect.width, step.rect.height);
    } else {
      cairo_identity_matrix(cr.get());  // nothing of a collapsed space is visible
      cairo_rectangle(cr.get(), 0, 0, 0, 0);
    }
    cairo_clip(cr.get());
  }
  UseCtm();
}

// Fills and strokes share cairo's one source, so the colour is set right before each of them
// rather than when the state changes.
void ContextBackend::UseColor(const Color& color) {
  cairo_set_source_rgba(cr.get(), color.red, color.green, color.blue, color.alpha);
  cairo_set_antialias(cr.get(), state.antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
}

void ContextBackend::UseStrokeSettings() {
  UseColor(state.stroke);
  // Cairo applies the matrix in force when it strokes, so the width and the dashes scale with the
  // transform at drawing time, not the one under which the path was built.
  cairo_set_line_width(cr.get(), state.lineWidth);
  cairo_set_line_cap(cr.get(), state.cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                               : state.cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                              : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr.get(), state.join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                : state.join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                : CAIRO_LINE_JOIN_MITER);
  // A count of 0 turns dashing off. Cairo treats lengths that are all zero as an error, and
  // SetLineDash stores those as an empty list.
  cairo_set_dash(cr.get(), state.dashes.data(), static_cast<int>(state.dashes.size()), state.dashPhase);
}

// A cairo context keeps its first error and ignores later calls, so one check after a series of
// calls is enough, though the operation named may not be the one that failed.
void ContextBackend::CheckStatus(const char* operation) const {
  if (const cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("the " + name + " cannot " + operation + ": " + StatusText(status));
  }
}

// An open shadow group is not yet on the surface, so it is ended before the surface is flushed.
// The shadow stays set, and the next drawing opens a new group.
void ContextBackend::Flush() {
  EndShadowGroup();
  cairo_surface_flush(surface.get());
}

}  // namespace detail

namespace {

void CheckFinite(const char* what, double value) {
  if (!std::isfinite(value)) {
    throw std::invalid_argument(std::string("the ") + what + " " + services::DoubleText(value) + " is not finite");
  }
}

}  // namespace

GraphicsContext::GraphicsContext(std::unique_ptr<detail::ContextBackend> backend) : backend_(std::move(backend)) {}
// Defined here, where ContextBackend is a complete type, as deleting it through the unique_ptr
// requires.
GraphicsContext::~GraphicsContext() = default;

const std::string& GraphicsContext::Name() const { return backend_->name; }
int GraphicsContext::PixelWidth() const { return backend_->width; }
int GraphicsContext::PixelHeight() const { return backend_->height; }
double GraphicsContext::BaseScale() const { return backend_->baseScale; }

// Copies the whole state without a cairo_save, so nothing in cairo has to nest with the groups
// pushed for shadows. RestoreState therefore has to hand the old settings back to cairo itself.
void GraphicsContext::SaveState() { backend_->saved.push_back(backend_->state); }

void GraphicsContext::RestoreState() {
  auto& b = *backend_;
  if (b.saved.empty()) {
    throw std::logic_error("the " + b.name + " restores its drawing state more often than it saved it");
  }
  // Must precede the pop, as the depth is compared with the number of states still saved. A group
  // opened at depth 1 survives the restore from depth 2 to 1 and is drawn by the one from 1 to 0.
  if (b.group && b.group->depth == b.saved.size()) b.EndShadowGroup();
  // ClipToRect only appends to the list, so equal lengths mean equal clips and the costlier
  // rebuild can be skipped. The lengths are compared before the move replaces the current state.
  const bool clipChanges = b.saved.back().clips.size() != b.state.clips.size();
  b.state = std::move(b.saved.back());
  b.saved.pop_back();
  if (clipChanges) {
    b.UseClipAndCtm();
  } else {
    b.UseCtm();
  }
  b.CheckStatus("restore its drawing state");
}

int GraphicsContext::SavedStateCount() const { return static_cast<int>(backend_->saved.size()); }

void GraphicsContext::Concatenate(const AffineTransform& transform) {
  // The new transform acts first, inside the current user space. After Translate(10, 0) and
  // Scale(2, 2), the point (1, 1) becomes (2, 2) and then (12, 2). A transform that collapses
  // space is stored too, and the path and drawing calls then skip their work.
  backend_->state.ctm = transform.Then(backend_->state.ctm);
  backend_->UseCtm();
}

void GraphicsContext::Translate(double dx, double dy) { Concatenate(AffineTransform::Translation(dx, dy)); }
void GraphicsContext::Scale(double sx, double sy) { Concatenate(AffineTransform::Scaling(sx, sy)); }
void GraphicsContext::Rotate(double angle) { Concatenate(AffineTransform::Rotation(angle)); }
AffineTransform GraphicsContext::CurrentTransform() const { return backend_->state.ctm; }

void GraphicsContext::SetShadow(Size offset, double blur, Color color) {
  CheckFinite("shadow offset", offset.width);
  CheckFinite("shadow offset", offset.height);
  if (!(std::isfinite(blur) && blur >= 0)) {
    throw std::invalid_argument("the shadow blur " + services::DoubleText(blur) + " is not a number of 0 or more");
  }
  // What has been drawn so far belongs to the old shadow, so it is finished before the new one is
  // stored. The arguments are checked earlier, which leaves a rejected call without effect.
  backend_->EndShadowGroup();
  backend_->state.shadow = Shadow{offset, blur, color};
}

void GraphicsContext::ClearShadow() {
  backend_->EndShadowGroup();
  backend_->state.shadow.reset();
}

std::optional<Shadow> GraphicsContext::CurrentShadow() const { return backend_->state.shadow; }

void GraphicsContext::ClipToRect(Rect rect) {
  auto& b = *backend_;
  // Stored with the current transform so that UseClipAndCtm can rebuild the same area after the
  // transform has changed.
  b.state.clips.push_back({b.state.ctm, rect});
  detail::KeepPath keep(b.cr.get());
  if (b.UseCtm()) {
    cairo_rectangle(b.cr.get(), rect.x, rect.y, rect.width, rect.height);
  } else {
    cairo_identity_matrix(b.cr.get());  // nothing of a collapsed space is visible
    cairo_rectangle(b.cr.get(), 0, 0, 0, 0);
  }
  // Intersects with the clip already in force and clears cairo's path, which is why the caller's
  // path is kept aside above.
  cairo_clip(b.cr.get());
}

void GraphicsContext::SetFillColor(Color color) { backend_->state.fill = color; }
void GraphicsContext::SetStrokeColor(Color color) { backend_->state.stroke = color; }
Color GraphicsContext::FillColor() const { return backend_->state.fill; }
Color GraphicsContext::StrokeColor() const { return backend_->state.stroke; }

void GraphicsContext::SetLineWidth(double width) {
  if (!(std::isfinite(width) && width >= 0)) {
    throw std::invalid_argument("the line width " + services::DoubleText(width) + " is not a number of 0 or more");
  }
  backend_->state.lineWidth = width;
}

double GraphicsContext::LineWidth() const { return backend_->state.lineWidth; }
void GraphicsContext::SetLineCap(LineCap cap) { backend_->state.cap = cap; }
void GraphicsContext::SetLineJoin(LineJoin join) { backend_->state.join = join; }
LineCap GraphicsContext::LineCapOf() const { return backend_->state.cap; }
LineJoin GraphicsContext::LineJoinOf() const { return backend_->state.join; }

void GraphicsContext::SetLineDash(double phase, std::span<const double> lengths) {
  CheckFinite("dash phase", phase);
  for (const double length : lengths) {
    if (!(std::isfinite(length) && length >= 0)) {
      throw std::invalid_argument("the dash length " + services::DoubleText(length) + " is not a number of 0 or more");
    }
  }
  // True for an empty list as well, so no lengths and {0, 0} both give solid lines, while {0, 3}
  // stays a dash pattern.
  const bool solid = std::all_of(lengths.begin(), lengths.end(), [](double length) { return length == 0; });
  backend_->state.dashPhase = solid ? 0 : phase;
  backend_->state.dashes = solid ? std::vector<double>{} : std::vector<double>(lengths.begin(), lengths.end());
}

void GraphicsContext::SetShouldAntialias(bool antialias) { backend_->state.antialias = antialias; }
bool GraphicsContext::ShouldAntialias() const { return backend_->state.antialias; }

void GraphicsContext::BeginPath() { cairo_new_path(backend_->cr.get()); }

void GraphicsContext::MoveTo(Point point) {
  // Cairo converts the point to device space at once, so later transforms do not move it. Under a
  // collapsed transform the point is dropped.
  if (backend_->UseCtm()) cairo_move_to(backend_->cr.get(), point.x, point.y);
}

void GraphicsContext::AddLineTo(Point point) {
  if (backend_->UseCtm()) cairo_line_to(backend_->cr.get(), point.x, point.y);
}

void GraphicsContext::AddLines(std::span<const Point> points) {
  if (points.empty()) return;
  MoveTo(points.front());
  for (const Point& point : points.subspan(1)) AddLineTo(point);
}

void GraphicsContext::AddRect(Rect rect) {
  if (backend_->UseCtm()) cairo_rectangle(backend_->cr.get(), rect.x, rect.y, rect.width, rect.height);
}

void GraphicsContext::AddEllipseInRect(Rect rect) {
  auto& b = *backend_;
  // A side of 0 would make the scaling below singular and put the cairo context into a lasting
  // error.
  if (rect.width == 0 || rect.height == 0 || !b.UseCtm()) return;
  // The unit circle scaled into the rectangle; the backend keeps the path in device space, so
  // the scaling is undone afterwards without touching it.
  cairo_save(b.cr.get());
  cairo_translate(b.cr.get(), rect.x + rect.width / 2, rect.y + rect.height / 2);
  // For the rectangle (10, 20, 40, 20) the centre is (30, 30) and the radii are 20 and 10.
  cairo_scale(b.cr.get(), rect.width / 2, rect.height / 2);
  // Keeps the arc from being joined by a line to the current point of an earlier part.
  cairo_new_sub_path(b.cr.get());
  cairo_arc(b.cr.get(), 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(b.cr.get());
  cairo_restore(b.cr.get());
}

void GraphicsContext::AddArc(Point center, double radius, double startAngle, double endAngle,
                             ArcDirection direction) {
  if (!(std::isfinite(radius) && radius >= 0)) {
    throw std::invalid_argument("the arc radius " + services::DoubleText(radius) + " is not a number of 0 or more");
  }
  CheckFinite("arc start angle", startAngle);
  CheckFinite("arc end angle", endAngle);
  if (!backend_->UseCtm()) return;
  if (direction == ArcDirection::Clockwise) {
    // Cairo lowers the end angle by full turns until it is below the start, so 0 to π/2 clockwise
    // covers three quarters of the circle. The other branch raises it instead and covers one
    // quarter.
    cairo_arc_negative(backend_->cr.get(), center.x, center.y, radius, startAngle, endAngle);
  } else {
    cairo_arc(backend_->cr.get(), center.x, center.y, radius, startAngle, endAngle);
  }
}

void GraphicsContext::ClosePath() { cairo_close_path(backend_->cr.get()); }

bool GraphicsContext::IsPathEmpty() const {
  const detail::CairoHandle<cairo_path_t> path(cairo_copy_path(backend_->cr.get()));
  return path->num_data == 0;
}

void GraphicsContext::StrokePath() { DrawPath(PathDrawingMode::Stroke); }
void GraphicsContext::FillPath() { DrawPath(PathDrawingMode::Fill); }

void GraphicsContext::DrawPath(PathDrawingMode mode) {
  auto& b = *backend_;
  cairo_t* cr = b.cr.get();
  // A collapsed space shows nothing, but the path is still used up, as after a normal drawing.
  if (!b.UseCtm()) {
    cairo_new_path(cr);
    return;
  }
  b.BeginDrawing();
  const bool fills = mode != PathDrawingMode::Stroke;
  const bool strokes =
      mode == PathDrawingMode::Stroke || mode == PathDrawingMode::FillStroke || mode == PathDrawingMode::EvenOddFillStroke;
  if (fills) {
    const bool evenOdd = mode == PathDrawingMode::EvenOddFill || mode == PathDrawingMode::EvenOddFillStroke;
    // The rules differ where outlines overlap: of two nested rectangles running the same way,
    // winding fills both, while even-odd leaves the inner one as a hole.
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    b.UseColor(b.state.fill);
    // Preserves the path for the stroke, which comes second so that its inner half lies over the
    // fill.
    cairo_fill_preserve(cr);
  }
  if (strokes) {
    b.UseStrokeSettings();
    cairo_stroke_preserve(cr);
  }
  cairo_new_path(cr);
  b.CheckStatus("draw a path");
}

void GraphicsContext::FillRect(Rect rect) {
  // Drawing clears the path, so the one the caller is still building is kept aside for the length
  // of the call.
  detail::KeepPath keep(backend_->cr.get());
  AddRect(rect);
  FillPath();
}

void GraphicsContext::StrokeRect(Rect rect) {
  detail::KeepPath keep(backend_->cr.get());
  AddRect(rect);
  StrokePath();
}

void GraphicsContext::DrawImage(Rect rect, const Bitmap& image) {
  auto& b = *backend_;
  cairo_t* cr = b.cr.get();
  if (rect.width == 0 || rect.height == 0 || !b.UseCtm()) return;
  // Has to come before the cairo_save below: a group pushed inside it would still be open at the
  // cairo_restore, which cairo reports as an error.
  b.BeginDrawing();
  const auto source = detail::SurfaceOver(image.Data().data(), image.Width(), image.Height(), image.BytesPerRow(),
                                          image.Alpha());
  detail::KeepPath keep(cr);
  cairo_save(cr);
  // Image pixel (u, v) lands at (x + u·width / W, maxY − v·height / H): row 0 along the largest y.
  cairo_translate(cr, rect.x, rect.MaxY());
  // A 4 x 2 image in the rectangle (10, 20, 8, 6) is scaled by 2 and -3, so its pixel corner (1,
  // 1) lands at (12, 23).
  cairo_scale(cr, rect.width / image.Width(), -rect.height / image.Height());
  cairo_set_source_surface(cr, source.get(), 0, 0);
  // Samples just outside the image repeat its edge pixels. Otherwise an enlarged image would fade
  // to transparent along its border.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_set_antialias(cr, b.state.antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  // Bounds the drawing to the image itself, in image pixels, since the padded pattern would cover
  // the plane without end.
  cairo_rectangle(cr, 0, 0, image.Width(), image.Height());
  cairo_fill(cr);
  cairo_restore(cr);
  b.CheckStatus("draw an image");
}

void GraphicsContext::DrawImage(Rect rect, const ViewImage& image) { DrawImage(rect, *image.BitmapOf()); }

void GraphicsContext::SetTextDrawingMode(TextDrawingMode mode) { backend_->state.textMode = mode; }
TextDrawingMode GraphicsContext::TextDrawingModeOf() const { return backend_->state.textMode; }
void GraphicsContext::SetTextMatrix(const AffineTransform& matrix) { backend_->state.textMatrix = matrix; }
AffineTransform GraphicsContext::TextMatrix() const { return backend_->state.textMatrix; }

void GraphicsContext::SetTextPosition(Point position) {
  // Replaces the translation and leaves the rest of the text matrix alone, whereas SetTextMatrix
  // replaces the position too.
  backend_->state.textMatrix.tx = position.x;
  backend_->state.textMatrix.ty = position.y;
}

Point GraphicsContext::TextPosition() const { return {backend_->state.textMatrix.tx, backend_->state.textMatrix.ty}; }

namespace {
// Each entry shares ownership, so a context stays alive at least until it is popped.
thread_local std::vector<std::shared_ptr<GraphicsContext>> currentContexts;  // this thread's stack
}  // namespace

void GraphicsContextStack::Push(std::shared_ptr<GraphicsContext> context) {
  currentContexts.push_back(std::move(context));
}

void GraphicsContextStack::Pop() {
  if (currentContexts.empty()) throw std::logic_error("the graphics context stack is popped with nothing pushed");
  currentContexts.pop_back();
}

std::shared_ptr<GraphicsContext> GraphicsContextStack::Current() {
  return currentContexts.empty() ? nullptr : currentContexts.back();
}

std::size_t GraphicsContextStack::Depth() { return currentContexts.size(); }

}  // namespace platform
