// NativeCanvas: the drawing target over the platform's graphics context.
//
// Every drawing that reaches the screen goes through it: views wrap the context they are handed,
// off-screen pictures (share icons, blurred copies, solid-colour images) are drawn into bitmap
// canvases. User space is points with the origin at the top-left and y downwards: a view's
// context comes so, a bitmap canvas sets it up itself. Operations without a pen (lines,
// ellipses, arcs, polylines) leave their figure in the context's current path for a later
// stroke or fill. Fills take only solid brushes. Nothing is caught here: failures reach the
// caller. One canvas is used by one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "geometry/drawing/IDrawingTarget.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/ColorSpace.h"

namespace geometry {
class GeometryGroup;
class SolidBrush;
}  // namespace geometry

namespace platform {
class GraphicsContext;
class BitmapContext;
struct Rect;
}  // namespace platform

namespace ui::ios {

enum class CanvasOpacity { Transparent, Opaque };

// What a bitmap canvas takes from its caller; each absent value has the default given.
struct BitmapOptions {
  std::optional<std::int32_t> bitsPerPixel;      // 32
  std::optional<std::int32_t> bitsPerComponent;  // 8
  std::optional<platform::ColorSpace> colorSpace;  // device RGB
  std::optional<platform::AlphaArrangement> alpha;  // premultiplied when transparent, none when opaque
  std::optional<double> scale;                    // the display scale

  // Every default but the scale.
  [[nodiscard]] static BitmapOptions AtScale(double scale) {
    BitmapOptions options;
    options.scale = scale;
    return options;
  }
};

class NativeCanvas : public geometry::IDrawingTarget {
  struct Token {};

 public:
  // A canvas over the context (a view's, or an image's). The context's state is saved once and
  // restored by Dispose; the canvas only borrows the context and never ends it. Width, Height
  // and Scale are empty. services::NullReferenceError for a missing context.
  [[nodiscard]] static std::shared_ptr<NativeCanvas> Wrap(std::shared_ptr<platform::GraphicsContext> context);
  // A canvas over a new bitmap of (int)(scale × width) × (int)(scale × height) pixels whose user
  // space is points with y downwards. The bitmap context refuses sizes and layouts it cannot hold
  // (std::invalid_argument naming the value).
  [[nodiscard]] static std::shared_ptr<NativeCanvas> CreateBitmap(std::int32_t width, std::int32_t height,
                                                                  CanvasOpacity opacity,
                                                                  const BitmapOptions& options = {});
  [[nodiscard]] static std::shared_ptr<NativeCanvas> CreateBitmap(std::int32_t width, std::int32_t height) {
    return CreateBitmap(width, height, CanvasOpacity::Transparent);
  }
  // A canvas without a context, good only for MeasureText.
  [[nodiscard]] static std::shared_ptr<NativeCanvas> CreateMeasuring();
  // An image whose platform object is a new bitmap canvas's context (not a snapshot), with the
  // bitmap's pixel size and the canvas's scale.
  [[nodiscard]] static geometry::NativeImage CreateImage(std::int32_t width, std::int32_t height);
  // The image of a PNG file; a file that cannot be read fails through the strict guard with
  // "no image could be loaded from " and the path.
  [[nodiscard]] static geometry::NativeImage LoadImage(std::string_view path);

  NativeCanvas(Token, std::shared_ptr<platform::GraphicsContext> context);
  ~NativeCanvas() override;
  NativeCanvas(const NativeCanvas&) = delete;
  NativeCanvas& operator=(const NativeCanvas&) = delete;

  // Restores the context's state to where Wrap found it and lets go of the context. Idempotent.
  void Dispose();

  // The context drawn into; none on a measuring canvas and after Dispose.
  [[nodiscard]] const std::shared_ptr<platform::GraphicsContext>& Context() const { return context_; }
  // The context as a bitmap context, or none.
  [[nodiscard]] std::shared_ptr<platform::BitmapContext> BitmapContextOf() const;
  // The pixels behind a bitmap canvas (the bitmap context's own buffer); empty otherwise.
  [[nodiscard]] std::span<std::uint8_t> PixelData() const;

  // Size in points (rounded up) and pixels per point of a bitmap canvas; empty on a wrapped one.
  [[nodiscard]] std::optional<std::int32_t> Width() const { return width_; }
  void SetWidth(std::optional<std::int32_t> value) { width_ = value; }
  [[nodiscard]] std::optional<std::int32_t> Height() const { return height_; }
  void SetHeight(std::optional<std::int32_t> value) { height_ = value; }
  [[nodiscard]] std::optional<double> Scale() const { return scale_; }
  void SetScale(std::optional<double> value) { scale_ = value; }

  // --- The canvas's own operations.
  void ScaleBy(double sx, double sy);
  // Saves the state, then clips to the box; PopClip restores it.
  void PushClip(const geometry::Box2D& box);
  void PopClip();
  // No points: nothing (the path untouched, nothing stroked). Otherwise a move to the first
  // point and lines through the others; with a pen the path is stroked with round joins. A null
  // pen leaves the figure in the path.
  void DrawPolyline(const geometry::Pen* pen, std::span<const geometry::Vector2D> points);
  // Geometry groups: their recorded items replayed into the path (a group is consumed by it).
  void FillGeometry(const geometry::Brush* brush, geometry::GeometryGroup& group);
  // A null pen fails through the strict guard.
  void DrawGeometry(const geometry::Pen* pen, geometry::GeometryGroup& group);
  void FillAndDrawGeometry(const geometry::Brush* brush, const geometry::Pen* pen, geometry::GeometryGroup& group);

