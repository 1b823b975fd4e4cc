// KeypadEntry: the typed number's digits, the keys that change them, and their exact value.
#include "ui/sketch/entry/KeypadEntry.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "numeric/DecimalMath.h"
#include "numeric/DecimalRounding.h"
#include "services/guard/Guard.h"

namespace ui::sketch {

using numeric::Decimal;

namespace {

// 10^15: the smallest whole part with more integer digits than a loaded entry may hold.
const Decimal kFirstUnloadable = Decimal::FromParts(1'000'000'000'000'000, 0, false);

// The magnitude an approximate value loads as, or absent when it cannot be a decimal at all.
std::optional<Decimal> DecimalOf(double value) {
  // Both tests come before the conversion, so NaN, infinities and magnitudes beyond the decimal
  // range end as an absent result, which Load turns into a refusal.
  if (!std::isfinite(value) || numeric::DecimalMath::IsOutsideRange(value)) return std::nullopt;
  return Decimal::FromDouble(value);
}

}  // namespace

void KeypadEntry::Clear() {
  digits_ = EntryDigits{};
  part_ = EntryPart::Integer;
}

// The parameter exact is read and written: it takes precedence over approximate for the digits,
// while approximate takes precedence for the sign. Clear leaves the refused flag alone, so it is
// reset separately here.
void KeypadEntry::Load(std::optional<Decimal>& exact, std::optional<double> approximate) {
  Clear();
  refused_ = false;
  std::optional<Decimal> x = exact;
  if (!x && approximate) {
    x = DecimalOf(*approximate);
    refused_ = !x;
  }
  // Only the whole part counts: 999,999,999,999,999.5 still loads, 1,000,000,000,000,000 is
  // refused.
  if (x && Decimal::Abs(*x).Truncate() >= kFirstUnloadable) refused_ = true;
  if (refused_) {
    exact.reset();
    return;
  }

  if (approximate) {
    const double a = *approximate;
    // Negative zero compares equal to 0, so a plain comparison would lose its sign.
    digits_.IsPositive = a == 0 ? !numeric::DecimalRounding::IsNegativeZero(a) : a > 0;
  } else if (exact) {
    digits_.IsPositive = *exact >= Decimal::Zero;
  }
  if (!x) {
    exact.reset();
    return;
  }

  const Decimal magnitude = Decimal::Abs(*x);
  // The caller gets the full magnitude, even where the digits below are cut to fit.
  exact = magnitude;
  const Decimal whole = magnitude.Truncate();
  digits_.IntegerDigits = DigitsOf(whole);
  // For 1.05 the whole part takes one digit, leaving room for 11; 0.05 scaled by 10^11 is
  // 5,000,000,000. With 13 to 15 integer digits the room is 0 and the fraction is dropped.
  const int fractionRoom = std::max(MaxTypedDigits - static_cast<int>(digits_.IntegerDigits.size()), 0);
  const Decimal scaled = (magnitude - whole) * numeric::DecimalMath::Power(fractionRoom, Decimal(10));
  digits_.FractionDigits = DigitsOf(Decimal(scaled.ToInt64()));
  // The scaled integer has lost its leading zeros: 1.05 gives ten digits here, and without padding
  // to 11 it would be trimmed to 1.5.
  PadLeft(digits_.FractionDigits, fractionRoom);
  TrimTrailingZeros(digits_.FractionDigits);
  part_ = digits_.FractionDigits.empty() ? EntryPart::Integer : EntryPart::Fraction;
}

void KeypadEntry::ToggleSign() {
  refused_ = false;
  digits_.IsPositive = !digits_.IsPositive;
}

void KeypadEntry::AppendDigit(std::int32_t digit) {
  const std::int32_t checked = DigitOf(digit);
  refused_ = false;
  // Leading zeros count too. A loaded number may already hold 13 to 15 digits, hence the test for
  // at least the maximum rather than equality.
  if (DigitCount() >= MaxTypedDigits) return;
  if (part_ == EntryPart::Integer) {
    digits_.IntegerDigits.push_back(checked);
  } else if (part_ == EntryPart::Fraction) {
    digits_.FractionDigits.push_back(checked);
  }
}

void KeypadEntry::BeginFraction() {
  refused_ = false;
  part_ = EntryPart::Fraction;
}

void KeypadEntry::Backspace() {
  refused_ = false;
  if (part_ == EntryPart::Fraction) {
    // From 1.5, the first press leaves the point pending, the second removes the point, and the
    // third removes the 1.
    if (!RemoveLast(digits_.FractionDigits)) part_ = EntryPart::Integer;
  } else if (part_ == EntryPart::Integer) {
    RemoveLast(digits_.IntegerDigits);
  }
}

EntryValue KeypadEntry::ToValue() const {
  EntryValue value;
  value.IsPositive = digits_.IsPositive;
  // A pending point without any digits passes this test and gives the number zero.
  if (part_ == EntryPart::Integer && digits_.IntegerDigits.empty()) return value;
  // Dividing by the digit count's power of ten keeps leading zeros: digits 0 and 5 give 5 / 100 =
  // 0.05. No fraction digits give 0 / 1.
  const Decimal fraction = Decimal(DigitsToInteger(digits_.FractionDigits)) /
                           numeric::DecimalMath::Power(FractionDigitCount(), Decimal(10));
  const Decimal magnitude = Decimal(DigitsToInteger(digits_.IntegerDigits)) + fraction;
  const Decimal sign = digits_.IsPositive ? Decimal::One : Decimal::MinusOne;
  // The double as sign times magnitude, so that a negative zero keeps its sign.
  value.Number = EntryNumber{sign * magnitude, (digits_.IsPositive ? 1.0 : -1.0) * magnitude.ToDouble()};
  return value;
}

DigitList KeypadEntry::DigitsOf(const Decimal& value) {
  if (value.IsNegative()) {
    services::Guard::Fail(services::Guard::Strict(),
                          "the digits of a negative value were asked for: " + value.ToString());
  }
  Decimal::Coefficient whole = value.Truncate().CoefficientValue();
  DigitList digits;
  // The body runs once even for zero, which therefore yields one digit instead of an empty list.
  do {
    digits.insert(digits.begin(), static_cast<std::int32_t>(whole % 10));
    whole /= 10;
  } while (whole != 0);
  return digits;
}

std::int32_t KeypadEntry::DigitOf(std::int64_t value) {
  if (value < 0 || value > 9) {
    services::Guard::Fail(services::Guard::Strict(), "a digit must be 0 to 9, not " + std::to_string(value));
  }
  return static_cast<std::int32_t>(value);
}

DigitList& KeypadEntry::PadLeft(DigitList& list, int count) {
  if (static_cast<int>(list.size()) < count) list.insert(list.begin(), count - list.size(), 0);
  return list;
}

void KeypadEntry::TrimTrailingZeros(DigitList& list) {
  while (!list.empty() && list.back() == 0) list.pop_back();
}

bool KeypadEntry::RemoveLast(DigitList& list) {
  if (list.empty()) return false;
  list.pop_back();
  return true;
}

std::int64_t KeypadEntry::DigitsToInteger(const DigitList& list) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (const std::int32_t digit : list) {
    // Rearranged so that the test itself cannot overflow: at 922337203685477580 a further 7 just
    // fits, while an 8 throws.
    if (value > (kMax - digit) / 10) {
      throw std::overflow_error("a number of " + std::to_string(list.size()) + " digits does not fit a 64-bit integer");
    }
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace ui::sketch
