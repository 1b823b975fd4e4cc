// NativeCanvas: the drawing target over the platform's graphics context.
#include "ui/ios/canvas/NativeCanvas.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/GeometryGroup.h"
#include "geometry/drawing/NativeImage.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/Vector2DConversions.h"
#include "geometry/values/NumberRounding.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextDrawing.h"
#include "platform/graphics/TextLine.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/ios/canvas/CanvasPathSink.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/ImageEffects.h"
#include "ui/ios/canvas/NativeImages.h"
#include "ui/ios/canvas/PlatformImage.h"

namespace ui::ios {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The smaller value, or a NaN operand when there is one.
double MinKeepingNaN(double a, double b) {
  if (std::isnan(a)) return a;
  if (std::isnan(b)) return b;
  return a < b ? a : b;
}

// Caps the radius at half the shorter side, so that neighbouring corner arcs cannot overlap: a 100
// × 20 rectangle with radius 30 gets 10. A NaN in any argument makes the result NaN, and a
// negative radius passes through.
double LimitRadius(double width, double height, double radius) {
  return MinKeepingNaN(radius, MinKeepingNaN(width, height) * 0.5);
}

// The font of string drawing and measuring: the view font, or the family name at the size when
// the platform has no such font (string drawing then falls back to its body family).
platform::FontDescriptor StringFont(const geometry::FontSpec& font) {
  if (std::optional<platform::Font> native = ToNativeFont(font)) return native->Descriptor();
  return {font.Family(), font.Size()};
}

// Restores the saved state when a drawing step ends, also when it fails.
class StateScope {
 public:
  explicit StateScope(platform::GraphicsContext& context) : context_(context) { context_.SaveState(); }
  ~StateScope() { context_.RestoreState(); }
  StateScope(const StateScope&) = delete;
  StateScope& operator=(const StateScope&) = delete;

 private:
  // A plain reference: the context must outlive the scope.
  platform::GraphicsContext& context_;
};

// Keeps the context current for platform string drawing while the scope lasts.
class CurrentContextScope {
 public:
  explicit CurrentContextScope(std::shared_ptr<platform::GraphicsContext> context) {
    platform::GraphicsContextStack::Push(std::move(context));
  }
  // Pops whatever is on top, so scopes must end in the reverse order of their start, as local
  // objects do.
  ~CurrentContextScope() { platform::GraphicsContextStack::Pop(); }
  CurrentContextScope(const CurrentContextScope&) = delete;
  CurrentContextScope& operator=(const CurrentContextScope&) = delete;
};

}  // namespace

// ---- Making canvases and images.

NativeCanvas::NativeCanvas(Token, std::shared_ptr<platform::GraphicsContext> context) : context_(std::move(context)) {
  if (context_) {
    // The depth is noted before the canvas saves its own state. For a context wrapped at depth 2,
    // baseLevel_ is 2 and the canvas works from depth 3: RestoreState refuses to go below 3, and
    // Dispose unwinds to 2, which gives the context back as it was found.
    baseLevel_ = context_->SavedStateCount();
    context_->SaveState();
  }
}

// Harmless after an explicit Dispose, which leaves no context to unwind.
NativeCanvas::~NativeCanvas() { Dispose(); }

std::shared_ptr<NativeCanvas> NativeCanvas::Wrap(std::shared_ptr<platform::GraphicsContext> context) {
  // A null context is refused here; CreateMeasuring, which wants none, calls the constructor
  // directly.
  if (!context) throw services::NullReferenceError("a canvas needs a graphics context to wrap");
  return std::make_shared<NativeCanvas>(Token{}, std::move(context));
}

