// Culture: composite formatting and custom numeric formats over std::to_chars.
#include "numeric/Culture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "services/guard/CompositeFormat.h"
#include "services/guard/DoubleText.h"
#include "services/guard/SharedSlot.h"

namespace numeric {

namespace {

// More decimals than any text of the system needs; keeps the digit buffer on the stack.
constexpr int kMaxDecimals = 100;

// What a custom format asks for, reduced to three counts. The '#' placeholders of the integer part
// leave no trace here because they never limit the digits written.
struct Placeholders {
  int minIntegerDigits = 0;
  int maxDecimals = 0;
  int minDecimals = 0;
};

Placeholders ParsePlaceholders(std::string_view format) {
  Placeholders p;
  const std::size_t point = format.find('.');
  const std::string_view integerPart = format.substr(0, point);
  // Only the first '.' splits the format. A second one lands in the decimal part and is refused
  // there by the same check that refuses letters.
  const std::string_view decimalPart = point == std::string_view::npos ? std::string_view{} : format.substr(point + 1);
  bool any = false;
  for (std::size_t i = 0; i < integerPart.size(); ++i) {
    const char c = integerPart[i];
    if (c != '0' && c != '#') {
      throw std::invalid_argument("custom number format '" + std::string(format) + "' holds '" + std::string(1, c) +
                                  "'; only '0', '#' and one '.' are allowed");
    }
    any = true;
    // The leftmost '0' fixes the count, and each placeholder to its right counts as a digit, even
    // a '#'. "#00" gives 3 - 1 = 2, and "0##" gives 3.
    if (c == '0' && p.minIntegerDigits == 0) p.minIntegerDigits = static_cast<int>(integerPart.size() - i);
  }
  for (std::size_t i = 0; i < decimalPart.size(); ++i) {
    const char c = decimalPart[i];
    if (c != '0' && c != '#') {
      throw std::invalid_argument("custom number format '" + std::string(format) + "' holds '" + std::string(1, c) +
                                  "'; only '0', '#' and one '.' are allowed");
    }
    any = true;
    // Each later '0' overwrites the count, so the last one wins: ".0#0#" gives minDecimals 3 while
    // maxDecimals becomes 4.
    if (c == '0') p.minDecimals = static_cast<int>(i) + 1;
  }
  // An empty format and a lone "." both end up here.
  if (!any) {
    throw std::invalid_argument("custom number format '" + std::string(format) + "' has no digit placeholder");
  }
  p.maxDecimals = static_cast<int>(decimalPart.size());
  // The double overload of AppendNumber sizes its stack buffer by this limit, so it must hold
  // before any digits are produced.
  if (p.maxDecimals > kMaxDecimals) {
    throw std::invalid_argument("custom number format '" + std::string(format) + "' asks for more than " +
                                std::to_string(kMaxDecimals) + " decimals");
  }
  return p;
}

// Copies `text`, writing the culture's separator for '.' and its negative sign for '-'.
void AppendLocalized(std::string& out, std::string_view text, const Culture& culture) {
  // One pass over the source characters means that inserted text is never scanned again, so a
  // separator or sign may itself contain '.' or '-' and may have any length.
  for (const char c : text) {
    if (c == '.') {
      out += culture.DecimalSeparator();
    } else if (c == '-') {
      out += culture.NegativeSign();
    } else {
      out += c;
    }
  }
}

// Writes sign and digits ("123", "4500") as the placeholders ask.
void AppendDigits(std::string& out, const Culture& culture, bool negative, std::string_view integerDigits,
                  std::string_view decimalDigits, const Placeholders& p) {
  // The digits arrive already rounded to maxDecimals, so only optional zeros are cut here. With
  // "0.0#", "50" becomes "5", while "00" stops at "0" because minDecimals is 1.
  while (decimalDigits.size() > static_cast<std::size_t>(p.minDecimals) && decimalDigits.back() == '0') {
    decimalDigits.remove_suffix(1);
  }
  // A value below one arrives with the whole part "0", which a format without an integer '0'
  // drops. Zero in "#.##" therefore yields an empty text.
  if (integerDigits == "0" && p.minIntegerDigits == 0) integerDigits = {};
  // The test looks at the rounded digits, not at the value: -0.004 in "0.00" arrives as "0" and
  // "00" and is written "0.00". Empty parts count as zero.
  const bool allZero = std::all_of(integerDigits.begin(), integerDigits.end(), [](char c) { return c == '0'; }) &&
                       std::all_of(decimalDigits.begin(), decimalDigits.end(), [](char c) { return c == '0'; });
  if (negative && !allZero) out += culture.NegativeSign();
  // Padding follows the sign, so -7 in "00" gives "-07".
  for (auto i = static_cast<int>(integerDigits.size()); i < p.minIntegerDigits; ++i) out += '0';
  out += integerDigits;
  if (!decimalDigits.empty() || p.minDecimals > 0) {
    out += culture.DecimalSeparator();
    out += decimalDigits;
    // Fills up decimals the caller did not supply. An integer passes none, so 5 in "0.00" gets
    // both of its zeros here.
    for (auto i = static_cast<int>(decimalDigits.size()); i < p.minDecimals; ++i) out += '0';
  }
}

// Returns the slot itself by reference, so that Current can read it and SetCurrent can replace it.
// Each thread has its own slot, hence no locking.
std::shared_ptr<const Culture>& ThreadCulture() {
  thread_local std::shared_ptr<const Culture> culture;
  return culture;
}

services::SharedSlot<const Culture>& DefaultCulture() {
  static services::SharedSlot<const Culture> culture;
  return culture;
}

}  // namespace

Culture::Culture(std::string name, std::string decimalSeparator, std::string negativeSign, std::string nanSymbol,
                 std::string positiveInfinitySymbol, std::string negativeInfinitySymbol)
    : name_(std::move(name)),
      decimalSeparator_(std::move(decimalSeparator)),
      negativeSign_(std::move(negativeSign)),
      nanSymbol_(std::move(nanSymbol)),
      positiveInfinitySymbol_(std::move(positiveInfinitySymbol)),
      negativeInfinitySymbol_(std::move(negativeInfinitySymbol)) {}

std::shared_ptr<const Culture> Culture::InvariantShared() {
  static const std::shared_ptr<const Culture> invariant =
      std::make_shared<const Culture>("", ".", "-", std::string(services::kNaNText), std::string(services::kInfinityText),
                                      std::string(services::kNegativeInfinityText));
  return invariant;
}

const Culture& Culture::Invariant() {
  // The reference stays valid because the static pointer inside InvariantShared keeps owning the
  // object.
  static const Culture& invariant = *InvariantShared();
  return invariant;
}

std::shared_ptr<const Culture> Culture::Current() {
  // The pointer is returned by value, so the caller shares ownership and its culture survives a
  // later SetCurrent. The chain ends at the invariant culture, so the result is never null.
  if (const auto& own = ThreadCulture()) return own;
  if (auto shared = DefaultCulture().Load()) return shared;
  return InvariantShared();
}

void Culture::SetCurrent(std::shared_ptr<const Culture> culture) { ThreadCulture() = std::move(culture); }

void Culture::SetDefault(std::shared_ptr<const Culture> culture) {
  DefaultCulture().Store(std::move(culture));
}

std::string Culture::FormatDouble(double value) const {
  if (std::isnan(value)) return nanSymbol_;
  if (std::isinf(value)) return value > 0 ? positiveInfinitySymbol_ : negativeInfinitySymbol_;
  // The invariant digits of the one double text, with the culture's separator and sign.
  std::string out;
  // Differs from AppendLocalized only in turning 'e' into 'E'. The sign of a negative exponent is
  // replaced by the culture's sign too.
  for (const char c : services::DoubleText(value)) {
    if (c == 'e') {
      out += 'E';
    } else if (c == '.') {
      out += decimalSeparator_;
    } else if (c == '-') {
      out += negativeSign_;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Culture::FormatInteger(std::int64_t value) const {
  // The longest text, "-9223372036854775808", has 20 characters, so the conversion cannot run out
  // of room and ec needs no check.
  std::array<char, 24> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  std::string out;
  AppendLocalized(out, std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())), *this);
  return out;
}

std::string Culture::FormatDecimal(const Decimal& value) const {
  std::string out;
  AppendLocalized(out, value.ToString(), *this);
  return out;
}

std::string Culture::FormatNumber(double value, std::string_view format) const {
  std::string out;
  AppendNumber(out, value, format);
  return out;
}

std::string Culture::FormatNumber(std::int64_t value, std::string_view format) const {
  std::string out;
  AppendNumber(out, value, format);
  return out;
}

std::string Culture::FormatNumber(const Decimal& value, std::string_view format) const {
  std::string out;
  AppendNumber(out, value, format);
  return out;
}

void Culture::AppendNumber(std::string& out, double value, std::string_view format) const {
  // NaN and the infinities leave before the format is read, so the steps below see only finite
  // values, whose text is digits and at most one point.
  if (std::isnan(value)) {
    out += nanSymbol_;
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? positiveInfinitySymbol_ : negativeInfinitySymbol_;
    return;
  }
  const Placeholders p = ParsePlaceholders(format);
  // 309 integer digits at most, the point and the decimals.
  std::array<char, 320 + kMaxDecimals> buffer{};
  // The sign is taken off here and passed on separately, which lets AppendDigits drop it after
  // rounding. With a precision of 0 no point is written, and the decimal part below stays empty.
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                       std::chars_format::fixed, p.maxDecimals);
  const std::string_view digits(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  const std::size_t point = digits.find('.');
  const std::string_view integerDigits = digits.substr(0, point);
  const std::string_view decimalDigits = point == std::string_view::npos ? std::string_view{} : digits.substr(point + 1);
  // signbit also reports -0 as negative, but AppendDigits writes no sign when all digits are zero.
  AppendDigits(out, *this, std::signbit(value), integerDigits, decimalDigits, p);
}

void Culture::AppendNumber(std::string& out, std::int64_t value, std::string_view format) const {
  std::array<char, 24> buffer{};
  // Negating in unsigned arithmetic also covers the lowest value, whose magnitude 2^63 does not
  // fit std::int64_t.
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
  const Placeholders p = ParsePlaceholders(format);
  AppendDigits(out, *this, value < 0, std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())),
                     {}, p);
}

