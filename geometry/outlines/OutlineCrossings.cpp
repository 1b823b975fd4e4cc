// The crossing tests of section outlines (is a boundary crossing itself or another one) and the
// corner test of the section figure, with the product of inertia beside the second moments.
//
// The tests take every pair of segments: an outline at the resolution the screens test (4 or 16)
// has a few dozen segments, and the quadratic loop needs no sorting structure whose own
// tolerances would have to agree with these.
#include "geometry/outlines/SectionOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "services/guard/DoubleText.h"

namespace geometry {

namespace {

constexpr double kTolerance = SectionOutline::kCrossingTolerance;
constexpr double kUpperParameter = 0.99999999999999;
constexpr double kPi = 3.141592653589793;
constexpr double kThreeQuarterPi = 2.356194490192345;

struct Direction {
  double X;
  double Y;
};

Direction Between(const Vector2D& from, const Vector2D& to) { return Direction{to.X - from.X, to.Y - from.Y}; }

double LengthOf(const Direction& d) { return std::sqrt(d.X * d.X + d.Y * d.Y); }

bool IsZero(const Direction& d) { return LengthOf(d) < kTolerance; }

// The cosine of the angle between two non-zero directions.
double UnitDot(const Direction& a, const Direction& b) {
  const double la = LengthOf(a);
  const double lb = LengthOf(b);
  return (a.X / la) * (b.X / lb) + (a.Y / la) * (b.Y / lb);
}

// The parameter of the offset along the direction, taken on the direction's larger axis (x when
// |d.X| > |d.Y|).
double ParameterAlong(const Direction& offset, const Direction& d) {
  return std::fabs(d.X) > std::fabs(d.Y) ? offset.X / d.X : offset.Y / d.Y;
}

}  // namespace

std::string OutlineSegment::ToString() const {
  return "OutlineSegment(" + std::to_string(SegmentIndex) + " of part " + std::to_string(PartIndex) + ", after " +
         std::to_string(PreviousIndex) + ", " + Start.ToString() + " to " + End.ToString() + ")";
}

double SectionOutline::ProductOfInertia(std::span<const Vector2D> points, const numeric::DoubleVector& centroid) {
  if (points.size() < 2) return 0.0;
  const double cx = centroid.X();
  const double cy = centroid.Y();
  double sum = 0.0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const double x0 = points[i].X - cx;
    const double y0 = points[i].Y - cy;
    const double x1 = points[i + 1].X - cx;
    const double y1 = points[i + 1].Y - cy;
    const double c = x0 * y1 - x1 * y0;
    sum += c * (x0 * y1 + 2.0 * x0 * y0 + 2.0 * x1 * y1 + x1 * y0);
  }
  return sum / 24.0;
}

std::vector<OutlineSegment> SectionOutline::Segments(const SectionOutline& outline) {
  std::vector<OutlineSegment> segments;
  for (std::size_t part = 0; part < outline.Parts.size(); ++part) {
    const Polygon& boundary = outline.Parts[part].Boundary;
    if (boundary.size() < 2) continue;
    const auto n = static_cast<std::int32_t>(boundary.size());
    for (std::int32_t i = 0; i + 1 < n; ++i) {
      const std::int32_t previous = i == 0 ? n - 2 : i - 1;
      segments.push_back(OutlineSegment{i, static_cast<std::int32_t>(part), previous,
                                        boundary[static_cast<std::size_t>(i)],
                                        boundary[static_cast<std::size_t>(i) + 1]});
    }
  }
  return segments;
}

bool SectionOutline::ProcessSegments(const SectionOutline& outline) {
  const std::vector<OutlineSegment> segments = Segments(outline);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const OutlineSegment& a = segments[i];
    for (std::size_t j = i + 1; j < segments.size(); ++j) {
      const OutlineSegment& b = segments[j];
      const bool neighbours = a.PartIndex == b.PartIndex &&
                              (a.SegmentIndex == b.PreviousIndex || a.PreviousIndex == b.SegmentIndex);
      if (neighbours) continue;
      if (SegmentsIntersect(a.Start, a.End, b.Start, b.End)) return true;
    }
  }
  return false;
}

bool SectionOutline::IsInnerParameter(double t) { return kTolerance < t && t < kUpperParameter; }

bool SectionOutline::PointsAhead(const Vector2D& p, const Vector2D& q, const Vector2D& r, const Vector2D& s) {
  const Direction d1 = Between(p, q);
  const Direction d2 = Between(r, s);
  const Direction u = Between(p, r);
  const Direction w = Between(p, s);
  if (IsZero(d1)) {
    if (IsZero(d2)) return IsZero(u);
    return PointsAhead(r, s, p, q);
  }
  bool ahead = true;
  if (!IsZero(u)) ahead = std::fabs(UnitDot(d1, u) - 1.0) < kTolerance;
  if (!IsZero(w)) ahead = ahead && std::fabs(UnitDot(d1, w) - 1.0) < kTolerance;
  return ahead;
}

bool SectionOutline::SegmentsIntersect(const Vector2D& p, const Vector2D& q, const Vector2D& r, const Vector2D& s) {
  const Direction d1 = Between(p, q);
  const Direction d2 = Between(r, s);
  const double det = (p.X - q.X) * (r.Y - s.Y) - (p.Y - q.Y) * (r.X - s.X);
  if (std::fabs(det) >= kTolerance) {
    const double a = p.X * q.Y - p.Y * q.X;
    const double b = r.X * s.Y - r.Y * s.X;
    const Vector2D crossing{(a * (r.X - s.X) - (p.X - q.X) * b) / det, (a * (r.Y - s.Y) - (p.Y - q.Y) * b) / det};
    const double t1 = ParameterAlong(Between(p, crossing), d1);
    const double t2 = ParameterAlong(Between(r, crossing), d2);
    return IsInnerParameter(t1) && IsInnerParameter(t2);
  }
  if (!PointsAhead(p, q, r, s)) return false;
  const bool firstIsPoint = IsZero(d1);
  const bool secondIsPoint = IsZero(d2);
  if (firstIsPoint && secondIsPoint) return false;
  // A segment of no length is a point: it counts when it lies strictly inside the other one.
  if (secondIsPoint) return IsInnerParameter(ParameterAlong(Between(p, r), d1));
  if (firstIsPoint) return IsInnerParameter(ParameterAlong(Between(r, p), d2));
  return IsInnerParameter(ParameterAlong(Between(p, r), d1)) || IsInnerParameter(ParameterAlong(Between(p, s), d1));
}

bool SectionOutline::HasBluntCorner(std::span<const Vector2D> points) {
  const std::size_t n = points.size();
  if (n < 3) return false;
  const std::size_t m = std::min<std::size_t>(n - 2, 10);
  if (m < 3) return false;
  double smallest = kPi;
  for (std::size_t k = 1; k + 1 < m; ++k) {
    const Direction u = Between(points[k], points[k - 1]);
    const Direction w = Between(points[k + 1], points[k]);
    if (u.X * u.X + u.Y * u.Y == 0.0 || w.X * w.X + w.Y * w.Y == 0.0) return false;
    // Clamped: a straight continuation can round the cosine just above 1.
    const double turn = std::acos(std::clamp(UnitDot(u, w), -1.0, 1.0));
    smallest = std::isnan(smallest) || std::isnan(turn) ? std::numeric_limits<double>::quiet_NaN()
                                                         : std::min(smallest, turn);
    if (smallest < kThreeQuarterPi) return true;
  }
  return false;
}

}  // namespace geometry