std::shared_ptr<NativeCanvas> NativeCanvas::CreateBitmap(std::int32_t width, std::int32_t height,
                                                         CanvasOpacity opacity, const BitmapOptions& options) {
  const double scale = options.scale ? *options.scale : DisplayScale::Current();
  // Fractions of a pixel are dropped: 15 points at scale 1.5 are 22.5 and so 22 pixels.
  const std::int32_t pixelWidth = geometry::TruncateToInt32(scale * width);
  const std::int32_t pixelHeight = geometry::TruncateToInt32(scale * height);
  const std::int32_t bitsPerPixel = options.bitsPerPixel.value_or(32);
  const std::int32_t bitsPerComponent = options.bitsPerComponent.value_or(8);
  // Rows are packed without padding: 200 pixels at 32 bits take 4 · 200 = 800 bytes.
  const std::int32_t bytesPerRow = bitsPerPixel / 8 * pixelWidth;
  // An alpha arrangement in the options wins over the opacity argument, which only chooses the
  // default.
  const platform::AlphaArrangement alpha = options.alpha.value_or(
      opacity == CanvasOpacity::Transparent ? platform::AlphaArrangement::PremultipliedLast
                                            : platform::AlphaArrangement::NoneSkipFirst);
  auto context = platform::BitmapContext::Create(pixelWidth, pixelHeight, bitsPerComponent, bytesPerRow,
                                                 options.colorSpace.value_or(platform::ColorSpace::DeviceRgb()), alpha);
  // Points with y downwards: the bitmap's base space is pixels with y upwards.
  context->Translate(0, pixelHeight);
  // Together with the translation above, this maps a point's y to pixelHeight − scale · y. For 100
  // points at scale 2, y 0 lands at pixel 200, the top, and y 100 at pixel 0. The translation has
  // to come first, as it is measured in pixels.
  context->Scale(scale, -scale);
  // Wrapping comes after the base transform is set, so the transform belongs to the state that the
  // canvas saves and no restore can undo it.
  std::shared_ptr<NativeCanvas> canvas = Wrap(std::move(context));
  // Records the size in points, not pixels; ImageEffects multiplies it by the scale again when it
  // makes its scratch bitmap.
  canvas->SetSize(width, height, scale);
  return canvas;
}

// Without a context, MeasureText still works, since it needs only the font, while drawing fails in
// Require.
std::shared_ptr<NativeCanvas> NativeCanvas::CreateMeasuring() {
  return std::make_shared<NativeCanvas>(Token{}, nullptr);
}

geometry::NativeImage NativeCanvas::CreateImage(std::int32_t width, std::int32_t height) {
  const std::shared_ptr<NativeCanvas> canvas = CreateBitmap(width, height);
  // A second owner of the bitmap: the local canvas is disposed on return, and the image goes on
  // holding the bitmap.
  std::shared_ptr<platform::BitmapContext> context = canvas->BitmapContextOf();
  // The image is described by its size in pixels plus the scale, unlike the canvas, which keeps
  // points.
  geometry::NativeImage image(context->Width(), context->Height(), *canvas->Scale());
  image.SetImage(PlatformImage::Hold(std::move(context)));
  return image;
}

geometry::NativeImage NativeCanvas::LoadImage(std::string_view path) {
  std::shared_ptr<const platform::Bitmap> bitmap;
  try {
    bitmap = platform::Bitmap::FromPngFile(std::string(path));
  } catch (const std::runtime_error&) {
    const std::string message = "no image could be loaded from " + std::string(path);
    // Guard::Fail may return; the rethrow below then hands the original error to the caller, so a
    // failed load never yields an image.
    services::Guard::Fail(services::Guard::Strict(), message);
    throw;
  }
  // The qualified name is needed: inside the class a bare Wrap would find NativeCanvas::Wrap,
  // which takes a graphics context.
  return ::ui::ios::Wrap(std::move(bitmap));
}

void NativeCanvas::Dispose() {
  // Makes a second call, or a call on a measuring canvas, do nothing.
  if (!context_) return;
  while (context_->SavedStateCount() > baseLevel_) context_->RestoreState();
  // Dropped only after unwinding, because others may share the context and go on using it. From
  // here on Require throws.
  context_.reset();
}

std::shared_ptr<platform::BitmapContext> NativeCanvas::BitmapContextOf() const {
  // Null for a measuring or disposed canvas as well as for a context that is not a bitmap. Callers
  // that cannot go on without one use RequireBitmap.
  return std::dynamic_pointer_cast<platform::BitmapContext>(context_);
}

// The span does not own the pixels, so the bitmap must stay alive while it is used. Without a
// bitmap it is empty rather than an error.
std::span<std::uint8_t> NativeCanvas::PixelData() const {
  const std::shared_ptr<platform::BitmapContext> bitmap = BitmapContextOf();
  return bitmap ? bitmap->Data() : std::span<std::uint8_t>();
}

platform::GraphicsContext& NativeCanvas::Require() const {
  if (!context_) throw services::NullReferenceError("the canvas has no graphics context (a measuring or disposed canvas)");
  return *context_;
}

