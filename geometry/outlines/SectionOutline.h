// Section outlines: the drawn and measured cross-section of a member as closed polygons, with the
// routines that turn, cut and measure a built outline.
//
// The shapes build their outlines in the design-code layer and hand them here; nothing in this
// library knows a shape. All geometry is in the outline's own length unit; angles are degrees at
// the interface. The bounding box of an outline is always that of its first part's boundary.
//
// Reports: an unclosed polygon, a set of more than two polygons and a horizontal segment asked
// for a crossing go to the soft guard, and the computation goes on with what it has (the
// closing edge of an unclosed polygon is simply not counted). Broken preconditions (an outline
// without a boundary, a circle of fewer than three points, an odd number of crossings) fail the
// operation with std::invalid_argument.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "geometry/outlines/OutlineMeasures.h"
#include "geometry/outlines/OutlinePart.h"
#include "geometry/outlines/OutlineSegment.h"

namespace numeric {
class TransformMatrix;
}

namespace geometry {

// The stretch of a horizontal line that lies inside the outline.
struct Chord {
  Vector2D Start;
  Vector2D End;

  [[nodiscard]] std::string ToString() const;
  friend bool operator==(const Chord&, const Chord&) = default;
};

using ChordList = std::vector<Chord>;

struct MarkedOutline;

struct SectionOutline {
  // The outer part first.
  std::vector<OutlinePart> Parts;

  friend bool operator==(const SectionOutline&, const SectionOutline&) = default;

  // ---- Building and turning.

  // The closed polygon of n segments (n + 1 points) of the circle given by three points (a point
  // on it, the centre, a point further round): it starts at angle 0 from the centre, not at the
  // first point, and runs counter-clockwise when the three points turn counter-clockwise,
  // clockwise otherwise. std::invalid_argument for fewer than three points or n < 1.
  [[nodiscard]] static Polygon CirclePolygon(std::span<const Vector2D> points, int n);

  // The transform that moves the centre of the bounding box to the origin and then turns by the
  // angle (reduced modulo 360, keeping its sign); the outline is not moved back, so a turned
  // outline is centred on the origin.
  [[nodiscard]] static numeric::TransformMatrix RotationAboutCenter(const SectionOutline& outline,
                                                                    double angleDegrees);
  // Every point of both lists of every part through the row-vector transform (as (x, y, 0));
  // markers kept.
  [[nodiscard]] static SectionOutline ApplyTransform(const SectionOutline& outline,
                                                     const numeric::TransformMatrix& matrix);
  // ApplyTransform(outline, RotationAboutCenter(outline, angleDegrees)).
  [[nodiscard]] static SectionOutline Rotated(const SectionOutline& outline, double angleDegrees);
  // The rotated outline and, when a cut count is given, the level cuts of the unrotated outline
  // with every chord end through the same transform.
  [[nodiscard]] static MarkedOutline RotatedMarked(const SectionOutline& outline, double angleDegrees,
                                                   std::optional<int> cutCount);

  // The boundaries of the parts in order.
  [[nodiscard]] static std::vector<Polygon> ToPolygons(const SectionOutline& outline);
  // Box2D::BoundsOf the first part's boundary.
  [[nodiscard]] static Box2D Bounds(const SectionOutline& outline);

  // ---- Cuts by horizontal lines.

  // count lines dividing the height of the box into count + 1 equal bands (the box's own top
  // and bottom never cut), each with the chords of all polygons at its level; empty for a count
  // below 1.
  [[nodiscard]] static std::vector<ChordList> LevelCuts(const SectionOutline& outline, int count);
  // The chords at a level: an edge crosses when one end lies strictly below the level and the
  // other at or above it (so a vertex that is a local maximum on the level gives two crossings,
  // a local minimum none, a horizontal edge none); the crossings, stably sorted by x, are paired
  // in order.
  [[nodiscard]] static ChordList CrossingsAtLevel(std::span<const Polygon> polygons, double level);
  // The point at height y on the line through (x1, y1) and (x2, y2). A horizontal line is
  // reported and the (non-finite) point still returned.
  [[nodiscard]] static Vector2D SegmentPointAtY(double x1, double y1, double x2, double y2, double y);

  // ---- Measures.

  // Reports when the first and last points differ as error-bounded vectors; never stops.
  static void CheckClosed(std::span<const Vector2D> points);
  // Signed area (counter-clockwise positive), centroid and perimeter of one polygon.
  [[nodiscard]] static PolygonMeasure MeasurePolygon(std::span<const Vector2D> points);
  // About the axes through the point; signed like the polygon's area. Fewer than two points
  // give (0, 0).
  [[nodiscard]] static MomentPair SecondMoments(std::span<const Vector2D> points,
                                                const numeric::DoubleVector& centroid);
  // Polygon 0, and polygon 1 for a set of exactly two. More than two are reported and measured
  // by the first alone; an empty set is std::invalid_argument.
  [[nodiscard]] static OutlineMeasure Measure(std::span<const Polygon> polygons);
  // Areas and perimeters summed, the centroid area-weighted; signed as the polygons are.
  [[nodiscard]] static CombinedMeasure CombineMeasures(const OutlineMeasure& measure);
  // The area properties about the centroidal axes, for the outer polygon's orientation.
  [[nodiscard]] static OutlineProperties Properties(std::span<const Polygon> polygons);
  // The product of inertia (the integral of x y) about the axes through the point, signed like
  // the polygon's area; fewer than two points give 0.
  [[nodiscard]] static double ProductOfInertia(std::span<const Vector2D> points,
                                               const numeric::DoubleVector& centroid);

