// Outline measures: polygon areas, centroids and second moments, the combined outline
// properties, clipping at a level and the equal-area axis.
#include "geometry/outlines/OutlineMeasures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "geometry/outlines/SectionOutline.h"
#include "numeric/BoundedDouble.h"
#include "services/guard/DoubleText.h"
#include "services/guard/Guard.h"

namespace geometry {

namespace {

constexpr int kMaxHalvings = 20;

// The sums of one polygon's measure, without the closure check or a centroid vector.
struct PolygonSums {
  double Sx = 0.0;  // sum of (x_i + x_i+1) c_i
  double Sy = 0.0;  // sum of (y_i + y_i+1) c_i
  double Area = 0.0;
  double Perimeter = 0.0;

  [[nodiscard]] double CentroidX() const { return Sx / (6.0 * Area); }
  [[nodiscard]] double CentroidY() const { return Sy / (6.0 * Area); }
};

PolygonSums SumsOf(std::span<const Vector2D> points) {
  PolygonSums sums;
  double twiceArea = 0.0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2D& a = points[i];
    const Vector2D& b = points[i + 1];
    const double c = a.X * b.Y - a.Y * b.X;
    sums.Sy += (a.Y + b.Y) * c;
    sums.Sx += (a.X + b.X) * c;
    twiceArea += c;
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    sums.Perimeter += std::sqrt(dx * dx + dy * dy);
  }
  sums.Area = twiceArea * 0.5;
  return sums;
}

void ReportMoreThanTwo(std::size_t count, const char* routine) {
  if (count > 2) {
    services::Guard::Fail(services::Guard::Soft(),
                          "an outline of " + std::to_string(count) +
                              " polygons is measured by its first polygon alone; at most two are expected",
                          nullptr, 2, std::string(routine));
  }
}

void RequirePolygons(std::span<const Polygon> polygons, const char* routine) {
  if (polygons.empty()) throw std::invalid_argument(std::string(routine) + ": the polygon set is empty");
}

// The larger of two distances; NaN when either is NaN.
double Farther(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<double>::quiet_NaN();
  return a > b ? a : b;
}

// +1 for an outer polygon given counter-clockwise (or of no area), -1 for one given clockwise:
// the factor that gives every outline its positive measures.
double OrientationOf(double outerArea) { return outerArea < 0 ? -1.0 : 1.0; }

std::string Vector2Text(const numeric::DoubleVector& v) {
  if (v.IsAbsent() || v.Count() < 2) return "()";
  return "(" + services::DoubleText(v.X()) + ", " + services::DoubleText(v.Y()) + ")";
}

}  // namespace

// ---- Records.

std::string PolygonMeasure::ToString() const {
  return "PolygonMeasure(centroid " + Vector2Text(Centroid) + ", area " + services::DoubleText(Area) +
         ", perimeter " + services::DoubleText(Perimeter) + ")";
}

std::string CombinedMeasure::ToString() const {
  std::string text = "CombinedMeasure(centroid " + Vector2Text(Centroid) + ", area " + services::DoubleText(Area) +
                     ", perimeter " + services::DoubleText(Perimeter) +
                     ", first negative " + (FirstNegative ? "true" : "false");
  if (SecondPositive) text += std::string(", second positive ") + (*SecondPositive ? "true" : "false");
  return text + ")";
}

std::string OutlineProperties::ToString() const {
  return "OutlineProperties(Ixx " + services::DoubleText(Ixx) + ", Iyy " + services::DoubleText(Iyy) +
         ", perimeter " + services::DoubleText(Perimeter) + ", bounds " + Bounds.ToString() + ", extreme x " +
         services::DoubleText(ExtremeX) + ", extreme y " + services::DoubleText(ExtremeY) + ", modulus x " +
         services::DoubleText(ModulusX) + ", modulus y " + services::DoubleText(ModulusY) + ", radius x " +
         services::DoubleText(RadiusX) + ", radius y " + services::DoubleText(RadiusY) + ", " +
         Combined.ToString() + ")";
}

numeric::DoubleVector CentroidOffset(const OutlineProperties& properties) {
  return properties.Combined.Centroid - properties.Bounds.Start();
}

double CentroidOffsetX(const OutlineProperties& properties) { return CentroidOffset(properties)[0]; }