std::shared_ptr<platform::BitmapContext> NativeCanvas::RequireBitmap() const {
  std::shared_ptr<platform::BitmapContext> bitmap = BitmapContextOf();
  if (!bitmap) throw services::NullReferenceError("the canvas does not draw into a bitmap context");
  return bitmap;
}

void NativeCanvas::SetSize(double width, double height, std::optional<double> scale) {
  // Partial units count as whole ones: a width of 10.2 is stored as 11.
  width_ = geometry::TruncateToInt32(std::ceil(width));
  height_ = geometry::TruncateToInt32(std::ceil(height));
  // May be stored as absent; Transform and ImageEffects then fail when they read it.
  scale_ = scale;
}

// ---- Pens, brushes and paths.

void NativeCanvas::ApplyPen(const geometry::Pen* pen) {
  // Checked before the context, and before anything is changed. DrawOutlinedText relies on this
  // check, as it reads the pen afterwards without testing it.
  if (pen == nullptr) throw services::NullReferenceError("the operation needs a pen");
  // The settings below are not undone here: they stay on the context until the next pen or a
  // restore of the saved state.
  platform::GraphicsContext& g = Require();
  // One fixed line end: flat, the platform's default. The pen's smoothing code chooses the
  // anti-aliasing: 0 smooth, 1 crisp, any other code leaves the context's setting.
  g.SetLineCap(platform::LineCap::Butt);
  if (pen->Smoothing() == 0) g.SetShouldAntialias(true);
  if (pen->Smoothing() == 1) g.SetShouldAntialias(false);
  g.SetLineWidth(pen->Width());
  g.SetStrokeColor(ToCgColor(pen->Color()));
  // The dash is set in both branches, since a dashed pen used earlier would otherwise leave its
  // pattern on a solid one. A dashed pen without a pattern of its own gets dashes and gaps of
  // equal default length.
  if (pen->DashStyle() == geometry::Pen::kDashed) {
    std::vector<double> lengths;
    if (pen->DashPattern()) {
      for (const float length : *pen->DashPattern()) lengths.push_back(static_cast<double>(length));
    } else {
      lengths = {geometry::Pen::kDefaultDashLength, geometry::Pen::kDefaultDashLength};
    }
    g.SetLineDash(0, lengths);
  } else {
    g.SetLineDash(0, {});
  }
}

void NativeCanvas::ApplyBrush(const geometry::Brush* brush) {
  const auto* solid = dynamic_cast<const geometry::SolidBrush*>(brush);
  // The cast gives null both for a missing brush and for a brush of another kind, so one test
  // covers both and only the message differs. It runs before Require, so a bad brush is reported
  // first.
  if (solid == nullptr) {
    throw services::NotImplementedError(brush == nullptr ? "the canvas fills with a solid brush, not with no brush"
                                                         : "the canvas fills only with solid brushes");
  }
  Require().SetFillColor(ToCgColor(solid->Color()));
}

void NativeCanvas::StrokeWithPen(const geometry::Pen* pen) {
  // Unlike ApplyPen, a missing pen goes to the guard. If the guard returns, nothing is stroked and
  // the current path stays in the context.
  if (pen == nullptr) {
    services::Guard::Fail(services::Guard::Strict(), "a stroke needs a pen");
    return;
  }
  ApplyPen(pen);
  platform::GraphicsContext& g = Require();
  // ApplyPen sets no line join, so the round join comes from here, for polylines, paths and
  // geometries.
  g.SetLineJoin(platform::LineJoin::Round);
  g.StrokePath();
}

// Only appends to the context's current path; the caller fills or strokes it afterwards. Two kinds
// of path are understood, and any other fails before anything is added.
void NativeCanvas::AddPath(const geometry::PathGeometry& path) {
  platform::GraphicsContext& g = Require();
  if (const auto* figures = dynamic_cast<const geometry::DrawingPath*>(&path)) {
    for (const geometry::DrawingPath::Figure& figure : figures->Figures()) {
      // An empty figure is skipped, closing step included, so it cannot close a figure added
      // before it.
      if (figure.Points.empty()) continue;
      g.AddLines(ToNativePoints(figure.Points));
      if (figures->IsFigureClosed(figure)) g.ClosePath();
    }
    return;
  }
  if (const auto* coordinates = dynamic_cast<const geometry::CoordinatePath*>(&path)) {
    std::vector<platform::Point> points;
    points.reserve(coordinates->Xs().size());
    for (std::size_t i = 0; i < coordinates->Xs().size(); ++i) {
      // The count comes from the x values alone, so there must be at least as many y values.
      points.push_back({coordinates->Xs()[i], coordinates->Ys()[i]});
    }
    if (points.empty()) return;
    g.AddLines(points);
    if (coordinates->Closed()) g.ClosePath();
    return;
  }
  throw services::NotImplementedError("the canvas draws only DrawingPath and CoordinatePath paths");
}

