// Decimal: a 128-bit decimal floating-point number (96-bit coefficient, sign, scale 0 to 28).
//
// The value is (-1)^sign × coefficient ÷ 10^scale. It keeps the scale it was made with, so
// 1.50 and 1.5 are equal numbers with different texts. Results that need more than 96 bits of
// coefficient or more than 28 decimals are rounded to nearest, ties to even, dropping decimals;
// a result whose whole part does not fit fails. Zero is never negative.
//
// Failures: an overflow (a result or a conversion beyond ±(2^96 − 1)) throws
// std::overflow_error; a division by zero throws DivideByZeroError. Both derive from
// std::runtime_error, so a caller that treats every arithmetic failure alike catches that.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace numeric {

// A decimal division (or remainder) by zero.
class DivideByZeroError : public std::runtime_error {
 public:
  explicit DivideByZeroError(const std::string& what) : std::runtime_error(what) {}
};

// How Round treats a value exactly halfway between two results.
enum class MidpointRounding { ToEven, AwayFromZero };

class Decimal {
 public:
  using Coefficient = unsigned __int128;

  static constexpr int MaxScale = 28;
  // 2^96 − 1, the largest coefficient.
  static constexpr Coefficient MaxCoefficient = (Coefficient{1} << 96) - 1;

  static const Decimal Zero;
  static const Decimal One;
  static const Decimal MinusOne;
  static const Decimal MaxValue;  // 79228162514264337593543950335
  static const Decimal MinValue;

  constexpr Decimal() = default;

  // Every integer converts exactly.
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  constexpr Decimal(I n) {  // NOLINT: implicit by design
    if constexpr (std::is_signed_v<I>) {
      const bool negative = n < 0;
      const Coefficient magnitude =
          negative ? Coefficient(-static_cast<__int128>(n)) : Coefficient(static_cast<__int128>(n));
      bits_ = Pack(magnitude, 0, negative);
    } else {
      bits_ = Pack(Coefficient(n), 0, false);
    }
  }

  // A double must go through FromDouble: the conversion rounds.
  template <std::floating_point F>
  Decimal(F) = delete;

  // coefficient ÷ 10^scale with the given sign. Throws std::invalid_argument when the
  // coefficient exceeds 2^96 − 1 or the scale lies outside 0..28.
  [[nodiscard]] static Decimal FromParts(Coefficient coefficient, int scale, bool negative);

  // The double rounded to 15 significant digits (to nearest), then to at most 28 decimals,
  // without trailing zeros. Throws std::overflow_error for NaN, infinities and magnitudes of
  // 2^96 (7.922816251426434e28) and more.
  [[nodiscard]] static Decimal FromDouble(double value);

  // Invariant text: optional sign, digits, optional '.' and digits (at least one digit in all;
  // surrounding spaces are not accepted). More than 28 decimals, or more digits than fit, round
  // to even. Throws std::invalid_argument for any other text and std::overflow_error when the
  // whole part does not fit.
  [[nodiscard]] static Decimal Parse(std::string_view text);
  // As Parse; absent for malformed or overflowing text.
  [[nodiscard]] static std::optional<Decimal> TryParse(std::string_view text);

  [[nodiscard]] constexpr Coefficient CoefficientValue() const { return bits_ & MaxCoefficient; }
  [[nodiscard]] constexpr int Scale() const { return static_cast<int>((bits_ >> 96) & 0xFF); }
  [[nodiscard]] constexpr bool IsNegative() const { return (bits_ >> 127) != 0; }
  [[nodiscard]] constexpr bool IsZero() const { return CoefficientValue() == 0; }

  // The nearest double.
  [[nodiscard]] double ToDouble() const;
  // The whole part (truncated toward zero); throws std::overflow_error outside the 64-bit range.
  [[nodiscard]] std::int64_t ToInt64() const;
  [[nodiscard]] std::int32_t ToInt32() const;

  // Invariant text with every decimal of the scale ("-1.50"), no exponent.
  [[nodiscard]] std::string ToString() const;
  // Invariant text with exactly `decimals` decimals (0..28; others throw
  // std::invalid_argument), rounded to even.
  [[nodiscard]] std::string ToFixedString(int decimals) const;

  // Rounded to `decimals` decimals (0..28; others throw std::invalid_argument). The scale of
  // the result is the smaller of the current scale and `decimals`.
  [[nodiscard]] Decimal Round(int decimals, MidpointRounding mode = MidpointRounding::ToEven) const;
  // The whole part, toward zero.
  [[nodiscard]] Decimal Truncate() const;
  // The same value with the smallest scale (trailing zeros removed).
  [[nodiscard]] Decimal Normalized() const;

  [[nodiscard]] static Decimal Abs(const Decimal& d) { return FromBits(d.bits_ & ~(Coefficient{1} << 127)); }

  friend Decimal operator-(const Decimal& d) {
    return d.IsZero() ? d : FromBits(d.bits_ ^ (Coefficient{1} << 127));
  }
  friend Decimal operator+(const Decimal& d) { return d; }
  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  // Throws DivideByZeroError for a zero divisor. The quotient keeps as many decimals as it
  // needs, up to 28 (or as many as fit), rounded to even.
  friend Decimal operator/(const Decimal& a, const Decimal& b);

  Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
  Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
  Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
  Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

  // Numeric comparison: the scale does not matter (1.5 == 1.50).
  friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }

  // Equal numbers hash alike whatever their scale.
  [[nodiscard]] std::int32_t GetHashCode() const;

 private:
  static constexpr Coefficient Pack(Coefficient coefficient, int scale, bool negative) {
    return coefficient | (Coefficient(static_cast<unsigned>(scale)) << 96) |
           (Coefficient(negative && coefficient != 0 ? 1 : 0) << 127);
  }
  static constexpr Decimal FromBits(Coefficient bits) {
    Decimal d;
    d.bits_ = bits;
    return d;
  }
  // -1, 0 or 1.
  static int Compare(const Decimal& a, const Decimal& b);

  // Bits 0..95 coefficient, 96..103 scale, 127 sign.
  Coefficient bits_ = 0;
};

inline constexpr Decimal Decimal::Zero{};
inline constexpr Decimal Decimal::One{1};
inline constexpr Decimal Decimal::MinusOne{-1};
inline constexpr Decimal Decimal::MaxValue = Decimal::FromBits(Decimal::MaxCoefficient);
inline constexpr Decimal Decimal::MinValue = Decimal::FromBits(Decimal::MaxCoefficient | (Decimal::Coefficient{1} << 127));

}  // namespace numeric

template <>
struct std::hash<numeric::Decimal> {
  std::size_t operator()(const numeric::Decimal& d) const noexcept {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(d.GetHashCode()));
  }
};
