// Benchmarks of the analysis polynomials: evaluation at the 600 positions of a fine result and
// one Taylor shift.
#include <benchmark/benchmark.h>

#include "engine/analysis/core/BoundedPolynomial.h"

namespace {

using engine::analysis::BoundedPolynomial;
using numeric::BoundedDouble;
using numeric::BoundedVector;

BoundedVector Quintic() {
  return BoundedPolynomial::FromCoefficients(BoundedDouble::FromDouble(1.25e3), BoundedDouble::FromDouble(-2.5e4),
                                             BoundedDouble::FromDouble(3.75e3), BoundedDouble::FromDouble(-125),
                                             BoundedDouble::FromDouble(6.5), BoundedDouble::FromDouble(-0.25));
}

void EvaluateAt600(benchmark::State& state) {
  // The polynomial and positions are built before the loop, so their cost stays out of the timing.
  const BoundedVector p = Quintic();
  BoundedVector positions(600);
  // Dividing by 599 rather than 600 includes both ends: i = 0 gives 0 and i = 599 gives 6.0 * 599
  // / 599 = 6.
  for (int32_t i = 0; i < 600; ++i) positions[i] = BoundedDouble::FromDouble(6.0 * i / 599);
  for (auto _ : state) {
    BoundedVector values = BoundedPolynomial::EvaluateAt(p, positions);
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(EvaluateAt600);

void ShiftTo(benchmark::State& state) {
  const BoundedVector p = Quintic();
  const BoundedDouble a = BoundedDouble::FromDouble(2.75);
  for (auto _ : state) {
    // Each pass shifts the same p by 2.75 into a new q, so shifts do not accumulate and every
    // iteration does equal work.
    BoundedVector q = BoundedPolynomial::ShiftTo(p, a);
    benchmark::DoNotOptimize(q);
  }
}
BENCHMARK(ShiftTo);

}  // namespace