// The group walks its own items and passes them to the sink, which gets this canvas's context. As
// with AddPath, the callers paint afterwards.
void NativeCanvas::AddGeometry(geometry::GeometryGroup& group) {
  CanvasPathSink sink(Require());
  group.VisitItems(sink);
}

// Runs along the top, right, bottom and left edges, with a quarter arc after each. For (0, 0, 100,
// 40) and radius 10 it starts at (10, 0), goes to (90, 0), turns to (100, 10) and so on until the
// last arc ends at (10, 0) again, so the outline meets itself without a closing step. The radius
// must already be limited, as both callers do with LimitRadius.
void NativeCanvas::AddRoundedRectangle(double x, double y, double width, double height, double radius) {
  platform::GraphicsContext& g = Require();
  const double r = radius;
  const auto turn = platform::ArcDirection::Counterclockwise;  // the platform's clockwise flag false
  g.MoveTo({x + r, y});
  g.AddLineTo({x + width - r, y});
  // With y downwards, angle 3π/2 points to the top and 0 to the right, so rising angles follow the
  // outline around the corner.
  g.AddArc({x + width - r, y + r}, r, 3 * kPi / 2, 0, turn);
  g.AddLineTo({x + width, y + height - r});
  g.AddArc({x + width - r, y + height - r}, r, 0, kPi / 2, turn);
  g.AddLineTo({x + r, y + height});
  g.AddArc({x + r, y + height - r}, r, kPi / 2, kPi, turn);
  g.AddLineTo({x, y + r});
  g.AddArc({x + r, y + r}, r, kPi, 3 * kPi / 2, turn);
}

// ---- Text.

numeric::DoubleVector NativeCanvas::MeasureText(std::string_view text, const geometry::FontSpec& font) {
  // What string measuring of a text without kerning gives: the advances and the line height of
  // the view font, or of the body family when the platform has no font of that name.
  const std::optional<platform::Font> native = ToNativeFont(font);
  // Uses no graphics context, so it works on a measuring canvas. The dereference in the fallback
  // relies on the platform having its regular family.
  const platform::Size size =
      (native ? *native : *platform::Font::Named(platform::Font::kRegularFamily, font.Size())).SizeOf(text);
  // Both sizes are rounded to single precision before they are widened again.
  return geometry::Vector2(static_cast<double>(static_cast<float>(size.width)),
                           static_cast<double>(static_cast<float>(size.height)));
}

void NativeCanvas::DrawText(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush,
                            double x, double y) {
  DrawTextLine(text, font, brush, x, y);
}

void NativeCanvas::DrawTextInBox(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush,
                                 double x, double y, std::optional<double> /*width*/,
                                 std::optional<double> /*height*/) {
  DrawTextLine(text, font, brush, x, y);
}

void NativeCanvas::DrawTextRun(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush,
                               double x, double y) {
  DrawTextLine(text, font, brush, x, y);
}

void NativeCanvas::DrawTextLine(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush,
                                double x, double y) {
  // Comes before Require and the brush check, so empty text draws nothing even with no brush or no
  // context.
  if (text.empty()) return;
  platform::GraphicsContext& g = Require();
  // Everything below, from the fill colour to the flipped axes, ends with this scope, so the
  // caller's drawing state is untouched.
  const StateScope state(g);
  ApplyBrush(brush);
  g.SetTextDrawingMode(platform::TextDrawingMode::Fill);
  // The text line is laid out y-up.
  g.Scale(1, -1);
  // A text matrix left by earlier text drawing would otherwise displace or distort this line.
  g.SetTextMatrix(platform::AffineTransform::Identity());
  const platform::Font lineFont = ToCoreTextFont(font);
  // Taken from the same font that lays out the line. With y 50 and a descent of 4 the translation
  // below is −46 in the flipped axes, which is 46 on the canvas: the baseline lies there and the
  // descenders reach down to 50.
  const double descent = lineFont.Descent();
  platform::TextAttributes attributes;  // no foreground: the brush's fill colour applies
  attributes.font = lineFont.Descriptor();
  const auto line = platform::TextLine::Create(platform::AttributedText(std::string(text), attributes));
  // In canvas space the baseline lies at y − descent: (x, y) is the box's bottom-left corner.
  g.Translate(x, descent - y);
  line->Draw(g);
}