double CentroidOffsetY(const OutlineProperties& properties) { return CentroidOffset(properties)[1]; }

// ---- Polygon measures.

void SectionOutline::CheckClosed(std::span<const Vector2D> points) {
  if (points.empty()) return;
  const Vector2D& first = points.front();
  const Vector2D& last = points.back();
  // Error-bounded vector equality: each component within the bounds of both values.
  using numeric::BoundedDouble;
  const bool closed = BoundedDouble::FromDouble(first.X) == BoundedDouble::FromDouble(last.X) &&
                      BoundedDouble::FromDouble(first.Y) == BoundedDouble::FromDouble(last.Y);
  if (!closed) {
    services::Guard::Fail(services::Guard::Soft(),
                          "the polygon is not closed: it starts at " + first.ToString() + " and ends at " +
                              last.ToString(),
                          nullptr, 2, std::string("SectionOutline.CheckClosed"));
  }
}

PolygonMeasure SectionOutline::MeasurePolygon(std::span<const Vector2D> points) {
  CheckClosed(points);
  if (points.empty()) return PolygonMeasure{};
  const PolygonSums sums = SumsOf(points);
  return PolygonMeasure{numeric::DoubleVector::CreateXY(sums.CentroidX(), sums.CentroidY()), sums.Area,
                        sums.Perimeter};
}

MomentPair SectionOutline::SecondMoments(std::span<const Vector2D> points, const numeric::DoubleVector& centroid) {
  CheckClosed(points);
  if (points.size() < 2) return MomentPair{};
  const double cx = centroid.X();
  const double cy = centroid.Y();
  double ixx = 0.0;
  double iyy = 0.0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const double u = points[i].X - cx;
    const double v = points[i].Y - cy;
    const double u1 = points[i + 1].X - cx;
    const double v1 = points[i + 1].Y - cy;
    const double c = u * v1 - v * u1;
    ixx += c * (v * v + v * v1 + v1 * v1);
    iyy += c * (u * u + u * u1 + u1 * u1);
  }
  return MomentPair{ixx * 0.08333333333333333, iyy * 0.08333333333333333};
}

OutlineMeasure SectionOutline::Measure(std::span<const Polygon> polygons) {
  RequirePolygons(polygons, "SectionOutline.Measure");
  ReportMoreThanTwo(polygons.size(), "SectionOutline.Measure");
  OutlineMeasure measure{MeasurePolygon(polygons[0]), std::nullopt};
  if (polygons.size() == 2) measure.Second = MeasurePolygon(polygons[1]);
  return measure;
}

CombinedMeasure SectionOutline::CombineMeasures(const OutlineMeasure& measure) {
  const PolygonMeasure& first = measure.First;
  if (!measure.Second) {
    return CombinedMeasure{first.Centroid.Clone(), first.Area, first.Perimeter, first.Area < 0, std::nullopt};
  }
  const PolygonMeasure& second = *measure.Second;
  const double area = first.Area + second.Area;
  numeric::DoubleVector centroid = (first.Centroid * first.Area + second.Centroid * second.Area) / area;
  return CombinedMeasure{std::move(centroid), area, first.Perimeter + second.Perimeter, first.Area < 0,
                         second.Area > 0};
}

OutlineProperties SectionOutline::Properties(std::span<const Polygon> polygons) {
  RequirePolygons(polygons, "SectionOutline.Properties");
  ReportMoreThanTwo(polygons.size(), "SectionOutline.Properties");
  const OutlineMeasure measure = Measure(polygons);
  CombinedMeasure combined = CombineMeasures(measure);
  MomentPair moments = SecondMoments(polygons[0], combined.Centroid);
  if (polygons.size() == 2) {
    const MomentPair inner = SecondMoments(polygons[1], combined.Centroid);
    moments.Ixx += inner.Ixx;
    moments.Iyy += inner.Iyy;
  }
  // A clockwise outline measures the same as a counter-clockwise one; the polygons' own signs
  // (a hole subtracts) and the orientation flags are kept.
  const double orientation = OrientationOf(measure.First.Area);
  combined.Area *= orientation;
  moments.Ixx *= orientation;
  moments.Iyy *= orientation;

  OutlineProperties properties;
  properties.Ixx = moments.Ixx;
  properties.Iyy = moments.Iyy;
  properties.Perimeter = measure.First.Perimeter;
  properties.Bounds = Box2D::BoundsOf(polygons[0]);
  const double cx = combined.Centroid.X();
  const double cy = combined.Centroid.Y();
  properties.ExtremeX = Farther(cx - properties.Bounds.Start().X(), properties.Bounds.End().X() - cx);
  properties.ExtremeY = Farther(cy - properties.Bounds.Start().Y(), properties.Bounds.End().Y() - cy);
  properties.ModulusX = properties.Ixx / properties.ExtremeY;
  properties.ModulusY = properties.Iyy / properties.ExtremeX;
  properties.RadiusX = std::sqrt(properties.Ixx / combined.Area);
  properties.RadiusY = std::sqrt(properties.Iyy / combined.Area);
  properties.Combined = std::move(combined);
  return properties;
}

