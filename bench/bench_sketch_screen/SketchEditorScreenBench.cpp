// The sketch editor screen over a frame of 50 members (25 bays of 3 m, columns 4 m high) on a
// booted page, narrow on the phone (390 x 844) and wide on the pad (1024 x 1366, the side panel
// shown):
// - a layout pass and the drawing of every shown element of the screen into a recorder (goal:
//   under 16 ms);
// - opening the screen: made, attached, laid out, the frame pushed and drawn once;
// - showing the side panel's selection page for a member and switching to the draw page and back
//   (goal: under 8 ms);
// - the keypad shown and closed in the wide layout, each with its relayout (goal: under 8 ms).
// Run from the project folder, or with PROJECT_SOURCE_DIR set (the fonts).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/support/BootedPlatform.h"
#include "bench/support/FiftyMemberFrame.h"
#include "bench/support/IdleHistoryStore.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "services/core/LockedSection.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/EngineSectionView.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchEditorScreen.h"
#include "ui/navigation/sketch/SketchSidePanel.h"
#include "ui/screens/routing/KeypadPresenter.h"

namespace {

namespace nav = ui::navigation;

class FrameStore final : public nav::INavigationStore {
 public:
  nav::FramePage PutPage(std::string_view, const nav::FramePage& page, const services::DocumentKey&) override {
    return page;
  }
  nav::FrameState BuildView(std::string_view, std::string_view, const std::optional<std::string>&,
                            const services::DocumentKey&) override {
    return benchsupport::FiftyMembers();
  }
  engine::project::DesignAndShape ProjectDesign(std::string_view, std::string_view,
                                                const services::DocumentKey&) override {
    return {};
  }
};

// Every shown element of the tree at its place, depth first.
void RenderTree(const ui::framework::Element& element, geometry::DrawingRecorder& recorder) {
  for (const auto& child : element.Children()) {
    if (child->Hidden()) continue;
    const geometry::Box2D frame = child->Frame();
    recorder.SaveState();
    recorder.Translate(frame.X(), frame.Y());
    child->Render(recorder);
    RenderTree(*child, recorder);
    recorder.RestoreState();
  }
}

struct ShownScreen {
  benchsupport::BootedPlatform booted;
  std::shared_ptr<nav::SketchEditorScreen> screen;
  double width;
  double height;

  explicit ShownScreen(bool wide) : width(wide ? 1024 : 390), height(wide ? 1366 : 844) {
    if (wide) {
      booted.Harness().SetIdiom(platform::Idiom::Pad);
      booted.Harness().SetScreenSize(platform::Size{width, height}, platform::Insets{24, 0, 20, 0});
    }
    booted.Harness().ResizeWindow(width, height);
    Open();
    if (wide) {
      screen->ShowPanel();
      Settle();
    }
  }
  ~ShownScreen() { Close(); }

  void Open() {
    screen = std::make_shared<nav::SketchEditorScreen>();
    screen->SetLock(std::make_shared<services::LockedSection>("sketch-screen-bench"));
    nav::NavigationHostParts parts;
    parts.Store = std::make_shared<FrameStore>();
    parts.HistoryStore = std::make_shared<benchsupport::IdleHistoryStore>();
    parts.PlatformHost = std::dynamic_pointer_cast<ui::framework::IApplicationHost>(ui::framework::DispatcherAccess::Current());
    screen->SetHostParts(std::move(parts));
    // A new design is a member design, as the selection page's calculation content reads one.
    auto documents = std::make_shared<nav::testing::FakeDocuments>();
    documents->defaultDesign = std::make_shared<nav::BoundDesign>();
    screen->SetControllerServices(nav::PageControllerServices{
        std::make_shared<nav::testing::FakeDisplay>(2, false),
        [](const nav::PageEditorOptions&) { return std::make_unique<nav::testing::RecordingEditor>(); },
        std::make_shared<nav::testing::FakeHost>(), nav::EngineSectionView::Build, std::move(documents)});
    ui::framework::NodeTree::AttachChild(screen, std::any(std::string("root")));
    ui::framework::NodeTree::VisitAndNotifyA(*screen);
    const auto view = std::dynamic_pointer_cast<platform::View>(screen->NativePeer());
    booted.Page().AddSubview(view);
    view->SetFrame({0, 0, width, height});
    const auto frame = benchsupport::FiftyMembers();
    screen->Host()->Push(frame->Project, frame->Items, false);
    Settle();
    Draw();
  }
  void Close() {
    if (!screen) return;
    std::dynamic_pointer_cast<platform::View>(screen->NativePeer())->RemoveFromSuperview();
    screen->Release();
    screen.reset();
    booted.Harness().RunUntilIdle();
  }
  void Settle() {
    booted.Harness().Advance(std::chrono::milliseconds(100));
    booted.Harness().RunUntilIdle();
  }
  void Draw() {
    geometry::DrawingRecorder recorder(width, height);
    RenderTree(*screen, recorder);
    benchmark::DoNotOptimize(recorder.Pending().size());
  }
};

void LayoutAndRender(benchmark::State& state, bool wide) {
  ShownScreen shown(wide);
  for (auto _ : state) {
    shown.screen->InvalidateLayout();
    shown.booted.Harness().RunUntilIdle();
    shown.Draw();
  }
}
void BM_LayoutAndRenderNarrow50(benchmark::State& state) { LayoutAndRender(state, false); }
void BM_LayoutAndRenderWide50(benchmark::State& state) { LayoutAndRender(state, true); }
BENCHMARK(BM_LayoutAndRenderNarrow50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutAndRenderWide50)->Unit(benchmark::kMillisecond);

void BM_OpenScreenWide50(benchmark::State& state) {
  ShownScreen shown(true);
  for (auto _ : state) {
    shown.Close();
    shown.Open();
  }
}
BENCHMARK(BM_OpenScreenWide50)->Unit(benchmark::kMillisecond);

// The member's key reaches the selection page, which finds its entry and binds its design; then
// the panel goes to the draw page and back.
void BM_ShowSelectionPage(benchmark::State& state) {
  ShownScreen shown(true);
  nav::SketchSidePanel& panel = *shown.screen->SidePanel();
  int i = 0;
  for (auto _ : state) {
    panel.SetSelectionKey("b" + std::to_string(i++ % 25));
    panel.SwitchToDrawContent();
    panel.SwitchToSelectContent();
    shown.booted.Harness().RunUntilIdle();
    benchmark::DoNotOptimize(panel.Selection().HasEntry());
  }
}
BENCHMARK(BM_ShowSelectionPage)->Unit(benchmark::kMillisecond);

void BM_KeypadShowAndClose(benchmark::State& state) {
  ShownScreen shown(true);
  ui::screens::KeypadPresenter& keypad = *shown.screen->KeypadPresenter();
  for (auto _ : state) {
    keypad.SetIsOpen(true);
    shown.screen->RelayoutForKeypad();
    shown.booted.Harness().RunUntilIdle();
    keypad.Close();
    shown.booted.Harness().RunUntilIdle();
  }
}
BENCHMARK(BM_KeypadShowAndClose)->Unit(benchmark::kMillisecond);

}  // namespace
