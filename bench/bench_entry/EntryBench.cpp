// Benchmarks of the value being edited: loading a quantity into an edit state through a unit
// conversion, loading a 12-digit number into the keypad's entry and reading it back, and one key
// step as the keypad makes it (append a digit, read the entry's value, hand it to the edited
// layer; goal: under 10 us), with the backspace that keeps the entry at its length.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "numeric/Decimal.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "ui/sketch/entry/KeypadEntry.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/scene/DrawingLayer.h"

namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;

void BM_SetQuantityWithConversion(benchmark::State& state) {
  const Quantity load(UnitDefinitions::Kilonewton().Key, UnitDefinitions::Kip().Key, 2.5);
  ui::sketch::ValueEditState edit;
  for (auto _ : state) {
    edit.SetQuantity(load);
    benchmark::DoNotOptimize(edit.Entered());
  }
}
BENCHMARK(BM_SetQuantityWithConversion);

void BM_LoadAndToValueOf12Digits(benchmark::State& state) {
  ui::sketch::KeypadEntry entry;
  for (auto _ : state) {
    std::optional<numeric::Decimal> exact;
    entry.Load(exact, 123456.789012);
    benchmark::DoNotOptimize(entry.ToValue());
  }
}
BENCHMARK(BM_LoadAndToValueOf12Digits);

// A layer that stores what is typed as its value, as the symbol layers do.
class StoringLayer : public ui::symbols::DrawingLayer {
 public:
  std::shared_ptr<ui::sketch::ValueEditState> EditState() override { return nullptr; }
  [[nodiscard]] bool EntryShowsSign() const override { return true; }
  bool ApplyEnteredValue(std::optional<double> /*entered*/, double number, const numeric::UnitKey& unit) override {
    value_ = Quantity::Of(unit, number);
    return true;
  }

 private:
  Quantity value_;
};

void BM_KeyStep(benchmark::State& state) {
  const numeric::UnitKey unit = UnitDefinitions::Kilonewton().Key;
  ui::sketch::KeypadEntry entry;
  std::optional<numeric::Decimal> exact;
  entry.Load(exact, 12345.678901);  // 11 digits: the step types the twelfth
  StoringLayer layer;
  for (auto _ : state) {
    entry.AppendDigit(7);
    const ui::sketch::EntryValue value = entry.ToValue();
    const double number = value.Number ? value.Number->Value : 0.0;
    benchmark::DoNotOptimize(layer.ApplyEnteredValue(number, number, unit));
    entry.Backspace();
  }
}
BENCHMARK(BM_KeyStep);

}  // namespace