// ---- Cuts and the equal-area axis.

namespace {

// The points of ClipAtLevel's polygon in order, without its closing point: each kept point, and
// the crossing of each edge that changes sides (flagged).
// Edges first to last - 1 (edge i runs from point i to point i + 1).
template <class Visit>
void WalkEdges(std::span<const Vector2D> points, std::size_t first, std::size_t last, LevelSide side, double level,
               Visit&& visit) {
  const auto stays = [side, level](const Vector2D& p) { return side == LevelSide::Upper ? p.Y >= level : p.Y <= level; };
  for (std::size_t i = first; i < last; ++i) {
    const Vector2D& a = points[i];
    const Vector2D& b = points[i + 1];
    const bool aStays = stays(a);
    if (aStays) visit(a, false);
    if (stays(b) != aStays) visit(SectionOutline::SegmentPointAtY(a.X, a.Y, b.X, b.Y, level), true);
  }
}

template <class Visit>
void WalkClip(std::span<const Vector2D> points, LevelSide side, double level, Visit&& visit) {
  if (points.size() > 1) WalkEdges(points, 0, points.size() - 1, side, level, visit);
}

}  // namespace

ClipResult SectionOutline::ClipAtLevel(std::span<const Vector2D> points, LevelSide side, double level) {
  ClipResult result;
  WalkClip(points, side, level, [&result](const Vector2D& p, bool crossing) {
    result.Points.push_back(p);
    if (crossing) result.Crossings.push_back(p.X);
  });
  if (!result.Points.empty()) result.Points.push_back(result.Points.front());
  return result;
}

namespace {

// The area (and, when asked, the sum for the centroid height) of one of ClipAtLevel's polygons,
// summed point by point as the clip meets them: the same products added in the same order as
// SumsOf adds them over the kept points.
class ClipArea {
 public:
  explicit ClipArea(bool withCentroid = false) : withCentroid_(withCentroid) {}

  void Next(const Vector2D& p) {
    if (started_) {
      Add(previous_, p);
    } else {
      first_ = p;
      started_ = true;
    }
    previous_ = p;
  }
  // With the closing edge back to the first point.
  [[nodiscard]] double Area() const {
    if (!started_) return 0.0;
    return (twiceArea_ + (previous_.X * first_.Y - previous_.Y * first_.X)) * 0.5;
  }
  // MeasurePolygon's area and centroid height of the polygon.
  [[nodiscard]] ClippedMeasure Measure() const {
    if (!started_) return ClippedMeasure{};
    ClipArea closed = *this;
    closed.Add(previous_, first_);
    PolygonSums sums;
    sums.Sy = closed.sy_;
    sums.Area = closed.twiceArea_ * 0.5;
    return ClippedMeasure{sums.Area, sums.CentroidY()};
  }

 private:
  void Add(const Vector2D& a, const Vector2D& b) {
    const double c = a.X * b.Y - a.Y * b.X;
    if (withCentroid_) sy_ += (a.Y + b.Y) * c;
    twiceArea_ += c;
  }

