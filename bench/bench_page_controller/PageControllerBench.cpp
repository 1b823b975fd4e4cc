// Benchmarks of the page controller's channels: building a controller (fourteen channels, a
// do-nothing editor), a burst of 10,000 posts to one channel between two flushes, and one post
// flushed to its handler on the virtual clock's main loop; and the update road's own cost: a
// run-now update of a self-updating page through its gate snapshot and a section view that
// builds nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/IdleApplicationHost.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "ui/framework/elements/Node.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "engine/records/DesignInput.h"
#include "engine/records/MemberSegments.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/services/DesignSource.h"
#include "bench/bench_page_controller/IdlePage.h"

namespace {

using bench_page::IdleEditor;
using ui::navigation::IPageEditor;
using ui::navigation::PageController;
using ui::navigation::PageEditorOptions;

ui::navigation::PageControllerServices Services() {
  return {std::make_shared<ui::ios::IosDisplayMetrics>(),
          [](const PageEditorOptions&) { return std::make_unique<IdleEditor>(); },
          std::make_shared<benchsupport::IdleApplicationHost>(), nullptr, nullptr};
}

void BM_ConstructController(benchmark::State& state) {
  const auto services = Services();
  for (auto _ : state) {
    PageController controller({}, services);
    benchmark::DoNotOptimize(&controller);
  }
}
BENCHMARK(BM_ConstructController);

// Every post but the first replaces the waiting item; the flush after the burst is included.
void BM_PostBurstToOneChannel(benchmark::State& state) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  PageController controller({}, Services());
  long delivered = 0;
  controller.NotifyK.SetHandler([&](const ui::navigation::ChannelValue&) { ++delivered; });
  const auto value = std::make_shared<int>(1);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) controller.NotifyK.Post(value);
    clock.AdvanceBy(std::chrono::milliseconds(200));
  }
  state.SetItemsProcessed(state.iterations() * 10000);
  benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_PostBurstToOneChannel)->Unit(benchmark::kMicrosecond);

void BM_FlushToHandler(benchmark::State& state) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  PageController controller({}, Services());
  long delivered = 0;
  controller.NotifyG.SetHandler([&](const ui::navigation::RangeLabel&) { ++delivered; });
  for (auto _ : state) {
    controller.NotifyG.Post({});
    clock.AdvanceBy(std::chrono::milliseconds(50));
  }
  benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_FlushToHandler);

class InputSource final : public ui::screens::DesignSource, public engine::records::DesignInput {
 public:
  [[nodiscard]] std::shared_ptr<const engine::records::MemberSummary> GetMemberSummary() const override {
    return nullptr;
  }
  void SetMemberSummary(std::shared_ptr<const engine::records::MemberSummary>) override {}
};

// Schedule with run-now on an idle queue: the snapshot inside the gate, the spans, the build
// (nothing) and the result copy into the page (no handlers bound).
void BM_ScheduleRunNowOverhead(benchmark::State& state) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  auto services = Services();
  services.BuildSection = [](const ui::navigation::SectionBuildRequest&) {
    return ui::navigation::SectionPresentation{};
  };
  PageController controller({.SelfUpdating = true}, services);
  const auto source = std::make_shared<InputSource>();
  controller.Gate().Run([&] { controller.Presenter().SetSource(source); });
  for (auto _ : state) {
    controller.Refresh(true);
    benchmark::DoNotOptimize(controller.Presentation());
  }
}
BENCHMARK(BM_ScheduleRunNowOverhead);

// The result copy of a presentation with a result of three segments, a member part and a chosen
// section into a page whose fourteen channels all have handlers, and the flush of every channel.
void BM_ApplyWithAllChannelsBound(benchmark::State& state) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  PageController controller({}, Services());
  long delivered = 0;
  bench_page::BindAllChannels(controller, delivered);
  const auto segment = [](double start, double end) {
    return engine::records::BoundedSegment{numeric::BoundedDouble(start, 1.0), numeric::BoundedDouble(end, 1.0),
                                           numeric::BoundedDouble(end - start, 1.0), false};
  };
  auto result = std::make_shared<ui::navigation::PresentationResult>();
  result->Segments = {segment(0.0, 2.0), segment(2.0, 5.0), segment(5.0, 6.0)};
  ui::navigation::SectionPresentation presentation;
  presentation.Result = result;
  presentation.MemberPart =
      ui::navigation::PresentationMemberPart{numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, 6.0)};
  presentation.DetailPart = ui::navigation::PresentationDetailPart{
      1, ui::navigation::SectionSelection{std::make_shared<int>(1), std::make_shared<int>(2)}, nullptr};
  controller.SetPrimaryQuantity(numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, 3.0));
  for (auto _ : state) {
    controller.Results().Apply(nullptr, presentation);
    clock.AdvanceBy(std::chrono::milliseconds(1000));
  }
  benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_ApplyWithAllChannelsBound)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
