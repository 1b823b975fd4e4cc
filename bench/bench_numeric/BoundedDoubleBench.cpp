// Cost of the error-bounded operations against a plain double multiply: each benchmark runs one
// operation over 1024 operand pairs, so items/s compare directly.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <vector>

#include "numeric/BoundedDouble.h"

namespace {

using numeric::BoundedDouble;

constexpr std::size_t kCount = 1024;

// A seed gives the same sequence at each call, so the plain and the bounded benchmarks work on the
// same numbers. The range 0.5 to 2.0 keeps divisors away from zero, and products and quotients
// stay within 0.25 to 4, so no operation overflows.
std::vector<double> Operands(unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> value(0.5, 2.0);
  std::vector<double> v(kCount);
  for (double& x : v) x = value(rng);
  return v;
}

// Goes through Operands, so element i is the same number the plain benchmark uses for that seed.
std::vector<BoundedDouble> BoundedOperands(unsigned seed) {
  std::vector<BoundedDouble> v;
  for (const double x : Operands(seed)) v.push_back(BoundedDouble::FromDouble(x));
  return v;
}

void PlainMultiply(benchmark::State& state) {
  const auto a = Operands(1), b = Operands(2);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kCount; ++i) {
      double r = a[i] * b[i];
      // The result is otherwise unused; without this the compiler could drop the multiply and the
      // loop would time nothing.
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}
BENCHMARK(PlainMultiply);

// The lambda's own type is the template argument, so its call can be inlined and adds no indirect
// call to the figure.
template <class Operation>
void Bounded(benchmark::State& state, Operation operation) {
  const auto a = BoundedOperands(1), b = BoundedOperands(2);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kCount; ++i) {
      BoundedDouble r = operation(a[i], b[i]);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kCount));
}

void BoundedAdd(benchmark::State& state) { Bounded(state, [](BoundedDouble x, BoundedDouble y) { return x + y; }); }
void BoundedMultiply(benchmark::State& state) {
  Bounded(state, [](BoundedDouble x, BoundedDouble y) { return x * y; });
}
void BoundedDivide(benchmark::State& state) { Bounded(state, [](BoundedDouble x, BoundedDouble y) { return x / y; }); }
BENCHMARK(BoundedAdd);
BENCHMARK(BoundedMultiply);
BENCHMARK(BoundedDivide);

}  // namespace
