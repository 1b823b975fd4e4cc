// Benchmarks of a self-updating page on the engine, with the stored example beam (a W18X50 of
// 35 ft under dead and live load, strength design) bound: a run-now update through the engine's
// section view (the calculation, the presentation and the result copy), and one editor
// interaction as the user makes it: a gesture ends, the update is scheduled and runs, the design
// is stored, and the page's fourteen channels deliver to their handlers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "bench/bench_page_controller/IdlePage.h"
#include "bench/support/SourceRoot.h"
#include "engine/analysis/assembly/PageCalculation.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/documents/DocumentJson.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/EngineSectionView.h"
#include "ui/navigation/binding/PageController.h"
#include "util/core/ContentSource.h"

namespace {

using bench_page::IdleEditor;
using ui::navigation::PageController;
using ui::navigation::PageEditorOptions;

std::shared_ptr<ui::navigation::BoundDesign> ExampleBeam() {
  static const bool catalogues = [] {
    engine::project::SectionCatalog::CreateCurrent(
        std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources"));
    engine::project::MaterialCatalog::Refilter();
    return true;
  }();
  (void)catalogues;
  std::ifstream file(benchsupport::SourceRoot() / "examples" / "w18x50-braced-lrfd.json");
  std::stringstream text;
  text << file.rdbuf();
  const auto reading = engine::project::DocumentJson::ReadDesign(text.str());
  if (!reading.Document) throw std::runtime_error("the example beam does not read");
  return std::make_shared<ui::navigation::BoundDesign>(*reading.Document);
}

// A self-updating page on the engine with the example beam bound; its editor keeps the
// gesture-ended handler the controller gives it.
struct EnginePage {
  EnginePage()
      : controller({.SelfUpdating = true},
                   {std::make_shared<ui::ios::IosDisplayMetrics>(),
                    [this](const PageEditorOptions&) {
                      auto made = std::make_unique<IdleEditor>();
                      editor = made.get();
                      return made;
                    },
                    std::make_shared<bench_page::IdleHost>(), ui::navigation::EngineSectionView::Build,
                    std::make_shared<bench_page::KeepNothing>()}) {
    controller.Binding().Apply(ExampleBeam());
    bench_page::BindAllChannels(controller, delivered);
  }

  platform::VirtualClock clock;
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  IdleEditor* editor = nullptr;
  PageController controller;
  long delivered = 0;
};

// A failed calculation would give a quick, empty presentation: that is no figure to report.
void RequireResult(benchmark::State& state, const PageController& controller) {
  const auto& presentation = controller.Presentation();
  if (!presentation || !presentation->Result || !presentation->Result->Run || !presentation->Result->Run->Result) {
    state.SkipWithError("the example beam gave no result");
  }
}

void BM_ScheduleRunNowEngineBuild(benchmark::State& state) {
  EnginePage page;
  for (auto _ : state) {
    page.controller.Updates().Schedule(nullptr, true, false);
    benchmark::DoNotOptimize(page.controller.Presentation());
  }
  RequireResult(state, page.controller);
}
BENCHMARK(BM_ScheduleRunNowEngineBuild)->Unit(benchmark::kMillisecond);

// The channels' flush is included: the page's handlers have their values when an iteration ends.
void BM_EditorGestureEndToChannels(benchmark::State& state) {
  EnginePage page;
  for (auto _ : state) {
    page.editor->gestureEnded();
    page.clock.AdvanceBy(std::chrono::milliseconds(1000));
  }
  benchmark::DoNotOptimize(page.delivered);
  RequireResult(state, page.controller);
}
BENCHMARK(BM_EditorGestureEndToChannels)->Unit(benchmark::kMillisecond);

}  // namespace
