// Speed of the elimination, of the drawing code's vector operations and of polyline simplification.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "numeric/GaussJordanElimination.h"
#include "numeric/PolylineBuffer.h"
#include "numeric/TransformMatrix.h"

using numeric::BoundedVector;
using numeric::DoubleVector;
using numeric::GaussJordanElimination;
using numeric::TransformMatrix;

namespace {

// A diagonally dominant n x n system [A | b] with FromDouble coefficients.
std::vector<BoundedVector> MakeSystem(int32_t n) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<BoundedVector> rows;
  for (int32_t r = 0; r < n; ++r) {
    std::vector<double> values(static_cast<std::size_t>(n) + 1);
    for (double& v : values) v = u(rng);
    values[static_cast<std::size_t>(r)] += n;
    rows.push_back(BoundedVector::FromDoubles(values));
  }
  return rows;
}

// The solve reduces its rows in place, so every iteration copies the system first (included).
void BM_Elimination(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  const std::vector<BoundedVector> system = MakeSystem(n);
  for (auto _ : state) {
    std::vector<BoundedVector> rows;
    rows.reserve(system.size());
    for (const BoundedVector& row : system) rows.push_back(BoundedVector::Copy(row));
    GaussJordanElimination elimination(std::move(rows));
    benchmark::DoNotOptimize(elimination.Solve());
  }
}
BENCHMARK(BM_Elimination)->Arg(6)->Arg(24);

std::vector<DoubleVector> MakePoints(int32_t count) {
  std::vector<DoubleVector> points;
  for (int32_t i = 0; i < count; ++i) points.push_back(DoubleVector::CreateXY(i * 0.5, std::sin(i * 0.01)));
  return points;
}

// 1,000 two-component points each offset by one vector.
void BM_DoubleVectorAdd1000Points(benchmark::State& state) {
  const std::vector<DoubleVector> points = MakePoints(1000);
  const DoubleVector offset = DoubleVector::CreateXY(3, 4);
  for (auto _ : state) {
    for (const DoubleVector& p : points) benchmark::DoNotOptimize(p + offset);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DoubleVectorAdd1000Points);

// 1,000 two-component points through one 4x4 transform (each result has three components).
void BM_DoubleVectorTransform1000Points(benchmark::State& state) {
  const std::vector<DoubleVector> points = MakePoints(1000);
  const TransformMatrix m = TransformMatrix::Multiply(TransformMatrix::RotationZ(0.3),
                                                      TransformMatrix::TranslationXYZ(10, 20, 0));
  for (auto _ : state) {
    for (const DoubleVector& p : points) benchmark::DoNotOptimize(p.Transform(m));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DoubleVectorTransform1000Points);

// A noisy curve of 10,000 points, 8 passes at tolerance 0.25 as the geometry layer draws it.
void BM_SimplifyPolyline10000Points(benchmark::State& state) {
  constexpr int32_t kCount = 10000;
  const DoubleVector x = DoubleVector::Linspace(kCount, 0, 1000);
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> noise(-0.2, 0.2);
  const DoubleVector y = DoubleVector::InitGenerated(kCount, [&](int32_t i) { return 50 * std::sin(i * 0.002) + noise(rng); });
  numeric::PolylineBuffer first(kCount);
  numeric::PolylineBuffer second(kCount);
  for (auto _ : state) {
    DoubleVector xr;
    DoubleVector yr;
    DoubleVector::SimplifyPolyline(x, y, xr, yr, 8, first, second, 0.25);
    benchmark::DoNotOptimize(xr);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_SimplifyPolyline10000Points);

}  // namespace
