// The main calculation screen on a booted page at 1024 × 768, over an idle page controller bound to
// a 6 m member with its own weight:
// - the build of the whole screen: every section made and attached once;
// - one result applied (goal: under 16 ms, a frame): the entry handed to the ten diagrams and the
//   four value sections, the screen's layout pass, and the redraw of what shows where the diagrams
//   begin;
// - the layout of the whole screen with a result, one column at 375 and the wide form at 1024,
//   then every shown section drawn (goal: under 16 ms);
// - the panels' refresh with the layout it asks for (goal: under 8 ms).
// Run from the project folder, or with PROJECT_SOURCE_DIR set (the fonts and texts).
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_page_controller/IdlePage.h"
#include "bench/support/BootedPlatform.h"
#include "engine/records/AnalysisSetup.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/BoundedVector.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "platform/views/View.h"
#include "services/core/Animator.h"
#include "ui/calculation/screen/MainCalculationScreen.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/entry/ResultEntry.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;
using ui::calculation::MainCalculationScreen;

constexpr double kWidth = 1024.0;
constexpr double kHeight = 768.0;

// w = 10 kN/m over 6 m, every 0.1 m: V = w (L/2 - x), M = w x (L - x) / 2, a slope and a
// deflection of EI = 10 MN·m², the stresses over A = 0.005 m² and S = 0.001 m³.
ui::results::ResultEntry BeamEntry() {
  std::vector<double> x, v, m, slope, deflection, stressA, stressB, stressC;
  for (int i = 0; i <= 60; ++i) {
    const double p = 0.1 * i;
    x.push_back(p);
    v.push_back(10000.0 * (3.0 - p));
    m.push_back(10000.0 * p * (6.0 - p) / 2.0);
    slope.push_back(10000.0 * (216.0 - 36.0 * p * p + 4.0 * p * p * p) / 24.0e7);
    deflection.push_back(10000.0 * p * (216.0 - 12.0 * p * p + p * p * p) / 24.0e7);
    stressA.push_back(v.back() / 0.005);
    stressB.push_back(m.back() / 0.001);
    stressC.push_back(-m.back() / 0.001);
  }
  using numeric::BoundedVector;
  engine::records::AnalysisSeries series;
  series.Positions = BoundedVector::FromDoubles(x);
  series.Polynomial0 = BoundedVector::FromDoubles(v);
  series.Polynomial1 = BoundedVector::FromDoubles(std::vector<double>(x.size(), 0.0));
  series.Polynomial1Positive = series.Polynomial1;
  series.Polynomial1Negative = series.Polynomial1;
  series.Polynomial2 = BoundedVector::FromDoubles(m);
  series.Polynomial3 = BoundedVector::FromDoubles(slope);
  series.Polynomial4 = BoundedVector::FromDoubles(deflection);
  series.Polynomial5 = series.Polynomial4;
  series.ScaledPolynomial0 = BoundedVector::FromDoubles(stressA);
  series.ScaledPolynomial2B = BoundedVector::FromDoubles(stressB);
  series.ScaledPolynomial2C = BoundedVector::FromDoubles(stressC);
  ui::results::ResultBlock block;
  block.SetSeries(series);
  block.SetShowShear(true);
  block.SetShowAxial(true);
  block.SetShowMoment(true);
  block.SetShowAngle(true);
  block.SetShowLength(true);
  block.SetShowLengthA(true);
  block.SetShowStress(true);
  ui::results::ResultEntry entry;
  entry.SetBlock(block);
  entry.SetNumberFormat({"Significant", 4});
  entry.SetValue(Quantity(UnitDefinitions::Metre().Key, 6.0));
  return entry;
}

struct ScreenPage {
  ScreenPage() {
    static const int loaded =
        util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
    static_cast<void>(loaded);
    controller = bench_page::MakeIdleController();
    design->Length = Quantity::Create(UnitDefinitions::Metre(), 6);
    design->IncludeSelfWeight = true;
    controller->Gate().Run([&] { controller->Presenter().SetSource(design); });
    controller->SetPageUnitContext({std::string("Significant"), 4});
    editor =
        ui::symbols::SymbolSceneEditor::Create(nullptr, std::make_shared<services::LockedMap>(), true, true, true, {});
    editor->ResetAndApplyQuantities(design, *design->Length, std::nullopt);
  }

