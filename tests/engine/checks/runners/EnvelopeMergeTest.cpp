// The envelope's merge kernel: every path this processor runs against a plain per-sample rule
// (three sign cases for the extreme; strict comparisons for the largest and smallest), on random
// inputs full of ties, values within their bounds, NaN and infinities, with sample counts that
// leave remainders after four and eight samples.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/checks/runners/detail/EnvelopeMerge.h"
#include "numeric/BoundedDouble.h"

namespace {

using engine::checks::detail::MergeOutputs;
using engine::checks::detail::MergePath;
using engine::checks::detail::MergeSamples;
using engine::checks::detail::Supports;
using numeric::BoundedDouble;

// The element is kept as it was given, not in its snapped form, together with the name of the
// input it came from.
struct Winner {
  BoundedDouble element;
  int source;
};

struct Expected {
  Winner extreme, largest, smallest;
};

// The rule as the envelope states it, one sample at a time.
Expected Reference(const std::vector<std::vector<BoundedDouble>>& inputs, const std::vector<int>& names, int32_t i) {
  // The extreme starts from an exact zero, not from the first input, so an input that compares as
  // NaN never replaces it and the result stays zero with the first name. The largest and smallest
  // start from the first input itself, and a NaN there stays to the end because every comparison
  // with it is false.
  Expected e{{BoundedDouble::Exact(0), names[0]}, {inputs[0][i], names[0]}, {inputs[0][i], names[0]}};
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    const BoundedDouble n = inputs[k][i];
    const double sn = n.Snapped();
    const double sc = e.extreme.element.Snapped();
    bool replaces = false;
    // A running value of zero satisfies both same-sign branches, so the sign of the new value
    // decides: 0 then 5.5 is taken here, and 0 then -2 in the next branch.
    if (sc >= 0 && sn >= 0) {
      // A tie replaces the running value, so for 2 and then 2 the later input becomes the source.
      replaces = !(sc > sn);
    } else if (sc <= 0 && sn <= 0) {
      replaces = !(sn > sc);
    } else {
      // With opposite signs only a strictly larger magnitude wins: 2 and then -2 keeps the earlier
      // 2. A NaN on either side also ends up here and replaces nothing.
      replaces = std::fabs(sn) > std::fabs(sc);
    }
    if (replaces) e.extreme = {n, names[k]};
    // Strict comparisons leave the earliest input as the source of a tie, the reverse of the
    // same-sign rule for the extreme.
    if (sn > e.largest.element.Snapped()) e.largest = {n, names[k]};
    if (sn < e.smallest.element.Snapped()) e.smallest = {n, names[k]};
  }
  return e;
}

// Values drawn from a small pool, so that ties of both signs are common.
BoundedDouble RandomElement(std::mt19937& rng) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // The small values sit on both sides of the snapping limit. With a bound of 1 the limit is
  // 2e-15, so 1e-16 compares as zero and 3e-15 does not; with a bound of 2 both do. A bound of
  // 1e16 gives a limit of 20, which turns even 5.5 into a zero.
  static const double values[] = {0.0, -0.0, 1.0, -1.0, 2.0, -2.0, 3e-15, -3e-15, 1e-16, 5.5, -5.5, inf, -inf, nan};
  static const double bounds[] = {0.0, 1.0, 2.0, 1e3, 1e16, -1.0, inf, nan};
  std::uniform_int_distribution<std::size_t> value(0, std::size(values) - 1);
  std::uniform_int_distribution<std::size_t> bound(0, std::size(bounds) - 1);
  return {values[value(rng)], bounds[bound(rng)]};
}

bool SameBits(BoundedDouble a, BoundedDouble b) {
  // Bits are compared because == would call 0.0 and -0.0 equal and two NaNs different. The merge
  // has to hand back the chosen element unaltered, bound included.
  return std::bit_cast<std::uint64_t>(a.Value()) == std::bit_cast<std::uint64_t>(b.Value()) &&
         std::bit_cast<std::uint64_t>(a.Error()) == std::bit_cast<std::uint64_t>(b.Error());
}

TEST(EnvelopeMerge, EveryPathFollowsThePlainRuleOnRandomInputs) {
  // The fixed seed makes a failing round repeatable. The generator runs on from one path to the
  // next, so the paths see different inputs and are each held against the plain rule, not against
  // one another.
  std::mt19937 rng(20261217);
  std::uniform_int_distribution<int> inputCount(1, 9);
  // The range starts at zero, so an empty merge is exercised too; such a round has nothing to
  // compare afterwards.
  std::uniform_int_distribution<int32_t> sampleCount(0, 41);
  std::uniform_int_distribution<int> nameStep(1, 3);
  for (MergePath path : {MergePath::Portable, MergePath::Wide4, MergePath::Wide8}) {
    if (!Supports(path)) continue;
    SCOPED_TRACE("path " + std::to_string(static_cast<int>(path)));
    for (int round = 0; round < 300; ++round) {
      const int inputsWanted = inputCount(rng);
      const int32_t count = sampleCount(rng);
      std::vector<std::vector<BoundedDouble>> inputs(static_cast<std::size_t>(inputsWanted));
      std::vector<const BoundedDouble*> pointers;
      std::vector<int> names;
      for (auto& input : inputs) {
        for (int32_t i = 0; i < count; ++i) input.push_back(RandomElement(rng));
        // The pointer is taken only after the input is filled, since push_back may move its
        // storage. The outer vector already has its final size, so the inputs themselves do not
        // move.
        pointers.push_back(input.data());
        // Names rise by 1 to 3 and need not start at 0; steps of 2, 1 and 3 give 2, 3 and 6. A
        // merge that wrote the input's index in place of its name would therefore be caught.
        names.push_back((names.empty() ? 0 : names.back()) + nameStep(rng));
      }
      const auto n = static_cast<std::size_t>(count);
      // The merge writes through raw pointers, so the outputs must have all n elements before the
      // call.
      std::vector<BoundedDouble> extreme(n), largest(n), smallest(n);
      std::vector<int> extremeSources(n), largestSources(n), smallestSources(n);
      MergeSamples(path, pointers, names, count,
                   MergeOutputs{{extreme.data(), extremeSources.data()},
                                {largest.data(), largestSources.data()},
                                {smallest.data(), smallestSources.data()}});
      for (int32_t i = 0; i < count; ++i) {
        const Expected e = Reference(inputs, names, i);
        const auto at = static_cast<std::size_t>(i);
        ASSERT_TRUE(SameBits(extreme[at], e.extreme.element)) << "extreme, round " << round << ", sample " << i;
        ASSERT_EQ(extremeSources[at], e.extreme.source) << "round " << round << ", sample " << i;
        ASSERT_TRUE(SameBits(largest[at], e.largest.element)) << "largest, round " << round << ", sample " << i;
        ASSERT_EQ(largestSources[at], e.largest.source) << "round " << round << ", sample " << i;
        ASSERT_TRUE(SameBits(smallest[at], e.smallest.element)) << "smallest, round " << round << ", sample " << i;
        ASSERT_EQ(smallestSources[at], e.smallest.source) << "round " << round << ", sample " << i;
      }
    }
  }
}

}  // namespace
