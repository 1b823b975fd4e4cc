// Rendering the labelled control and the padded bar into the recorder, and re-applying an
// unchanged theme style (which must request no redraw and allocate only the style values).
#include <benchmark/benchmark.h>

#include <any>
#include <memory>

#include "bench/support/AllocationCount.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DocumentGraphics.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PaddedStyledControl.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/FrameworkOptions.h"

namespace {

using namespace ui::framework;

// A drawn peer that only keeps its frame.
class BareView : public IDrawnViewPeer {
 public:
  // The owner is held weakly, because the control has a reference to its peer and a strong one
  // back would keep both alive. Once the owner is gone this returns null.
  [[nodiscard]] std::shared_ptr<FrameworkObject> Owner() const override { return owner_.lock(); }
  void SetOwner(const std::shared_ptr<FrameworkObject>& owner) override { owner_ = owner; }
  [[nodiscard]] double Alpha() const override { return 1.0; }
  void SetAlpha(double /*alpha*/) override {}
  [[nodiscard]] bool Hidden() const override { return false; }
  void SetHidden(bool /*hidden*/) override {}
  [[nodiscard]] geometry::Box2D Frame() const override { return frame_; }
  void SetFrame(const geometry::Box2D& frame) override { frame_ = frame; }
  [[nodiscard]] geometry::ColorRgba BackgroundColor() const override { return {}; }
  void SetBackgroundColor(const geometry::ColorRgba& /*color*/) override {}
  // This is the empty array made with the view, since SetChildViews drops what it is given.
  [[nodiscard]] std::shared_ptr<const ViewArray> ChildViews() const override { return children_; }
  [[nodiscard]] bool UserFlag() const override { return false; }
  void SetUserFlag(bool /*value*/) override {}
  void Prepare() override {}
  void Release() override {}
  // Draws nothing and only counts the request, which lets BM_ApplyThemeUnchanged see whether a
  // redraw was asked for.
  void Redraw() override { ++redraws; }
  void Relayout() override {}
  void SetChildViews(const ViewArray& /*views*/) override {}
  void DetachView(const std::shared_ptr<INativeView>& /*view*/) override {}
  void PerformHapticFeedback(std::int32_t /*kind*/) override {}
  void Attached() override {}
  void Detached() override {}

  long long redraws = 0;

