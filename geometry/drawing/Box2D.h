// Box2D: an axis-aligned box given by its start (left, top) and end (right, bottom) corners.
//
// The corners are numeric::DoubleVector handles (2 components, 3 where a depth is carried).
// Copying a box copies the handles, not the vectors: the in-place operations write into the
// shared corner vectors, so every copy sees them; every operation that returns a new box builds
// new corners. A default box has no corners (it is not valid); reading a coordinate of a missing
// corner is a NullReferenceError and a component beyond a corner's length std::out_of_range.
// Nothing keeps Start below End; Normalize reorders.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "geometry/values/Vector2D.h"
#include "numeric/DoubleVector.h"

namespace geometry {

class Box2D {
 public:
  Box2D() = default;
  Box2D(numeric::DoubleVector start, numeric::DoubleVector end) : start_(std::move(start)), end_(std::move(end)) {}

  // --- Factories (new corner vectors) ---
  // Start (x, y), End (x + width, y + height); negative sizes give an inverted box.
  [[nodiscard]] static Box2D Init(double x, double y, double width, double height);
  // The box from corner (x0, y0) to corner (x1, y1), as given (not normalised).
  [[nodiscard]] static Box2D FromCorners(double x0, double y0, double x1, double y1);
  // Start a copy of position, End position + size.
  [[nodiscard]] static Box2D FromPositionAndSize(const numeric::DoubleVector& position,
                                                 const numeric::DoubleVector& size);
  [[nodiscard]] static Box2D Zero() { return Init(0.0, 0.0, 0.0, 0.0); }
  // Start (+max, +max), End (-max, -max): the neutral start of a bounds accumulation.
  [[nodiscard]] static Box2D EmptyBounds();
  // (smallest x, smallest y) to (largest x, largest y); an empty list gives EmptyBounds.
  [[nodiscard]] static Box2D BoundsOf(std::span<const Vector2D> points);
  // The square of side 2r centred on the point.
  [[nodiscard]] static Box2D AroundPoint(const numeric::DoubleVector& point, double r);
  [[nodiscard]] static Box2D CenteredAt(const numeric::DoubleVector& center, const numeric::DoubleVector& size);
  [[nodiscard]] Box2D Clone() const { return Init(X(), Y(), Width(), Height()); }
  [[nodiscard]] Box2D AtOrigin() const { return Init(0.0, 0.0, Width(), Height()); }

  // --- Readers ---
  [[nodiscard]] const numeric::DoubleVector& Start() const { return start_; }
  [[nodiscard]] const numeric::DoubleVector& End() const { return end_; }
  void SetStart(numeric::DoubleVector start) { start_ = std::move(start); }
  void SetEnd(numeric::DoubleVector end) { end_ = std::move(end); }
  [[nodiscard]] double X() const { return start_.X(); }
  [[nodiscard]] double Left() const { return start_.X(); }
  [[nodiscard]] double Y() const { return start_.Y(); }
  [[nodiscard]] double Top() const { return start_.Y(); }
  [[nodiscard]] double Right() const { return end_.X(); }
  [[nodiscard]] double Bottom() const { return end_.Y(); }
  [[nodiscard]] double Width() const { return end_.X() - start_.X(); }
  [[nodiscard]] double Height() const { return end_.Y() - start_.Y(); }
  // End.z - Start.z in single precision.
  [[nodiscard]] float Depth() const;
  // A new vector End - Start, or none when the box is not valid.
  [[nodiscard]] std::optional<numeric::DoubleVector> Size() const;
  [[nodiscard]] numeric::DoubleVector Center() const;
  [[nodiscard]] bool IsValid() const { return !start_.IsAbsent() && !end_.IsAbsent(); }
  // Every component of Start >= the matching component of End.
  [[nodiscard]] bool IsCollapsed() const;
  // Start <= point <= End in every component of the point (edges included).
  [[nodiscard]] bool Contains(const numeric::DoubleVector& point) const;
  // The boxes overlap on x and on y; touching boxes intersect.
  [[nodiscard]] bool Intersects(const Box2D& other) const;
  // The uniform scale that fits the other box into this one.
  [[nodiscard]] double FitScale(const Box2D& other) const;
  // (this width / other width, this height / other height).
  [[nodiscard]] numeric::DoubleVector ScaleTo(const Box2D& other) const;

