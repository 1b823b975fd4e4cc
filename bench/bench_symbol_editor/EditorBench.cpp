// Benchmarks of the symbol editor's geometry: snapping and clamping one position, one drag step of
// a point load (move and commit with the model update), one step of a span dragged by its middle,
// and a round of loading and writing back a distributed load's five values. Goal: one drag step's
// geometry under 0.1 ms (the editor's budget per interaction is 8 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/PublishedTheme.h"
#include "engine/records/InputValues.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/editor/RangeEditing.h"
#include "ui/symbols/editor/SpanGeometry.h"
#include "ui/symbols/editor/SymbolElements.h"
#include "ui/symbols/editor/SymbolModel.h"
#include "ui/symbols/editor/SymbolViewFactory.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace {

using benchsupport::PublishedTheme;
using numeric::DoubleVector;
using numeric::Quantity;
using namespace ui::symbols;

Quantity Metres(double v) { return Quantity::Of(numeric::UnitDefinitions::Metre().Key, v); }
Quantity Kilonewtons(double v) { return Quantity::Of(numeric::UnitDefinitions::Kilonewton().Key, v); }

// A 6 m member drawn 300 points long in a 600 x 300 scene, with its model and geometry.
struct EditorScene {
  std::shared_ptr<SymbolScene> scene = SymbolScene::Create();
  std::shared_ptr<SpanGeometry> geometry = std::make_shared<SpanGeometry>(std::make_shared<SymbolModel>());

  EditorScene() {
    scene->SetLength(Metres(6));
    scene->SetMarginOverride(150.0);
    scene->PlaceMember(DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(600, 300), std::nullopt);
  }
  template <class Record>
  std::shared_ptr<SceneElement> Element(Record record) {
    auto element = SymbolViewFactory::CreateElement(scene, geometry, *record.Kind);
    element->SetItem(std::make_shared<InputValueElement>(std::move(record)));
    element->Arrange();
    return element;
  }
};

void BM_ClampQuantity(benchmark::State& state) {
  const Quantity q = Metres(2.3456);
  for (auto _ : state) benchmark::DoNotOptimize(SpanGeometry::ClampQuantity(q, true, 0.0, 6.0, 300.0));
}
BENCHMARK(BM_ClampQuantity)->Unit(benchmark::kNanosecond);

void BM_PointDragStep(benchmark::State& state) {
  const PublishedTheme theme(false);
  EditorScene editor;
  auto element = editor.Element(engine::records::ToInputValue(Metres(2), Kilonewtons(5), std::nullopt));
  element->BeginDrag(DoubleVector::CreateXY(250, 150), DoubleVector::Zero2());
  double x = 200.0;
  const DoubleVector kick = DoubleVector::Zero2();
  for (auto _ : state) {
    x = x > 400.0 ? 200.0 : x + 1.0;
    benchmark::DoNotOptimize(element->DragTo(DoubleVector::CreateXY(x, 160), kick));
  }
}
BENCHMARK(BM_PointDragStep)->Unit(benchmark::kMicrosecond);

void BM_SpanMoveStep(benchmark::State& state) {
  const PublishedTheme theme(false);
  EditorScene editor;
  auto element = editor.Element(
      engine::records::ToRangeInputValue(Metres(1), Kilonewtons(-2), Metres(3), Kilonewtons(-2)));
  auto& span = dynamic_cast<SpanElement&>(*element);
  span.SetDragHandle(1);
  span.SetSpanLength(100.0);
  double x = 200.0;
  for (auto _ : state) {
    x = x > 440.0 ? 160.0 : x + 1.0;
    SpanGeometry::Move(span, DoubleVector::CreateXY(x, 150), DoubleVector::Zero2());
    benchmark::DoNotOptimize(editor.geometry->Commit(span, true));
  }
}
BENCHMARK(BM_SpanMoveStep)->Unit(benchmark::kMicrosecond);

void BM_RangeValuesLoadAndStore(benchmark::State& state) {
  auto range = engine::records::ToRangeInputValue(Metres(2), Kilonewtons(-3), Metres(9.9), Kilonewtons(-5));
  const Quantity extent = Metres(10);
  for (auto _ : state) {
    for (int kind = 1; kind <= 5; ++kind) {
      ui::sketch::ValueEditState edit;
      RangeEditing::ComputeByKind(edit, range, kind, extent, false);
      RangeEditing::ApplyByKind(range, *edit.GetQuantity(), kind, extent, false);
    }
    benchmark::DoNotOptimize(range);
  }
}
BENCHMARK(BM_RangeValuesLoadAndStore)->Unit(benchmark::kMicrosecond);

}  // namespace