  bool withCentroid_;
  double twiceArea_ = 0.0;
  double sy_ = 0.0;
  bool started_ = false;
  Vector2D first_;
  Vector2D previous_;
};

struct SideAreas {
  double Upper = 0.0;
  double Lower = 0.0;
};

// The areas of ClipAtLevel's upper and lower polygons, to the last bit, in one pass and without
// keeping their points: the equal-area search clips twice per halving, and building the points
// was most of its cost. A crossing is the same point for both sides (SegmentPointAtY of the same
// edge), so it is computed once.
SideAreas ClippedAreas(std::span<const Vector2D> points, double level) {
  ClipArea upper;
  ClipArea lower;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2D& a = points[i];
    const Vector2D& b = points[i + 1];
    const bool aUpper = a.Y >= level;
    const bool aLower = a.Y <= level;
    const bool crossesUpper = (b.Y >= level) != aUpper;
    const bool crossesLower = (b.Y <= level) != aLower;
    if (aUpper) upper.Next(a);
    if (aLower) lower.Next(a);
    if (crossesUpper || crossesLower) {
      const Vector2D crossing = SectionOutline::SegmentPointAtY(a.X, a.Y, b.X, b.Y, level);
      if (crossesUpper) upper.Next(crossing);
      if (crossesLower) lower.Next(crossing);
    }
  }
  return SideAreas{upper.Area(), lower.Area()};
}

}  // namespace

ClippedMeasure SectionOutline::MeasureClipped(std::span<const Vector2D> points, LevelSide side, double level,
                                              std::vector<double>& crossings) {
  ClipArea kept(true);
  WalkClip(points, side, level, [&](const Vector2D& p, bool crossing) {
    kept.Next(p);
    if (crossing) crossings.push_back(p.X);
  });
  return kept.Measure();
}

ClipRuns SectionOutline::RunsOf(std::span<const Vector2D> points) {
  ClipRuns runs;
  if (points.size() < 2) return runs;
  const std::size_t edges = points.size() - 1;
  const std::size_t count = (edges + ClipRuns::kEdges - 1) / ClipRuns::kEdges;
  runs.Lowest.reserve(count);
  runs.Highest.reserve(count);
  for (std::size_t first = 0; first < edges; first += ClipRuns::kEdges) {
    const std::size_t lastPoint = std::min(first + ClipRuns::kEdges, edges);
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    for (std::size_t i = first; i <= lastPoint; ++i) {
      const double y = points[i].Y;
      // Written so that a NaN changes neither.
      if (y < lowest) lowest = y;
      if (y > highest) highest = y;
    }
    runs.Lowest.push_back(lowest);
    runs.Highest.push_back(highest);
  }
  return runs;
}

namespace {

// The crossing of the edge from a to b with the level, kept apart from the walk below so that the
// walk's sums stay in registers on the common path (an edge that crosses is rare).
[[gnu::noinline]] Vector2D CrossingOfEdge(const Vector2D& a, const Vector2D& b, double level,
                                          std::vector<double>& crossings) {
  const Vector2D p = SectionOutline::SegmentPointAtY(a.X, a.Y, b.X, b.Y, level);
  crossings.push_back(p.X);
  return p;
}

// ClipArea(true) over the points WalkEdges visits on the runs that are not dropped, written out
// with its sums in locals: each edge adds to one chain of additions, and with the sums in memory
// every addition waited on the store of the one before. The same products, added in the same
// order, so the same bits.
template <LevelSide Side>
ClippedMeasure MeasureClippedRuns(std::span<const Vector2D> points, const ClipRuns& runs, double level,
                                  std::vector<double>& crossings) {
  const std::size_t edges = points.size() < 2 ? 0 : points.size() - 1;
  const auto stays = [level](double y) { return Side == LevelSide::Upper ? y >= level : y <= level; };
  double twiceArea = 0.0;
  double sy = 0.0;
  bool started = false;
  Vector2D first;
  Vector2D previous;
  const auto next = [&](const Vector2D& p) {
    if (started) {
      const double c = previous.X * p.Y - previous.Y * p.X;
      sy += (previous.Y + p.Y) * c;
      twiceArea += c;
    } else {
      first = p;
      started = true;
    }
    previous = p;
  };
  for (std::size_t r = 0; r < runs.Lowest.size(); ++r) {
    // A run wholly on the dropped side keeps no point and crosses nothing (a NaN level skips none).
    const bool dropped = Side == LevelSide::Upper ? runs.Highest[r] < level : runs.Lowest[r] > level;
    if (dropped) continue;
    const std::size_t begin = r * ClipRuns::kEdges;
    const std::size_t last = std::min(begin + ClipRuns::kEdges, edges);
    for (std::size_t i = begin; i < last; ++i) {
      const Vector2D& a = points[i];
      const Vector2D& b = points[i + 1];
      const bool aStays = stays(a.Y);
      if (aStays) next(a);
      if (stays(b.Y) != aStays) [[unlikely]] {
        next(CrossingOfEdge(a, b, level, crossings));
      }
    }
  }
  if (!started) return ClippedMeasure{};
  const double c = previous.X * first.Y - previous.Y * first.X;
  sy += (previous.Y + first.Y) * c;
  twiceArea += c;
  PolygonSums sums;
  sums.Sy = sy;
  sums.Area = twiceArea * 0.5;
  return ClippedMeasure{sums.Area, sums.CentroidY()};
}

}  // namespace

