// Benchmarks of catalogue rows: reading a catalogue number (plain and mixed) and a quantity by
// property code from a row of 85 columns, as the published US shape tables have.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/codes/catalogue/PropertyCode.h"
#include "engine/codes/catalogue/PropertyRegistry.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"

namespace {

using engine::codes::CatalogueColumn;
using engine::codes::PropertyCode;
using engine::codes::PropertyColumns;
using engine::codes::PropertyRegistry;

void ParsePlainNumber(benchmark::State& state) {
  for (auto _ : state) {
    auto value = PropertyRegistry::ParseNumber("14.7");
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(ParsePlainNumber);

void ParseMixedNumber(benchmark::State& state) {
  for (auto _ : state) {
    auto value = PropertyRegistry::ParseNumber("1  1/4");
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(ParseMixedNumber);

// A row of 85 columns: 84 filed under keys of their own, the second moment about x at column 40.
PropertyRegistry Row() {
  auto columns = std::make_shared<PropertyColumns>();
  std::vector<std::string> cells;
  const auto in4 = numeric::UnitDefinitions::QuarticInch().Key;
  for (int i = 0; i < 85; ++i) {
    if (i == 40) {
      columns->Add("SecondMomentX", CatalogueColumn{in4, std::nullopt, false, false}, i);
      cells.emplace_back("800");
    } else {
      columns->Add("Column" + std::to_string(i), CatalogueColumn{in4, std::nullopt, false, false}, i);
      cells.push_back(std::to_string(i) + ".5");
    }
  }
  return PropertyRegistry(std::move(columns), std::move(cells));
}

void TryGetQuantityByCode(benchmark::State& state) {
  const PropertyRegistry row = Row();
  for (auto _ : state) {
    auto quantity = row.TryGetQuantity(PropertyCode::SecondMomentX);
    benchmark::DoNotOptimize(quantity);
  }
}
BENCHMARK(TryGetQuantityByCode);

}  // namespace
