// Cost of the result figures' arithmetic: a diagram curve of 201 samples with its label points,
// the ten curves of a figure's load cases, the label points alone, and the quantity and percent
// texts of the result sections. A figure draws eleven curves per result and must stay well inside
// one 16 ms frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "ui/results/curves/CurveLabelPoints.h"
#include "ui/results/curves/DiagramCurve.h"
#include "ui/results/curves/ResultFormatter.h"
#include "ui/results/entry/TextKeys.h"
#include "util/core/TextRegistry.h"

namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using ui::results::CurveSeries;
using ui::results::DiagramCurve;

constexpr std::int32_t kSamples = 201;

// The moment of a propped span under a uniform load, w = 10 kN/m, L = 10 m, times a load factor:
// a maximum, a zero and a fixed-end minimum along the member.
CurveSeries ProppedSpanMoment(double factor) {
  std::vector<double> xs;
  std::vector<double> ys;
  for (std::int32_t k = 0; k < kSamples; ++k) {
    const double x = 10.0 * k / (kSamples - 1);
    xs.push_back(x);
    ys.push_back(factor * (37.5 * x - 5.0 * x * x));
  }
  return CurveSeries{numeric::QuantityKindTags::Moment, BoundedVector::FromDoubles(xs), BoundedVector::FromDoubles(ys),
                     false};
}

void BM_CurveWithLabels(benchmark::State& state) {
  const CurveSeries series = ProppedSpanMoment(1.0);
  for (auto _ : state) benchmark::DoNotOptimize(DiagramCurve::Build(series, {.WithLabels = true}));
}
BENCHMARK(BM_CurveWithLabels)->Unit(benchmark::kMicrosecond);

// The individual curves of ten load cases in one figure, drawn without labels.
void BM_TenCaseCurves(benchmark::State& state) {
  std::vector<CurveSeries> cases;
  for (int c = 1; c <= 10; ++c) cases.push_back(ProppedSpanMoment(0.2 * c));
  for (auto _ : state) {
    for (const CurveSeries& series : cases) benchmark::DoNotOptimize(DiagramCurve::Build(series, {}));
  }
}
BENCHMARK(BM_TenCaseCurves)->Unit(benchmark::kMicrosecond);

// A figure's eleven curves: the main line with labels and the ten case curves.
void BM_FigureCurves(benchmark::State& state) {
  const CurveSeries main = ProppedSpanMoment(1.0);
  std::vector<CurveSeries> cases;
  for (int c = 1; c <= 10; ++c) cases.push_back(ProppedSpanMoment(0.2 * c));
  for (auto _ : state) {
    benchmark::DoNotOptimize(DiagramCurve::Build(main, {.WithLabels = true}));
    for (const CurveSeries& series : cases) benchmark::DoNotOptimize(DiagramCurve::Build(series, {}));
  }
}
BENCHMARK(BM_FigureCurves)->Unit(benchmark::kMicrosecond);

void BM_LabelPoints(benchmark::State& state) {
  const CurveSeries series = ProppedSpanMoment(1.0);
  const BoundedVector range = series.Values.MinMax();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ui::results::CurveLabelPoints::Find(series.Positions, series.Values, range));
  }
}
BENCHMARK(BM_LabelPoints)->Unit(benchmark::kMicrosecond);

// 45 kN·m in the user's kip·ft, four significant digits.
void BM_FormatQuantity(benchmark::State& state) {
  ui::results::NumberFormatContext context;
  context.FormatText = "Scientific";
  context.SignificantDigits = 4;
  context.Units.SetUnit(numeric::QuantityKindTags::Moment, numeric::UnitDefinitions::KipFoot().Key);
  const BoundedDouble value = BoundedDouble::FromDouble(45000.0);
  for (auto _ : state) {
    std::string text = ui::results::ResultFormatter::FormatQuantity(context, value, numeric::QuantityKindTags::Moment);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FormatQuantity);

void BM_FormatPercent(benchmark::State& state) {
  util::TextRegistry::Default().Define(ui::results::to_key(ui::results::ResultFormatText::PercentFormat),
                                       {{0, "{0} %"}});
  const BoundedDouble ratio = BoundedDouble::FromDouble(0.8534);
  for (auto _ : state) {
    std::string text = ui::results::ResultFormatter::FormatPercent(ratio);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FormatPercent);

}  // namespace
