// What a usage event costs the caller (Track: one captured item and one queue post) and what
// its flush costs later (building and writing the start record). Allocations are counted by the
// replaced operator new (bench/support/AllocationCount.cpp) and reported as allocs_per_iter.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/usage/EventSender.h"
#include "services/usage/EventTracker.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"

namespace {

class BenchMetrics : public util::IDisplayMetrics {
 public:
  [[nodiscard]] std::vector<std::string> PreferredLanguages() const override { return {"de-AT", "en"}; }
  [[nodiscard]] util::PlatformInfoRecord PlatformInfo() const override {
    util::PlatformInfoRecord info;
    info.VendorIdText = "0f8fad5b-d9cb-469f-a165-70867728950e";
    info.DeviceText1 = "phone";
    info.DeviceText2 = "system";
    info.DeviceText3 = "17.0";
    info.VendorId = util::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    return info;
  }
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
  [[nodiscard]] std::shared_ptr<util::SettingsStore> Settings() const override { return nullptr; }
  void PrepareHost() override {}

 private:
  std::shared_ptr<BenchMetrics> metrics_ = std::make_shared<BenchMetrics>();
};

// Track of an event without payload or options, on a full queue (30 waiting; each post drops
// the newest waiting one), with the flush never due: only the caller's cost is measured.
void BM_TrackOnTheCallersThread(benchmark::State& state) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  services::EventTracker tracker;
  for (int i = 0; i < services::EventTracker::kCapacity; ++i) tracker.Track("screen-opened", nullptr, std::nullopt);
  const long long before = AllocationCount();
  for (auto _ : state) tracker.Track("screen-opened", nullptr, std::nullopt);
  state.counters["allocs_per_iter"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TrackOnTheCallersThread);

// Building the start record (platform information, identifiers, dates) and writing its JSON.
void BM_BuildAndWriteStartRecord(benchmark::State& state) {
  util::Platform::SetCurrent(std::make_shared<BenchPlatform>());
  util::ProductDescriptor::SetCurrent(std::make_shared<const util::ProductDescriptor>(util::ProductDescriptor{"steel"}));
  services::EventTracker::SetRunInfoSource([] {
    services::RunIdentifiers run;
    run.RunId = util::Guid::Parse("11111111-2222-4333-8444-555555555555");
    run.UserId = util::Guid::Parse("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");
    run.InstallationId = util::Guid::Parse("99999999-8888-4777-8666-555555555555");
    run.ProcessStartMs = 1709648999000;
    return std::optional<services::RunIdentifiers>(run);
  });
  const services::EventSender sender;
  for (auto _ : state) {
    std::string json = sender.BuildStart(std::nullopt).ToJson();
    benchmark::DoNotOptimize(json);
  }
  services::EventTracker::SetRunInfoSource(nullptr);
  util::Platform::SetCurrent(nullptr);
  util::ProductDescriptor::SetCurrent(nullptr);
}
BENCHMARK(BM_BuildAndWriteStartRecord);

}  // namespace
