// Benchmarks of the frame sketch's model on a frame of 200 members: drawing one more member (its
// model built from the catalogue section, the store kept in memory), a drag preview of a node
// with 6 attached members, a push without storing, one drag-preview step (move and push), and the
// editor controller's hit test of a touch and one step of a node drag through the controller
// (snapping, the drop target among all nodes, the preview and its push).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "bench/support/IdleApplicationHost.h"
#include "bench/support/IdleHistoryStore.h"
#include "bench/support/SourceRoot.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/documents/DesignDefaults.h"
#include "engine/records/DesignInput.h"
#include "numeric/UnitDefinitions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/app/ApplicationContext.h"
#include "ui/navigation/sketch/FrameEdits.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchEditorController.h"
#include "ui/sketch/frame/SketchMembers.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/styles/TextOption.h"

namespace {

using engine::records::DesignInput;
using engine::records::DesignWithShape;
using engine::records::DrawAnchor;
using engine::records::NavigationState;
using engine::records::ProjectDocument;
using engine::records::QuantityTriple;
using ui::navigation::FrameEdits;
using ui::navigation::FrameState;

// The benchmarks share one frame, built on first use and not assigned to afterwards. The plain
// edits work on it directly and drop their results. The push and drag benchmarks hand its project
// and items to a host of their own, which runs on a virtual clock, so their changes stay in that
// host. The controller benchmarks add a theme, a view with a fixed transform and the member bands
// before the controller is made, and they take these down in reverse.
constexpr std::string_view kTarget = "projects";

// Keeps nothing: the edit is measured, not the disk.
class MemoryWriter final : public ui::navigation::IDesignWriter {
 public:
  // The design arrives as a constant reference, so a copy is changed and returned as the stored
  // one. Text1 gets the same value on each call.
  std::shared_ptr<const DesignInput> PutDesign(std::string_view, std::string_view, const DesignInput& design,
                                               const services::DocumentKey&) override {
    auto stored = std::make_shared<DesignInput>(design);
    stored->Text1 = "rev";
    return stored;
  }
  void SaveCompanion(std::string_view, const engine::records::ShapeModel&, const services::DocumentKey&) override {}
};

// Both coordinates are in metres; the third is left as QuantityTriple sets it.
QuantityTriple At(double x, double y) {
  QuantityTriple point;
  point.X = numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, x);
  point.Y = numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, y);
  return point;
}

// An empty node gives an end by its point alone; an id ties the end to a node already in the
// project.
DrawAnchor Anchor(const std::optional<std::string>& node, const QuantityTriple& point) {
  DrawAnchor anchor;
  anchor.Node = node;
  anchor.Point = point;
  return anchor;
}

struct Frame {
  ui::navigation::MemberTemplate memberTemplate;
  MemoryWriter writer;
  services::DocumentKey key;
  FrameState state;
  // The id of the node at the origin, empty until the first member has been drawn.
  std::optional<std::string> hub;
};

