// The check segments of a member: the member cut at the user's intermediate positions, and for
// every diagram sample the segment it lies in, so that the per-segment checks (lateral-torsional
// buckling, compression) take the moments and lengths of their own segment.
#pragma once

#include <span>
#include <vector>

#include "engine/records/MemberSegments.h"

namespace numeric {
class BoundedVector;
}

namespace engine::checks {

class SegmentSet {
 public:
  // The segments between 0, the given positions and the length, ascending, each position once.
  // Positions outside [0, length] are ignored (the caller notes them); HasFreeEnd is set on the
  // first segment when 0 was not given and on the last when the length was not given. No
  // segments for a length that is not positive or not finite.
  [[nodiscard]] static std::vector<records::BoundedSegment> FromPositions(std::span<const double> positions,
                                                                          double length);

  // For every sample (ascending positions) the index of its segment: a sample at a segment's end
  // belongs to the next one, and the index moves past every segment that ends at or before the
  // sample, never beyond the last. Fails (std::invalid_argument) for samples without segments.
  [[nodiscard]] static std::vector<int> SampleSegments(const numeric::BoundedVector& samples,
                                                       std::span<const records::BoundedSegment> segments);
};

}  // namespace engine::checks
