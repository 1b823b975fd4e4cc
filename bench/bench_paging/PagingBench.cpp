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
#include "bench/support/BootedPlatform.h"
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

using Booted = benchsupport::BootedPlatform;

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
