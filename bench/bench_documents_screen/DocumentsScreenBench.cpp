// The documents screen's main-thread costs on the headless platform with 20 stored designs: a
// layout pass of the screen and its list with the render of what a phone shows (the header, the
// template strip and the first tiles; goal under 16 ms), and opening the screen (the entries read,
// the strip and the visible tiles built and bound).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/BootedPlatform.h"
#include "engine/project/documents/DesignDocuments.h"
#include "engine/project/documents/DesignTemplates.h"
#include "platform/views/Compositor.h"
#include "services/app/ApplicationContext.h"
#include "services/store/DocumentStoreService.h"
#include "ui/screens/documents/DocumentsScreen.h"

namespace {

namespace fs = std::filesystem;

// Twenty designs, one of each template after the empty one, in a store of a temporary folder
// with an application context, for as long as it lives.
class TwentyDesigns {
 public:
  TwentyDesigns() : folder_(fs::temp_directory_path() / ("bench-documents-screen-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    services::DocumentStoreService::SetCurrent(std::make_shared<services::DocumentStoreService>(folder_));
    services::ApplicationContext::Publish(std::make_shared<services::ApplicationContext>());
    const auto factories = engine::project::DesignTemplates::ListFactories(true);
    for (std::size_t i = 1; i <= 20; ++i) (void)engine::project::DesignDocuments::SaveNew(factories[i](), {});
  }
  TwentyDesigns(const TwentyDesigns&) = delete;
  TwentyDesigns& operator=(const TwentyDesigns&) = delete;
  ~TwentyDesigns() {
    services::DocumentStoreService::SetCurrent(nullptr);
    services::ApplicationContext::Publish(nullptr);
    fs::remove_all(folder_);
  }

 private:
  fs::path folder_;
};

void BM_DocumentsScreenLayoutAndRender(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  const TwentyDesigns store;
  auto screen = std::make_shared<ui::screens::DocumentsScreen>();
  const auto view = booted.Show(screen, 390, 844);
  booted.Harness().RunUntilIdle();
  const auto list = std::dynamic_pointer_cast<platform::View>(screen->List()->NativePeer());
  state.counters["entries"] = static_cast<double>(screen->List()->Entries().size());
  for (auto _ : state) {
    screen->LayoutChildren();
    list->SetNeedsLayout();
    list->LayoutIfNeeded();
    screen->RefreshWithChildren();
    booted.Harness().RunUntilIdle();
    const auto bitmap = platform::Compositor::Render(*view, 1.0);
    benchmark::DoNotOptimize(bitmap.get());
  }
}
BENCHMARK(BM_DocumentsScreenLayoutAndRender)->Unit(benchmark::kMillisecond);

void BM_DocumentsScreenOpen(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  const TwentyDesigns store;
  for (auto _ : state) {
    auto screen = std::make_shared<ui::screens::DocumentsScreen>();
    const auto view = booted.Show(screen, 390, 844);
    benchmark::DoNotOptimize(view.get());
    view->RemoveFromSuperview();
  }
}
BENCHMARK(BM_DocumentsScreenOpen)->Unit(benchmark::kMillisecond);

}  // namespace
