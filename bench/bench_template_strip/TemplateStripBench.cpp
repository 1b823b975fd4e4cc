// The template strip's main-thread costs on the headless platform: building the row with one card
// per template (each with its own symbol scene), and a layout pass with the render of the strip as
// the documents list shows it on a phone (goal under 8 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/BootedPlatform.h"
#include "platform/views/Compositor.h"
#include "services/app/ApplicationContext.h"
#include "ui/screens/documents/TemplateStrip.h"

namespace {

// The cards' designs read the application's display settings.
class PublishedContext {
 public:
  PublishedContext() { services::ApplicationContext::Publish(std::make_shared<services::ApplicationContext>()); }
  PublishedContext(const PublishedContext&) = delete;
  PublishedContext& operator=(const PublishedContext&) = delete;
  ~PublishedContext() { services::ApplicationContext::Publish(nullptr); }
};

void BM_TemplateStripLayoutAndRender(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  const PublishedContext context;
  auto row = std::make_shared<ui::screens::TemplateStripRow>();
  const auto view = booted.Show(row, 390, ui::screens::TemplateStripRow::RowHeight);
  booted.Harness().RunUntilIdle();
  for (auto _ : state) {
    row->LayoutChildren();
    row->Strip()->LayoutChildren();
    row->RefreshWithChildren();
    booted.Harness().RunUntilIdle();
    const auto bitmap = platform::Compositor::Render(*view, 1.0);
    benchmark::DoNotOptimize(bitmap.get());
  }
}
BENCHMARK(BM_TemplateStripLayoutAndRender)->Unit(benchmark::kMillisecond);

// Made when the list first shows its template row: every template's design and scene.
void BM_TemplateStripBuild(benchmark::State& state) {
  benchsupport::BootedPlatform booted;
  const PublishedContext context;
  for (auto _ : state) {
    auto row = std::make_shared<ui::screens::TemplateStripRow>();
    const auto view = booted.Show(row, 390, ui::screens::TemplateStripRow::RowHeight);
    benchmark::DoNotOptimize(view.get());
    view->RemoveFromSuperview();
  }
}
BENCHMARK(BM_TemplateStripBuild)->Unit(benchmark::kMillisecond);

}  // namespace
