// The 32-bit hash of one double used by the vector hashes.
#pragma once

#include <bit>
#include <cstdint>

namespace numeric::detail {

// The low and high halves of the IEEE pattern XORed; both zeros hash as 0 and every NaN as
// +infinity (the pattern keeps only its exponent bits when b - 1 has all of them set, which is
// true exactly for the zeros and the NaNs).
inline int32_t HashDouble(double value) {
  constexpr uint64_t kExponentBits = 0x7FF0000000000000ULL;
  constexpr uint64_t kAllButSign = 0x7FFFFFFFFFFFFFFFULL;
  uint64_t bits = std::bit_cast<uint64_t>(value);
  if (((bits - 1) & kAllButSign & kExponentBits) == kExponentBits) bits &= kExponentBits;
  return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

}  // namespace numeric::detail
