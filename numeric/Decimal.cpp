// Decimal arithmetic on a 192-bit intermediate coefficient, rounded back to 96 bits.
#include "numeric/Decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "services/guard/DoubleText.h"

namespace numeric {

namespace {

using U128 = Decimal::Coefficient;

// An unsigned 192-bit integer, least significant word first: wide enough for a 96-bit
// coefficient times 10^28 and for the product of two coefficients.
struct Wide {
  std::uint64_t w[3] = {0, 0, 0};

  static Wide Of(U128 v) {
    Wide r;
    r.w[0] = static_cast<std::uint64_t>(v);
    r.w[1] = static_cast<std::uint64_t>(v >> 64);
    return r;
  }
  [[nodiscard]] bool IsZero() const { return (w[0] | w[1] | w[2]) == 0; }
  [[nodiscard]] bool FitsCoefficient() const { return w[2] == 0 && (w[1] >> 32) == 0; }
  [[nodiscard]] bool FitsU128() const { return w[2] == 0; }
  [[nodiscard]] U128 Low() const { return (U128(w[1]) << 64) | w[0]; }

  // Multiplies in place; the caller keeps the result within 192 bits.
  void MultiplySmall(std::uint64_t m) {
    U128 carry = 0;
    for (auto& word : w) {
      const U128 t = U128(word) * m + carry;
      word = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
  }
  void AddSmall(std::uint64_t a) {
    for (auto& word : w) {
      const std::uint64_t before = word;
      word += a;
      if (word >= before) return;
      a = 1;
    }
  }
  // Divides in place and returns the remainder.
  std::uint32_t DivideSmall(std::uint32_t d) {
    U128 rem = 0;
    for (int i = 2; i >= 0; --i) {
      const U128 cur = (rem << 64) | w[i];
      w[i] = static_cast<std::uint64_t>(cur / d);
      rem = cur % d;
    }
    return static_cast<std::uint32_t>(rem);
  }
  void Add(const Wide& b) {
    U128 carry = 0;
    for (int i = 0; i < 3; ++i) {
      const U128 t = U128(w[i]) + b.w[i] + carry;
      w[i] = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
  }
  // Requires *this >= b.
  void Subtract(const Wide& b) {
    std::uint64_t borrow = 0;
    for (int i = 0; i < 3; ++i) {
      const std::uint64_t bi = b.w[i] + borrow;
      const bool carryOut = bi < borrow || w[i] < bi;
      w[i] -= bi;
      borrow = carryOut ? 1 : 0;
    }
  }
  friend int CompareWide(const Wide& a, const Wide& b) {
    for (int i = 2; i >= 0; --i) {
      if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
    }
    return 0;
  }
};

Wide MultiplyCoefficients(U128 a, U128 b) {
  const std::uint64_t a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
  const std::uint64_t b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
  // a1 and b1 hold at most 32 bits each, so the cross terms and their sum stay within 128 bits.
  const U128 low = U128(a0) * b0;
  const U128 mid = U128(a0) * b1 + U128(a1) * b0;
  const U128 high = U128(a1) * b1;
  Wide r = Wide::Of(low);
  Wide m;
  m.w[1] = static_cast<std::uint64_t>(mid);
  m.w[2] = static_cast<std::uint64_t>(mid >> 64);
  r.Add(m);
  Wide h;
  h.w[2] = static_cast<std::uint64_t>(high);
  r.Add(h);
  return r;
}

Wide ScaledUp(U128 coefficient, int powerOfTen) {
  Wide r = Wide::Of(coefficient);
  for (int i = 0; i < powerOfTen; ++i) r.MultiplySmall(10);
  return r;
}

// n = q·d + r for a divisor below 2^96.
void DivideWide(const Wide& n, U128 d, Wide& q, U128& r) {
  if (n.FitsU128()) {
    q = Wide::Of(n.Low() / d);
    r = n.Low() % d;
    return;
  }
  q = Wide{};
  r = 0;
  for (int bit = 191; bit >= 0; --bit) {
    r = (r << 1) | ((n.w[bit / 64] >> (bit % 64)) & 1);  // r < 2^97 here
    if (r >= d) {
      r -= d;
      q.w[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
  }
}

[[noreturn]] void ThrowOverflow(const char* what) {
  throw std::overflow_error(std::string("Decimal overflow: ") + what + " exceeds \u00B179228162514264337593543950335");
}

// Drops decimals until the scale is at most maxScale and the coefficient fits 96 bits, then
// rounds by the dropped digits. `sticky` says that the exact value has non-zero digits below
// the last place of c; it is only set when at least one digit will be dropped.
Decimal Reduce(Wide c, int scale, int maxScale, bool sticky, bool negative, MidpointRounding mode, const char* what) {
  int digit = 0;
  bool dropped = false;
  while (scale > maxScale || !c.FitsCoefficient()) {
    if (scale == 0) ThrowOverflow(what);
    if (dropped) sticky = sticky || digit != 0;
    digit = static_cast<int>(c.DivideSmall(10));
    dropped = true;
    --scale;
  }
  if (!dropped) return Decimal::FromParts(c.Low(), scale, negative);
  const bool roundUp = mode == MidpointRounding::AwayFromZero
                           ? digit >= 5
                           : digit > 5 || (digit == 5 && (sticky || (c.w[0] & 1) != 0));
  if (roundUp) c.AddSmall(1);
  if (c.FitsCoefficient()) return Decimal::FromParts(c.Low(), scale, negative);
  // Rounding carried to 2^96. With decimals left, the largest coefficient at this scale is the
  // nearest number (less than one unit away; one decimal fewer would be four units away).
  if (scale == 0) ThrowOverflow(what);
  return Decimal::FromParts(Decimal::MaxCoefficient, scale, negative);
}

Decimal Normalize(const Wide& c, int scale, bool sticky, bool negative, const char* what) {
  return Reduce(c, scale, Decimal::MaxScale, sticky, negative, MidpointRounding::ToEven, what);
}

// The decimal digits of v, most significant first ("0" for zero).
std::string DigitsOf(U128 v) {
  char buffer[40];
  char* end = buffer + sizeof buffer;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v != 0);
  return std::string(p, end);
}

// Coefficient digits with a '.' before the last `scale` of them, padded to one whole digit.
std::string FixedText(U128 coefficient, int scale, bool negative, int extraZeros) {
  std::string digits = DigitsOf(coefficient);
  if (static_cast<int>(digits.size()) <= scale) digits.insert(0, static_cast<std::size_t>(scale + 1) - digits.size(), '0');
  std::string text;
  if (negative) text += '-';
  text.append(digits, 0, digits.size() - static_cast<std::size_t>(scale));
  if (scale > 0 || extraZeros > 0) {
    text += '.';
    text.append(digits, digits.size() - static_cast<std::size_t>(scale));
    text.append(static_cast<std::size_t>(extraZeros), '0');
  }
  return text;
}

void CheckDecimals(int decimals) {
  if (decimals < 0 || decimals > Decimal::MaxScale) {
    throw std::invalid_argument("Decimal: decimals must lie in 0..28, got " + std::to_string(decimals));
  }
}

// Parses into a decimal, or says why not: 0 ok, 1 malformed, 2 overflow.
int ParseInto(std::string_view text, Decimal& out) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Up to 40 significant digits are kept; 10^40 < 2^133 fits the wide coefficient, and 40
  // digits are more than any decimal holds, so later digits only decide the rounding.
  constexpr int kKeptDigits = 40;
  Wide c;
  int kept = 0, scale = 0, digits = 0;
  bool sticky = false, point = false, overflow = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '.' && !point) {
      point = true;
      continue;
    }
    if (ch < '0' || ch > '9') return 1;
    ++digits;
    const int d = ch - '0';
    if (kept < kKeptDigits) {
      if (kept > 0 || d != 0) ++kept;
      c.MultiplySmall(10);
      c.AddSmall(static_cast<std::uint64_t>(d));
      if (point) ++scale;
    } else if (point) {
      sticky = sticky || d != 0;
    } else {
      overflow = true;  // more than 40 significant whole digits
    }
  }
  if (digits == 0) return 1;
  if (overflow) return 2;
  try {
    out = Normalize(c, scale, sticky, negative, "parsed text");
  } catch (const std::overflow_error&) {
    return 2;
  }
  return 0;
}

}  // namespace

Decimal Decimal::FromParts(Coefficient coefficient, int scale, bool negative) {
  if (coefficient > MaxCoefficient) throw std::invalid_argument("Decimal: coefficient exceeds 2^96 - 1");
  if (scale < 0 || scale > MaxScale) {
    throw std::invalid_argument("Decimal: scale must lie in 0..28, got " + std::to_string(scale));
  }
  return FromBits(Pack(coefficient, scale, negative));
}

Decimal Decimal::FromDouble(double value) {
  constexpr double kLimit = 7.922816251426434e28;  // 2^96
  if (std::isnan(value) || value >= kLimit || value <= -kLimit) {
    throw std::overflow_error("Decimal overflow: the double " + services::DoubleText(value) +
                              " lies outside \u00B179228162514264337593543950335");
  }
  if (value == 0) return Zero;
  // Fifteen significant digits, correctly rounded: "d.ddddddddddddde±x".
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const bool negative = text.front() == '-';
  const std::size_t e = text.find('e');
  std::uint64_t digits = 0;
  for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
    if (text[i] != '.') digits = digits * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  int power = exponent - 14;  // value = digits × 10^power
  while (digits % 10 == 0) {
    digits /= 10;
    ++power;
  }
  if (power >= 0) return Normalize(ScaledUp(digits, power), 0, false, negative, "converted double");
  // Rounding to 28 decimals can leave trailing zeros (or zero itself): drop them.
  return Normalize(Wide::Of(digits), -power, false, negative, "converted double").Normalized();
}

Decimal Decimal::Parse(std::string_view text) {
  Decimal d;
  switch (ParseInto(text, d)) {
    case 0:
      return d;
    case 1:
      throw std::invalid_argument("Decimal: not a decimal number: \"" + std::string(text) + "\"");
    default:
      ThrowOverflow(("the text \"" + std::string(text) + "\"").c_str());
  }
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
  Decimal d;
  if (ParseInto(text, d) != 0) return std::nullopt;
  return d;
}

double Decimal::ToDouble() const {
  // The shortest exact text of the value, read back with correct rounding.
  std::string text = DigitsOf(CoefficientValue());
  text += "e-";
  text += std::to_string(Scale());
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return IsNegative() ? -v : v;
}

std::int64_t Decimal::ToInt64() const {
  const Coefficient whole = Truncate().CoefficientValue();
  const Coefficient limit = IsNegative() ? (Coefficient{1} << 63) : Coefficient((std::uint64_t{1} << 63) - 1);
  if (whole > limit) throw std::overflow_error("Decimal overflow: " + ToString() + " does not fit a 64-bit integer");
  return IsNegative() ? static_cast<std::int64_t>(-static_cast<__int128>(whole)) : static_cast<std::int64_t>(whole);
}

std::int32_t Decimal::ToInt32() const {
  const std::int64_t v = ToInt64();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
    throw std::overflow_error("Decimal overflow: " + ToString() + " does not fit a 32-bit integer");
  }
  return static_cast<std::int32_t>(v);
}

