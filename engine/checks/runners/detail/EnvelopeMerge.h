// The per-sample merge kernel behind CombinationEnvelope, with a choice of instruction set so
// that the tests can hold every path the processor runs against one plain rule.
#pragma once

#include <cstdint>
#include <span>

namespace numeric {
class BoundedDouble;
}

namespace engine::checks::detail {

// Where one merge writes: the winning elements and the source of each sample.
struct MergeOutput {
  numeric::BoundedDouble* values;
  int* sources;
};
struct MergeOutputs {
  MergeOutput extreme;
  MergeOutput largest;
  MergeOutput smallest;
};

// Portable: one sample at a time. Wide4: four samples per AVX2 instruction. Wide8: eight
// samples per AVX-512 instruction, with compares into mask registers.
enum class MergePath { Portable, Wide4, Wide8 };

// Whether this processor runs the path (Portable always does).
[[nodiscard]] bool Supports(MergePath path);
// The widest path this processor runs.
[[nodiscard]] MergePath WidestPath();

// The three merges over samples [0, count), per sample over the inputs k in order, with n the
// new and c the running value (both snapped, as BoundedDouble::Snapped); each result is the
// winning input's own element and the source written is names[k]:
// - signed extreme, from an exact zero: n replaces c when both are >= 0 and n >= c, when both are
//   <= 0 and n <= c (a tie of one sign goes to the later), or when the signs differ and |n| > |c|
//   (a tie goes to the earlier). An extreme that no input replaced (all NaN) is an exact zero,
//   named as names[0].
// - largest (smallest), from input 0: n replaces c when n > c (n < c); ties keep the earlier.
// A NaN never replaces a value, and a NaN of input 0 stays the largest and smallest.
// Every input holds at least count elements; inputs is not empty; the path is supported.
void MergeSamples(MergePath path, std::span<const numeric::BoundedDouble* const> inputs, std::span<const int> names,
                  int32_t count, const MergeOutputs& out);

}  // namespace engine::checks::detail
