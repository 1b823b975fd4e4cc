// Benchmarks of the symbol scene document: making a scene of 20 load and support items and
// building its touch regions, finding what lies under a finger among 20 items with two value
// labels each (goal: under 50 us), and reading a 1,000-point curve under a drawing x.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/PublishedTheme.h"
#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolValueLayer.h"
#include "ui/symbols/scene/SymbolView.h"

namespace {

using benchsupport::PublishedTheme;
using numeric::DoubleVector;
using ui::symbols::SymbolScene;

numeric::Quantity Metres(double v) { return numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, v); }

// A view with a touch box and two value labels, as a load symbol has.
class BenchView : public ui::symbols::SymbolView {
 public:
  BenchView(geometry::Box2D box, std::vector<std::shared_ptr<ui::symbols::DrawingLayer>> layers)
      : box_(std::move(box)), layers_(std::move(layers)) {}
  [[nodiscard]] geometry::Box2D TouchBounds() const override { return box_; }
  [[nodiscard]] geometry::Box2D Bounds() const override { return box_; }
  void DrawSymbol(geometry::IDrawingTarget& /*target*/, const geometry::Pen& /*pen*/) const override {}
  [[nodiscard]] std::vector<std::shared_ptr<ui::symbols::DrawingLayer>> AllLayers() const override {
    return layers_;
  }

 private:
  geometry::Box2D box_;
  std::vector<std::shared_ptr<ui::symbols::DrawingLayer>> layers_;
};

class BenchItem : public ui::symbols::SceneElement {};

std::shared_ptr<ui::symbols::DrawingLayer> LabelAt(double x, double y) {
  auto layer = std::make_shared<ui::symbols::SymbolValueLayer>();
  layer->Label().Geometry().SetSize(DoubleVector::CreateXY(40, 10));
  layer->Label().Geometry().Placement().Anchor = DoubleVector::CreateXY(x, y);
  return layer;
}

// A 6 m member across a 1,000 x 400 frame with 20 point loads, 0.3 m apart, each with a value
// label above and a position label below the member, laid out and with its regions built.
std::shared_ptr<SymbolScene> SceneOf20Items() {
  auto scene = SymbolScene::Create();
  scene->SetLength(Metres(6));
  scene->SetMarginOverride(44.0);
  scene->PlaceMember(DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(1000, 400), std::nullopt);
  SymbolScene::ItemList items;
  for (int i = 0; i < 20; ++i) {
    const double x = scene->ToDrawingX(0.15 + 0.3 * i);
    auto item = std::make_shared<BenchItem>();
    item->SetScene(scene);
    item->SetItem(std::make_shared<ui::symbols::InputValueElement>(
        engine::records::ToInputValue(Metres(0.15 + 0.3 * i), numeric::Quantity(), std::nullopt)));
    item->ConfigureView(std::make_shared<BenchView>(geometry::Box2D::FromCorners(x - 22, 100, x + 22, 200),
                                                    std::vector{LabelAt(x, 90), LabelAt(x, 260)}));
    items.push_back(std::move(item));
  }
  scene->SetElements(items);
  scene->SetItems(SymbolScene::OrderItems(items));
  scene->SetVisibleItems(scene->Items());
  scene->BuildRegions();
  return scene;
}

void BM_MakeSceneOf20Items(benchmark::State& state) {
  const PublishedTheme theme(false);
  for (auto _ : state) benchmark::DoNotOptimize(SceneOf20Items());
}
BENCHMARK(BM_MakeSceneOf20Items)->Unit(benchmark::kMicrosecond);

// Argument: 0 a point on the last item's symbol (every label box is searched first), 1 a point on
// the first item's value label, 2 a point on nothing.
void BM_FindAmong20Items(benchmark::State& state) {
  const PublishedTheme theme(false);
  const auto scene = SceneOf20Items();
  const double last = scene->ToDrawingX(0.15 + 0.3 * 19);
  const double first = scene->ToDrawingX(0.15);
  const DoubleVector points[] = {DoubleVector::CreateXY(last, 150), DoubleVector::CreateXY(first, 90),
                                 DoubleVector::CreateXY(10, 390)};
  const DoubleVector& point = points[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(scene->HitTest(point));
}
BENCHMARK(BM_FindAmong20Items)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// One value per iteration, at x stepping across the band.
void BM_CurveValueAt1000Points(benchmark::State& state) {
  const PublishedTheme theme(false);
  auto scene = SymbolScene::Create();
  DoubleVector positions = DoubleVector::Create(1000);
  DoubleVector values = DoubleVector::Create(1000);
  for (int i = 0; i < 1000; ++i) {
    positions[i] = i / 999.0;
    values[i] = (i % 37) * 0.5;
  }
  scene->Diagram().PrimaryCurve = ui::symbols::SceneCurve{positions, values};
  scene->SetMarginOverride(44.0);
  scene->PlaceMember(DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(1000, 400), std::nullopt);
  double x = 44.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene->CurveValueAt(x));
    x = x >= 956.0 ? 44.0 : x + 0.73;
  }
}
BENCHMARK(BM_CurveValueAt1000Points)->Unit(benchmark::kNanosecond);

}  // namespace