void NativeCanvas::DrawOutlinedText(std::string_view text, const geometry::FontSpec& font,
                                    const geometry::Brush* brush, const geometry::Pen* pen, double x, double y) {
  platform::GraphicsContext& g = Require();
  // String drawing takes its target from the stack of current contexts; the scope pops it again
  // even if a step below throws.
  const CurrentContextScope current(context_);
  const platform::FontDescriptor stringFont = StringFont(font);
  ApplyPen(pen);
  // Outline pass: the glyphs filled and stroked in the pen's colour (string drawing takes its
  // stroke from the text's attributes: a negative stroke width strokes and fills).
  g.SetLineJoin(platform::LineJoin::Round);
  g.SetTextDrawingMode(platform::TextDrawingMode::FillStroke);
  // The fill colour is the pen's for this pass, so the glyph bodies are solid and no gap shows
  // between body and outline.
  g.SetFillColor(ToCgColor(pen->Color()));
  platform::TextAttributes outline;
  outline.font = stringFont;
  outline.strokeWidth = -pen->Width();
  platform::TextDrawing::DrawAt(platform::AttributedText(std::string(text), outline), g, {x, y});
  // The second pass paints over the first, covering the inner half of the stroke and leaving the
  // outer half visible. In the other order the outline would hide the fill. Without a brush the
  // text stays in the pen's colour alone.
  if (brush != nullptr) {
    g.SetTextDrawingMode(platform::TextDrawingMode::Fill);
    ApplyBrush(brush);
    platform::TextAttributes fill;
    fill.font = stringFont;
    platform::TextDrawing::DrawAt(platform::AttributedText(std::string(text), fill), g, {x, y});
  }
}

// ---- Shapes.

void NativeCanvas::DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) {
  platform::GraphicsContext& g = Require();
  g.MoveTo({x1, y1});
  g.AddLineTo({x2, y2});
  // Without a pen the line stays in the current path, so further segments can be added and
  // StrokePending can draw them together. DrawEllipse, DrawArc and DrawPolyline do the same.
  if (pen != nullptr) {
    ApplyPen(pen);
    g.StrokePath();
  }
}

void NativeCanvas::FillRectangle(const geometry::Brush* brush, double x, double y, double width, double height) {
  // The brush is checked before the context is used, so a brush that is refused leaves nothing
  // drawn.
  ApplyBrush(brush);
  Require().FillRect({x, y, width, height});
}

void NativeCanvas::FillRectangleSingle(const geometry::Brush* brush, float x, float y, float width, float height) {
  FillRectangle(brush, x, y, width, height);
}

void NativeCanvas::DrawRectangle(const geometry::Pen* pen, double x, double y, double width, double height) {
  // The outline is narrowed to single precision, while FillRectangle keeps doubles: 0.1 becomes
  // about 0.1000000015 here.
  DrawRectangleSingle(pen, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                      static_cast<float>(height));
}

void NativeCanvas::DrawRectangleSingle(const geometry::Pen* pen, float x, float y, float width, float height) {
  // The pen comes before the path, so a missing pen fails without leaving a rectangle in the
  // current path.
  ApplyPen(pen);
  platform::GraphicsContext& g = Require();
  g.AddRect({x, y, width, height});
  g.StrokePath();
}

void NativeCanvas::FillRoundedRectangle(const geometry::Brush* brush, double x, double y, double width,
                                        double height, double radius) {
  ApplyBrush(brush);
  // Limiting the radius here is what AddRoundedRectangle depends on; a radius beyond half the
  // shorter side gives fully rounded ends.
  AddRoundedRectangle(x, y, width, height, LimitRadius(width, height, radius));
  Require().FillPath();
}

void NativeCanvas::DrawRoundedRectangle(const geometry::Pen* pen, double x, double y, double width, double height,
                                        double radius) {
  ApplyPen(pen);
  AddRoundedRectangle(x, y, width, height, LimitRadius(width, height, radius));
  Require().StrokePath();
}

