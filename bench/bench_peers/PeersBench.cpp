// The road of one value from a forwarding control to its native view (a label's text, set while
// attached), and of one scroll from the platform's scrolled event through the reporting rule to
// the owner's scroll handler. Run from the project folder, or with PROJECT_SOURCE_DIR set (the
// fonts).
#include <benchmark/benchmark.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/BootedPlatform.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/ViewController.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/host/NativeIosLabel.h"
#include "ui/ios/host/NativeIosScrollView.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"

namespace {

using Booted = benchsupport::BootedPlatform;

void BM_LabelTextFromTheControlToTheView(benchmark::State& state) {
  const Booted booted;
  const auto label = std::make_shared<ui::framework::PeerControlC>();
  ui::framework::NodeTree::AttachChild(label, std::any(std::string("root")));
  const auto view = std::dynamic_pointer_cast<ui::ios::NativeIosLabel>(label->NativePeer());
  const std::string texts[2] = {"Span L = 6.0 m", "Span L = 7.5 m"};
  std::size_t turn = 0;
  for (auto _ : state) {
    label->ForwardObject(texts[turn++ & 1U]);
    benchmark::DoNotOptimize(view->platform::TextInput::Text().data());
  }
}
BENCHMARK(BM_LabelTextFromTheControlToTheView);

void BM_ScrollReportedToTheOwnersHandler(benchmark::State& state) {
  const Booted booted;
  const auto screen = std::make_shared<ui::framework::PeerControlG>();
  long long reports = 0;
  screen->SetScrollHandler([&reports](ui::framework::Element&) { ++reports; });
  screen->ForwardObject(numeric::DoubleVector::CreateXY(390, 2000));
  ui::framework::NodeTree::AttachChild(screen, std::any(std::string("root")));
  ui::framework::NodeTree::VisitAndNotifyA(*screen);
  const auto view = std::dynamic_pointer_cast<ui::ios::NativeIosScrollView>(screen->NativePeer());
  view->platform::View::SetFrame({0, 0, 390, 800});
  // One report asked for; every later offset change is a scroll the user does not make.
  view->SetContentOffset(numeric::DoubleVector::CreateXY(0, 1), false, true);
  double y = 0;
  for (auto _ : state) {
    y = y >= 1000 ? 0 : y + 1;
    view->platform::ScrollView::SetContentOffset({0, y});
  }
  benchmark::DoNotOptimize(reports);
  state.counters["reports"] = static_cast<double>(reports);
}
BENCHMARK(BM_ScrollReportedToTheOwnersHandler);

}  // namespace
