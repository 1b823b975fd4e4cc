// The graphics context: the platform's drawing state and path drawing over a pixel surface, and
// the stack of current contexts.
//
// Each context keeps the platform's current transform (CTM) itself: it maps user space to the
// context's base space, device pixels with y upwards. The backend draws in device pixels with y
// downwards, so the context hands it flip × CTM with flip = (1, 0, 0, −1, 0, pixel height). A
// bitmap context starts with the identity CTM; a view's context starts with (s, 0, 0, −s, 0,
// pixel height), so its user space is view points with y downwards.
//
// Contexts are shared (std::shared_ptr) and released by their last owner only: a borrowed
// context cannot be released by whoever borrowed it. A context is used by one thread at a time.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/AffineTransform.h"
#include "platform/kit/Color.h"
#include "platform/kit/Rect.h"

namespace platform {

class Bitmap;
class ViewImage;

namespace detail {
struct ContextBackend;
struct ContextAccess;
}  // namespace detail

enum class LineCap : int { Butt = 0, Round = 1, Square = 2 };
enum class LineJoin : int { Miter = 0, Round = 1, Bevel = 2 };
enum class PathDrawingMode : int { Fill = 0, EvenOddFill = 1, Stroke = 2, FillStroke = 3, EvenOddFillStroke = 4 };
enum class TextDrawingMode : int { Fill = 0, Stroke = 1, FillStroke = 2 };
// Which way an arc turns in user space: clockwise means decreasing angle.
enum class ArcDirection : int { Counterclockwise = 0, Clockwise = 1 };

struct Shadow {
  Size offset;      // points, y downwards, not changed by the CTM
  double blur = 0;  // points
  Color color{0, 0, 0, 1.0 / 3.0};
  friend bool operator==(const Shadow&, const Shadow&) = default;
};

class GraphicsContext {
 public:
  virtual ~GraphicsContext();
  GraphicsContext(const GraphicsContext&) = delete;
  GraphicsContext& operator=(const GraphicsContext&) = delete;

  // "bitmap context 20 x 10" and the like, for messages.
  [[nodiscard]] const std::string& Name() const;
  [[nodiscard]] int PixelWidth() const;
  [[nodiscard]] int PixelHeight() const;
  // Pixels per point of the base space: 1 for a bitmap context, the screen scale for a view's.
  [[nodiscard]] double BaseScale() const;

  // The drawing state: transform, clip, colours, line settings, shadow, text settings and
  // anti-aliasing (not the path). Restoring more often than saved is a std::logic_error naming
  // the context. Restoring the state in which a shadow was set draws the shadowed drawing.
  void SaveState();
  void RestoreState();
  [[nodiscard]] int SavedStateCount() const;

  void Translate(double dx, double dy);
  void Scale(double sx, double sy);
  // Turns user space by the angle in radians.
  void Rotate(double angle);
  // CTM becomes transform × CTM.
  void Concatenate(const AffineTransform& transform);
  [[nodiscard]] AffineTransform CurrentTransform() const;

  // A blur that is negative or not finite, or an offset that is not finite, is a
  // std::invalid_argument naming it.
  void SetShadow(Size offset, double blur, Color color);
  void ClearShadow();
  [[nodiscard]] std::optional<Shadow> CurrentShadow() const;

  // Narrows the clip to the rectangle (in user space).
  void ClipToRect(Rect rect);

  void SetFillColor(Color color);
  void SetStrokeColor(Color color);
  [[nodiscard]] Color FillColor() const;
  [[nodiscard]] Color StrokeColor() const;
  // std::invalid_argument for a width that is negative or not finite.
  void SetLineWidth(double width);
  [[nodiscard]] double LineWidth() const;
  void SetLineCap(LineCap cap);
  void SetLineJoin(LineJoin join);
  [[nodiscard]] LineCap LineCapOf() const;
  [[nodiscard]] LineJoin LineJoinOf() const;
  // Dashes of the given lengths, starting `phase` into the pattern; no lengths (or only zeros)
  // draw solid lines. A negative or non-finite length is a std::invalid_argument naming it.
  void SetLineDash(double phase, std::span<const double> lengths);
  void SetShouldAntialias(bool antialias);
  [[nodiscard]] bool ShouldAntialias() const;

  // The path, in user space at the time each part is added. Drawing it clears it.
  void BeginPath();
  void MoveTo(Point point);
  void AddLineTo(Point point);
  // A line through the points: a move to the first and lines to the others.
  void AddLines(std::span<const Point> points);
  void AddRect(Rect rect);
  void AddEllipseInRect(Rect rect);
  // An arc of the circle, from the start angle to the end angle (radians, from the x axis towards
  // the y axis of user space); a line joins the current point to its start. A negative or
  // non-finite radius is a std::invalid_argument.
  void AddArc(Point center, double radius, double startAngle, double endAngle, ArcDirection direction);
  void ClosePath();
  [[nodiscard]] bool IsPathEmpty() const;
  void StrokePath();
  void FillPath();
  void DrawPath(PathDrawingMode mode);
  void FillRect(Rect rect);
  void StrokeRect(Rect rect);

  // Draws the image scaled into the rectangle with its row 0 along the rectangle's largest y in
  // user space (upside down in a y-down space unless the caller flips it).
  void DrawImage(Rect rect, const Bitmap& image);
  void DrawImage(Rect rect, const ViewImage& image);

  void SetTextDrawingMode(TextDrawingMode mode);
  [[nodiscard]] TextDrawingMode TextDrawingModeOf() const;
  // The text matrix maps text space to user space; its translation is the text position.
  void SetTextMatrix(const AffineTransform& matrix);
  [[nodiscard]] AffineTransform TextMatrix() const;
  void SetTextPosition(Point position);
  [[nodiscard]] Point TextPosition() const;

 protected:
  explicit GraphicsContext(std::unique_ptr<detail::ContextBackend> backend);

 private:
  friend struct detail::ContextAccess;
  std::unique_ptr<detail::ContextBackend> backend_;
};

// The current contexts of the calling thread, innermost last: what drawing code that is handed
// no context draws into.
class GraphicsContextStack {
 public:
  static void Push(std::shared_ptr<GraphicsContext> context);
  // std::logic_error when nothing is pushed.
  static void Pop();
  // The innermost context, or none.
  [[nodiscard]] static std::shared_ptr<GraphicsContext> Current();
  [[nodiscard]] static std::size_t Depth();
};

}  // namespace platform
