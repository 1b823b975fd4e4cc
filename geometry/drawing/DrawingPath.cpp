// The path objects of the drawing targets.
#include "geometry/drawing/DrawingPath.h"

#include <stdexcept>
#include <string>

namespace geometry {

// Stores path points for the drawing targets, as figures or as parallel coordinate lists; the
// points are copied, so the caller's span may end after the call.
void DrawingPath::AddFigure(std::span<const Vector2D> points, FigureEnd end) {
  figures_.push_back(Figure{std::vector<Vector2D>(points.begin(), points.end()), end});
}

void DrawingPath::AddPoint(const Vector2D& point) {
  // back() needs an element, so the first point opens a figure, which is Open by default.
  if (figures_.empty()) figures_.emplace_back();
  figures_.back().Points.push_back(point);
}

std::vector<Vector2D> DrawingPath::Points() const {
  std::vector<Vector2D> all;
  for (const Figure& figure : figures_) all.insert(all.end(), figure.Points.begin(), figure.Points.end());
  return all;
}

CoordinatePath::CoordinatePath(std::span<const double> xs, std::span<const double> ys, FigureEnd end)
    : xs_(xs.begin(), xs.end()), ys_(ys.begin(), ys.end()), closed_(end == FigureEnd::Closed) {
  // Readers index both lists by the length of the first, so unequal lengths must not get through.
  if (xs.size() != ys.size()) {
    throw std::invalid_argument("coordinate path: " + std::to_string(xs.size()) + " x values but " +
                                std::to_string(ys.size()) + " y values");
  }
}

}  // namespace geometry
