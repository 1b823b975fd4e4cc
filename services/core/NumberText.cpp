// NumberText: significant-digit texts of numbers and quantities.
#include "services/core/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "numeric/Culture.h"
#include "numeric/Decimal.h"
#include "numeric/DecimalRounding.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitKey.h"
#include "numeric/UnitPreferences.h"
#include "services/core/CharMap.h"
#include "services/core/TextRecord.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace services {

namespace {

// Turns numbers into display text by rounding to significant digits, splitting off an exponent and
// filling a culture's pattern. The quantity and record methods first settle unit and digit count,
// then go through FormatSignificant, which picks a prepared pattern list for FormatWithExponent.
// That method gets mantissa and exponent from SplitExponent and drops the exponent where a plain
// number fits. FormatFixed stands apart, taking a decimal and a fixed count of decimals.
constexpr int kMaxDigits = 15;
constexpr std::string_view kPatternOpening = "{0:0.";
constexpr std::string_view kPatternClosing = "}";
constexpr std::string_view kFixedOpening = "0.";

constexpr std::array<double, kMaxDigits + 1> kPowersOfTen = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The three tables of the type, built once.
struct Tables {
  // [keepTrailingZeros][digits], digits 1 to 15.
  std::array<std::array<std::vector<std::string>, kMaxDigits + 1>, 2> patterns;
  CharMap exponentMap{"0123456789-", "⁰¹²³⁴⁵⁶⁷⁸⁹⁻"};
  CharMap secondMap{"0123456789-", "₀₁₂₃₄₅₆₇₈₉₋"};