// 6 members around a hub node at the origin and a chain of 194 members beside them.
Frame& SharedFrame() {
  // The static makes the setup run once per process, whichever benchmark asks first. The
  // catalogues and the application context are put in place before the default design and the
  // members are made, since a member's model is built from the catalogue section.
  static Frame frame = [] {
    engine::project::SectionCatalog::CreateCurrent(
        std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources"));
    engine::project::MaterialCatalog::Refilter();
    services::ApplicationContext::Publish(
        std::make_shared<services::ApplicationContext>(std::make_shared<util::UserSettings>()));
    Frame f;
    const auto design = engine::project::DesignDefaults::CreateDefault(true);
    f.memberTemplate.Definition = design->Summary;
    f.memberTemplate.Model = design->Model;
    auto state = std::make_shared<NavigationState>();
    auto page = std::make_shared<ProjectDocument>();
    page->Id = "project";
    state->Project = page;
    auto items = std::make_shared<std::vector<DesignWithShape>>();
    // Each member is added to the page the previous one left, so the calls must run in order. The
    // captures are references, so a hub id set between calls is seen by the next.
    const auto add = [&](const DrawAnchor& from, const DrawAnchor& to) {
      const auto created = FrameEdits::CreateMember(kTarget, state->Project, from, to, f.key, f.memberTemplate,
                                                    nullptr, false, f.writer);
      state->Project = created.Page;
      items->push_back(DesignWithShape::Create(created.Design, nullptr));
    };
    for (int i = 0; i < 6; ++i) {
      // The outer ends lie 60 degrees apart on a circle of radius 3: for i = 1 the end is at about
      // (1.5, 2.6).
      const double angle = i * std::numbers::pi / 3;
      add(Anchor(f.hub, At(0, 0)), Anchor(std::nullopt, At(3 * std::cos(angle), 3 * std::sin(angle))));
      // Taking the id right after the first member lets the other five attach to that same node.
      if (i == 0) f.hub = state->Project->Nodes->front().Id;  // the first member's first node
    }
    std::optional<std::string> last;
    for (int i = 0; i < 194; ++i) {
      // Member i runs from x = 10 + i to 11 + i, so the chain goes from 10 to 204. The first start
      // is a free point; each later one is the node that ended the member before, which relies on
      // new nodes being appended at the back.
      add(Anchor(last, At(10 + i, 0)), Anchor(std::nullopt, At(11 + i, 0)));
      last = state->Project->Nodes->back().Id;
    }
    state->Items = std::move(items);
    f.state = std::move(state);
    return f;
  }();
  return frame;
}

void BM_CreateMemberOn200(benchmark::State& state) {
  Frame& frame = SharedFrame();
  for (auto _ : state) {
    // Both ends are free points away from the frame, and the new member is 5 metres long (4
    // across, 3 up). The created page is dropped, so each iteration starts from the same 200
    // members.
    auto created = FrameEdits::CreateMember(kTarget, frame.state->Project, Anchor(std::nullopt, At(0, 20)),
                                            Anchor(std::nullopt, At(4, 23)), frame.key, frame.memberTemplate, nullptr,
                                            false, frame.writer);
    benchmark::DoNotOptimize(created);
  }
}
BENCHMARK(BM_CreateMemberOn200);

void BM_MoveNodePreviewSixMembers(benchmark::State& state) {
  Frame& frame = SharedFrame();
  int step = 0;
  for (auto _ : state) {
    // The target alternates between x = 0.01 and 0, beginning with 0.01. The result is not kept,
    // so each move starts from the shared frame with the hub at the origin.
    auto moved = FrameEdits::MoveNode(kTarget, frame.state, frame.hub, At(0.01 * (++step % 2), 0), frame.key, nullptr);
    benchmark::DoNotOptimize(moved);
  }
}
BENCHMARK(BM_MoveNodePreviewSixMembers);

// The order of the fields matters: the scope needs the clock's pool and main queue, and the host
// is made within the scope. Destruction runs backwards, so the host goes while the clock and the
// scope still exist.
struct HostOnClock {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  std::unique_ptr<ui::navigation::NavigationHost> host;
  HostOnClock() {
    ui::navigation::NavigationHostParts parts;
    parts.HistoryStore = std::make_shared<benchsupport::IdleHistoryStore>();
    parts.PlatformHost = std::make_shared<benchsupport::IdleApplicationHost>();
    host = std::make_unique<ui::navigation::NavigationHost>(std::move(parts));
    // Both handlers are empty, so a push is timed without the work of a listener.
    host->SetNavigated([](const ui::navigation::NavigationHost::State&) {});
    host->StateChanged().SetHandler([](const ui::navigation::NavigationHost::State&) {});
  }
};

void BM_PushWithoutStoring(benchmark::State& state) {
  Frame& frame = SharedFrame();
  HostOnClock h;
  // The same project and items are pushed each time, so the cost of making a changed frame is left
  // out.
  for (auto _ : state) h.host->Push(frame.state->Project, frame.state->Items, false);
}
BENCHMARK(BM_PushWithoutStoring);

// One step of a drag on the 200-member frame: the preview move and its push.
void BM_DragPreviewStep(benchmark::State& state) {
  Frame& frame = SharedFrame();
  HostOnClock h;
  // The loop reads the host's current state, so the host needs the frame before the first step.
  h.host->Push(frame.state->Project, frame.state->Items, false);
  int step = 0;
  for (auto _ : state) {
    // Here each move starts from the state the previous push left, so the hub really goes back and
    // forth between 0.01 and 0.
    const auto moved = FrameEdits::MoveNode(kTarget, h.host->CurrentState(), frame.hub, At(0.01 * (++step % 2), 0),
                                            frame.key, nullptr);
    h.host->Push(moved->Project, moved->Items, false);
  }
}
BENCHMARK(BM_DragPreviewStep);

// Style, device and screen size are fixed, so the theme does not depend on the machine that runs
// the benchmark.
class TabletDisplay final : public ui::framework::DisplayEnvironment {
 public:
  [[nodiscard]] bool IsDarkStyle() const override { return false; }
  [[nodiscard]] std::int32_t DeviceKind() const override { return kTablet; }
  [[nodiscard]] std::optional<ui::framework::DisplaySize> ScreenSize() const override {
    return ui::framework::DisplaySize{768, 1024};
  }
};

// A view that draws at 20 points per metre about (400, 500) and refreshes nothing.
class IdleSketchView final : public ui::navigation::ISketchView {
 public:
  explicit IdleSketchView(ui::navigation::NavigationHost& host) : host_(host) {}
  void RefreshSelectionTools() override {}
  void RefreshMemberEndTools() override {}
  void RefreshNodeTools() override {}
  void RefreshMemberTools() override {}
  void Redraw() override {}
  void RouterSelectionChanged(const std::optional<std::string>&) override {}
  void PassItem(const std::optional<std::string>&) override {}
  void ClosePresentedContent() override {}
  ui::navigation::NavigationHost& Host() override { return host_; }
  [[nodiscard]] numeric::TransformMatrix ViewTransform() const override { return transform; }
  // At 20 points per metre, a step of 0.05 metres is exactly one point on the view.
  [[nodiscard]] double GridStep() const override { return 0.05; }
  // The bands are empty when the view is made; EditorOnClock fills them before it creates the
  // controller.
  [[nodiscard]] const ui::sketch::MemberBands& Composition() const override { return bands; }
  [[nodiscard]] bool IsPreview() const override { return false; }
  [[nodiscard]] bool DrawOption() const override { return false; }
  void RefreshModeButtons() override {}
  void RefreshAppearance() override {}
  void EmptyTap() override {}
  void RunLocked(const ui::navigation::SketchOpenRequest&) override {}

  // Scaling comes first, then the shift, and the negative factor turns y upwards: the point (1, 2)
  // in metres is drawn at (420, 460).
  numeric::TransformMatrix transform =
      numeric::TransformMatrix::Multiply(numeric::TransformMatrix::Scaling(numeric::DoubleVector::CreateXYZ(20, -20, 1)),
                                         numeric::TransformMatrix::TranslationXYZ(400, 500, 0));
  ui::sketch::MemberBands bands;

 private:
  // Only a reference is kept, so the host must outlive the view.
  ui::navigation::NavigationHost& host_;
};

// The 200-member frame on a host, with the theme the probes size their symbols with.
struct EditorOnClock : HostOnClock {
  std::shared_ptr<ui::symbols::AppTheme> theme =
      std::make_shared<ui::symbols::AppTheme>(std::make_shared<TabletDisplay>());
  std::unique_ptr<IdleSketchView> view;
  std::unique_ptr<ui::navigation::SketchEditorController> controller;
  EditorOnClock() {
    // The options and both current themes are process-wide and are set before the members are
    // placed and the controller is built.
    util::FrameworkOptions::SetCurrent(std::make_shared<util::FrameworkOptions>());
    ui::framework::Theme::SetCurrent(theme);
    ui::symbols::AppTheme::SetCurrent(theme);
    Frame& frame = SharedFrame();
    // The push comes before the placement, which reads the members from the host's current state.
    host->Push(frame.state->Project, frame.state->Items, false);
    view = std::make_unique<IdleSketchView>(*host);
    for (const auto& placement :
         ui::sketch::SketchMembers::PlaceMembers(*host->CurrentState(), {}, view->transform, 1.0)) {
      view->bands.emplace_back(placement.MemberId, placement.Band);
    }
    controller = std::make_unique<ui::navigation::SketchEditorController>(*view);
  }
  ~EditorOnClock() {
    // The controller goes first, while the theme and options it may use are still current.
    // Clearing the pointers afterwards keeps this instance's theme from staying current in the
    // next benchmark.
    controller.reset();
    ui::symbols::AppTheme::SetCurrent(nullptr);
    ui::framework::Theme::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
  }
  // Each instance sets and clears process-wide pointers, so it is neither copied nor moved.
  EditorOnClock(const EditorOnClock&) = delete;
  EditorOnClock& operator=(const EditorOnClock&) = delete;
};

// The coordinates are points on the view, after its transform, not metres.
ui::framework::PointerInput TouchAt(double x, double y) { return {numeric::DoubleVector::CreateXY(x, y)}; }

// A touch on the chain's middle, with its dictionaries built as every touch-down builds them.
void BM_HitTestOn200(benchmark::State& state) {
  EditorOnClock e;
  const engine::records::EditorSelection selection;
  // This is x = 2610, the middle of the chain member from 110 to 111 metres. The chain is drawn at
  // y = 500, so the touch lies 3 points beside the line and the test has to work with a distance.
  const auto touch = TouchAt(400 + 20 * 110.5, 503);
  for (auto _ : state) {
    auto hit = e.controller->HitTest(touch, e.controller->NodeDictionary(), e.controller->MemberDictionary(), true,
                                     selection);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_HitTestOn200);

// The hub node (6 members) grabbed and moved back and forth by one grid step per move.
void BM_ControllerDragStepOn200(benchmark::State& state) {
  EditorOnClock e;
  Frame& frame = SharedFrame();
  // The hub is selected and then touched where the origin is drawn, so the moves in the loop
  // continue a drag that has already begun.
  e.controller->Actions().SelectNode(frame.hub, std::nullopt);
  e.controller->TouchesBegan(TouchAt(400, 500));
  int step = 0;
  // Odd steps go to 401 and even ones back to 400, which is 0.05 metres and so one grid step. The
  // touch is not ended in the loop, so the timing covers moves alone.
  for (auto _ : state) e.controller->TouchesMoved(TouchAt(400 + (++step % 2), 500));
}
BENCHMARK(BM_ControllerDragStepOn200);

}  // namespace

// The macro defines main, so a program that links this code must not have another.
BENCHMARK_MAIN();