void NativeCanvas::FillEllipse(const geometry::Brush* brush, double x, double y, double width, double height) {
  ApplyBrush(brush);
  platform::GraphicsContext& g = Require();
  g.AddEllipseInRect({x, y, width, height});
  g.FillPath();
}

void NativeCanvas::DrawEllipse(const geometry::Pen* pen, double x, double y, double width, double height) {
  platform::GraphicsContext& g = Require();
  g.AddEllipseInRect(ToNativeRect(geometry::Box2D::Init(x, y, width, height)));
  if (pen != nullptr) {
    ApplyPen(pen);
    g.StrokePath();
  }
}

void NativeCanvas::DrawArc(const geometry::Pen* pen, double centerX, double centerY, double radius,
                           double startAngle, double sweepAngle, geometry::ArcDirection direction) {
  platform::GraphicsContext& g = Require();
  // Moves to the arc's first point, since the arc would otherwise be joined by a line to wherever
  // the current path ended. With centre (50, 50), radius 10 and start angle 0 that is (60, 50).
  // Angles are in radians, and the sweep is added to the start to give the end.
  g.MoveTo({centerX + radius * std::cos(startAngle), centerY + radius * std::sin(startAngle)});
  // The direction is the platform's clockwise flag as it stands.
  g.AddArc({centerX, centerY}, radius, startAngle, startAngle + sweepAngle,
           direction == geometry::ArcDirection::Reverse ? platform::ArcDirection::Clockwise
                                                        : platform::ArcDirection::Counterclockwise);
  if (pen != nullptr) {
    ApplyPen(pen);
    g.StrokePath();
  }
}

void NativeCanvas::DrawPolyline(const geometry::Pen* pen, std::span<const geometry::Vector2D> points) {
  const std::vector<platform::Point> nativePoints = ToNativePoints(points);
  // No points means no work: the context is not even asked for, so this does not fail on a
  // measuring canvas.
  if (nativePoints.empty()) return;
  Require().AddLines(nativePoints);
  if (pen != nullptr) StrokeWithPen(pen);
}

void NativeCanvas::DrawFigure(const geometry::Pen* pen, std::span<const geometry::Vector2D> points) {
  DrawPolyline(pen, points);
}

// Strokes what earlier calls without a pen have gathered in the current path; without a pen here
// either, the path goes on waiting.
void NativeCanvas::StrokePending(const geometry::Pen* pen) {
  if (pen != nullptr) StrokeWithPen(pen);
}

void NativeCanvas::FillPath(const geometry::Brush* brush, const geometry::PathGeometry& path) {
  ApplyBrush(brush);
  AddPath(path);
  Require().FillPath();
}

void NativeCanvas::DrawPath(const geometry::Pen* pen, const geometry::PathGeometry& path) {
  AddPath(path);
  // The path is added first, so a missing pen reaches the guard with the path already in the
  // context.
  StrokeWithPen(pen);
}

void NativeCanvas::FillAndDrawPath(const geometry::Brush* brush, const geometry::Pen* pen,
                                   const geometry::PathGeometry& path) {
  ApplyBrush(brush);
  // Here a missing pen throws, unlike in DrawPath, and does so before the path is added. This
  // route sets no line join, so the context's current one applies.
  ApplyPen(pen);
  AddPath(path);
  // One call paints the inside and the outline, so the path is needed only once.
  Require().DrawPath(platform::PathDrawingMode::FillStroke);
}

void NativeCanvas::FillGeometry(const geometry::Brush* brush, geometry::GeometryGroup& group) {
  ApplyBrush(brush);
  AddGeometry(group);
  Require().FillPath();
}

void NativeCanvas::DrawGeometry(const geometry::Pen* pen, geometry::GeometryGroup& group) {
  AddGeometry(group);
  // Treats a missing pen as DrawPath does, through the guard.
  StrokeWithPen(pen);
}

void NativeCanvas::FillAndDrawGeometry(const geometry::Brush* brush, const geometry::Pen* pen,
                                       geometry::GeometryGroup& group) {
  ApplyBrush(brush);
  // Brush and pen are both settled before the group is visited, so a bad one fails with the
  // current path unchanged.
  ApplyPen(pen);
  AddGeometry(group);
  Require().DrawPath(platform::PathDrawingMode::FillStroke);
}