std::string Decimal::ToString() const { return FixedText(CoefficientValue(), Scale(), IsNegative(), 0); }

std::string Decimal::ToFixedString(int decimals) const {
  const Decimal r = Round(decimals);
  return FixedText(r.CoefficientValue(), r.Scale(), r.IsNegative(), decimals - r.Scale());
}

Decimal Decimal::Round(int decimals, MidpointRounding mode) const {
  CheckDecimals(decimals);
  if (Scale() <= decimals) return *this;
  return Reduce(Wide::Of(CoefficientValue()), Scale(), decimals, false, IsNegative(), mode, "rounded value");
}

Decimal Decimal::Truncate() const {
  Coefficient c = CoefficientValue();
  for (int s = Scale(); s > 0; --s) c /= 10;
  return FromParts(c, 0, IsNegative());
}

Decimal Decimal::Normalized() const {
  Coefficient c = CoefficientValue();
  int s = Scale();
  while (s > 0 && c % 10 == 0) {
    c /= 10;
    --s;
  }
  return FromParts(c, s, IsNegative());
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  const int scale = a.Scale() > b.Scale() ? a.Scale() : b.Scale();
  Wide x = ScaledUp(a.CoefficientValue(), scale - a.Scale());
  Wide y = ScaledUp(b.CoefficientValue(), scale - b.Scale());
  if (a.IsNegative() == b.IsNegative()) {
    x.Add(y);
    return Normalize(x, scale, false, a.IsNegative(), "sum");
  }
  if (CompareWide(x, y) >= 0) {
    x.Subtract(y);
    return Normalize(x, scale, false, a.IsNegative(), "difference");
  }
  y.Subtract(x);
  return Normalize(y, scale, false, b.IsNegative(), "difference");
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  return Normalize(MultiplyCoefficients(a.CoefficientValue(), b.CoefficientValue()), a.Scale() + b.Scale(), false,
                   a.IsNegative() != b.IsNegative(), "product");
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  if (b.IsZero()) throw DivideByZeroError("Decimal division by zero: " + a.ToString() + " / " + b.ToString());
  const bool negative = a.IsNegative() != b.IsNegative();
  // a/b = (ca/cb) / 10^(sa − sb); a negative scale difference scales the dividend up instead.
  int scale = a.Scale() - b.Scale();
  const Wide n = scale < 0 ? ScaledUp(a.CoefficientValue(), -scale) : Wide::Of(a.CoefficientValue());
  if (scale < 0) scale = 0;
  const U128 d = b.CoefficientValue();
  Wide q;
  U128 r = 0;
  DivideWide(n, d, q, r);
  // Further digits until exact, or one digit beyond what can be kept (the rounding digit).
  while (r != 0 && scale <= Decimal::MaxScale && q.FitsCoefficient()) {
    r *= 10;
    q.MultiplySmall(10);
    q.AddSmall(static_cast<std::uint64_t>(r / d));
    r %= d;
    ++scale;
  }
  return Normalize(q, scale, r != 0, negative, "quotient");
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
  if (a.IsNegative() != b.IsNegative()) return a.IsNegative() ? -1 : 1;
  const int scale = a.Scale() > b.Scale() ? a.Scale() : b.Scale();
  const int magnitude = CompareWide(ScaledUp(a.CoefficientValue(), scale - a.Scale()),
                                    ScaledUp(b.CoefficientValue(), scale - b.Scale()));
  return a.IsNegative() ? -magnitude : magnitude;
}

std::int32_t Decimal::GetHashCode() const {
  const Coefficient bits = Normalized().bits_;
  const auto w0 = static_cast<std::uint32_t>(bits), w1 = static_cast<std::uint32_t>(bits >> 32);
  const auto w2 = static_cast<std::uint32_t>(bits >> 64), w3 = static_cast<std::uint32_t>(bits >> 96);
  return static_cast<std::int32_t>(w0 ^ w1 ^ w2 ^ w3);
}

}  // namespace numeric
