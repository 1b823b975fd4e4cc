// NumberText: numbers and quantities written as the short texts the application shows, with a
// count of significant digits in scientific or engineering notation.
//
// The rounding helpers underneath (RoundToSignificant, MultiplyByPowerOfTen,
// MinimalSignificantDigits) are numeric::DecimalRounding. The pattern table and the two character
// maps are built once on first use and only read afterwards, so any thread may format.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace numeric {
class Culture;
class Decimal;
class Quantity;
class UnitPreferences;
}  // namespace numeric

namespace services {

class CharMap;
class TextRecord;

class NumberText {
 public:
  // Between a value and its unit symbol.
  static constexpr std::string_view kUnitSeparator = " ";
  // Written before a raised exponent ("1.23×10⁶").
  static constexpr std::string_view kRaisedExponentIntroducer = "×10";
  // The plain exponent, format argument 1 ("1.23E6").
  static constexpr std::string_view kExponentMarker = "E{1}";

  // v with `digits` significant digits (more than 15 count as 15) in the current or the
  // invariant culture. Engineering notation uses exponents that are multiples of 3 when more
  // than two digits are asked for. 0 and −0 give "0"; NaN and the infinities give the culture's
  // symbols. A digit count below 1 throws std::out_of_range.
  [[nodiscard]] static std::string FormatSignificant(int digits, bool engineering, bool raisedExponent,
                                                     bool currentCulture, bool keepTrailingZeros, double value);

  // The formatting behind FormatSignificant with the exponent step and patterns given. Fails
  // through the strict guard when digits < step or the patterns are not digits + 1.
  [[nodiscard]] static std::string FormatWithExponent(int digits, int step, bool raisedExponent, bool currentCulture,
                                                      std::span<const std::string> patterns, double value);

  // Mantissa and exponent (a multiple of step) of value rounded to `digits` significant digits;
  // an exponent of +step, and one of −step whose plain form needs no more than `digits`
  // decimals, are folded into a plain mantissa. A non-finite value fails through the strict
  // guard.
  static void SplitExponent(int step, int digits, double value, double& mantissa, int& exponent);

  // The quantity in the unit the caller wants: its own display unit when asked for, else the
  // user's unit for the kind tag (given, or the one of the display unit's kind), else its
  // display unit. Current culture, trailing zeros dropped; the unit symbol follows when showUnit
  // is set. NullReferenceError when a tag is at hand and no preferences are given.
  [[nodiscard]] static std::string FormatQuantity(const numeric::Quantity& quantity, std::optional<std::string_view> tag,
                                                  const numeric::UnitPreferences* preferences,
                                                  const TextRecord& format, bool separator, bool twoDigits,
                                                  bool showUnit, bool useOwnDisplayUnit, bool raisedExponent);

  // The quantity in its display unit, followed by the separator and unit symbol when showUnit.
  [[nodiscard]] static std::string FormatQuantityValue(const numeric::Quantity& quantity, const TextRecord& format,
                                                       bool keepTrailingZeros, bool raisedExponent,
                                                       bool currentCulture, std::optional<int> digitsOverride,
                                                       bool showUnit);

  // FormatSignificant with the record's digits (2 with twoDigits), current culture, trailing
  // zeros dropped.
  [[nodiscard]] static std::string FormatValue(const TextRecord& format, bool raisedExponent, bool twoDigits,
                                               double value);
  // FormatSignificant with `extra` more digits than the record's, plain exponent, current
  // culture, trailing zeros kept.
  [[nodiscard]] static std::string FormatWithExtraDigits(int extra, const TextRecord& format, double value);

  // The keypad's text of the number being typed: exactly `decimals` decimals in the current
  // culture (a negative count counts as 0), then the decimal separator when appendSeparator,
  // with the negative sign put in front when prependNegativeSign.
  [[nodiscard]] static std::string FormatFixed(const numeric::Decimal& value, int decimals, bool appendSeparator,
                                               bool prependNegativeSign);
  // The current culture's decimal separator.
  [[nodiscard]] static std::string CultureSuffix();

  // digits + 1 composite patterns: pattern i writes argument 0 with one integer digit and at
  // most digits − i decimals (exactly that many when trailing zeros are kept). Empty for a
  // negative count.
  [[nodiscard]] static std::vector<std::string> BuildPatterns(int digits, bool keepTrailingZeros);

  // e as an integer in raised characters ("⁻³").
  [[nodiscard]] static std::string ExponentText(int exponent);
  // Digits and the minus sign in raised characters; others unchanged.
  [[nodiscard]] static std::string MapExponentText(std::string_view text);
  // Digits and the minus sign in lowered characters; others unchanged.
  [[nodiscard]] static std::string MapSecondText(std::string_view text);
};

}  // namespace services
