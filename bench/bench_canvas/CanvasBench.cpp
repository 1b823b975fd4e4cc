// Benchmarks of the native canvas: measuring a 20-character text (goal: under 2 µs), drawing it,
// filling 1,000 rectangles, a 100-point polyline, and blur with saturation over a phone-sized
// canvas (390 × 844 points at scale 3; measured and reported, no goal).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "bench/support/SourceRoot.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/DoubleVector.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "util/core/ContentSource.h"

namespace {

// All characters are ASCII, so the length in bytes is 20 as well.
constexpr const char* kText = "Beam B-12: 0.93 < 1.";  // 20 characters

// The service as the bootstrap installs it, over the source tree's fonts.
void InstallPlatform() {
  // The static's initialiser runs once per process, at the first benchmark's call. Every benchmark
  // calls this ahead of its loop, so loading the fonts is never timed.
  static const bool done = [] {
    const auto root = benchsupport::SourceRoot();
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(root / "resources"));
    auto fonts = std::make_shared<ui::ios::PlatformFonts>();
    fonts->Initialize();
    geometry::GraphicsPlatform::SetCurrent(fonts);
    // At scale 3 a canvas of 390 × 844 points covers 1170 × 2532 pixels, close to 3 million.
    ui::ios::DisplayScale::SetReader([] { return 3.0; });
    return true;
  }();
  (void)done;
}

void BM_MeasureText20Characters(benchmark::State& state) {
  InstallPlatform();
  const auto canvas = ui::ios::NativeCanvas::CreateMeasuring();
  const geometry::FontSpec font("DejaVu Sans", 14);
  for (auto _ : state) benchmark::DoNotOptimize(canvas->MeasureText(kText, font));
}
BENCHMARK(BM_MeasureText20Characters);

void BM_DrawText20Characters(benchmark::State& state) {
  InstallPlatform();
  const auto canvas = ui::ios::NativeCanvas::CreateBitmap(200, 40);
  const geometry::FontSpec font("DejaVu Sans", 14);
  const geometry::SolidBrush ink(geometry::ColorRgba::Black);
  // Every pass draws over the same spot without clearing, so the work stays the same.
  for (auto _ : state) canvas->DrawText(kText, font, &ink, 10, 30);
}
BENCHMARK(BM_DrawText20Characters)->Unit(benchmark::kMicrosecond);

void BM_Fill1000Rectangles(benchmark::State& state) {
  InstallPlatform();
  const auto canvas = ui::ios::NativeCanvas::CreateBitmap(390, 844);
  std::vector<geometry::SolidBrush> brushes;
  // For i from 0 to 6 the second component climbs from 0 to 180 and the third falls from 255 to
  // 75, so both stay within a byte.
  for (int i = 0; i < 7; ++i) brushes.emplace_back(geometry::ColorRgba(255, 30 * i, 255 - 30 * i, 128));
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      // The left edge reaches at most 360 and the top 820, so every 12 × 9 rectangle ends by 372
      // and 829, inside the canvas. As 37 and 83 share no factor, positions repeat only after
      // 3,071 steps, and the 1,000 rectangles all differ.
      canvas->FillRectangle(&brushes[static_cast<std::size_t>(i % 7)], (i % 37) * 10.0, (i % 83) * 10.0, 12, 9);
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Fill1000Rectangles)->Unit(benchmark::kMillisecond);

void BM_DrawPolyline100Points(benchmark::State& state) {
  InstallPlatform();
  const auto canvas = ui::ios::NativeCanvas::CreateBitmap(390, 844);
  const geometry::Pen pen(geometry::ColorRgba::Black, 1.5);
  std::vector<geometry::Vector2D> points;
  // A falling zigzag: (10, 10), (13.5, 57), (17, 24) and so on to (356.5, 743), which keeps all
  // points on the canvas.
  for (int i = 0; i < 100; ++i) points.push_back({10 + i * 3.5, 10 + (i % 2) * 40.0 + i * 7});
  for (auto _ : state) canvas->DrawPolyline(&pen, points);
}
BENCHMARK(BM_DrawPolyline100Points)->Unit(benchmark::kMicrosecond);

void BM_ApplyBlurPhoneCanvas(benchmark::State& state) {
  InstallPlatform();
  const auto canvas = ui::ios::NativeCanvas::CreateBitmap(390, 844);
  const geometry::SolidBrush blue(geometry::ColorRgba(255, 50, 100, 200));
  canvas->FillEllipse(&blue, 20, 20, 350, 800);
  // The ellipse is not redrawn, so each pass blurs what the previous one left.
  for (auto _ : state) canvas->ApplyBlur(2.0, 0.5);
}
BENCHMARK(BM_ApplyBlurPhoneCanvas)->Unit(benchmark::kMillisecond);

}  // namespace
