// The path objects that the path operations of a drawing target accept: DrawingPath (figures of
// points) and CoordinatePath (two parallel coordinate lists).
//
// Both derive from PathGeometry so that a target can tell them apart; a target refuses any other
// kind of path with NotImplementedError.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "geometry/values/Vector2D.h"

namespace geometry {

enum class FigureEnd { Open, Closed };

class PathGeometry {
 public:
  virtual ~PathGeometry() = default;

 protected:
  PathGeometry() = default;
  PathGeometry(const PathGeometry&) = default;
  PathGeometry& operator=(const PathGeometry&) = default;
};

// One or more figures, each a run of points that is drawn from its own first point (a hole is
// not joined to its outer edge). Close() closes every figure of the path.
class DrawingPath : public PathGeometry {
 public:
  struct Figure {
    std::vector<Vector2D> Points;
    FigureEnd End = FigureEnd::Open;
  };

  DrawingPath() = default;

  // Starts a new figure holding the points, in order.
  void AddFigure(std::span<const Vector2D> points, FigureEnd end = FigureEnd::Open);
  // Appends one point to the last figure (starting the first figure when there is none).
  void AddPoint(const Vector2D& point);
  // Marks the path closed: every figure is drawn back to its first point.
  void Close() { closed_ = true; }

  [[nodiscard]] bool Closed() const { return closed_; }
  [[nodiscard]] bool IsFigureClosed(const Figure& figure) const { return closed_ || figure.End == FigureEnd::Closed; }
  [[nodiscard]] const std::vector<Figure>& Figures() const { return figures_; }
  // Every point of every figure, in order.
  [[nodiscard]] std::vector<Vector2D> Points() const;
  // A free code for callers; no drawing operation reads it.
  [[nodiscard]] std::int32_t Kind() const { return kind_; }
  void SetKind(std::int32_t kind) { kind_ = kind; }

 private:
  std::vector<Figure> figures_;
  bool closed_ = false;
  std::int32_t kind_ = 0;
};

// One figure given as two coordinate lists of equal length: point i is (Xs[i], Ys[i]).
class CoordinatePath : public PathGeometry {
 public:
  CoordinatePath() = default;
  // std::invalid_argument when the two lists differ in length.
  CoordinatePath(std::span<const double> xs, std::span<const double> ys, FigureEnd end = FigureEnd::Open);

  [[nodiscard]] const std::vector<double>& Xs() const { return xs_; }
  [[nodiscard]] const std::vector<double>& Ys() const { return ys_; }
  [[nodiscard]] bool Closed() const { return closed_; }
  void SetClosed(bool closed) { closed_ = closed; }

 private:
  std::vector<double> xs_;
  std::vector<double> ys_;
  bool closed_ = false;
};

}  // namespace geometry
