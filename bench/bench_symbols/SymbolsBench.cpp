// Benchmarks of the symbol drawings' ground floor: building each drawing style set (done whenever
// a section or scene is styled), drawing 1,000 arrows and 1,000 arc arrows into the document
// recorder, and laying out a span label row of 50 labels (goal: under 1 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>
#include <vector>

#include "bench/support/PublishedTheme.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/Pen.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/TextRecord.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/SpanLabelRow.h"
#include "ui/symbols/scene/SymbolGeometry.h"
#include "ui/symbols/scene/ValueLabel.h"

namespace {

using benchsupport::PublishedTheme;
using ui::symbols::DrawingStyleSet;

// Argument: 0 light style, 1 dark style.
template <DrawingStyleSet (*Builder)()>
void BM_BuildStyleSet(benchmark::State& state) {
  // Builder takes no argument, so the light or dark choice is made here, before the loop, and
  // theme stays in scope until the last build. Its construction is not timed.
  const PublishedTheme theme(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(Builder());
}
BENCHMARK_TEMPLATE(BM_BuildStyleSet, &DrawingStyleSet::CreateStandard)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_BuildStyleSet, &DrawingStyleSet::CreateAlternate)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_BuildStyleSet, &DrawingStyleSet::CreateMuted)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_BuildStyleSet, &DrawingStyleSet::CreatePlain)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_BuildStyleSet, &DrawingStyleSet::CreateCompact)->Arg(0)->Arg(1);
BENCHMARK_TEMPLATE(BM_BuildStyleSet, &DrawingStyleSet::CreateList)->Arg(0)->Arg(1);

void BM_Draw1000Arrows(benchmark::State& state) {
  const geometry::Pen pen(geometry::ColorRgba::Black, 3.5);
  for (auto _ : state) {
    // A fresh recorder for each iteration keeps elements from piling up across iterations; its
    // construction and destruction are part of the measured time.
    geometry::DrawingRecorder recorder(1000, 1000);
    for (int i = 0; i < 1000; ++i) {
      // Integer division and remainder spread the arrows over 40 columns and 25 rows: i = 85 gives
      // 5 * 25.0 = 125 and 2 * 40.0 = 80, with -1.0 because 85 is odd. The largest values, 975 and
      // 960, stay below the recorder's 1000.
      ui::symbols::SymbolGeometry::DrawArrow(recorder, &pen, i % 40 * 25.0, i / 40 * 40.0, i % 2 == 0 ? 1.0 : -1.0,
                                             44.0, i * 0.1);
    }
    benchmark::DoNotOptimize(recorder.Elements().size());
  }
}
BENCHMARK(BM_Draw1000Arrows)->Unit(benchmark::kMicrosecond);

void BM_Draw1000ArcArrows(benchmark::State& state) {
  const geometry::Pen pen(geometry::ColorRgba::Black, 1.75);
  for (auto _ : state) {
    geometry::DrawingRecorder recorder(1000, 1000);
    for (int i = 0; i < 1000; ++i) {
      ui::symbols::SymbolGeometry::DrawArcArrow(recorder, nullptr, i % 2 == 0, i % 40 * 25.0, i / 40 * 40.0, 30.8,
                                                i * 0.1, 0.9 * std::numbers::pi);
      // DrawArcArrow was given a null pen, so the pen comes in here, once per arc arrow. Moving
      // this call below the loop would measure one stroke call instead of 1,000.
      recorder.StrokePending(&pen);
    }
    benchmark::DoNotOptimize(recorder.Elements().size());
  }
}
BENCHMARK(BM_Draw1000ArcArrows)->Unit(benchmark::kMicrosecond);

class BenchItem : public ui::symbols::SpanLabelItem {
 public:
  explicit BenchItem(double metres) : position_(numeric::UnitDefinitions::Metre().Key, metres) {}
  [[nodiscard]] numeric::Quantity Position() const override { return position_; }
  ui::symbols::ValueLabel& Label() override { return label_; }

 private:
  numeric::Quantity position_;
  ui::symbols::ValueLabel label_;
};

void BM_SpanRowOf50Labels(benchmark::State& state) {
  const PublishedTheme theme(false);
  std::vector<BenchItem> items;
  // Positions run from 0.12 to 6.0 metres in even steps, so the last one matches the 6.0 passed to
  // Layout.
  for (int i = 1; i <= 50; ++i) items.emplace_back(0.12 * i);
  std::vector<ui::symbols::SpanLabelItem*> pointers;
  // Addresses are taken only after all 50 items exist, because a growing vector moves its elements
  // and would leave earlier pointers dangling. Nothing may be added to items after this.
  for (BenchItem& item : items) pointers.push_back(&item);
  ui::symbols::SpanLabelRow row;
  row.SetStyleSet(DrawingStyleSet::CreateStandard());
  // Measured as the documents measure text: the built-in character-width tables.
  geometry::DrawingRecorder measurer(10, 10);
  const services::TextRecord format("Scientific", 3);
  for (auto _ : state) {
    // The same row, items and labels are laid out again in every iteration, so the time is mostly
    // that of a repeated layout, not a first one. pointers[3] is the fourth item, at 0.48 metres.
    row.Layout(measurer, pointers, true, nullptr, pointers[3], format, 6.0, 0.0, 20.0, 350.0, 22.0);
    benchmark::DoNotOptimize(row.Markers().size());
  }
}
// In this unit the 1 ms goal reads as 1,000.
BENCHMARK(BM_SpanRowOf50Labels)->Unit(benchmark::kMicrosecond);

}  // namespace