ClippedMeasure SectionOutline::MeasureClipped(std::span<const Vector2D> points, const ClipRuns& runs, LevelSide side,
                                              double level, std::vector<double>& crossings) {
  const std::size_t edges = points.size() < 2 ? 0 : points.size() - 1;
  if (runs.Lowest.size() != (edges + ClipRuns::kEdges - 1) / ClipRuns::kEdges || runs.Highest.size() != runs.Lowest.size()) {
    throw std::invalid_argument("SectionOutline.MeasureClipped: the runs are not those of the polygon (" +
                                std::to_string(runs.Lowest.size()) + " runs for " + std::to_string(edges) + " edges)");
  }
  return side == LevelSide::Upper ? MeasureClippedRuns<LevelSide::Upper>(points, runs, level, crossings)
                                  : MeasureClippedRuns<LevelSide::Lower>(points, runs, level, crossings);
}

double SectionOutline::AreaBalance(std::span<const Polygon> polygons, double level) {
  double balance = 0.0;
  double outerArea = 0.0;
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    const auto [upper, lower] = ClippedAreas(polygons[i], level);
    balance += upper - lower;
    // The two sides of polygon 0 together are polygon 0: their sum carries its orientation.
    if (i == 0) outerArea = upper + lower;
  }
  return OrientationOf(outerArea) * balance;
}

double SectionOutline::StaticMomentAbout(std::span<const Polygon> polygons, double level) {
  // A side of no area has no first moment (its centroid would be 0 / 0).
  const auto momentOf = [level](const PolygonSums& side) {
    return side.Area == 0 ? 0.0 : side.Area * std::fabs(side.CentroidY() - level);
  };
  double moment = 0.0;
  double outerArea = 0.0;
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    const PolygonSums upper = SumsOf(ClipAtLevel(polygons[i], LevelSide::Upper, level).Points);
    const PolygonSums lower = SumsOf(ClipAtLevel(polygons[i], LevelSide::Lower, level).Points);
    moment += momentOf(upper) + momentOf(lower);
    if (i == 0) outerArea = upper.Area + lower.Area;
  }
  return OrientationOf(outerArea) * moment;
}

double SectionOutline::EqualAreaLevelBetween(std::span<const Polygon> polygons, double low, double high) {
  for (int halving = 0; halving < kMaxHalvings; ++halving) {
    const double mid = (low + high) * 0.5;
    const double balance = AreaBalance(polygons, mid);
    if (balance > 0) {
      low = mid;
    } else if (balance < 0) {
      high = mid;
    } else {
      return mid;  // balanced exactly (or NaN)
    }
  }
  return (low + high) * 0.5;
}

EqualAreaLevelResult SectionOutline::EqualAreaLevel(std::span<const Polygon> polygons) {
  RequirePolygons(polygons, "SectionOutline.EqualAreaLevel");
  const Box2D bounds = Box2D::BoundsOf(polygons[0]);
  const double bottom = bounds.Start().Y();
  const double level = EqualAreaLevelBetween(polygons, bottom, bounds.End().Y());
  return EqualAreaLevelResult{level, level - bottom};
}

EqualAreaSplitResult SectionOutline::EqualAreaSplit(const SectionOutline& outline) {
  const std::vector<Polygon> polygons = ToPolygons(outline);
  const EqualAreaLevelResult level = EqualAreaLevel(polygons);
  return EqualAreaSplitResult{StaticMomentAbout(polygons, level.Level), level.Height};
}

}  // namespace geometry