 private:
  std::weak_ptr<FrameworkObject> owner_;
  geometry::Box2D frame_ = geometry::Box2D::Init(0, 0, 0, 0);
  std::shared_ptr<const ViewArray> children_ = std::make_shared<ViewArray>();
};

class BareHost : public IPlatformHost {
 public:
  // The action is queued on the virtual clock's main loop, which no benchmark here advances,
  // whereas InvokeOnMainThread runs its action at once on the calling thread.
  void RunOnMainThread(Action action) override { platform::Runtime::Main()->Post(std::move(action)); }
  void InvokeOnMainThread(const Action& action) override { action(); }
  // Each request gets its own BareView, whatever it asks for. BM_ApplyThemeUnchanged relies on
  // that type when it casts the peer.
  [[nodiscard]] std::shared_ptr<INativeView> CreateNativeView(const PeerRequest& /*request*/) override {
    return std::make_shared<BareView>();
  }
  void DismissKeyboard() override {}
  [[nodiscard]] double DisplayScale() const override { return 2.0; }
  // No choice is shown and the callback is not called.
  void ShowChoices(const std::optional<std::string>& /*title*/, const std::optional<std::string>& /*message*/,
                   const std::vector<std::string>& /*titles*/, ChoiceCancel /*cancel*/,
                   const std::shared_ptr<INativeView>& /*anchor*/, ChoiceCallback /*chosen*/) override {}
};

class LightPhone : public DisplayEnvironment {
 public:
  [[nodiscard]] bool IsDarkStyle() const override { return false; }
  [[nodiscard]] std::int32_t DeviceKind() const override { return kPhone; }
  [[nodiscard]] std::optional<DisplaySize> ScreenSize() const override { return std::nullopt; }
};

// The virtual clock, the host, the options, the application theme and the document graphics,
// installed for one benchmark.
struct Setting {
  // The clock must stay declared before the scope, whose initializer uses it. Members are
  // destroyed in reverse, so the scope also ends before the clock it refers to.
  platform::VirtualClock clock;
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  // The font families are in place before the theme is constructed, and the host comes last. A
  // Setting must exist before any control is made, since the benchmarks read the current theme to
  // create theirs.
  Setting() {
    auto options = std::make_shared<util::FrameworkOptions>();
    options->SetSystemFontFamily("Body Sans");
    options->SetBoldFontFamily("Body Sans Bold");
    util::FrameworkOptions::SetCurrent(options);
    Theme::SetCurrent(std::make_shared<ui::symbols::AppTheme>(std::make_shared<LightPhone>()));
    geometry::GraphicsPlatform::SetCurrent(std::make_shared<geometry::DocumentGraphics>());
    DispatcherAccess::SetCurrent(std::make_shared<BareHost>());
  }
  // Clears the process-wide objects in the reverse order of their installation, so nothing carries
  // over to the next benchmark. The destructor body runs before the members are destroyed, so the
  // runtime scope is still active here.
  ~Setting() {
    DispatcherAccess::SetCurrent(nullptr);
    geometry::GraphicsPlatform::SetCurrent(nullptr);
    Theme::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
  }
  // Attaches the control to the tree with an empty context and then gives it a frame at the
  // origin. Being a template, it returns the caller's own control type, so no cast is needed
  // afterwards.
  template <class T>
  static std::shared_ptr<T> Placed(std::shared_ptr<T> control, double width, double height) {
    NodeTree::AttachChild(control, std::any());
    control->SetFrame(geometry::Box2D::Init(0, 0, width, height));
    return control;
  }
};

void BM_RenderLabeledControl(benchmark::State& state) {
  Setting setting;
  const auto control = Setting::Placed(
      LabeledControl::Create("Apply", Theme::Current()->DefaultStyle(), std::nullopt), 170.0, 44.0);
  for (auto _ : state) {
    // A new recorder for each iteration keeps the elements from piling up; making it is therefore
    // part of the measured time.
    geometry::DrawingRecorder target(170.0, 44.0);
    control->Draw(target);
    benchmark::DoNotOptimize(target.Elements().size());
  }
}
BENCHMARK(BM_RenderLabeledControl);

void BM_RenderPaddedStyledControl(benchmark::State& state) {
  Setting setting;
  // Both side texts are set and measured while the caption is centred, so a draw handles three
  // texts and not just one. The frame is as wide as the recorder below.
  auto bar = std::make_shared<PaddedStyledControl>();
  bar->SetCaption("Member W8X10");
  bar->SetLeadingText("<");
  bar->SetTrailingText(">");
  bar->SetCenterCaption(true);
  bar->SetMeasureSideTexts(true);
  const auto control = Setting::Placed(bar, 360.0, 44.0);
  for (auto _ : state) {
    geometry::DrawingRecorder target(360.0, 44.0);
    control->Draw(target);
    benchmark::DoNotOptimize(target.Elements().size());
  }
}
BENCHMARK(BM_RenderPaddedStyledControl);

void BM_ApplyThemeUnchanged(benchmark::State& state) {
  Setting setting;
  // The style is copied once and passed unchanged every time, so no iteration brings a real
  // change.
  const ControlStyle style = Theme::Current()->DefaultStyle();
  const auto control = Setting::Placed(LabeledControl::Create("Apply", style, std::nullopt), 170.0, 44.0);
  const ThemeStyleOptions options{.AsButton = true};
  // The first application and draw happen before the counting, as they may change the control's
  // state. The loop then measures only repeated applications.
  control->ApplyTheme(style, options);
  geometry::DrawingRecorder target(170.0, 44.0);
  control->Draw(target);
  // The cast result is used without a check; it holds because BareHost creates no other kind of
  // view.
  const auto view = std::dynamic_pointer_cast<BareView>(control->NativePeer());
  const long long redrawsBefore = view->redraws;
  const long long allocationsBefore = AllocationCount();
  for (auto _ : state) {
    control->ApplyTheme(style, options);
    control->RefreshIfStyleChanged();
  }
  // The loop's total is divided here by the iteration count: 3000 allocations in 1000 iterations
  // are shown as 3.
  state.counters["allocations/iter"] = benchmark::Counter(
      static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations()));
  // This one stays a total. A single unwanted redraw in a million iterations shows as 1, where an
  // average would round it out of sight.
  state.counters["redraws"] = static_cast<double>(view->redraws - redrawsBefore);
}
BENCHMARK(BM_ApplyThemeUnchanged);

}  // namespace
