// The relaxed Newton iteration, one coordinate at a time.
#include "engine/loads/NewtonRootFinder.h"

#include <stdexcept>
#include <string>

#include "services/guard/Exceptions.h"

namespace engine::loads {

using numeric::BoundedDouble;

namespace {

// Searches for a root by damped slope steps on one coordinate at a time, and estimates slopes by
// central differences. Solve wraps its scalar callbacks as functions of a one-value vector and
// calls RefineAll, which chains RefineCoordinate calls, each starting from the vector the last one
// returned. A coordinate that finds no root ends the whole sweep with nothing.
template <class F>
const F& Present(const F& function, const char* name) {
  if (!function) throw services::NullReferenceError(std::string("the root finder was given no ") + name);
  return function;
}

std::size_t CheckedIndex(std::span<const BoundedDouble> y, int32_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= y.size()) {
    throw std::out_of_range("coordinate " + std::to_string(i) + " is outside a vector of " +
                            std::to_string(y.size()) + " values");
  }
  return static_cast<std::size_t>(i);
}

}  // namespace

std::optional<BoundedDouble> NewtonRootFinder::Solve(const ScalarFunction& f, const ScalarFunction& g,
                                                     BoundedDouble x0) {
  Present(f, "function");
  Present(g, "slope");
  // Holding f and g by reference is enough, because RefineAll finishes before Solve returns.
  const VectorFunction vf = [&f](std::span<const BoundedDouble> y) { return f(y[CheckedIndex(y, 0)]); };
  const VectorFunction vg = [&g](std::span<const BoundedDouble> y) { return g(y[CheckedIndex(y, 0)]); };
  const BoundedDouble start[1] = {x0};
  const auto y = RefineAll(vf, vg, start);
  if (!y) return std::nullopt;
  return y->at(0);
}

std::optional<std::vector<BoundedDouble>> NewtonRootFinder::RefineAll(const VectorFunction& f,
                                                                      const VectorFunction& g,
                                                                      std::span<const BoundedDouble> y) {
  std::optional<std::vector<BoundedDouble>> current(std::in_place, y.begin(), y.end());
  const auto n = static_cast<int32_t>(y.size());
  // For n = 3 the coordinates run 0, 1, 0, 2, 1, 0, so the lower ones are refined again after each
  // higher one moves. An empty y gives an empty vector, not nothing.
  for (int32_t k = 0; k < n; ++k) {
    for (int32_t i = k; i >= 0; --i) {
      current = RefineCoordinate(f, g, *current, i);
      if (!current) return std::nullopt;
    }
  }
  return current;
}

std::optional<std::vector<BoundedDouble>> NewtonRootFinder::RefineCoordinate(const VectorFunction& f,
                                                                             const VectorFunction& g,
                                                                             std::span<const BoundedDouble> y,
                                                                             int32_t i) {
  Present(f, "function");
  Present(g, "slope");
  const std::size_t index = CheckedIndex(y, i);
  std::vector<BoundedDouble> x(y.begin(), y.end());
  // The minus sign makes the step go against v / s. For f = x * x - 4 with slope 2x at x = 3, c =
  // 5 * -0.1 / 6, about -0.083, and x becomes about 2.917.
  const BoundedDouble relaxation = BoundedDouble::FromDouble(-0.1);
  int32_t steps = 0;
  for (;;) {
    const BoundedDouble s = g(x);
    const BoundedDouble v = f(x);
    // Tested before the division, so s is never a zero divisor. The slope is compared by its value
    // alone, while v counts as zero within its bound.
    if (s.Value() == 0) return v.IsZero() ? std::optional(std::move(x)) : std::nullopt;
    const BoundedDouble c = (v * relaxation) / s;
    // A step no larger than its own bound cannot be told from no step.
    if (c.IsZero()) return v.IsZero() ? std::optional(std::move(x)) : std::nullopt;
    x[index] = x[index] + c;
    // The step that reaches the limit ends the run without evaluating f at the new x.
    if (++steps >= MaxIterations) return std::nullopt;
  }
}

BoundedDouble NewtonRootFinder::CentralDifference(const VectorFunction& f, std::span<const BoundedDouble> y, int32_t i,
                                                  double h) {
  Present(f, "function");
  const std::size_t index = CheckedIndex(y, i);
  std::vector<BoundedDouble> x(y.begin(), y.end());
  const BoundedDouble saved = x[index];
  const BoundedDouble halfStep = BoundedDouble::FromDouble(h * 0.5);
  // Both shifts start from saved, so the first does not carry into the second. With y_i = 1 and h
  // = 0.2, f is read at 0.9 and 1.1 and the difference divided by 0.2; h must not be 0.
  x[index] = saved - halfStep;
  const BoundedDouble below = f(x);
  x[index] = saved + halfStep;
  const BoundedDouble above = f(x);
  return (above - below) / BoundedDouble::FromDouble(h);
}

}  // namespace engine::loads
