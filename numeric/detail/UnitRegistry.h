// Internals of the unit registry: the entries a resolved key points at.
#pragma once

#include <cstddef>
#include <optional>

#include "numeric/UnitDefinition.h"
#include "numeric/detail/WideDouble.h"

namespace numeric::detail {

struct UnitEntry {
  UnitDefinition definition;
  std::optional<NormalizedTermForm> form;
  std::size_t hash = 0;       // the hash of every key that resolves here
  WideDouble value;           // one of the unit in the base unit of its kind, to ~106 bits
  WideDouble inverse;         // 1 / value, so that a conversion multiplies only
  const UnitEntry* base = nullptr;  // the base unit's entry; nullptr when the kind has none
};

}  // namespace numeric::detail

namespace numeric::detail {

// v in the unit of `from` expressed in the unit of `to`, rounded once, ties to even: the 106-bit
// factors decide almost every value; a product too near a tie is rounded exactly.
inline double ConvertBetween(const UnitEntry& from, const UnitEntry& to, double v) {
  const bool toBase = to.inverse.hi == 1.0 && to.inverse.lo == 0.0;
  double result = 0.0;
  if (TryScaleRounded(v, toBase ? from.value : Multiply(from.value, to.inverse), result)) return result;
  return ExactRatio::ScaleExactly(v, from.definition.Factor, to.definition.Factor);
}

}  // namespace numeric::detail
