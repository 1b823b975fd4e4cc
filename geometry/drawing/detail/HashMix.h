// Wrapping 32-bit hash combination for the value hashes of the drawing types.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

namespace geometry::detail {

inline constexpr std::uint32_t kHashSeed = 17U;

[[nodiscard]] inline std::uint32_t HashMix(std::uint32_t h, std::uint32_t value) { return h * 31U + value; }

// Equal doubles hash alike: both zeros give one value, every NaN another.
[[nodiscard]] inline std::uint32_t HashOfDouble(double x) {
  if (x == 0.0) return 0U;
  if (x != x) return 0x7FF80000U;
  const auto bits = std::bit_cast<std::uint64_t>(x);
  return static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32);
}

// FNV-1a over the bytes of a text.
[[nodiscard]] inline std::uint32_t HashOfText(std::string_view text) {
  std::uint32_t h = 2166136261U;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619U;
  }
  return h;
}

}  // namespace geometry::detail
