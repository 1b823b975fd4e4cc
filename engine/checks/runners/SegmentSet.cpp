/*
 * Cuts a member's length into consecutive segments and then tells which segment each sample falls
 * in. The cut collects both ends and the usable inner positions, sorts them, drops repeats and
 * makes one segment from each neighbouring pair. The lookup walks samples and segments together in
 * a single pass, so both must be ascending.
 */
#include "engine/checks/runners/SegmentSet.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "numeric/BoundedVector.h"

namespace engine::checks {

namespace {

// A position held with the bound of its own magnitude; exact zero stays exact.
numeric::BoundedDouble Position(double x) { return numeric::BoundedDouble::FromDouble(x); }

}  // namespace

std::vector<records::BoundedSegment> SegmentSet::FromPositions(std::span<const double> positions, double length) {
  if (!std::isfinite(length) || length <= 0) return {};
  bool startGiven = false;
  bool endGiven = false;
  std::vector<double> points{0.0, length};
  for (double p : positions) {
    // An end counts as given only on exact equality. With length 10 and positions 0, 3, 3 and 12,
    // the points become 0, 3, 10; the start is given and the end is not.
    if (p == 0.0) startGiven = true;
    if (p == length) endGiven = true;
    // Outside the member (or NaN): no segment may lie beyond it.
    if (!(p > 0.0 && p < length)) continue;
    points.push_back(p);
  }
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());

  std::vector<records::BoundedSegment> segments;
  segments.reserve(points.size() - 1);
  // Both ends are in the list and the length is positive, so at least two distinct points remain
  // and this cannot wrap below zero.
  const std::size_t pairs = points.size() - 1;
  for (std::size_t i = 0; i < pairs; ++i) {
    const double s = points[i];
    const double e = points[i + 1];
    records::BoundedSegment segment;
    segment.StartPosition = Position(s);
    segment.EndPosition = Position(e);
    segment.Length = Position(e - s);
    // A lone segment is both first and last, so either missing end marks it.
    segment.HasFreeEnd = (i == 0 && !startGiven) || (i == pairs - 1 && !endGiven);
    segments.push_back(segment);
  }
  return segments;
}

std::vector<int> SegmentSet::SampleSegments(const numeric::BoundedVector& samples,
                                            std::span<const records::BoundedSegment> segments) {
  const int count = samples ? samples.Count() : 0;
  std::vector<int> result(static_cast<std::size_t>(count), 0);
  if (count == 0) return result;
  if (segments.empty()) {
    throw std::invalid_argument("the " + std::to_string(count) +
                                " samples have no segment to lie in: at least one segment is needed");
  }
  const int last = static_cast<int>(segments.size()) - 1;
  int j = 0;
  for (int i = 0; i < count; ++i) {
    // The index j carries over between samples and never goes back. With segments 0-4 and 4-10, a
    // sample at 4 gets index 1, and one at 10 stays at 1.
    const double x = samples[i].Snapped();
    while (j < last && segments[static_cast<std::size_t>(j)].EndPosition.Snapped() <= x) ++j;
    result[static_cast<std::size_t>(i)] = j;
  }
  return result;
}

}  // namespace engine::checks
