// Numeric: finite tests, clamps, the sign of a double with signed zero, and swaps.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

namespace numeric {

class Numeric {
 public:
  // NaN, +∞ and −∞: all eleven exponent bits set.
  [[nodiscard]] static constexpr bool IsNonFinite(double x) {
    return (std::bit_cast<std::uint64_t>(x) & kExponentBits) == kExponentBits;
  }
  [[nodiscard]] static constexpr bool IsFinite(double x) { return !IsNonFinite(x); }
  [[nodiscard]] static constexpr bool EitherNonFinite(double a, double b) { return IsNonFinite(a) || IsNonFinite(b); }
  [[nodiscard]] static constexpr double FiniteOr(double x, double fallback) { return IsNonFinite(x) ? fallback : x; }

  // lower when lower > value; then upper when the value is above upper. So with lower > upper
  // every value gives upper, and a NaN value stays NaN.
  [[nodiscard]] static constexpr double Clamp(double value, const double& lower, const double& upper) {
    return ClampOf(value, lower, upper);
  }
  [[nodiscard]] static constexpr std::int32_t Clamp(std::int32_t value, const std::int32_t& lower,
                                                    const std::int32_t& upper) {
    return ClampOf(value, lower, upper);
  }
  [[nodiscard]] static constexpr std::int64_t Clamp(std::int64_t value, const std::int64_t& lower,
                                                    const std::int64_t& upper) {
    return ClampOf(value, lower, upper);
  }
  // x limited to 0..1; NaN passes through.
  [[nodiscard]] static constexpr double Clamp01(double x) {
    if (x < 0) return 0.0;
    if (x > 1) return 1.0;
    return x;
  }

  // +1 or −1, never 0: a zero takes the sign of its sign bit (see
  // DecimalRounding::IsNegativeZero), and NaN gives −1.
  [[nodiscard]] static double Sign(double x);

  // Exchanges the contents of the two variables.
  template <class T>
  static void Swap(T& a, T& b) noexcept(noexcept(std::swap(a, b))) {
    std::swap(a, b);
  }

 private:
  static constexpr std::uint64_t kExponentBits = 0x7FF0000000000000ULL;

  template <class T>
  static constexpr T ClampOf(T value, T lower, T upper) {
    if (lower > value) value = lower;
    if (value > upper) value = upper;
    return value;
  }
};

}  // namespace numeric
