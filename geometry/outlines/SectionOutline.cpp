// Section outlines: circles, turning about the centre and cuts by horizontal lines.
#include "geometry/outlines/SectionOutline.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "numeric/TransformMatrix.h"
#include "services/guard/DoubleText.h"
#include "services/guard/Guard.h"
#include "util/core/Sequence.h"

namespace geometry {

namespace {

// Turns outlines and cuts them by horizontal lines, using functions that keep no state and return
// new values. The box of the first part's boundary supplies both the turning centre and the cut
// levels, so an outline without that boundary is refused here. A turn builds one matrix and sends
// every part through it. A cut picks its levels, gathers the edge crossings of all polygons at
// each level, sorts them by x and pairs them into chords. The returned reference points into the
// outline and lasts only as long as that boundary is left unchanged.
const Polygon& FirstBoundary(const SectionOutline& outline, const char* operation) {
  if (outline.Parts.empty() || outline.Parts.front().Boundary.empty()) {
    throw std::invalid_argument(std::string(operation) + ": the outline has no part with a boundary");
  }
  return outline.Parts.front().Boundary;
}

// The row-vector transform of the point (x, y, 0), in the order of DoubleVector::TransformPoint.
struct PointTransform {
  double m11, m12, m21, m22, m31, m32, m41, m42;

  explicit PointTransform(const numeric::TransformMatrix& m)
      : m11(m.M11()), m12(m.M12()), m21(m.M21()), m22(m.M22()), m31(m.M31()), m32(m.M32()), m41(m.M41()),
        m42(m.M42()) {}