void NativeCanvas::DrawImage(const geometry::NativeImage& image, const geometry::Box2D& box) {
  platform::GraphicsContext& g = Require();
  const platform::Rect rect = ToNativeRect(box);
  // The box and the bitmap are resolved before the state is saved, so a failure in either leaves
  // the context as it was.
  const std::shared_ptr<const platform::Bitmap> bitmap = GetCGImage(image);
  const StateScope state(g);
  // The box mapped onto itself upside down, so that the image's row 0 lands at the box's top.
  g.Translate(0, rect.y + rect.height);
  g.Scale(1, -1);
  // For a box at y 10 with height 20 the three steps map y to 40 − y: 10 and 30 change places, so
  // the box covers the same area.
  g.Translate(0, -rect.y);
  g.DrawImage(rect, *bitmap);
}

// ---- Transform and state.

void NativeCanvas::Translate(double dx, double dy) { Require().Translate(dx, dy); }
void NativeCanvas::ScaleBy(double sx, double sy) { Require().Scale(sx, sy); }
void NativeCanvas::Rotate(double angle) { Require().Rotate(angle); }

// A point (x, y) moves to (x + kx · y, y + ky · x); with kx 0.5 and ky 0, (0, 10) goes to (5, 10).
void NativeCanvas::Shear(double kx, double ky) { Require().Concatenate({1, ky, kx, 1, 0, 0}); }

numeric::TransformMatrix NativeCanvas::Transform() const {
  const platform::AffineTransform t = Require().CurrentTransform();
  numeric::TransformMatrix matrix = numeric::TransformMatrix::Identity();
  matrix.SetM11(t.a);
  matrix.SetM12(t.b);
  matrix.SetM21(t.c);
  matrix.SetM22(t.d);
  matrix.SetM41(t.tx);
  matrix.SetM42(t.ty);
  // Throws std::bad_optional_access when the canvas has no scale, as for a wrapped canvas that was
  // never given one through SetSize.
  const double s = scale_.value();
  // Takes the pixel scale back out. On a fresh bitmap canvas at scale 2 the entries 2 and −2 on
  // the diagonal become 1 and −1; the upside-down base axis stays in the result.
  return numeric::TransformMatrix::Multiply(matrix,
                                            numeric::TransformMatrix::Scaling(numeric::DoubleVector::CreateXYZ(1 / s, 1 / s, 1)));
}

void NativeCanvas::SaveState() { Require().SaveState(); }

void NativeCanvas::RestoreState() {
  platform::GraphicsContext& g = Require();
  // The first level above baseLevel_ is the state the canvas saved for itself, which only Dispose
  // may restore. Without this test an extra PopClip or EndShadow would take it away.
  if (g.SavedStateCount() <= baseLevel_ + 1) {
    throw services::InvalidOperationError("nothing was saved on the canvas to restore");
  }
  g.RestoreState();
}

void NativeCanvas::BeginShadow(const numeric::DoubleVector& offset, const geometry::ColorRgba& color, double blur) {
  platform::GraphicsContext& g = Require();
  // Shadows, clips and SaveState share one stack, so each must be ended in the reverse order of
  // its start. EndShadow restores the top level whatever created it.
  g.SaveState();
  g.SetShadow(ToNativeSize(offset), blur, ToCgColor(color));
}

void NativeCanvas::EndShadow() { RestoreState(); }

void NativeCanvas::PushClip(const geometry::Box2D& box) {
  platform::GraphicsContext& g = Require();
  // A clip can only be narrowed, so saving first is what lets PopClip bring the wider area back.
  g.SaveState();
  g.ClipToRect(ToNativeRect(box));
}

void NativeCanvas::PopClip() { RestoreState(); }

// ---- Bitmap contents.

std::shared_ptr<geometry::NativeImage> NativeCanvas::Snapshot() {
  // Needs a bitmap context and throws without one. As in LoadImage, the qualified name selects the
  // free Wrap for images.
  return std::make_shared<geometry::NativeImage>(::ui::ios::Wrap(RequireBitmap()->CreateImage()));
}

// The canvas must draw into a bitmap and have its size and scale set; CreateBitmap provides all of
// these.
void NativeCanvas::ApplyBlur(std::optional<double> radius, std::optional<double> saturation) {
  // The stand-in's bitmaps always have 8 bits per component, so the pixels are blurred in place.
  ImageEffects::ApplyBlur(*this, radius, saturation);
}

}  // namespace ui::ios
