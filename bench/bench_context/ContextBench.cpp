// What the start-up costs (ApplicationContext::Install of a service root over a document store in
// a temporary folder, with hooks that only record, and the start work never run) and what the
// settings read of every calculation costs (GetSettings). Allocations are counted by the
// replaced operator new (bench/support/AllocationCount.cpp) and reported as allocs_per_iter.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "bench/support/MemorySettingsStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/app/ApplicationContext.h"
#include "services/app/ServiceRoot.h"
#include "services/app/UserSettings.h"
#include "services/core/FrameTicker.h"
#include "util/core/Platform.h"
#include "util/core/SettingsStore.h"
#include "util/launch/LaunchOptions.h"

namespace {

namespace fs = std::filesystem;

using benchsupport::MemorySettingsStore;

class BenchMetrics : public util::IDisplayMetrics {
 public:
  [[nodiscard]] std::vector<std::string> PreferredLanguages() const override { return {"de-AT", "en"}; }
  [[nodiscard]] util::PlatformInfoRecord PlatformInfo() const override { return {}; }
  [[nodiscard]] std::optional<std::pair<double, double>> DisplayNumbers() const override { return std::nullopt; }
  [[nodiscard]] float ShorterSide() const override { return 390.0F; }
  [[nodiscard]] float LongerSide() const override { return 844.0F; }
  [[nodiscard]] float Scale() const override { return 3.0F; }
  [[nodiscard]] util::PlatformKind Kind() const override { return util::PlatformKind::Touch; }
  [[nodiscard]] bool SecondaryFlag() const override { return false; }
  [[nodiscard]] bool IsDarkStyle() const override { return false; }
};

class BenchPlatform : public util::IPlatform {
 public:
  [[nodiscard]] std::optional<std::string> BundleText() const override { return "4.2.1"; }
  [[nodiscard]] std::shared_ptr<util::IDisplayMetrics> DisplayMetrics() const override { return metrics_; }
  [[nodiscard]] std::shared_ptr<util::SettingsStore> Settings() const override { return store; }
  void PrepareHost() override {}

  std::shared_ptr<MemorySettingsStore> store = std::make_shared<MemorySettingsStore>();

 private:
  std::shared_ptr<BenchMetrics> metrics_ = std::make_shared<BenchMetrics>();
};

services::StartupHooks RecordingHooks(std::vector<std::string>& calls) {
  services::StartupHooks hooks;
  hooks.CreateTheme = [&calls](const std::shared_ptr<util::IDisplayMetrics>&) { calls.emplace_back("theme"); };
  hooks.LoadTexts = [&calls] { calls.emplace_back("texts"); };
  hooks.RefilterMaterials = [&calls] { calls.emplace_back("materials"); };
  hooks.StartWork = [&calls] { calls.emplace_back("start work"); };
  return hooks;
}

// One launch per iteration over the same stores (the second and later are repeat launches:
// ids read back, the user state loaded and counted). The virtual clock never runs, so the start
// work and the usage events stay queued.
void BM_Install(benchmark::State& state) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  const fs::path folder = fs::temp_directory_path() / ("bench-context-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  auto platform = std::make_shared<BenchPlatform>();
  util::Platform::SetCurrent(platform);
  util::SettingsStore::SetCurrent(platform->store);
  std::vector<std::string> calls;
  for (auto _ : state) {
    calls.clear();
    auto root =
        std::make_shared<services::ServiceRoot>(util::LaunchOptions::Build(), RecordingHooks(calls), folder / "store");
    services::ApplicationContext::Install(root);
    benchmark::DoNotOptimize(root);
  }
  if (const auto ticker = services::FrameTicker::Shared()) ticker->Stop();
  services::ApplicationContext::SetCurrent(nullptr);
  util::Platform::SetCurrent(nullptr);
  util::SettingsStore::SetCurrent(nullptr);
  fs::remove_all(folder);
}
BENCHMARK(BM_Install)->Unit(benchmark::kMillisecond);

// The settings read of every calculation: the context's settings holder.
void BM_GetSettings(benchmark::State& state) {
  const auto context = std::make_shared<services::ApplicationContext>();
  const long long before = AllocationCount();
  for (auto _ : state) {
    const auto& settings = context->GetSettings();
    benchmark::DoNotOptimize(&settings);
  }
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetSettings);

}  // namespace

BENCHMARK_MAIN();
