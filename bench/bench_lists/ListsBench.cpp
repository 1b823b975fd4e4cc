// The framework's list under a user's pace and under a screen's reload: a 1,000-row list element
// scrolled from top to bottom one 44-point row per main-loop turn (cells made once, their elements
// re-bound on reuse), and SetItems of 1,000 rows in 20 sections (the type-erased copy, the snapshot
// and the reload). Run from the project folder, or with PROJECT_SOURCE_DIR set (the fonts).
#include <benchmark/benchmark.h>

#include <algorithm>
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
#include "ui/framework/controls/ListElement.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/ios/host/NativeIosListView.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"

namespace {

constexpr double kRowHeight = 44;

struct Member {
  std::string Name;
  double Utilisation = 0;
};
using Members = ui::framework::ListElement<std::string, Member>;

// The platform bootstrapped over a harness window, with the list shown on its page.
class Booted : public benchsupport::BootedPlatform {
 public:

  // The list attached and placed over the visible page, 390 × 744 points.
  std::shared_ptr<ui::ios::NativeIosListView> Show(const std::shared_ptr<Members>& list) {
    ui::framework::NodeTree::AttachChild(list, std::any(std::string("root")));
    ui::framework::NodeTree::VisitAndNotifyA(*list);
    auto view = std::dynamic_pointer_cast<ui::ios::NativeIosListView>(list->NativePeer());
    Page().AddSubview(view);
    view->platform::View::SetFrame({0, 100, 390, 744});
    Harness().RunUntilIdle();
    return view;
  }
};

Members::Sections<std::string> Rows(int sections, int rowsPerSection) {
  Members::Sections<std::string> rows;
  rows.reserve(static_cast<std::size_t>(sections));
  for (int s = 0; s < sections; ++s) {
    auto& section = rows.emplace_back("Group " + std::to_string(s), std::vector<ui::framework::SectionedRow<std::string, Member>>{});
    for (int r = 0; r < rowsPerSection; ++r) {
      const auto name = "M" + std::to_string(s * rowsPerSection + r);
      section.second.push_back({name, Member{name, 0.01 * r}});
    }
  }
  return rows;
}

std::shared_ptr<Members> CountingList(long long& made, long long& bound) {
  auto list = std::make_shared<Members>();
  list->SetCreateCellElement([&made](Members&, const Member&) {
    ++made;
    return std::make_shared<ui::framework::PeerControlA>();
  });
  list->SetBindCell([&bound](const std::shared_ptr<ui::framework::PeerControlA>& cell, const Member& item, std::int32_t) {
    ++bound;
    cell->ForwardObject(item.Name);
    return false;
  });
  return list;
}

void BM_ScrollThousandRowListElementInRowSteps(benchmark::State& state) {
  Booted booted;
  long long made = 0;
  long long bound = 0;
  auto list = CountingList(made, bound);
  const auto view = booted.Show(list);
  list->SetItems(Rows(1, 1000), false);
  booted.Harness().RunUntilIdle();
  const long long firstScreenful = made;
  const double end = view->ContentSize().height - view->Bounds().height;
  long long steps = 0;
  for (auto _ : state) {
    for (double y = kRowHeight; y < end + kRowHeight; y += kRowHeight) {
      view->SetContentOffset({0, std::min(y, end)});
      booted.Harness().RunUntilIdle();
      ++steps;
    }
    state.PauseTiming();
    view->SetContentOffset({0, 0});
    booted.Harness().RunUntilIdle();
    state.ResumeTiming();
  }
  state.counters["first screenful"] = static_cast<double>(firstScreenful);
  state.counters["made after it"] = static_cast<double>(made - firstScreenful);
  state.counters["per row"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScrollThousandRowListElementInRowSteps)->Unit(benchmark::kMillisecond);

void BM_SetThousandItemsInTwentySections(benchmark::State& state) {
  Booted booted;
  long long made = 0;
  long long bound = 0;
  auto list = CountingList(made, bound);
  const auto view = booted.Show(list);
  const auto rows = Rows(20, 50);
  for (auto _ : state) {
    list->SetItems(rows, false);
    booted.Harness().RunUntilIdle();  // the posted step: snapshot and reload, then the layout pass
  }
  benchmark::DoNotOptimize(view->NumberOfSections());
  state.counters["cells made"] = static_cast<double>(made);
}
BENCHMARK(BM_SetThousandItemsInTwentySections)->Unit(benchmark::kMicrosecond);

}  // namespace