  // --- New boxes (this box's corners unchanged) ---
  [[nodiscard]] Box2D Offset(const numeric::DoubleVector& v) const;
  [[nodiscard]] Box2D Inflate(double dx, double dy) const;
  [[nodiscard]] Box2D Inflate(double d) const { return Inflate(d, d); }
  [[nodiscard]] Box2D InflateByVector(const numeric::DoubleVector& d) const { return Inflate(d.X(), d.Y()); }
  // Note the order: top, right, bottom, left; sizes are not floored.
  [[nodiscard]] Box2D InflateByMargins(double top, double right, double bottom, double left) const;
  // Shrinks every side; each inset is capped at half the size, sizes are floored at 0 (NaN stays
  // NaN), and a negative inset grows the box.
  [[nodiscard]] Box2D Deflate(double dx, double dy) const;
  [[nodiscard]] Box2D Deflate(double d) const { return Deflate(d, d); }
  // Note the order: top, bottom, left, right; sizes are floored at 0.
  [[nodiscard]] Box2D DeflateByMargins(double top, double bottom, double left, double right) const;
  // Sizes <= 0 become 0; NaN sizes stay NaN.
  [[nodiscard]] Box2D WithNonNegativeSize() const;
  // Same centre, width and height raised to at least the minimums (a NaN minimum gives NaN).
  [[nodiscard]] Box2D CenteredWithMinimumSize(double minimumWidth, double minimumHeight) const;
  [[nodiscard]] Box2D Normalized() const;
  // Every coordinate rounded to a whole number, ties to even.
  [[nodiscard]] Box2D MapCorners() const;

  // --- In place (writes into the shared corners or replaces a corner of this box) ---
  // Start.x = value (or Start.y); End stays, so the size changes.
  void SetStartX(double value) { start_.SetX(value); }
  void SetStartY(double value) { start_.SetY(value); }
  // End.x = Start.x + width; returns the new End.x.
  double SetWidth(double width);
  void SetHeight(double height);
  // End = Start + size (a new End vector).
  void SetSize(const numeric::DoubleVector& size);
  // Moves the box so that its left (top, right, bottom) edge is at v; the size is kept.
  void SetLeft(double v);
  void SetY(double v);
  void SetRight(double v);
  void SetBottom(double v);
  void MoveCenterTo(const numeric::DoubleVector& point);
  // Grows the box to hold the point (per-component min and max; NaN propagates).
  void IncludePoint(const numeric::DoubleVector& point);
  // Start = per-component minimum of the corners, End = maximum (NaN propagates).
  void Normalize();

  // Chaining forms: the in-place change, then this box.
  Box2D WithBottomEdge(double value);
  Box2D MovedToY(double v);
  Box2D MovedToRight(double v);
  Box2D WithSizeOf(const Box2D& other);

  // True when (a0 >= b0 and a1 <= b1), or (b0 >= a0 and (b1 <= a1 or b0 <= a1)), or (b1 >= a0 and
  // b1 <= a1): closed-interval overlap for ordered intervals.
  [[nodiscard]] static bool IntervalsOverlap(double a0, double a1, double b0, double b1);

  // By (Start.x, Start.y, End.x, End.y), 0 for a missing corner; NaN equals NaN, 0 equals -0.
  friend bool operator==(const Box2D& a, const Box2D& b);
  [[nodiscard]] std::int32_t GetHashCode() const;
  // "Box2D(x, y, width, height)" or "Box2D(invalid)".
  [[nodiscard]] std::string ToString() const;

 private:
  numeric::DoubleVector start_;
  numeric::DoubleVector end_;
};

}  // namespace geometry

template <>
struct std::hash<geometry::Box2D> {
  std::size_t operator()(const geometry::Box2D& box) const noexcept {
    return static_cast<std::uint32_t>(box.GetHashCode());
  }
};
