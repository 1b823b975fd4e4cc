// The navigation stack: a push and a pop without animation, each sending the four appearance
// callbacks, alone and with the main-loop turn that lays out and redraws the stack after them.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/BenchSetUp.h"
#include "platform/controllers/BarButton.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/ViewController.h"

namespace {

using benchsupport::AllocationCounter;
using benchsupport::UseSourceResources;

// Counts its appearance callbacks, as a page that reacts to them would.
class CountingController : public platform::ViewController {
 public:
  void ViewWillAppear(bool) override { ++calls; }
  void ViewDidAppear(bool) override { ++calls; }
  void ViewWillDisappear(bool) override { ++calls; }
  void ViewDidDisappear(bool) override { ++calls; }
  // One total for the four callbacks. A push and a pop of the page add 4, so 1000 iterations must
  // leave exactly 4000, which is what the benchmarks check.
  long long calls = 0;
};

// Holding the page here keeps it alive after a pop, so each push reuses the same controller and no
// iteration pays for building one.
struct Stack {
  std::shared_ptr<platform::NavigationStack> stack = std::make_shared<platform::NavigationStack>();
  std::shared_ptr<CountingController> below = std::make_shared<CountingController>();
  std::shared_ptr<CountingController> page = std::make_shared<CountingController>();
};

// Only the lower controller is on the stack when this returns. The page has its title, button and
// view, but has not been pushed, so its callback count still starts at zero.
Stack ShowStack(platform::ControllerHarness& harness) {
  UseSourceResources();
  Stack s;
  s.below->SetTitle("Members");
  s.page->SetTitle("Beam B1");
  s.page->GetNavigationItem().SetLeftBarButton(
      std::make_shared<platform::BarButton>("Members", platform::BarButtonStyle::Bordered, nullptr));
  (void)s.page->GetView();
  s.stack->Push(s.below, false);
  harness.ShowRootController(s.stack);
  return s;
}

void BM_PushPop(benchmark::State& state) {
  platform::ControllerHarness harness;
  Stack s = ShowStack(harness);
  {
    // The inner block ends the counter's life right after the loop, before the check below can
    // build an error.
    AllocationCounter allocations(state);
    for (auto _ : state) {
      s.stack->Push(s.page, false);
      s.stack->Pop(false);
    }
  }
  if (s.page->calls != static_cast<long long>(state.iterations()) * 4) state.SkipWithError("the callbacks did not all come");
}
BENCHMARK(BM_PushPop);

void BM_PushPopWithPasses(benchmark::State& state) {
  platform::ControllerHarness harness;
  Stack s = ShowStack(harness);
  {
    AllocationCounter allocations(state);
    for (auto _ : state) {
      s.stack->Push(s.page, false);
      // Runs the layout and redraw of the push before the pop begins. Without this turn the page
      // would be popped again before it had been laid out.
      harness.RunUntilIdle();
      s.stack->Pop(false);
      harness.RunUntilIdle();
    }
  }
  if (s.page->calls != static_cast<long long>(state.iterations()) * 4) state.SkipWithError("the callbacks did not all come");
}
BENCHMARK(BM_PushPopWithPasses);

}  // namespace
