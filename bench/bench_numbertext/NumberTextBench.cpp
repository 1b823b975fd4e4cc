// Cost of the texts every result table and diagram label pays for: a quantity with its unit.
#include <benchmark/benchmark.h>

#include <string>

#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/core/NumberText.h"
#include "services/core/TextRecord.h"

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

}  // namespace

BENCHMARK_MAIN();
