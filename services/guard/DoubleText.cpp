// The one text of a double.
#include "services/guard/DoubleText.h"

#include <charconv>
#include <cmath>

namespace services {

namespace {

// Writes the digitless values by the rule; false for a finite non-zero value.
bool AppendWithoutDigits(std::string& out, double x) {
  if (std::isnan(x)) {
    out += kNaNText;
  } else if (std::isinf(x)) {
    out += x > 0 ? kInfinityText : kNegativeInfinityText;
  } else if (x == 0) {
    out += '0';
  } else {
    return false;
  }
  return true;
}

template <class T>
void AppendShortest(std::string& out, T x) {
  if (AppendWithoutDigits(out, static_cast<double>(x))) return;
  char buffer[32];  // "-1.7976931348623157e+308" needs 24
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  out.append(buffer, result.ptr);
}

}  // namespace

void AppendDouble(std::string& out, double x) { AppendShortest(out, x); }

void AppendFloat(std::string& out, float x) { AppendShortest(out, x); }

std::string DoubleText(double x) {
  std::string text;
  AppendDouble(text, x);
  return text;
}

}  // namespace services
