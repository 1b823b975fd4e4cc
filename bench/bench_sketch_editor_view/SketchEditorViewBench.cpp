// The sketch editor view over a frame of 50 members (25 bays of 3 m, columns 4 m high) on a booted
// phone page (390 x 844):
// - a layout and the drawing of the whole sketch with every member's symbol scene into the
//   document recorder (goal: under 16 ms);
// - one pan step and one pinch step, each with the drawing it asks for (goal: under 8 ms);
// - the member editors after a push (a rebuild that keeps all 50 editors, then the update with
//   the set-up value; goal: under 8 ms).
// Run from the project folder, or with PROJECT_SOURCE_DIR set (the fonts).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/BootedPlatform.h"
#include "bench/support/FiftyMemberFrame.h"
#include "bench/support/IdleHistoryStore.h"
#include "bench/support/ShownElement.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentPackage.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "numeric/UnitDefinitions.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/navigation/sketch/MemberEditors.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchEditorView.h"
#include "ui/navigation/sketch/SketchTouchRouter.h"

namespace {

using engine::records::DesignInput;
using engine::records::NavigationState;
using engine::records::ProjectDocument;

class MemoryStore final : public ui::navigation::INavigationStore {
 public:
  ui::navigation::FramePage PutPage(std::string_view, const ui::navigation::FramePage& page,
                                    const services::DocumentKey&) override {
    return page;
  }
  ui::navigation::FrameState BuildView(std::string_view, std::string_view, const std::optional<std::string>&,
                                       const services::DocumentKey&) override {
    return nullptr;
  }
  engine::project::DesignAndShape ProjectDesign(std::string_view, std::string_view,
                                                const services::DocumentKey&) override {
    return {};
  }
};

using benchsupport::FiftyMembers;

struct ShownSketch {
  benchsupport::BootedPlatform booted;
  std::shared_ptr<ui::navigation::NavigationHost> host;
  std::shared_ptr<ui::navigation::SketchEditorView> view = std::make_shared<ui::navigation::SketchEditorView>();

  ShownSketch() {
    ui::navigation::NavigationHostParts parts;
    parts.Store = std::make_shared<MemoryStore>();
    parts.HistoryStore = std::make_shared<benchsupport::IdleHistoryStore>();
    parts.PlatformHost =
        std::dynamic_pointer_cast<ui::framework::IApplicationHost>(ui::framework::DispatcherAccess::Current());
    host = std::make_shared<ui::navigation::NavigationHost>(std::move(parts));
    view->SetHost(host.get());
    benchsupport::ShowOnPage(booted, view);
    const auto state = FiftyMembers();
    host->Push(state->Project, state->Items, false);
    booted.Harness().RunUntilIdle();
    Draw();
  }
  ~ShownSketch() { view->Release(); }

  void Draw() {
    geometry::DrawingRecorder recorder(390, 844);
    view->Draw(recorder);
    benchmark::DoNotOptimize(view->Composition().size());
  }
};

void BM_LayoutAndRender50(benchmark::State& state) {
  ShownSketch shown;
  for (auto _ : state) {
    shown.view->RefreshMemberToolsAndLayout();
    shown.booted.Harness().RunUntilIdle();
    shown.Draw();
  }
}
BENCHMARK(BM_LayoutAndRender50)->Unit(benchmark::kMillisecond);

void BM_PanStep(benchmark::State& state) {
  ShownSketch shown;
  double d = 1.0;
  for (auto _ : state) {
    shown.view->Pan(d, 0.0);
    d = -d;
    shown.Draw();
  }
}
BENCHMARK(BM_PanStep)->Unit(benchmark::kMillisecond);

void BM_PinchStep(benchmark::State& state) {
  ShownSketch shown;
  bool in = true;
  for (auto _ : state) {
    shown.view->Zoom(195.0, 422.0, in ? 0.02 : -1.0 / 51.0);
    in = !in;
    shown.Draw();
  }
}
BENCHMARK(BM_PinchStep)->Unit(benchmark::kMillisecond);

void BM_MemberEditorsAfterPush50(benchmark::State& state) {
  ShownSketch shown;
  const auto moved = FiftyMembers(0.5);
  const ui::navigation::MemberEditors& before = *shown.view->Router().Editors();
  ui::navigation::EditorContext context;
  context.HasValue = true;
  for (auto _ : state) {
    const auto rebuilt = ui::navigation::MemberEditors::Build(moved, &before, false, {});
    const auto updated = ui::navigation::MemberEditors::Update(rebuilt, context);
    benchmark::DoNotOptimize(updated.Entries.size());
  }
}
BENCHMARK(BM_MemberEditorsAfterPush50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