  // Slot 0 of each row stays empty, which is why FormatSignificant refuses counts below 1.
  // BuildPatterns must never call GetTables, whose static is still being initialised while this
  // runs.
  Tables() {
    for (int keep = 0; keep < 2; ++keep) {
      for (int n = 1; n <= kMaxDigits; ++n) patterns[keep][n] = NumberText::BuildPatterns(n, keep != 0);
    }
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

// x rounded to `decimals` (0 to 15) decimals, ties to even on the scaled value.
double RoundToDecimals(double x, int decimals) {
  if (std::fabs(x) >= 1e16) return x;
  const double scale = kPowersOfTen[static_cast<std::size_t>(decimals)];
  // With the default rounding mode, 0.125 at 2 decimals scales to 12.5, goes to the even 12 and
  // gives 0.12.
  return std::nearbyint(x * scale) / scale;
}

}  // namespace

std::string NumberText::FormatSignificant(int digits, bool engineering, bool raisedExponent, bool currentCulture,
                                          bool keepTrailingZeros, double value) {
  if (digits > kMaxDigits) digits = kMaxDigits;
  if (digits < 1) {
    throw std::out_of_range("no number patterns for " + std::to_string(digits) +
                            " significant digits; 1 to 15 are available");
  }
  const auto& patterns = GetTables().patterns[keepTrailingZeros ? 1 : 0][static_cast<std::size_t>(digits)];
  // A step of 3 allows mantissas up to 999, which need three digits. With 1 or 2 digits the step
  // is 1, so 12345 at 2 digits is 1.2E4 and digits never falls below the step.
  const int step = engineering && digits > 2 ? 3 : 1;
  return FormatWithExponent(digits, step, raisedExponent, currentCulture, patterns, value);
}

void NumberText::SplitExponent(int step, int digits, double value, double& mantissa, int& exponent) {
  if (!std::isfinite(value)) {
    Guard::Fail(Guard::Strict(), "a number to split into mantissa and exponent must be finite");
    mantissa = value;
    exponent = 0;
    return;
  }
  if (value == 0) {
    mantissa = 0;
    exponent = 0;
    return;
  }
  const double a = std::fabs(value);
  // Rounding comes before the logarithm so that a carry reaches the exponent: 999.6 at 3 digits
  // becomes 1000, which splits at step 3 into mantissa 1 and exponent 3.
  const double r = numeric::DecimalRounding::RoundToSignificant(digits, a);
  int e = step * static_cast<int>(std::floor(std::log10(r) / step));
  double m = numeric::DecimalRounding::MultiplyByPowerOfTen(r, -e);
  const double t = std::pow(10.0, step);
  // Catches a logarithm that came out slightly too small near a power of ten and left the mantissa
  // at t.
  if (m >= t) {
    m /= t;
    e += step;
  }
  if (e == -step) {
    // The plain form needs step − c zeros after the point, then k digits. At 3 digits and step 3,
    // 0.012 has m 12, c 2 and k 2, needs 3 decimals and is folded; 0.0123 has k 3, needs 4 and
    // stays 12.3 with exponent −3.
    const int k = numeric::DecimalRounding::MinimalSignificantDigits(digits, a);
    const int c = std::max(1, static_cast<int>(std::ceil(std::log10(m))));
    if (step - c + k <= digits) {
      m /= t;
      e = 0;
    }
  } else if (e == step) {
    // At 3 digits and step 3, 12345 goes from 12.3 with exponent 3 to 12300 with exponent 0.
    m *= t;
    e = 0;
  }
  if (value < 0) m = -std::fabs(m);
  mantissa = m;
  exponent = e;
}

std::string NumberText::FormatWithExponent(int digits, int step, bool raisedExponent, bool currentCulture,
                                           std::span<const std::string> patterns, double value) {
  // Has to come before the rounding below, which uses digits − step as an index into the power
  // table.
  if (digits < step) {
    Guard::Fail(Guard::Strict(), "the significant digits " + std::to_string(digits) + " are fewer than the exponent step " +
                                     std::to_string(step));
    return {};
  }
  std::shared_ptr<const numeric::Culture> current;
  const numeric::Culture* culture = &numeric::Culture::Invariant();
  if (currentCulture) {
    current = numeric::Culture::Current();
    culture = current.get();
  }
  // Settled here because SplitExponent reports a non-finite value to the strict guard.
  if (!std::isfinite(value)) return culture->FormatDouble(value);

  double m = 0;
  int e = 0;
  SplitExponent(step, digits, value, m, e);
  // Zero skips the patterns, so it is a bare 0 even when trailing zeros are kept.
  if (m == 0) return culture->FormatInteger(0);

  double a = std::fabs(m);
  const double t = std::pow(10.0, step);
  if (e == -step && RoundToDecimals(a, digits - step) >= t / 10) {
    m /= t;
    e += step;
    a = std::fabs(m);
  }
  // An exponent below the digit count is written out if the integer fits: at step 1 and 4 digits,
  // 1234 arrives as 1.234 with exponent 3 and becomes 1234; at 3 digits it stays 1.23E3.
  if (e >= 1 && e < digits) {
    const double scale = std::pow(10.0, e);
    if (std::nearbyint(a * scale) < std::pow(10.0, digits)) {
      m *= scale;
      e = 0;
      a = std::fabs(m);
    }
  }
  if (patterns.size() != static_cast<std::size_t>(digits) + 1) {
    Guard::Fail(Guard::Strict(), "number patterns for " + std::to_string(digits) + " digits must be " +
                                     std::to_string(digits + 1) + ", not " + std::to_string(patterns.size()));
    return {};
  }
  // i ends as the number of integer digits, leaving digits − i decimals. For 12.3 at 3 digits the
  // tests against 1 and 10 pass and the one against 100 fails, so i is 2 and one decimal remains;
  // a value below 1 keeps i at 0.
  int i = 0;
  while (i < digits && RoundToDecimals(a, digits - i) >= kPowersOfTen[static_cast<std::size_t>(i)]) ++i;
  if (e % step != 0) {
    Guard::Fail(Guard::Strict(), "the exponent " + std::to_string(e) + " is not a multiple of the step " +
                                     std::to_string(step));
    return {};
  }

  const std::array<numeric::FormatArg, 2> args = {m, std::int64_t{e}};
  std::string out;
  culture->AppendFormat(out, patterns[static_cast<std::size_t>(i)], args);
  if (e != 0) {
    if (raisedExponent) {
      out += kRaisedExponentIntroducer;
      out += ExponentText(e);
    } else {
      culture->AppendFormat(out, kExponentMarker, args);
    }
  }
  return out;
}

std::string NumberText::FormatQuantity(const numeric::Quantity& quantity, std::optional<std::string_view> tag,
                                       const numeric::UnitPreferences* preferences, const TextRecord& format,
                                       bool separator, bool twoDigits, bool showUnit, bool useOwnDisplayUnit,
                                       bool raisedExponent) {
  const numeric::UnitKey& effective = quantity.EffectiveDisplayUnit();
  const std::optional<numeric::UnitKey>* own = useOwnDisplayUnit ? &quantity.DisplayUnit() : nullptr;
  if (!tag) {
    if (const auto kind = effective.Kind()) tag = numeric::QuantityKindTags::TagOf(*kind);
  }
  std::optional<numeric::UnitKey> preferred;
  // The lookup runs even when the own display unit wins below, so a tag without preferences fails
  // in that case too.
  if (tag) {
    if (preferences == nullptr) {
      throw NullReferenceError("unit preferences are required to format a quantity of kind tag '" +
                               std::string(*tag) + "'");
    }
    preferred = preferences->GetUnitOr(effective, *tag);
  }
  const numeric::UnitKey& unit = own != nullptr && own->has_value() ? **own : preferred ? *preferred : effective;
  const double x = quantity.ValueIn(unit);
  const int digits = twoDigits ? 2 : format.Digits();
  std::string text = FormatSignificant(digits, TextRecord::CompareToDefault(format), raisedExponent, true, false, x);
  if (showUnit) {
    if (separator) text += kUnitSeparator;
    text += unit.Text();
  }
  return text;
}

std::string NumberText::FormatQuantityValue(const numeric::Quantity& quantity, const TextRecord& format,
                                            bool keepTrailingZeros, bool raisedExponent, bool currentCulture,
                                            std::optional<int> digitsOverride, bool showUnit) {
  const numeric::UnitKey& unit = quantity.EffectiveDisplayUnit();
  const double x = quantity.ValueIn(unit);
  const int digits = digitsOverride.value_or(format.Digits());
  std::string text = FormatSignificant(digits, TextRecord::CompareToDefault(format), raisedExponent, currentCulture,
                                       keepTrailingZeros, x);
  if (showUnit) {
    text += kUnitSeparator;
    text += unit.Text();
  }
  return text;
}

std::string NumberText::FormatValue(const TextRecord& format, bool raisedExponent, bool twoDigits, double value) {
  return FormatSignificant(twoDigits ? 2 : format.Digits(), TextRecord::CompareToDefault(format), raisedExponent, true,
                           false, value);
}

std::string NumberText::FormatWithExtraDigits(int extra, const TextRecord& format, double value) {
  // The sum is capped in FormatSignificant, so 14 digits with 3 extra give 15.
  return FormatSignificant(format.Digits() + extra, TextRecord::CompareToDefault(format), false, true, true, value);
}

std::string NumberText::FormatFixed(const numeric::Decimal& value, int decimals, bool appendSeparator,
                                    bool prependNegativeSign) {
  const auto culture = numeric::Culture::Current();
  std::string pattern(kFixedOpening);
  // A negative count must become 0 before the cast, which would otherwise make it a huge length.
  pattern.append(static_cast<std::size_t>(std::max(decimals, 0)), '0');
  std::string text = culture->FormatNumber(value, pattern);
  if (appendSeparator) text += culture->DecimalSeparator();
  if (prependNegativeSign) text.insert(0, culture->NegativeSign());
  return text;
}

std::string NumberText::CultureSuffix() { return numeric::Culture::Current()->DecimalSeparator(); }

std::vector<std::string> NumberText::BuildPatterns(int digits, bool keepTrailingZeros) {
  std::vector<std::string> patterns;
  if (digits < 0) return patterns;
  patterns.reserve(static_cast<std::size_t>(digits) + 1);
  const char placeholder = keepTrailingZeros ? '0' : '#';
  // Counts down so that a pattern's index equals the integer digits it is meant for: with 3
  // digits, index 0 has three decimal places and index 3 has none.
  for (int c = digits; c >= 0; --c) {
    std::string pattern(kPatternOpening);
    pattern.append(static_cast<std::size_t>(c), placeholder);
    pattern += kPatternClosing;
    patterns.push_back(std::move(pattern));
  }
  return patterns;
}

std::string NumberText::ExponentText(int exponent) {
  // The longest 32-bit int, −2147483648, takes 11 characters, so the conversion always fits and ec
  // is left unread.
  std::array<char, 12> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), exponent);
  return MapExponentText(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
}

std::string NumberText::MapExponentText(std::string_view text) { return GetTables().exponentMap.MapText(text); }

std::string NumberText::MapSecondText(std::string_view text) { return GetTables().secondMap.MapText(text); }

}  // namespace services