  // --- geometry::IDrawingTarget.
  // The single-line size of the text in the font's view font, each component rounded to single
  // precision. Never touches the context.
  [[nodiscard]] numeric::DoubleVector MeasureText(std::string_view text, const geometry::FontSpec& font) override;
  // Text along one line with the bottom-left corner of its box at (x, y), descenders included:
  // the baseline lies at y − descent. An empty text changes nothing. NotImplementedError for a
  // brush that is not solid.
  void DrawText(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush, double x,
                double y) override;
  // As DrawText; the box limits are not used.
  void DrawTextInBox(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush, double x,
                     double y, std::optional<double> width, std::optional<double> height) override;
  void DrawTextRun(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush, double x,
                   double y) override;
  // Text with its top-left corner at (x, y): glyphs filled and outlined in the pen's colour, then
  // filled with the brush when one is given. NullReferenceError for a missing pen.
  void DrawOutlinedText(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush,
                        const geometry::Pen* pen, double x, double y) override;

  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override;
  void FillRectangle(const geometry::Brush* brush, double x, double y, double width, double height) override;
  // Takes the single-precision values of its arguments. Unlike the operations above, the two
  // rectangle outlines need a pen (services::NullReferenceError without one); a pen-less outline
  // that is to wait for the next stroke is drawn as a figure.
  void DrawRectangle(const geometry::Pen* pen, double x, double y, double width, double height) override;
  void DrawRectangleSingle(const geometry::Pen* pen, float x, float y, float width, float height);
  void FillRectangleSingle(const geometry::Brush* brush, float x, float y, float width, float height) override;
  // The radius is limited to half the shorter side (a NaN stays NaN).
  void FillRoundedRectangle(const geometry::Brush* brush, double x, double y, double width, double height,
                            double radius) override;
  void DrawRoundedRectangle(const geometry::Pen* pen, double x, double y, double width, double height,
                            double radius) override;
  void FillEllipse(const geometry::Brush* brush, double x, double y, double width, double height) override;
  void DrawEllipse(const geometry::Pen* pen, double x, double y, double width, double height) override;
  // Starts a new figure at the arc's start (no line joins it to an earlier point).
  void DrawArc(const geometry::Pen* pen, double centerX, double centerY, double radius, double startAngle,
               double sweepAngle, geometry::ArcDirection direction) override;
  // DrawingPath (each figure from its own first point, closed as marked) and CoordinatePath;
  // NotImplementedError for any other kind.
  void FillPath(const geometry::Brush* brush, const geometry::PathGeometry& path) override;
  // A null pen fails through the strict guard.
  void DrawPath(const geometry::Pen* pen, const geometry::PathGeometry& path) override;
  void FillAndDrawPath(const geometry::Brush* brush, const geometry::Pen* pen,
                       const geometry::PathGeometry& path) override;
  // DrawPolyline.
  void DrawFigure(const geometry::Pen* pen, std::span<const geometry::Vector2D> points) override;
  // Strokes the current path with round joins; a null pen leaves it for later.
  void StrokePending(const geometry::Pen* pen) override;
  // The image scaled into the box, upright (its row 0 at the box's top).
  void DrawImage(const geometry::NativeImage& image, const geometry::Box2D& box) override;

  void Translate(double dx, double dy) override;
  void Rotate(double angle) override;
  void Scale(double sx, double sy) override { ScaleBy(sx, sy); }
  // The context's transform in points: (a, b) / (c, d) / (tx, ty) in rows 0, 1 and 3 of a
  // row-vector matrix, times the scaling by 1 / Scale. std::bad_optional_access without a Scale.
  [[nodiscard]] numeric::TransformMatrix Transform() const override;
  void SaveState() override;
  // services::InvalidOperationError when nothing was saved on this canvas.
  void RestoreState() override;
  void Shear(double kx, double ky) override;

  void BeginShadow(const numeric::DoubleVector& offset, const geometry::ColorRgba& color, double blur) override;
  void EndShadow() override;
  void BeginRegion(const geometry::Box2D& box) override { PushClip(box); }
  void EndRegion() override { PopClip(); }

  // The current contents of a bitmap canvas; NullReferenceError on any other canvas.
  [[nodiscard]] std::shared_ptr<geometry::NativeImage> Snapshot() override;
  // Blurs and desaturates the pixels in place (ImageEffects::ApplyBlur).
  void ApplyBlur(std::optional<double> radius, std::optional<double> saturation) override;

  // Width and Height = the sizes rounded up, Scale = the scale.
  void SetSize(double width, double height, std::optional<double> scale) override;
  [[nodiscard]] std::optional<std::int32_t> PixelWidth() const override { return width_; }
  [[nodiscard]] std::optional<std::int32_t> PixelHeight() const override { return height_; }
  [[nodiscard]] std::optional<double> PixelScale() const override { return scale_; }

 private:
  [[nodiscard]] platform::GraphicsContext& Require() const;
  [[nodiscard]] std::shared_ptr<platform::BitmapContext> RequireBitmap() const;
  void ApplyPen(const geometry::Pen* pen);
  void ApplyBrush(const geometry::Brush* brush);
  void StrokeWithPen(const geometry::Pen* pen);
  void AddPath(const geometry::PathGeometry& path);
  void AddGeometry(geometry::GeometryGroup& group);
  void AddRoundedRectangle(double x, double y, double width, double height, double radius);
  void DrawTextLine(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush, double x,
                    double y);

  std::shared_ptr<platform::GraphicsContext> context_;
  // The context's saved-state depth before Wrap saved its own level.
  int baseLevel_ = 0;
  std::optional<std::int32_t> width_;
  std::optional<std::int32_t> height_;
  std::optional<double> scale_;
};

}  // namespace ui::ios