  // A new screen attached to the tree (which builds it) and placed over the page.
  std::shared_ptr<MainCalculationScreen> Show(double width = kWidth) {
    auto screen = std::make_shared<MainCalculationScreen>();
    screen->SetController(controller.get());
    screen->SetSymbolEditor(editor);
    ui::framework::NodeTree::AttachChild(screen, std::any(std::string("root")));
    ui::framework::NodeTree::VisitAndNotifyA(*screen);
    const auto view = std::dynamic_pointer_cast<platform::View>(screen->NativePeer());
    booted.Page().AddSubview(view);
    view->SetFrame({0, 0, width, kHeight});
    return screen;
  }
  static void Remove(MainCalculationScreen& screen) {
    ui::framework::NodeTree::VisitAndNotifyB(screen);
    std::dynamic_pointer_cast<platform::View>(screen.NativePeer())->RemoveFromSuperview();
  }

  benchsupport::BootedPlatform booted;
  std::shared_ptr<ui::navigation::BoundDesign> design = std::make_shared<ui::navigation::BoundDesign>();
  std::unique_ptr<ui::navigation::PageController> controller;
  std::shared_ptr<ui::symbols::SymbolSceneEditor> editor;
};

void DrawTree(ui::framework::Element& element, geometry::DrawingRecorder& recorder) {
  const geometry::Box2D box = element.Frame();
  recorder.SaveState();
  recorder.Translate(box.Left(), box.Top());
  element.Render(recorder);
  for (const auto& child : element.Children()) {
    if (!child->Hidden()) DrawTree(*child, recorder);
  }
  recorder.RestoreState();
}

// The sections that show in the window when the screen is scrolled to `top`.
std::size_t DrawWindowAt(MainCalculationScreen& screen, double top) {
  geometry::DrawingRecorder recorder(kWidth, kHeight);
  recorder.Translate(0.0, -top);
  for (const auto& child : screen.Children()) {
    const geometry::Box2D frame = child->Frame();
    if (child->Hidden() || frame.Bottom() < top || frame.Top() > top + kHeight) continue;
    DrawTree(*child, recorder);
  }
  return recorder.Elements().size();
}

// Every shown section, over the whole content.
std::size_t DrawWholeScreen(MainCalculationScreen& screen) {
  geometry::DrawingRecorder recorder(screen.Frame().Width(), kHeight);
  for (const auto& child : screen.Children()) {
    if (!child->Hidden()) DrawTree(*child, recorder);
  }
  return recorder.Elements().size();
}

void BM_BuildWholeScreen(benchmark::State& state) {
  ScreenPage page;
  for (auto _ : state) {
    const auto screen = page.Show();
    // The attach step's queued work (the sections' own builds and the first layout) runs here.
    page.booted.Harness().RunUntilIdle();
    benchmark::DoNotOptimize(screen->Children().size());
    state.PauseTiming();
    ScreenPage::Remove(*screen);
    page.booted.Harness().RunUntilIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildWholeScreen)->Unit(benchmark::kMillisecond);

void BM_ApplyResultWithLayoutAndRedraw(benchmark::State& state) {
  ScreenPage page;
  const auto screen = page.Show();
  page.booted.Harness().RunUntilIdle();
  const ui::results::ResultEntry entry = BeamEntry();
  screen->ApplyResult(entry);
  screen->OnLayout();
  const double top = screen->ShearDiagram()->Frame().Top();
  std::size_t drawn = 0;
  for (auto _ : state) {
    screen->ApplyResult(entry);
    screen->OnLayout();
    drawn = DrawWindowAt(*screen, top);
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["drawn"] = static_cast<double>(drawn);
  ScreenPage::Remove(*screen);
}
BENCHMARK(BM_ApplyResultWithLayoutAndRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void BM_LayoutAndDrawWholeScreen(benchmark::State& state) {
  ScreenPage page;
  const auto screen = page.Show(static_cast<double>(state.range(0)));
  page.booted.Harness().RunUntilIdle();
  screen->ApplyResult(BeamEntry());
  page.booted.Harness().RunUntilIdle();
  std::size_t drawn = 0;
  for (auto _ : state) {
    screen->Layout();
    drawn = DrawWholeScreen(*screen);
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["drawn"] = static_cast<double>(drawn);
  ScreenPage::Remove(*screen);
}
BENCHMARK(BM_LayoutAndDrawWholeScreen)->Arg(375)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_RefreshPanelsWithLayout(benchmark::State& state) {
  ScreenPage page;
  const auto screen = page.Show();
  page.booted.Harness().RunUntilIdle();
  screen->ApplyResult(BeamEntry());
  page.booted.Harness().RunUntilIdle();
  for (auto _ : state) {
    screen->RefreshPanels(nullptr, nullptr);
    screen->Layout();
    benchmark::DoNotOptimize(screen->Frame());
  }
  ScreenPage::Remove(*screen);
}
BENCHMARK(BM_RefreshPanelsWithLayout)->Unit(benchmark::kMillisecond);

}  // namespace
