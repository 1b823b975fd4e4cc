// One layout pass of a paged container with ten pages on the platform's own views: a pass after a
// size change (strip, placed pages and dots framed, the strip scrolled back to the current page)
// and an unchanged pass (framed again, no scroll). Run from the project folder, or with
// PROJECT_SOURCE_DIR set (the fonts).
#include <benchmark/benchmark.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/ViewController.h"
#include "ui/framework/controls/PagedContainer.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"

namespace {

namespace fw = ui::framework;

// The platform bootstrapped over a harness window, as a test does it.
class Booted {
 public:
  Booted() {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    const auto base = root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(base / "resources"));
    const auto options = std::make_shared<util::FrameworkOptions>();
    util::FrameworkOptions::SetCurrent(options);
    stack_->SetControllers({std::make_shared<platform::ViewController>()}, false);
    const auto window = harness_.ShowRootController(stack_);
    platform_ = ui::ios::IosPlatform::Initialize(window, std::make_shared<util::ProductDescriptor>());
    platform_->Host()->SetRootController(stack_);
    const auto graphics = geometry::GraphicsPlatform::RequireCurrent();
    options->SetSystemFontFamily(graphics->SystemFamily());
    options->SetBoldFontFamily(graphics->BoldFamily());
    auto theme = std::make_shared<ui::symbols::AppTheme>(platform_->Metrics());
    ui::symbols::AppTheme::SetCurrent(theme);
    fw::Theme::SetCurrent(theme);
  }
  ~Booted() {
    harness_.RunUntilIdle();
    ui::symbols::AppTheme::SetCurrent(nullptr);
    fw::Theme::SetCurrent(nullptr);
    fw::DispatcherAccess::SetCurrent(nullptr);
    util::Platform::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
  }
  Booted(const Booted&) = delete;
  Booted& operator=(const Booted&) = delete;

  platform::ControllerHarness& Harness() { return harness_; }
  platform::View& Page() { return *stack_->TopController()->GetView(); }

 private:
  platform::ControllerHarness harness_;
  std::shared_ptr<platform::NavigationStack> stack_ = std::make_shared<platform::NavigationStack>();
  std::shared_ptr<ui::ios::IosPlatform> platform_;
};

class BlankPage : public fw::PlainView, public fw::IPagedItem {
 public:
  void OnAddedToContainer() override {}
  void Invalidate() override {}
  void Refresh() override { PlainView::Refresh(); }
};

// Ten pages shown on the page at 390 × 600, the fifth current: five are placed (the first two by
// the page-set change, the three around the fifth by the selection).
std::shared_ptr<fw::PagedContainer> TenPages(Booted& booted) {
  const auto paged = std::make_shared<fw::PagedElement>();
  fw::PageList pages;
  for (int i = 0; i < 10; ++i) pages.push_back(std::make_shared<BlankPage>());
  paged->ForwardObject(pages);
  fw::NodeTree::AttachChild(paged, std::any(std::string("root")));
  fw::NodeTree::VisitAndNotifyA(*paged);
  const auto container = std::dynamic_pointer_cast<fw::PagedContainer>(paged->NativePeer());
  const auto view = std::dynamic_pointer_cast<platform::View>(container->NativeView());
  booted.Page().AddSubview(view);
  view->SetFrame({0, 100, 390, 600});
  container->SelectPage(4, false);
  booted.Harness().RunUntilIdle();
  return container;
}

void BM_PagedLayoutPassAfterASizeChange(benchmark::State& state) {
  Booted booted;
  const auto container = TenPages(booted);
  const auto frames = {geometry::Box2D::Init(0, 100, 390, 600), geometry::Box2D::Init(0, 100, 600, 390)};
  std::size_t turn = 0;
  for (auto _ : state) {
    container->SetFrame(*(frames.begin() + (turn++ & 1U)));
    container->LayoutChildren();
  }
  benchmark::DoNotOptimize(container->CurrentIndex());
  state.counters["placed"] = static_cast<double>(container->Scroller()->Children().size());
}
BENCHMARK(BM_PagedLayoutPassAfterASizeChange);

void BM_PagedLayoutPassUnchanged(benchmark::State& state) {
  Booted booted;
  const auto container = TenPages(booted);
  container->LayoutChildren();
  for (auto _ : state) container->LayoutChildren();
  benchmark::DoNotOptimize(container->CurrentIndex());
}
BENCHMARK(BM_PagedLayoutPassUnchanged);

}  // namespace
