// The stress profile across the depth of a section.
#include "engine/codes/sections/SectionStress.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "geometry/outlines/SectionOutline.h"
#include "services/guard/Guard.h"

namespace engine::codes {

namespace {

void RequirePoint(const numeric::DoubleVector& point, const char* which) {
  if (point.IsAbsent() || point.Count() < 2) {
    throw std::invalid_argument(std::string("SectionStress.Levels: the ") + which +
                                " point needs at least two components, not " +
                                std::to_string(point.IsAbsent() ? 0 : point.Count()));
  }
}

}  // namespace

numeric::DoubleVector SectionStress::Levels(const numeric::DoubleVector& lower, const numeric::DoubleVector& upper,
                                            std::int32_t count) {
  RequirePoint(lower, "lower");
  RequirePoint(upper, "upper");
  return numeric::DoubleVector::Linspace(count, lower.Y(), upper.Y());
}

double SectionStress::BendingFactor(double y, double inertia, double centroidY) { return (y - centroidY) / inertia; }

numeric::DoubleVector SectionStress::BendingFactors(const numeric::DoubleVector& levels, double inertia,
                                                    double centroidY) {
  numeric::DoubleVector factors = numeric::DoubleVector::Create(levels.Count());
  for (std::int32_t i = 0; i < levels.Count(); ++i) factors[i] = BendingFactor(levels[i], inertia, centroidY);
  return factors;
}

namespace {

// +1 for an outline whose first boundary runs counter-clockwise (or has no area), -1 otherwise.
double OrientationOf(const geometry::SectionOutline& outline) {
  if (outline.Parts.empty()) return 1.0;
  return geometry::SectionOutline::MeasurePolygon(outline.Parts.front().Boundary).Area < 0 ? -1.0 : 1.0;
}

// The width of the cut: the crossings sorted (in place) and paired in order; an odd count is
// reported and its last crossing left unpaired.
double WidthOfCrossings(std::vector<double>& crossings) {
  if (crossings.size() % 2 != 0) {
    services::Guard::Fail(services::Guard::SoftAnalysis(),
                          "a cut through the section crosses its outline " + std::to_string(crossings.size()) +
                              " times, an odd number; the last crossing is left unpaired",
                          nullptr, 1, std::string("SectionStress.CutWidth"));
  }
  std::sort(crossings.begin(), crossings.end());
  double width = 0.0;
  for (std::size_t k = 0; 2 * k + 1 < crossings.size(); ++k) width += crossings[2 * k + 1] - crossings[2 * k];
  return width;
}

// `crossings` is scratch space, kept by the caller so that a profile of many levels reuses it;
// `runs` holds the edge runs of each part's boundary (SectionOutline::RunsOf), made once per
// profile, so that each level visits only the runs that reach above it.
double ShearFactorOriented(const geometry::SectionOutline& outline, std::span<const geometry::ClipRuns> runs,
                           double orientation, double y, double inertia, double centroidY,
                           std::vector<double>& crossings) {
  using geometry::SectionOutline;
  double area = 0.0;
  double moment = 0.0;  // area times centroid ordinate, summed over the kept parts
  crossings.clear();
  for (std::size_t k = 0; k < outline.Parts.size(); ++k) {
    const geometry::ClippedMeasure measure = SectionOutline::MeasureClipped(
        outline.Parts[k].Boundary, runs[k], geometry::LevelSide::Upper, y, crossings);
    // A kept part of no area (a vertex or an edge on the level) has no centroid and adds nothing.
    if (measure.Area == 0.0) continue;
    area += measure.Area;
    moment += measure.Area * measure.CentroidY;
  }
  // Measured for the outline's orientation, as the outline properties are; the centroid is the
  // same either way.
  const double keptArea = orientation * area;
  if (!(keptArea > 0)) return 0.0;
  const double width = WidthOfCrossings(crossings);
  if (!(width > 0)) return 0.0;
  const double keptCentroidY = moment / area;
  return keptArea * (keptCentroidY - centroidY) / (width * inertia);
}

std::vector<geometry::ClipRuns> RunsOfParts(const geometry::SectionOutline& outline) {
  std::vector<geometry::ClipRuns> runs;
  runs.reserve(outline.Parts.size());
  for (const geometry::OutlinePart& part : outline.Parts) runs.push_back(geometry::SectionOutline::RunsOf(part.Boundary));
  return runs;
}

}  // namespace

double SectionStress::ShearFactorAt(const geometry::SectionOutline& outline, double y, double inertia,
                                    double centroidY) {
  std::vector<double> crossings;
  return ShearFactorOriented(outline, RunsOfParts(outline), OrientationOf(outline), y, inertia, centroidY, crossings);
}

numeric::DoubleVector SectionStress::ShearFactors(const numeric::DoubleVector& levels,
                                                  const geometry::SectionOutline& outline, double inertia,
                                                  double centroidY) {
  const double orientation = OrientationOf(outline);
  numeric::DoubleVector factors = numeric::DoubleVector::Create(levels.Count());
  const std::vector<geometry::ClipRuns> runs = RunsOfParts(outline);
  std::vector<double> crossings;
  for (std::int32_t i = 0; i < levels.Count(); ++i) {
    factors[i] = ShearFactorOriented(outline, runs, orientation, levels[i], inertia, centroidY, crossings);
  }
  return factors;
}

double SectionStress::CutWidth(std::span<const double> crossings) {
  std::vector<double> sorted(crossings.begin(), crossings.end());
  return WidthOfCrossings(sorted);
}

}  // namespace engine::codes
