// The platform stand-in's hot paths: a post and the turn that runs it, a notification to ten
// observers, a task completion with one continuation, and a preference read.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/BenchSetUp.h"
#include "platform/kit/Harness.h"
#include "platform/kit/NotificationHub.h"
#include "platform/kit/PreferenceStore.h"
#include "platform/runtime/AsyncTask.h"
#include "platform/runtime/ThreadMainLoop.h"
#include "platform/runtime/VirtualClock.h"

namespace {

using benchsupport::AllocationCounter;

void BM_ThreadMainLoopPostAndTurn(benchmark::State& state) {
  platform::ThreadMainLoop main;
  long ran = 0;
  // The counter is made after the loop object and the total, so whatever those allocate happens
  // before it exists.
  AllocationCounter allocations(state);
  for (auto _ : state) {
    main.Post([&ran] { ++ran; });
    // One turn follows each post, so closures do not pile up and an iteration's cost does not
    // depend on how many ran before it.
    main.RunTurn();
  }
  benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_ThreadMainLoopPostAndTurn);

void BM_VirtualClockPostAndTurn(benchmark::State& state) {
  platform::VirtualClock clock;
  const auto main = clock.Main();
  long ran = 0;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    main->Post([&ran] { ++ran; });
    clock.RunTurn();
  }
  benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_VirtualClockPostAndTurn);

void BM_NotificationToTenObservers(benchmark::State& state) {
  platform::Harness harness;
  auto& hub = platform::NotificationHub::Default();
  double heights = 0;
  for (int i = 0; i < 10; ++i) {
    // The ten handlers add to one shared total. With the info built below, whose rectangle is 336
    // high, one post adds 10 × 336 = 3360; a notification without the end frame adds nothing.
    hub.AddObserver(platform::NotificationHub::kKeyboardDidShow, [&heights](const platform::Notification& n) {
      if (const auto frame = n.Info().Get<platform::Rect>(platform::NotificationHub::kKeyboardEndFrameKey)) {
        heights += frame->height;
      }
    });
  }
  // This observer listens for a name that is never posted here, so the hub also holds a
  // registration that the timed post must not call.
  hub.AddObserver("another name", [](const platform::Notification&) {});
  platform::UserInfo info;
  info.Set(platform::NotificationHub::kKeyboardEndFrameKey, platform::Rect{0, 508, 390, 336});
  AllocationCounter allocations(state);
  for (auto _ : state) hub.Post(platform::NotificationHub::kKeyboardDidShow, info);
  benchmark::DoNotOptimize(heights);
}
BENCHMARK(BM_NotificationToTenObservers);

void BM_TaskSourceCompletionWithOneContinuation(benchmark::State& state) {
  platform::Harness harness;
  long seen = 0;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    // A source is completed once, so each iteration needs a new one. The continuation is attached
    // before the result is set, which measures completion with a continuation already waiting.
    platform::TaskSource<int> source;
    source.Task().Then([&seen](const platform::AsyncTask<int>& done) { seen += done.Result(); });
    source.SetResult(1);
    harness.Clock().RunTurn();  // the continuation runs on the main loop
  }
  benchmark::DoNotOptimize(seen);
}
BENCHMARK(BM_TaskSourceCompletionWithOneContinuation);

void BM_PreferenceTextRead(benchmark::State& state) {
  const auto store = platform::PreferenceStore::InMemory();
  // Twenty other texts are stored first, so the timed read finds its key among 21 entries.
  for (int i = 0; i < 20; ++i) store->WriteText("key-" + std::to_string(i), "value " + std::to_string(i));
  store->WriteText("install-id", "AAECAwQFBgcICQoLDA0ODw");
  AllocationCounter allocations(state);
  for (auto _ : state) benchmark::DoNotOptimize(store->ReadText("install-id"));
}
BENCHMARK(BM_PreferenceTextRead);

}  // namespace