  // The part of the polygon on one side of the level (a point on the level belongs to both),
  // closed again, with the x of every crossing.
  [[nodiscard]] static ClipResult ClipAtLevel(std::span<const Vector2D> points, LevelSide side, double level);
  // MeasurePolygon's area and centroid height of ClipAtLevel's polygon, to the last bit, with the
  // x of every crossing appended to `crossings` in ClipAtLevel's order; the polygon itself is not
  // built (a profile of a section clips it at hundreds of levels).
  [[nodiscard]] static ClippedMeasure MeasureClipped(std::span<const Vector2D> points, LevelSide side, double level,
                                                     std::vector<double>& crossings);
  // The runs of the polygon's edges for the MeasureClipped below.
  [[nodiscard]] static ClipRuns RunsOf(std::span<const Vector2D> points);
  // MeasureClipped with the polygon's runs (RunsOf(points)): the same area, centroid and
  // crossings to the last bit, without visiting the runs that lie wholly on the dropped side.
  [[nodiscard]] static ClippedMeasure MeasureClipped(std::span<const Vector2D> points, const ClipRuns& runs,
                                                     LevelSide side, double level, std::vector<double>& crossings);
  // The area above the level minus the area below it, summed over the polygons, for the outer
  // polygon's orientation (positive while the level is below the equal-area level).
  [[nodiscard]] static double AreaBalance(std::span<const Polygon> polygons, double level);
  // The first moment of area of both sides about the level (areas keep their sign, so a hole
  // subtracts), for the outer polygon's orientation.
  [[nodiscard]] static double StaticMomentAbout(std::span<const Polygon> polygons, double level);
  // The level that halves the area, by at most 20 halvings of the box height (within 2⁻²¹ of
  // it), with its height above the bottom of the box.
  [[nodiscard]] static EqualAreaLevelResult EqualAreaLevel(std::span<const Polygon> polygons);
  // The same search between two levels.
  [[nodiscard]] static double EqualAreaLevelBetween(std::span<const Polygon> polygons, double low, double high);
  // The static moment about the horizontal equal-area axis (the plastic modulus) and that
  // axis's height above the bottom; turn the outline by 90° for the other axis.
  [[nodiscard]] static EqualAreaSplitResult EqualAreaSplit(const SectionOutline& outline);

  // ---- Crossings and corners. One absolute tolerance, kCrossingTolerance, serves for zero
  // lengths, parallel segments and the bounds of a segment parameter alike (outlines are in
  // metres, so it is far below any real dimension).

  static constexpr double kCrossingTolerance = 1e-14;

  // The segments of every part's boundary, part by part (a boundary of fewer than two points has
  // none).
  [[nodiscard]] static std::vector<OutlineSegment> Segments(const SectionOutline& outline);
  // Whether two segments of the boundaries that are not neighbours on the same boundary cross or
  // overlap. Every pair is tried: the time grows with the square of the number of segments.
  [[nodiscard]] static bool ProcessSegments(const SectionOutline& outline);
  // Whether the segments p-q and r-s meet at a point strictly inside both; touching end points
  // do not count. Parallel segments count only when r and s lie on the ray from p through q and
  // one of them lies strictly inside p-q.
  [[nodiscard]] static bool SegmentsIntersect(const Vector2D& p, const Vector2D& q, const Vector2D& r,
                                              const Vector2D& s);
  // Whether r and s each coincide with p or lie on the ray from p through q (for a point p-q,
  // the same question the other way round).
  [[nodiscard]] static bool PointsAhead(const Vector2D& p, const Vector2D& q, const Vector2D& r, const Vector2D& s);
  // Whether a segment parameter lies strictly inside (tolerance, 1 - tolerance).
  [[nodiscard]] static bool IsInnerParameter(double t);
  // Whether one of the first vertices of the boundary (at most the eight after the first point)
  // has an interior angle above 45°, that is it turns by less than 135°: the section figure
  // strokes the edges of its faces only then. False for fewer than five points and as soon as a
  // vertex repeats its neighbour.
  [[nodiscard]] static bool HasBluntCorner(std::span<const Vector2D> points);
};

// A turned outline with the chords of its level cuts, when they were asked for.
struct MarkedOutline {
  SectionOutline Outline;
  std::optional<std::vector<ChordList>> Cuts;

  friend bool operator==(const MarkedOutline&, const MarkedOutline&) = default;
};

}  // namespace geometry
