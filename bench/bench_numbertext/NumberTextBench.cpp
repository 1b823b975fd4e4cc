// Cost of the texts every result table and diagram label pays for: a quantity with its unit.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "numeric/DecimalRounding.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/core/NumberText.h"
#include "services/core/TextRecord.h"
#include "services/guard/DoubleText.h"

namespace {

// A moment of 123.456 kN·m shown in the user's kip·ft, three significant digits.
void BM_FormatQuantityWithUnit(benchmark::State& state) {
  auto preferences = numeric::UnitPreferences::Create();
  preferences.SetUnit(numeric::QuantityKindTags::Moment, numeric::UnitDefinitions::KipFoot().Key);
  const auto moment = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Moment, 123456.0);
  const services::TextRecord format("Engineering", 3);
  for (auto _ : state) {
    std::string text = services::NumberText::FormatQuantity(moment, std::nullopt, &preferences, format, true, false,
                                                            true, false, false);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FormatQuantityWithUnit);

// The number alone, with an exponent.
void BM_FormatSignificant(benchmark::State& state) {
  double value = 0.0123456;
  for (auto _ : state) {
    std::string text = services::NumberText::FormatSignificant(3, true, false, true, false, value);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FormatSignificant);

// Rounding to three significant digits, which every text above pays for, at magnitudes inside
// and far outside the range of exact powers of ten.
void BM_RoundToSignificant(benchmark::State& state) {
  const std::array<double, 4> values = {0.0123456, 123456.789, 1.23456789e-30, 6.02214076e23};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(numeric::DecimalRounding::RoundToSignificant(3, values[i++ % values.size()]));
  }
}
BENCHMARK(BM_RoundToSignificant);

// The one text of a double, as messages, records and documents write it.
void BM_DoubleText(benchmark::State& state) {
  double value = 0.1;
  for (auto _ : state) {
    std::string text = services::DoubleText(value);
    benchmark::DoNotOptimize(text);
    value += 0.7;
  }
}
BENCHMARK(BM_DoubleText);

}  // namespace

BENCHMARK_MAIN();
