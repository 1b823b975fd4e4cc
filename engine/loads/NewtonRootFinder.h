// A relaxed Newton iteration in error-bounded arithmetic: each step moves one tenth of the Newton
// step and the run stops when a step is no longer significant against its own bound.
//
// Near a simple root the iterate contracts by about 0.9 a step. Because every accepted step adds
// its bound to the iterate's, the run stops well before full double precision: callers get about
// 1e-8 absolute accuracy, and a result only when the function is zero within its bound there.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "numeric/BoundedDouble.h"

namespace engine::loads {

class NewtonRootFinder {
 public:
  using ScalarFunction = std::function<numeric::BoundedDouble(numeric::BoundedDouble)>;
  using VectorFunction = std::function<numeric::BoundedDouble(std::span<const numeric::BoundedDouble>)>;

  // The largest number of accepted steps for one coordinate.
  static constexpr int32_t MaxIterations = 1000;

  // A root of f near x0, with g as the slope of the steps; nothing when no root is found (a
  // slope of exactly 0 at a non-root, MaxIterations steps without a stop, or a stop where f is
  // not zero within its bound). An empty callback is a services::NullReferenceError.
  [[nodiscard]] static std::optional<numeric::BoundedDouble> Solve(const ScalarFunction& f, const ScalarFunction& g,
                                                                   numeric::BoundedDouble x0);

  // Refines the coordinates of a copy of y, sweeping k = 0..n-1 and, inside, i = k down to 0;
  // nothing as soon as one coordinate finds no root. y is not changed.
  [[nodiscard]] static std::optional<std::vector<numeric::BoundedDouble>> RefineAll(
      const VectorFunction& f, const VectorFunction& g, std::span<const numeric::BoundedDouble> y);

  // Iterates coordinate i of a copy of y; nothing when it finds no root. std::out_of_range for an
  // index outside y.
  [[nodiscard]] static std::optional<std::vector<numeric::BoundedDouble>> RefineCoordinate(
      const VectorFunction& f, const VectorFunction& g, std::span<const numeric::BoundedDouble> y, int32_t i);

  // (F(y with y_i + h/2) - F(y with y_i - h/2)) / h, each shifted coordinate carrying the bound
  // |h/2| on top of its own; y is not changed.
  [[nodiscard]] static numeric::BoundedDouble CentralDifference(const VectorFunction& f,
                                                                std::span<const numeric::BoundedDouble> y, int32_t i,
                                                                double h);
};

}  // namespace engine::loads
