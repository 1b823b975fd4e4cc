// Check segments and the segment of every sample; expected values are counted by hand from the
// positions.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/checks/runners/SegmentSet.h"
#include "numeric/BoundedVector.h"

namespace {

using engine::checks::SegmentSet;

// freeEnd is expected to be true when at least one end of the segment is a member end that the
// positions did not name.
struct ExpectedSegment {
  double start;
  double end;
  bool freeEnd;
};

// Positions are sorted, freed of repeats and limited to the member before the ends are added. For
// 4 and 1 on a length of 6 the cuts are 0, 1, 4 and 6; the outer two segments touch an added end
// and are marked free, the middle one is not.
TEST(SegmentSet, CutsTheMemberAtTheGivenPositions) {
  struct Case {
    const char* name;
    std::vector<double> positions;
    std::vector<ExpectedSegment> segments;
  };
  const Case cases[] = {
      {"no positions: one segment, both ends added", {}, {{0, 6, true}}},
      {"two inner positions", {2, 4}, {{0, 2, true}, {2, 4, false}, {4, 6, true}}},
      {"both ends given", {0, 3, 6}, {{0, 3, false}, {3, 6, false}}},
      {"a repeated position counts once", {3, 3}, {{0, 3, true}, {3, 6, true}}},
      // Mended: positions outside the member made segments beyond it.
      {"positions outside the member are ignored", {-1, 2, 7}, {{0, 2, true}, {2, 6, true}}},
      {"unordered positions", {4, 1}, {{0, 1, true}, {1, 4, false}, {4, 6, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto segments = SegmentSet::FromPositions(c.positions, 6.0);
    // The counts must agree before the loop, which indexes the expected list by the actual one.
    ASSERT_EQ(segments.size(), c.segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(segments[i].StartPosition.Value(), c.segments[i].start);
      EXPECT_EQ(segments[i].EndPosition.Value(), c.segments[i].end);
      EXPECT_EQ(segments[i].Length.Value(), c.segments[i].end - c.segments[i].start);
      EXPECT_EQ(segments[i].HasFreeEnd, c.segments[i].freeEnd);
    }
  }
  // A member of zero length has no segments, even with a position given.
  EXPECT_TRUE(SegmentSet::FromPositions(std::vector<double>{1.0}, 0.0).empty());
}

// A sample on a shared boundary belongs to the later segment, but one at the member's end stays in
// the last. With cuts at 0.5 and 1.0 the segments are 0 to 0.5, 0.5 to 1 and 1 to 3, so the step
// from sample 0 to sample 2 has to pass over a whole segment and give index 2.
TEST(SegmentSet, GivesEverySampleTheSegmentItLiesIn) {
  struct Case {
    const char* name;
    std::vector<double> samples;
    std::vector<double> positions;
    double length;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"a sample at a segment end moves on", {0, 1, 2, 3}, {2}, 3, {0, 0, 1, 1}},
      // Mended: one step per sample left the sample at 2 in the second segment (0.5..1.0).
      {"segments shorter than the sample spacing", {0, 2}, {0.5, 1.0}, 3, {0, 2}},
      {"never beyond the last segment", {0, 6, 6}, {3}, 6, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto segments = SegmentSet::FromPositions(c.positions, c.length);
    const auto samples = numeric::BoundedVector::FromDoubles(c.samples);
    EXPECT_EQ(SegmentSet::SampleSegments(samples, segments), c.expected);
  }
}

// With no segments there is no valid index to return, so the call throws instead of giving a 0
// that later indexing would trust.
TEST(SegmentSet, SamplesWithoutSegmentsFail) {
  const std::vector<double> xs{0, 1};
  EXPECT_THROW((void)SegmentSet::SampleSegments(numeric::BoundedVector::FromDoubles(xs), {}), std::invalid_argument);
}

}  // namespace