void Culture::AppendNumber(std::string& out, const Decimal& value, std::string_view format) const {
  const Placeholders p = ParsePlaceholders(format);
  // ToFixedString throws above MaxScale, so the request is capped. For a format with 30 decimal
  // zeros it yields 28 decimals and AppendDigits adds the other two. The string is named because
  // the views below point into it.
  const std::string text = Decimal::Abs(value).ToFixedString(std::min(p.maxDecimals, Decimal::MaxScale));
  const std::string_view digits(text);
  const std::size_t point = digits.find('.');
  const std::string_view integerDigits = digits.substr(0, point);
  const std::string_view decimalDigits = point == std::string_view::npos ? std::string_view{} : digits.substr(point + 1);
  AppendDigits(out, *this, value.IsNegative(), integerDigits, decimalDigits, p);
}

void Culture::AppendArg(std::string& out, const FormatArg& arg, std::string_view format) const {
  // An item without a format gets the general text of its type. ParsePlaceholders would refuse the
  // empty format.
  if (format.empty()) {
    if (const auto* d = std::get_if<double>(&arg)) {
      out += FormatDouble(*d);
    } else if (const auto* i = std::get_if<std::int64_t>(&arg)) {
      out += FormatInteger(*i);
    } else {
      out += FormatDecimal(std::get<Decimal>(arg));
    }
    return;
  }
  // The type held by the variant selects the AppendNumber overload.
  std::visit([&](const auto& v) { AppendNumber(out, v, format); }, arg);
}

std::string Culture::Format(std::string_view composite, std::span<const FormatArg> args) const {
  std::string out;
  AppendFormat(out, composite, args);
  return out;
}

void Culture::AppendFormat(std::string& out, std::string_view composite, std::span<const FormatArg> args) const {
  services::AppendComposite(out, composite, args.size(), services::MalformedItems::Fail,
                            [&](std::string& text, std::size_t index, std::string_view format) {
                              // The span does not check its subscript; this relies on receiving
                              // only indices below the args.size() handed over above.
                              AppendArg(text, args[index], format);
                            });
}

}  // namespace numeric
