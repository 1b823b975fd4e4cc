// The calculation header's main-thread costs on the headless platform: its layout with every
// shown control drawn into a recorder, on the phone's compact bar (375) and the pad's wide one
// (1024); and the refresh of the history pair's state (the history asked, the bar styled again).
#include <benchmark/benchmark.h>

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "bench/bench_page_controller/IdlePage.h"
#include "bench/support/BootedPlatform.h"
#include "bench/support/RenderChildren.h"
#include "ui/calculation/pages/CalculationHeader.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/PageRouteContext.h"
#include "ui/screens/routing/PageHistory.h"

namespace {

using ui::calculation::CalculationHeader;

// A history one step deep: the current page has a parent.
class OneParentStore final : public ui::screens::IHistoryStore {
 public:
  ui::screens::OpenedRoute Open(const services::DocumentKey&, const ui::screens::HistoryObject&,
                                const ui::screens::HistoryObject&) override {
    return {};
  }
  // Answers with an entry whatever it is asked, so a history over this store finds a parent at
  // every lookup. The two objects are made anew on each call, so pointers from two lookups never
  // match.
  std::optional<ui::screens::HistoryEntry> FindParent(const services::DocumentKey&, const ui::screens::HistoryObject&,
                                                      const ui::screens::HistoryObject&,
                                                      const ui::screens::HistoryObject&) override {
    return ui::screens::HistoryEntry{std::make_shared<int>(1), std::make_shared<int>(2)};
  }
  void Activate(const services::DocumentKey&, const ui::screens::HistoryObject&, const ui::screens::HistoryObject&,
                const ui::screens::HistoryObject&) override {}
};

// Content and key are created once per page object, so repeated calls to the getters hand out the
// same pointers and the page keeps one identity. The argument is null.
class CurrentPage final : public ui::screens::HistoryPage {
 public:
  [[nodiscard]] ui::screens::HistoryObject Argument() const override { return nullptr; }
  [[nodiscard]] ui::screens::HistoryObject Content() const override { return content; }
  [[nodiscard]] ui::screens::HistoryObject Key() const override { return key; }
  ui::screens::HistoryObject content = std::make_shared<int>(3);
  ui::screens::HistoryObject key = std::make_shared<int>(4);
};

// Members are built in declared order, so the target and the controller both exist when the
// constructor body assigns the route. The header later holds a plain pointer to this controller,
// so a HeaderPage has to outlive the header made for it.
struct HeaderPage {
  HeaderPage()
      : controller({}, {std::make_shared<ui::ios::IosDisplayMetrics>(),
                        [](const ui::navigation::PageEditorOptions&) { return std::make_unique<bench_page::IdleEditor>(); },
                        std::make_shared<bench_page::IdleHost>(), nullptr, nullptr}) {
    controller.Route()->Assign(ui::screens::RouteTarget{target, nullptr, {}});
    auto history = std::make_shared<ui::screens::PageHistory>(std::make_shared<OneParentStore>(),
                                                              std::make_shared<bench_page::IdleHost>());
    // Recorded before the history is handed over, so the controller receives one that already has
    // a current page.
    history->Record(CurrentPage());
    controller.SetHistory(history);
  }
  std::shared_ptr<const void> target = std::make_shared<int>(7);
  ui::navigation::PageController controller;
};

// Brings a header to the state the benchmarks time. The controller and the width class are set
// before Build, and the native peer is fetched only after the header has been attached to the tree
// and notified.
std::shared_ptr<CalculationHeader> ShownHeader(benchsupport::BootedPlatform& booted, HeaderPage& page, double width) {
  auto header = std::make_shared<CalculationHeader>();
  header->SetController(&page.controller);
  // With the limit at 768, the width 375 gives the compact bar and 1024 the wide one.
  header->SetWideLayout(width >= 768.0);
  header->Build();
  header->ApplyStyle();
  header->AttachHandlers();
  ui::framework::NodeTree::AttachChild(header, std::any(std::string("root")));
  ui::framework::NodeTree::VisitAndNotifyA(*header);
  const auto view = std::dynamic_pointer_cast<platform::View>(header->NativePeer());
  booted.Page().AddSubview(view);
  view->SetFrame({0, 0, width, 72});
  // Work queued by the set-up runs here, so it does not fall into the first timed iteration.
  booted.Harness().RunUntilIdle();
  return header;
}

// Layout and drawing of the whole bar at the width (state.range(0)).
void BM_CalculationHeaderLayoutAndRender(benchmark::State& state) {
  // Declared first and so destroyed last: the header goes before the page whose controller it
  // points to, and both go before the platform.
  benchsupport::BootedPlatform booted;
  HeaderPage page;
  const double width = static_cast<double>(state.range(0));
  const auto header = ShownHeader(booted, page, width);
  for (auto _ : state) {
    header->Layout();
    benchmark::DoNotOptimize(benchsupport::RenderChildren(*header, width, 72));
  }
  // Pairs with AttachHandlers in ShownHeader, and runs while the controller and the platform still
  // exist.
  header->DetachHandlers();
}
BENCHMARK(BM_CalculationHeaderLayoutAndRender)->Arg(375)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_CalculationHeaderHistoryRefresh(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  HeaderPage page;
  const auto header = ShownHeader(booted, page, 1024);
  for (auto _ : state) {
    header->RefreshHistoryState();
    // Reading the flag after each refresh gives the loop a result that the compiler has to keep.
    benchmark::DoNotOptimize(header->CanGoBack());
  }
  header->DetachHandlers();
}
BENCHMARK(BM_CalculationHeaderHistoryRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
