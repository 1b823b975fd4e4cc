// Minimum and maximum with a fixed answer for unordered (NaN) arguments.
#pragma once

namespace util {

class MathUtil {
 public:
  // a when a < b, else b: the second argument whenever a comparison with NaN is unordered.
  static constexpr double Min(double a, double b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  // a when a > b, else b: the second argument whenever a comparison with NaN is unordered.
  static constexpr double Max(double a, double b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
};

}  // namespace util
