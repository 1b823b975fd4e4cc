// The views' hot paths on a phone screen of 200 views: one commit (layout and display passes)
// with 50 views to draw, compositing the screen at the phone's scale into an image (no PNG
// encoding), and a hit test.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/BenchSetUp.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextDrawing.h"
#include "platform/kit/AttributedText.h"
#include "platform/views/Compositor.h"
#include "platform/views/View.h"
#include "platform/views/ViewHarness.h"

namespace {

using benchsupport::AllocationCounter;
using benchsupport::UseSourceResources;

// A cell's drawn part: a swatch, a ring and a short line of text, as a row of a list draws them.
class Badge : public platform::View {
 public:
  using View::View;
  void DrawRect(platform::Rect) override {
    auto g = platform::GraphicsContextStack::Current();
    g->SetFillColor({0.95, 0.6, 0.1, 1});
    g->FillRect({4, 4, 20, 20});
    g->SetStrokeColor({0.1, 0.1, 0.1, 1});
    g->SetLineWidth(2);
    g->BeginPath();
    g->AddEllipseInRect({30, 4, 20, 20});
    g->StrokePath();
    g->SetFillColor({0, 0, 0, 1});
    platform::TextDrawing::DrawAt(Text(), *g, {56, 8});
  }

 private:
  static const platform::AttributedText& Text() {
    static const platform::AttributedText text = [] {
      platform::TextAttributes attributes;
      attributes.font = platform::FontDescriptor{"DejaVu Sans", 13};
      return platform::AttributedText("W310x39: 0.87", attributes);
    }();
    return text;
  }
};

// A phone screen: a root of 390 × 844 with 20 rows of 42 points, each a rounded, bordered card
// that clips, holding nine views: three badges that draw on the first ten rows and two on the
// others (50 in all), the rest plain coloured views, a third of them translucent. 200 views below
// the root.
struct Screen {
  std::shared_ptr<platform::View> root;
  std::vector<std::shared_ptr<platform::View>> drawing;
  std::vector<std::shared_ptr<platform::View>> all;
};

Screen MakeScreen() {
  UseSourceResources();
  Screen screen;
  screen.root = std::make_shared<platform::View>(platform::Rect{0, 0, 390, 844});
  screen.root->SetBackgroundColor(platform::Color{0.95, 0.95, 0.97, 1});
  for (int row = 0; row < 20; ++row) {
    auto card = std::make_shared<platform::View>(platform::Rect{8, 4 + 42.0 * row, 374, 40});
    card->SetBackgroundColor(platform::Color{1, 1, 1, 1});
    card->GetLayer().SetCornerRadius(8);
    card->GetLayer().SetBorderColor(platform::Color{0.8, 0.8, 0.85, 1});
    card->GetLayer().SetBorderWidth(1);
    card->SetClipsToBounds(true);
    screen.root->AddSubview(card);
    screen.all.push_back(card);
    // 9 views per card: 2 or 3 badges that draw, the rest plain swatches.
    const int badges = row < 10 ? 3 : 2;
    for (int i = 0; i < 9; ++i) {
      const platform::Rect frame{4 + 41.0 * i, 4, 38, 32};
      std::shared_ptr<platform::View> child;
      if (i < badges) {
        child = std::make_shared<Badge>(frame);
        screen.drawing.push_back(child);
      } else {
        child = std::make_shared<platform::View>(frame);
        child->SetBackgroundColor(platform::Color{0.2, 0.4 + 0.05 * i, 0.9, 1});
        if (i % 3 == 0) child->SetAlpha(0.6);
      }
      card->AddSubview(child);
      screen.all.push_back(child);
    }
  }
  return screen;
}

void BM_CommitOf200ViewsWith50ToDraw(benchmark::State& state) {
  platform::ViewHarness harness;
  const Screen screen = MakeScreen();
  harness.ShowWindow(screen.root);
  if (screen.all.size() != 200 || screen.drawing.size() != 50) state.SkipWithError("the screen is not 200 / 50 views");
  AllocationCounter allocations(state);
  for (auto _ : state) {
    for (const auto& view : screen.drawing) view->SetNeedsDisplay();
    for (const auto& view : screen.all) view->SetNeedsLayout();
    harness.RunUntilIdle();
  }
}
BENCHMARK(BM_CommitOf200ViewsWith50ToDraw)->Unit(benchmark::kMillisecond);

void BM_CompositePhoneScreenOf200Views(benchmark::State& state) {
  platform::ViewHarness harness;
  const Screen screen = MakeScreen();
  for (const auto& view : screen.drawing) view->SetNeedsDisplay();
  harness.ShowWindow(screen.root);
  AllocationCounter allocations(state);
  for (auto _ : state) {
    const auto image = platform::Compositor::Render(*screen.root, 3);  // 1170 × 2532 pixels
    benchmark::DoNotOptimize(image->Data().data());
  }
}
BENCHMARK(BM_CompositePhoneScreenOf200Views)->Unit(benchmark::kMillisecond);

void BM_HitTestIn200Views(benchmark::State& state) {
  platform::ViewHarness harness;
  const Screen screen = MakeScreen();
  const auto window = harness.ShowWindow(screen.root);
  // Points down the screen, in cards and between them.
  std::vector<platform::Point> points;
  for (int i = 0; i < 64; ++i) points.push_back({5.0 + 6.0 * i, 3.0 + 13.0 * i});
  std::size_t next = 0;
  AllocationCounter allocations(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(window->HitTest(points[next]));
    next = (next + 1) % points.size();
  }
}
BENCHMARK(BM_HitTestIn200Views);

}  // namespace
