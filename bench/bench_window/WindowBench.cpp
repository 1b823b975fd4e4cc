// One frame of the window path with SDL's dummy video driver: a change in the tree, the commit at
// the end of the turn, the composite into the window's pixels and the present. The tree is a
// 200-view grid of coloured views (20 rows of 10) over a phone-sized window at window scale 1.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/display/sdl/SdlDisplay.h"
#include "platform/kit/Color.h"
#include "platform/views/View.h"
#include "platform/views/ViewHarness.h"

namespace {

void BM_WindowFrameOf200Views(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  platform::ViewHarness harness;
  auto root = std::make_shared<platform::View>(platform::Rect{});
  root->SetBackgroundColor(platform::Color{1, 1, 1, 1});
  std::vector<std::shared_ptr<platform::View>> cells;
  for (int row = 0; row < 20; ++row)
    for (int column = 0; column < 10; ++column) {
      auto cell = std::make_shared<platform::View>(platform::Rect{column * 39.0, row * 42.0, 37, 40});
      cell->SetBackgroundColor(platform::Color{0.1 * column, 0.05 * row, 0.5, 1});
      root->AddSubview(cell);
      cells.push_back(cell);
    }
  harness.ShowWindow(root);
  platform::sdl::SdlDisplay display({.points = {390, 844}, .windowScale = 1, .title = "bench", .hidden = true});
  int i = 0;
  for (auto _ : state) {
    cells[static_cast<std::size_t>(i % 200)]->SetBackgroundColor(platform::Color{0, 0, (i % 2) * 1.0, 1});
    harness.RunUntilIdle();
    display.Present();
    ++i;
  }
  state.counters["frames"] = static_cast<double>(display.PresentedFrames());
}
BENCHMARK(BM_WindowFrameOf200Views)->Unit(benchmark::kMillisecond);

}  // namespace