  [[nodiscard]] Vector2D operator()(const Vector2D& p) const {
    const double z = 0.0;
    // The grouping matters: floating-point sums taken in another order can differ in the last bit.
    // The z products add nothing for finite matrix entries.
    return Vector2D{m41 + ((p.X * m11 + p.Y * m21) + z * m31), m42 + ((p.X * m12 + p.Y * m22) + z * m32)};
  }
  [[nodiscard]] Polygon Apply(const Polygon& points) const {
    Polygon result;
    result.reserve(points.size());
    for (const Vector2D& p : points) result.push_back((*this)(p));
    return result;
  }
};

}  // namespace

std::string Chord::ToString() const { return "Chord(" + Start.ToString() + ", " + End.ToString() + ")"; }

Polygon SectionOutline::CirclePolygon(std::span<const Vector2D> points, int n) {
  if (points.size() < 3) {
    throw std::invalid_argument("a circle is given by three points (on it, centre, further round), not " +
                                std::to_string(points.size()));
  }
  if (n < 1) throw std::invalid_argument("a circle polygon needs at least 1 segment, not " + std::to_string(n));
  const Vector2D& first = points[0];
  const Vector2D& centre = points[1];
  const Vector2D& last = points[2];
  const double dx = first.X - centre.X;
  const double dy = first.Y - centre.Y;
  const double radius = std::sqrt(dx * dx + dy * dy);
  // The z component of (first - centre) x (last - centre).
  const double turn = dx * (last.Y - centre.Y) - dy * (last.X - centre.X);
  const auto count = static_cast<std::size_t>(n);
  Polygon result(count + 1);
  for (std::size_t i = 0; i <= count; ++i) {
    // Each angle is computed from i rather than by adding steps, so rounding errors do not pile up
    // around the circle.
    const double angle = 1.0 / n * 2.0 * std::numbers::pi * static_cast<double>(i);
    const Vector2D point{centre.X + radius * std::cos(angle), centre.Y + radius * std::sin(angle)};
    // A clockwise circle is filled from the back: with n = 4 the point at 90 degrees (i = 1) lands
    // at index 3.
    result[turn > 0 ? i : count - i] = point;
  }
  // The ends come from angles 0 and 2 pi, whose rounded sines and cosines can differ slightly; the
  // copy makes the polygon close exactly.
  result[count] = result[0];
  return result;
}

numeric::TransformMatrix SectionOutline::RotationAboutCenter(const SectionOutline& outline, double angleDegrees) {
  const Box2D bounds = Box2D::BoundsOf(FirstBoundary(outline, "RotationAboutCenter"));
  const double cx = (bounds.Start().X() + bounds.End().X()) / 2.0;
  const double cy = (bounds.Start().Y() + bounds.End().Y()) / 2.0;
  // Reducing in degrees is exact, whereas a multiple of pi would already be rounded: 450 becomes
  // 90, and -450 becomes -90.
  const double reduced = std::fmod(angleDegrees, 360.0);
  const double radians = reduced / 180.0 * std::numbers::pi;
  // With row vectors the left factor acts first. Turning before the shift would move the box
  // centre away from (cx, cy), and the shift would no longer bring it to the origin.
  return numeric::TransformMatrix::Multiply(numeric::TransformMatrix::TranslationXYZ(-cx, -cy, 0.0),
                                            numeric::TransformMatrix::RotationZ(radians));
}

SectionOutline SectionOutline::ApplyTransform(const SectionOutline& outline, const numeric::TransformMatrix& matrix) {
  const PointTransform transform(matrix);
  SectionOutline result;
  result.Parts.reserve(outline.Parts.size());
  for (const OutlinePart& part : outline.Parts) {
    // The markers can be copied unchanged because Apply keeps the number and order of the points
    // they index.
    result.Parts.push_back(OutlinePart{transform.Apply(part.Boundary), transform.Apply(part.Secondary), part.Markers});
  }
  return result;
}

SectionOutline SectionOutline::Rotated(const SectionOutline& outline, double angleDegrees) {
  return ApplyTransform(outline, RotationAboutCenter(outline, angleDegrees));
}

MarkedOutline SectionOutline::RotatedMarked(const SectionOutline& outline, double angleDegrees,
                                            std::optional<int> cutCount) {
  const numeric::TransformMatrix matrix = RotationAboutCenter(outline, angleDegrees);
  MarkedOutline result{ApplyTransform(outline, matrix), std::nullopt};
  // A count below 1 still sets Cuts, to an empty list; only an absent count leaves it unset.
  if (cutCount) {
    const PointTransform transform(matrix);
    // The levels are horizontal in the unturned outline. The chords turn with it, so after 90
    // degrees they stand upright.
    std::vector<ChordList> cuts = LevelCuts(outline, *cutCount);
    for (ChordList& chords : cuts) {
      for (Chord& chord : chords) chord = Chord{transform(chord.Start), transform(chord.End)};
    }
    result.Cuts = std::move(cuts);
  }
  return result;
}

std::vector<Polygon> SectionOutline::ToPolygons(const SectionOutline& outline) {
  std::vector<Polygon> polygons;
  polygons.reserve(outline.Parts.size());
  for (const OutlinePart& part : outline.Parts) polygons.push_back(part.Boundary);
  return polygons;
}

Box2D SectionOutline::Bounds(const SectionOutline& outline) {
  return Box2D::BoundsOf(FirstBoundary(outline, "Bounds"));
}

std::vector<ChordList> SectionOutline::LevelCuts(const SectionOutline& outline, int count) {
  std::vector<ChordList> cuts;
  // Returning before the box is taken means that an outline without a boundary is not refused when
  // no cuts are wanted.
  if (count < 1) return cuts;
  const Box2D bounds = Box2D::BoundsOf(FirstBoundary(outline, "LevelCuts"));
  const std::vector<Polygon> polygons = ToPolygons(outline);
  cuts.reserve(static_cast<std::size_t>(count));
  for (int i = 1; i <= count; ++i) {
    // A box from y = 2 to y = 12 with count = 4 gives bands of 10 / 5 = 2 and levels 4, 6, 8 and
    // 10.
    const double level = bounds.Height() / (count + 1) * i + bounds.Start().Y();
    cuts.push_back(CrossingsAtLevel(polygons, level));
  }
  return cuts;
}

ChordList SectionOutline::CrossingsAtLevel(std::span<const Polygon> polygons, double level) {
  std::vector<Vector2D> crossings;
  for (const Polygon& polygon : polygons) {
    // Comparing j + 1 with the size avoids the wrap-around of size() - 1 on an empty polygon.
    for (std::size_t j = 0; j + 1 < polygon.size(); ++j) {
      const Vector2D& a = polygon[j];
      const Vector2D& b = polygon[j + 1];
      // Counting a vertex on the level as above it keeps it from being counted twice: for heights
      // 0, 2, 5 and level 2, only the edge from 0 to 2 crosses. Edges that pass this test have
      // ends at different heights, so the division in SegmentPointAtY is never by zero here.
      if ((level <= b.Y) == (level <= a.Y)) continue;
      crossings.push_back(SegmentPointAtY(a.X, a.Y, b.X, b.Y, level));
    }
  }
  // Walking round a closed polygon ends on the side it started from, so its crossings are even in
  // number; an odd total would leave one without a partner.
  if (crossings.size() % 2 != 0) {
    throw std::invalid_argument("CrossingsAtLevel: " + std::to_string(crossings.size()) +
                                " crossings at level " + services::DoubleText(level) +
                                "; closed, simple boundaries cross a line an even number of times");
  }
  // The crossings of all polygons are sorted together, which is how holes are cut out: an outer
  // boundary crossed at x = 0 and 10 and a hole at 4 and 6 give the chords 0 to 4 and 6 to 10.
  const std::vector<Vector2D> sorted =
      util::Sequence::SortByKey(crossings, [](const Vector2D& p) { return p.X; }, util::SortOrder::Ascending);
  ChordList chords;
  chords.reserve(sorted.size() / 2);
  for (std::size_t i = 0; i + 1 < sorted.size(); i += 2) chords.push_back(Chord{sorted[i], sorted[i + 1]});
  return chords;
}

Vector2D SectionOutline::SegmentPointAtY(double x1, double y1, double x2, double y2, double y) {
  const double dy = y2 - y1;
  if (dy == 0) {
    services::Guard::Fail(services::Guard::Soft(),
                          "a horizontal segment has no single point at a height: y1 = " + services::DoubleText(y1) +
                              ", y2 = " + services::DoubleText(y2),
                          nullptr, 1, std::string("SectionOutline.SegmentPointAtY"));
  }
  // For (0, 0) to (4, 2) and y = 1 the x is 4 * 1 / 2 + 0 = 2. The height is passed through rather
  // than recomputed, so both ends of a chord lie exactly on the level.
  return Vector2D{(x2 - x1) * (y - y1) / dy + x1, y};
}

}  // namespace geometry
