// The measures of a section outline's polygons: area, centroid and perimeter of each polygon,
// their combination, the area properties of the outline, and the small results of the cuts and
// the equal-area search.
//
// Lengths are in the outline's own unit, x to the right and y up. A polygon's own measure is
// signed (counter-clockwise positive) so that a hole, running the other way, subtracts; the
// outline properties are given for the outer polygon's orientation, so a clockwise outline
// measures the same positive values as a counter-clockwise one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/outlines/OutlinePart.h"
#include "numeric/DoubleVector.h"

namespace geometry {

struct PolygonMeasure {
  // Two components; NaN for a polygon of zero area, (0, 0) for an empty one.
  numeric::DoubleVector Centroid = numeric::DoubleVector::Zero2();
  // Signed: positive for counter-clockwise points.
  double Area = 0.0;
  // The sum of the edge lengths.
  double Perimeter = 0.0;

  [[nodiscard]] std::string ToString() const;
  friend bool operator==(const PolygonMeasure&, const PolygonMeasure&) = default;
};

struct OutlineMeasure {
  // Polygon 0.
  PolygonMeasure First;
  // Polygon 1, present only for a set of exactly two polygons.
  std::optional<PolygonMeasure> Second;

  friend bool operator==(const OutlineMeasure&, const OutlineMeasure&) = default;
};

struct CombinedMeasure {
  // The area-weighted mean of the polygon centroids.
  numeric::DoubleVector Centroid = numeric::DoubleVector::Zero2();
  double Area = 0.0;
  double Perimeter = 0.0;
  // Polygon 0's signed area is below 0 (the outline was given clockwise).
  bool FirstNegative = false;
  // Present with a second polygon: its signed area is above 0 (a hole given counter-clockwise).
  std::optional<bool> SecondPositive;

  [[nodiscard]] std::string ToString() const;
  friend bool operator==(const CombinedMeasure&, const CombinedMeasure&) = default;
};

// Second moments of area about the axes through a point: Ixx is the integral of y², Iyy of x².
struct MomentPair {
  double Ixx = 0.0;
  double Iyy = 0.0;

  friend bool operator==(const MomentPair&, const MomentPair&) = default;
};

struct OutlineProperties {
  // About the centroidal axis parallel to x (the integral of y²).
  double Ixx = 0.0;
  // About the centroidal axis parallel to y (the integral of x²).
  double Iyy = 0.0;
  // Of polygon 0 only.
  double Perimeter = 0.0;
  // Of polygon 0: Start the lower-left corner, End the upper-right one.
  Box2D Bounds;
  // The distances from the centroid to the farther edge of the box along x and along y.
  double ExtremeX = 0.0;
  double ExtremeY = 0.0;
  // Ixx / ExtremeY and Iyy / ExtremeX: the smaller elastic modulus about each axis.
  double ModulusX = 0.0;
  double ModulusY = 0.0;
  // sqrt(Ixx / area), sqrt(Iyy / area).
  double RadiusX = 0.0;
  double RadiusY = 0.0;
  // The combined measure; its Area is the outline's area.
  CombinedMeasure Combined;

  [[nodiscard]] std::string ToString() const;
  friend bool operator==(const OutlineProperties&, const OutlineProperties&) = default;
};

// The centroid measured from the lower-left corner of the bounding box (a new vector).
[[nodiscard]] numeric::DoubleVector CentroidOffset(const OutlineProperties& properties);
// Its x: the centroid's distance from the left edge.
[[nodiscard]] double CentroidOffsetX(const OutlineProperties& properties);
// Its y: the centroid's height above the bottom edge.
[[nodiscard]] double CentroidOffsetY(const OutlineProperties& properties);

// Which side of a level a cut keeps.
enum class LevelSide { Upper, Lower };

struct ClipResult {
  // Closed (its first point repeated) unless empty.
  Polygon Points;
  // The x of every crossing of the level, in edge order.
  std::vector<double> Crossings;

  friend bool operator==(const ClipResult&, const ClipResult&) = default;
};

// The area and centroid height of ClipAtLevel's polygon (see SectionOutline::MeasureClipped).
struct ClippedMeasure {
  double Area = 0.0;
  // Meaningless (0 / 0) when the area is 0.
  double CentroidY = 0.0;
};

// The lowest and highest point of each run of ClipRuns::kEdges consecutive edges of a polygon
// (both ends of every edge of the run), so that a clip at many levels can pass over a run that
// lies wholly on the side it drops. A point whose y is NaN counts for neither.
struct ClipRuns {
  static constexpr std::size_t kEdges = 16;
  std::vector<double> Lowest;
  std::vector<double> Highest;
};

struct EqualAreaLevelResult {
  // The level that halves the area.
  double Level = 0.0;
  // Its height above the bottom of the bounding box.
  double Height = 0.0;

  friend bool operator==(const EqualAreaLevelResult&, const EqualAreaLevelResult&) = default;
};

struct EqualAreaSplitResult {
  // The first moment of area about the equal-area level (the plastic modulus).
  double StaticMoment = 0.0;
  // The level's height above the bottom of the bounding box.
  double Height = 0.0;

  friend bool operator==(const EqualAreaSplitResult&, const EqualAreaSplitResult&) = default;
};

// The equal-area splits of a section about both axes.
struct EqualAreaAxes {
  // About the horizontal equal-area axis of the upright section, and that axis's height above
  // the bottom of the box.
  double StaticMomentX = 0.0;
  double HeightX = 0.0;
  // About the vertical equal-area axis (the section turned by 90°), and that axis's distance
  // from the left edge of the box.
  double StaticMomentY = 0.0;
  double HeightY = 0.0;

  friend bool operator==(const EqualAreaAxes&, const EqualAreaAxes&) = default;
};

}  // namespace geometry
