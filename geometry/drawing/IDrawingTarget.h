// IDrawingTarget: the one drawing interface of the application, and ITextMeasurer.
//
// Sketches, diagrams, symbols, labels and self-drawn controls draw through it; the document
// recorder and the platform canvas implement it. Coordinates are doubles in points, x to the
// right and y downward. DrawText(x, y) places the text by the bottom-left corner of its measured
// box: the box spans x .. x + width and y - height .. y, width and height being MeasureText's.
// A stroking operation given no pen adds its outline to the pending figure that the next
// StrokePending strokes. Fills need a brush. Transforms compose on the left: a point p is drawn
// at p x (new x current), so a translation issued after a rotation moves along the rotated axes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "geometry/values/ColorRgba.h"
#include "geometry/values/Vector2D.h"

namespace numeric {
class DoubleVector;
class TransformMatrix;
}  // namespace numeric

namespace geometry {

class Box2D;
class Brush;
class FontSpec;
class NativeImage;
class PathGeometry;
class Pen;

class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  // The (width, height) of the text in the font.
  [[nodiscard]] virtual numeric::DoubleVector MeasureText(std::string_view text, const FontSpec& font) = 0;
};

// Forward: the arc runs from the start angle through the sweep; Reverse: the drawing direction is
// turned around.
enum class ArcDirection { Forward, Reverse };

class IDrawingTarget : public ITextMeasurer {
 public:
  // Text, anchored at the bottom-left corner of its measured box.
  virtual void DrawText(std::string_view text, const FontSpec& font, const Brush* brush, double x, double y) = 0;
  // As DrawText; width and height are optional limits of the box, which a target may ignore.
  virtual void DrawTextInBox(std::string_view text, const FontSpec& font, const Brush* brush, double x, double y,
                             std::optional<double> width, std::optional<double> height) = 0;
  // A second text operation with DrawText's arguments, for platform text runs; targets without
  // runs draw it as DrawText.
  virtual void DrawTextRun(std::string_view text, const FontSpec& font, const Brush* brush, double x, double y) = 0;

  virtual void DrawLine(const Pen* pen, double x1, double y1, double x2, double y2) = 0;
  virtual void FillRectangle(const Brush* brush, double x, double y, double width, double height) = 0;
  virtual void DrawRectangle(const Pen* pen, double x, double y, double width, double height) = 0;
  // A rectangle fill for callers that hold single-precision rectangles.
  virtual void FillRectangleSingle(const Brush* brush, float x, float y, float width, float height) = 0;
  virtual void FillRoundedRectangle(const Brush* brush, double x, double y, double width, double height,
                                    double radius) = 0;
  virtual void DrawRoundedRectangle(const Pen* pen, double x, double y, double width, double height,
                                    double radius) = 0;
  // The ellipse inscribed in the box.
  virtual void FillEllipse(const Brush* brush, double x, double y, double width, double height) = 0;
  virtual void DrawEllipse(const Pen* pen, double x, double y, double width, double height) = 0;
  // A circular arc from the start angle through the sweep (radians, y downward).
  virtual void DrawArc(const Pen* pen, double centerX, double centerY, double radius, double startAngle,
                       double sweepAngle, ArcDirection direction) = 0;
  // Paths must be DrawingPath or CoordinatePath.
  virtual void FillPath(const Brush* brush, const PathGeometry& path) = 0;
  virtual void DrawPath(const Pen* pen, const PathGeometry& path) = 0;
  virtual void FillAndDrawPath(const Brush* brush, const Pen* pen, const PathGeometry& path) = 0;
  // The points as one figure of a new DrawingPath, stroked by DrawPath.
  virtual void DrawFigure(const Pen* pen, std::span<const Vector2D> points) = 0;
  // Strokes, as one figure, every outline drawn with no pen since the last call.
  virtual void StrokePending(const Pen* pen) = 0;
  virtual void DrawImage(const NativeImage& image, const Box2D& box) = 0;

  virtual void Translate(double dx, double dy) = 0;
  virtual void Rotate(double angle) = 0;
  virtual void Scale(double sx, double sy) = 0;
  // The current transform (a new matrix).
  [[nodiscard]] virtual numeric::TransformMatrix Transform() const = 0;
  virtual void SaveState() = 0;
  // InvalidOperationError when nothing was saved.
  virtual void RestoreState() = 0;

  // Shears the current transform: x' = x + kx y, y' = ky x + y.
  virtual void Shear(double kx, double ky) = 0;

  // What is drawn until EndShadow casts a shadow: offset, colour and blur.
  virtual void BeginShadow(const numeric::DoubleVector& offset, const ColorRgba& color, double blur) = 0;
  virtual void EndShadow() = 0;
  // Clips what is drawn until EndRegion to the box (a pair on the target's state stack).
  virtual void BeginRegion(const Box2D& box) = 0;
  virtual void EndRegion() = 0;

  // Text drawn as an outline with the pen, filled with the brush when one is given.
  virtual void DrawOutlinedText(std::string_view text, const FontSpec& font, const Brush* brush, const Pen* pen,
                                double x, double y) = 0;
  // The current contents of a bitmap target as an image.
  [[nodiscard]] virtual std::shared_ptr<NativeImage> Snapshot() = 0;
  // Blurs and desaturates the contents of a bitmap target in place.
  virtual void ApplyBlur(std::optional<double> radius, std::optional<double> saturation) = 0;

  // The target's pixel size (each truncated toward zero) and an optional scale.
  virtual void SetSize(double width, double height, std::optional<double> scale) = 0;
  [[nodiscard]] virtual std::optional<std::int32_t> PixelWidth() const = 0;
  [[nodiscard]] virtual std::optional<std::int32_t> PixelHeight() const = 0;
  [[nodiscard]] virtual std::optional<double> PixelScale() const = 0;
};

}  // namespace geometry
