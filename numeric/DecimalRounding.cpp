// DecimalRounding's rounding and power-of-ten scaling.
#include "numeric/DecimalRounding.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "services/guard/DoubleText.h"
#include "services/guard/Guard.h"

namespace numeric {

namespace {

// The largest power of ten a double holds is 10^308.
constexpr double kLargestFinitePowerOfTen = 308;
// Huge scalings are split into 10^(p − 150) and 10^150.
constexpr double kSplitPower = 150;
constexpr double kSplitFactor = 1e150;

// Seventeen significant digits tell every double apart: rounding to more changes nothing.
constexpr int kDistinguishingDigits = 17;

using services::DoubleText;

// Fails through the strict guard unless both x and p are finite; true when they are.
bool CheckFinite(const char* operation, double x, double p) {
  if (std::isfinite(x) && std::isfinite(p)) return true;
  services::Guard::Fail(services::Guard::Strict(), "Power-of-ten scaling needs a finite value and power", nullptr, 1,
                        std::string(operation) + "(x = " + DoubleText(x) + ", p = " + DoubleText(p) + ")");
  return false;
}

}  // namespace

double DecimalRounding::RoundToSignificant(int digits, double x) {
  if (digits < 1) {
    services::Guard::Fail(services::Guard::Strict(), "Significant digits must be at least 1", nullptr, 1,
                          "RoundToSignificant(digits = " + std::to_string(digits) + ")");
    return x;
  }
  if (!std::isfinite(x) || x == 0 || digits >= kDistinguishingDigits) return x;
  // Scaling by 10^p and back rounds twice wherever 10^p is not a double (beyond 10^22), and a
  // product that lands on a false half breaks ties to even even below. std::to_chars with a
  // precision rounds the exact binary value once, ties to even; std::from_chars reads that
  // decimal back as the nearest double.
  char buffer[32];  // "-1.6666666666666666e-308" at 17 digits needs 24
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, digits - 1);
  double rounded = x;
  const auto read = std::from_chars(buffer, written.ptr, rounded);
  return read.ec == std::errc{} && std::isfinite(rounded) ? rounded : x;
}

int DecimalRounding::MinimalSignificantDigits(int maximum, double x) {
  if (maximum < 2) return maximum;
  for (int k = 1; k < maximum; ++k) {
    if (std::fabs(RoundToSignificant(k, x) - x) / std::fabs(x) < 1e-14) return k;
  }
  return maximum;
}

double DecimalRounding::MultiplyByPowerOfTen(double x, double p) {
  if (!CheckFinite("MultiplyByPowerOfTen", x, p)) return x;
  if (p < 0) return DivideByPowerOfTen(x, -p);
  // One rounding wherever 10^p is finite: splitting the scaling of a small x adds two more
  // roundings, which push exact halves such as 0.375 · 100 off 37.5 and break ties to even.
  if (p == 0 || std::fabs(x) >= 1 || p <= kLargestFinitePowerOfTen) return std::pow(10.0, p) * x;
  return (std::pow(10.0, p - kSplitPower) * x) * kSplitFactor;
}

double DecimalRounding::DivideByPowerOfTen(double x, double p) {
  if (!CheckFinite("DivideByPowerOfTen", x, p)) return x;
  if (p < 0) return MultiplyByPowerOfTen(x, -p);
  if (p <= kSplitPower || std::fabs(x) <= 1) return x / std::pow(10.0, p);
  return (x / std::pow(10.0, p - kSplitPower)) / kSplitFactor;
}

bool DecimalRounding::IsNegativeZero(double x) { return (std::bit_cast<std::uint64_t>(x) >> 56) == 0x80; }

}  // namespace numeric
