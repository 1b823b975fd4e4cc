// Benchmarks of drawing a whole symbol scene: a 6 m member with a fixed support, a roller, a
// distributed load, a point load and a moment, each with its value labels, laid out and rendered
// into a 390 x 260 frame, once into the document recorder and once into the platform canvas
// (a bitmap at 2 pixels per point). Goal: layout and render under 16 ms, one frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/PublishedTheme.h"
#include "bench/support/SourceRoot.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "numeric/DoubleVector.h"
#include "numeric/UnitDefinitions.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "ui/symbols/scene/DistributedLoadView.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolViews.h"
#include "util/core/ContentSource.h"

namespace {

using numeric::DoubleVector;
using ui::symbols::SymbolScene;

numeric::Quantity Length(double metres) { return numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, metres); }

class DrawnItem : public ui::symbols::SceneElement {};

ui::symbols::ValueSlot Text(std::string text) { return {ui::symbols::LabelValue{std::move(text), false}, 1.0}; }

// The platform's fonts over the source tree, as the bootstrap installs them.
void InstallFonts() {
  static const bool done = [] {
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources"));
    auto fonts = std::make_shared<ui::ios::PlatformFonts>();
    fonts->Initialize();
    geometry::GraphicsPlatform::SetCurrent(fonts);
    ui::ios::DisplayScale::SetReader([] { return 2.0; });
    return true;
  }();
  (void)done;
}

// The five items stand at their positions along the member in the 390 x 260 frame; the arrows are
// set once (nothing moves between frames).
std::shared_ptr<SymbolScene> FiveItemScene(const std::shared_ptr<geometry::ITextMeasurer>& fonts) {
  auto scene = SymbolScene::Create();
  scene->SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
  scene->SetLength(Length(6));
  scene->SetFonts(fonts);
  scene->PlaceMember(DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(390, 260), std::nullopt);
  SymbolScene::ItemList items;
  const auto add = [&](std::shared_ptr<ui::symbols::SymbolView> view, engine::records::InputValue record,
                       double from, double to, double sense) {
    auto item = std::make_shared<DrawnItem>();
    item->SetScene(scene);
    item->SetItem(std::make_shared<ui::symbols::InputValueElement>(std::move(record)));
    item->ConfigureView(view);
    view->Attach(item, scene);
    view->SetKeepArrow(true);
    auto& arrow = view->BaseArrow();
    arrow.Start = DoubleVector::CreateXY(scene->ToDrawingX(from), scene->MemberCentreY());
    arrow.End = DoubleVector::CreateXY(scene->ToDrawingX(to), scene->MemberCentreY());
    arrow.StartValue = arrow.EndValue = sense;
    arrow.StartWeight = 2.0;
    arrow.EndWeight = 3.0;
    view->ResetArrow();
    view->SetEntrySlot(1, Text("2 kN/m"));
    view->SetEntrySlot(2, Text("3 kN/m"));
    view->SetShownSlot(1, Text("12 kN"));
    items.push_back(item);
  };
  const auto point = [](double at) { return engine::records::ToInputValue(Length(at), Length(0), std::nullopt); };
  add(std::make_shared<ui::symbols::FixedSupportView>(), point(0), 0, 0, 1);
  add(std::make_shared<ui::symbols::TriangleSupportSymbolView>(), point(6), 6, 6, 1);
  add(std::make_shared<ui::symbols::DistributedLoadView>(), point(1), 1, 5, -1);
  add(std::make_shared<ui::symbols::ForceSymbolView>(), point(2), 2, 2, -1);
  add(std::make_shared<ui::symbols::MomentSymbolView>(), point(4), 4, 4, 1);
  scene->SetElements(items);
  return scene;
}

void RenderFrame(SymbolScene& scene, geometry::IDrawingTarget& target) {
  scene.Render(target, DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(390, 260), std::nullopt, std::nullopt,
               true);
}

void BM_RenderFiveItemSceneIntoRecorder(benchmark::State& state) {
  InstallFonts();
  const benchsupport::PublishedTheme theme(false);
  for (auto _ : state) {
    geometry::DrawingRecorder recorder(390, 260);
    const auto scene = FiveItemScene(std::shared_ptr<geometry::ITextMeasurer>(std::shared_ptr<void>(), &recorder));
    RenderFrame(*scene, recorder);
    benchmark::DoNotOptimize(recorder.CreateRoot());
  }
}
BENCHMARK(BM_RenderFiveItemSceneIntoRecorder)->Unit(benchmark::kMicrosecond);

void BM_RenderFiveItemSceneIntoCanvas(benchmark::State& state) {
  InstallFonts();
  const benchsupport::PublishedTheme theme(false);
  const auto canvas = ui::ios::NativeCanvas::CreateBitmap(390, 260, ui::ios::CanvasOpacity::Opaque,
                                                          ui::ios::BitmapOptions::AtScale(2.0));
  const auto scene = FiveItemScene(std::shared_ptr<geometry::ITextMeasurer>(std::shared_ptr<void>(), canvas.get()));
  for (auto _ : state) RenderFrame(*scene, *canvas);
}
BENCHMARK(BM_RenderFiveItemSceneIntoCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
