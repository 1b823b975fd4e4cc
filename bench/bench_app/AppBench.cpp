// The application's window path with SDL's dummy video driver, on the product's own delegate and
// first page (the documents page over a store of its own holding 20 designs): the first frame after a launch (from LaunchApplication to the first presented frame)
// and one frame of the running application (a redraw of the first page: the commit at the end of
// the turn, the composite into the window's pixels and the present).
//
// The service root's start work (catalogue loading) runs on the pool and is not waited for; it
// only shares the machine with the timed launch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/shell/AppDelegate.h"
#include "app/shell/ShellApplication.h"
#include "engine/project/documents/DesignDocuments.h"
#include "engine/project/documents/DesignTemplates.h"
#include "bench/support/SourceRoot.h"
#include "platform/display/sdl/SdlDisplay.h"
#include "platform/kit/Application.h"
#include "platform/kit/ScreenSize.h"
#include "platform/runtime/ThreadMainLoop.h"
#include "platform/views/View.h"
#include "services/app/ApplicationContext.h"
#include "services/store/DocumentKey.h"
#include "services/store/DocumentStoreService.h"
#include "ui/screens/documents/DocumentsScreen.h"
#include "util/core/ContentSource.h"

namespace {

using Clock = std::chrono::steady_clock;

void SetUpOnce() {
  static const bool done = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const auto root = benchsupport::SourceRoot();
    util::ContentSource::SetResourceRootSetting((root / "resources").string());
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(root / "resources"));
    app::shell::AppDelegate::Register();
    const auto data = std::filesystem::temp_directory_path() / "member-app-bench-data";
    std::filesystem::remove_all(data);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // Where the launch finds its documents: one design of each template after the empty one.
    services::DocumentStoreService::SetCurrent(
        std::make_shared<services::DocumentStoreService>(data / "steel-member-design" / "documents"));
    services::ApplicationContext::Publish(std::make_shared<services::ApplicationContext>());
    const auto factories = engine::project::DesignTemplates::ListFactories(true);
    for (std::size_t i = 1; i <= 20; ++i) (void)engine::project::DesignDocuments::SaveNew(factories[i](), {});
    services::ApplicationContext::Publish(nullptr);
    services::DocumentStoreService::SetCurrent(nullptr);
    app::shell::ShellApplication::RegisterFirstPage(
        [] { return std::make_shared<ui::screens::DocumentsPage>(services::DocumentKey{}, 1U); });
    return true;
  }();
  (void)done;
}

platform::sdl::SdlDisplay::Options PhoneWindow() {
  platform::sdl::SdlDisplay::Options options;
  options.points = platform::ScreenProfile::Phone().size;
  options.windowScale = 1;
  options.hidden = true;
  return options;
}

// Launches the application into `display` and runs `body` on the main thread once the first frame
// has been presented; the application quits when `body` returns.
template <typename Body>
void LaunchUntilFirstFrame(platform::sdl::SdlDisplay& display, Clock::time_point& firstFrame, Body body) {
  bool shown = false;
  display.SetFirstFrameHandler([&] {
    firstFrame = Clock::now();
    shown = true;
  });
  std::string name = "member-app";
  char* argv[] = {name.data(), nullptr};
  platform::LaunchApplication(1, argv, app::shell::AppDelegate::kClassName, [&](platform::ThreadMainLoop& loop) {
    platform::SetMainScreenProfile(platform::ScreenProfile::Phone());
    while (!shown && display.Step(loop)) {
    }
    body(loop);
  });
}

void BM_FirstFrameAfterLaunch(benchmark::State& state) {
  SetUpOnce();
  for (auto _ : state) {
    platform::sdl::SdlDisplay display(PhoneWindow());
    Clock::time_point firstFrame{};
    const auto start = Clock::now();
    LaunchUntilFirstFrame(display, firstFrame, [](platform::ThreadMainLoop&) {});
    state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
  }
}
BENCHMARK(BM_FirstFrameAfterLaunch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WindowFrameOfFirstPage(benchmark::State& state) {
  SetUpOnce();
  platform::sdl::SdlDisplay display(PhoneWindow());
  Clock::time_point firstFrame{};
  LaunchUntilFirstFrame(display, firstFrame, [&](platform::ThreadMainLoop& loop) {
    auto window = platform::Window::KeyWindow();
    for (auto _ : state) {
      window->SetNeedsDisplay();
      for (const auto& child : window->Subviews()) child->SetNeedsDisplay();
      loop.Post([] {});
      (void)display.Step(loop);
    }
  });
  state.counters["frames"] = static_cast<double>(display.PresentedFrames());
}
BENCHMARK(BM_WindowFrameOfFirstPage)->Unit(benchmark::kMillisecond);

}  // namespace
