// Benchmarks of the application shell on the headless platform: one tap from the touch to the tap
// action through the whole road (goal: under 50 µs), one redraw of a labelled control through the
// native canvas in a commit (under 1 ms), and a launch from the delegate to the first commit
// (under 200 ms; the service root's start work is not part of it).
//
// Each iteration's own work is timed by hand (manual time), so that the set-up and the clean-up
// around it (the highlight's end, a fresh harness per launch) stay out of the figures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/support/SourceRoot.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/kit/ClassRegistry.h"
#include "platform/views/View.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/core/AsyncResult.h"
#include "services/usage/EventTracker.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/host/IosAppDelegate.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/RootController.h"
#include "ui/screens/root/IosRootViewController.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/base/GuidText.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"
#include "util/core/SettingsStore.h"

namespace {

using Clock = std::chrono::steady_clock;

class PageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {};

long long taps = 0;
std::shared_ptr<ui::framework::LabeledControl> control;
std::filesystem::path storeRoot;

// The first page: the labelled control of the first tap, 200 × 44 at (95, 300).
class TapPage : public ui::framework::PageBase {
 public:
  TapPage() {
    auto content = std::make_shared<PageContent>();
    SetContent(content);
    auto theme = ui::symbols::AppTheme::Current();
    control = ui::framework::LabeledControl::Create("Tap me", theme->DefaultStyle(), theme->AccentColor());
    control->SetHapticKind(2);
    control->SetTapAction([](ui::framework::Element&) { ++taps; });
    content->AddChildren({control});
    control->SetFrame(geometry::Box2D::Init(95, 300, 200, 44));
  }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
};

class Shell : public ui::ios::ApplicationObject, public ui::ios::IShellApplication {
 public:
  std::shared_ptr<ui::framework::PageBase> FirstPage() override { return std::make_shared<TapPage>(); }
};

// The product's part of the launch without the service root's start work: the platform, the
// theme, the run's context and a usage tracker.
class BenchDelegate : public ui::ios::IosAppDelegate {
 public:
  std::shared_ptr<ui::ios::ApplicationObject> CreateApplication(const std::shared_ptr<platform::Window>& window) override {
    const auto booted = ui::ios::IosPlatform::Initialize(window, std::make_shared<util::ProductDescriptor>());
    util::FrameworkOptions::SetCurrent(std::make_shared<util::FrameworkOptions>());
    auto theme = std::make_shared<ui::symbols::AppTheme>(booted->Metrics());
    ui::symbols::AppTheme::SetCurrent(theme);
    ui::framework::Theme::SetCurrent(theme);
    auto runInfo = std::make_shared<services::RunInfo>();
    runInfo->Prepare(*util::SettingsStore::Current(), storeRoot);
    auto context = std::make_shared<services::ApplicationContext>();
    context->SetRunInfo(runInfo);
    services::ApplicationContext::SetCurrent(context);
    services::EventTracker::SetCurrent(std::make_shared<services::EventTracker>());
    return std::make_shared<Shell>();
  }
};

void RegisterOnce() {
  static const bool done = [] {
    const auto root = benchsupport::SourceRoot();
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(root / "resources"));
    storeRoot = std::filesystem::temp_directory_path() / ("shell-bench-" + util::GuidText::ToShortId(util::GuidText::NewGuid()));
    ui::ios::IosAppDelegate::Register();
    ui::screens::IosRootViewController::Register();
    platform::ClassRegistry::Shared().Register("BenchDelegate", ui::ios::IosAppDelegate::kClassName,
                                               [] { return std::make_shared<BenchDelegate>(); });
    return true;
  }();
  (void)done;
}

// Puts back what a launch published, so that the next harness starts from nothing.
void Unpublish() {
  control.reset();
  util::FrameworkOptions::SetCurrent(nullptr);
  services::EventTracker::SetCurrent(nullptr);
  services::ApplicationContext::SetCurrent(nullptr);
  ui::symbols::AppTheme::SetCurrent(nullptr);
  ui::framework::Theme::SetCurrent(nullptr);
  ui::ios::DisplayScale::SetReader(nullptr);
  geometry::GraphicsPlatform::SetCurrent(nullptr);
  services::AsyncResult::SetHost(nullptr);
  ui::framework::DispatcherAccess::SetCurrent(nullptr);
  util::SettingsStore::SetCurrent(nullptr);
  util::Platform::SetCurrent(nullptr);
  util::ProductDescriptor::SetCurrent(nullptr);
}

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_TapRoad(benchmark::State& state) {
  RegisterOnce();
  {
    platform::ControllerHarness harness;
    harness.Launch("BenchDelegate");
    harness.RunUntilIdle();
    const auto view = std::dynamic_pointer_cast<platform::View>(control->NativePeer());
    const auto centre = view->ConvertPointTo({100, 22}, nullptr);
    for (auto _ : state) {
      const auto before = taps;
      const auto start = Clock::now();
      harness.TouchDown(centre);
      harness.TouchUp(centre);
      harness.RunUntilIdle();
      state.SetIterationTime(Seconds(start));
      if (taps != before + 1) state.SkipWithError("the tap action did not run once");
      harness.Advance(std::chrono::milliseconds(200));  // the highlight ends
    }
    state.counters["taps"] = static_cast<double>(taps);
  }
  Unpublish();
}
BENCHMARK(BM_TapRoad)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RedrawLabeledControl(benchmark::State& state) {
  RegisterOnce();
  {
    platform::ControllerHarness harness;
    harness.Launch("BenchDelegate");
    harness.RunUntilIdle();
    const auto peer = control->NativePeer();
    for (auto _ : state) {
      const auto start = Clock::now();
      peer->Redraw();
      harness.RunUntilIdle();  // the commit draws it through the native canvas
      state.SetIterationTime(Seconds(start));
    }
  }
  Unpublish();
}
BENCHMARK(BM_RedrawLabeledControl)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HeadlessLaunch(benchmark::State& state) {
  RegisterOnce();
  for (auto _ : state) {
    {
      platform::ControllerHarness harness;
      const auto start = Clock::now();
      harness.Launch("BenchDelegate");
      harness.RunUntilIdle();  // the first commit: layout and drawing of the first page
      state.SetIterationTime(Seconds(start));
    }
    Unpublish();
  }
  std::error_code ignored;
  std::filesystem::remove_all(storeRoot, ignored);
}
BENCHMARK(BM_HeadlessLaunch)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
