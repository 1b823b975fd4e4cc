// Benchmarks of the SVG recorder: recording line segments and texts into one document.
#include <benchmark/benchmark.h>

#include <string>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"

namespace {

using geometry::ColorRgba;

// 10,000 segments of a polyline in four pens, under a transform, then the document.
void BM_Record10000Lines(benchmark::State& state) {
  // The pens are picked by i % 4 below, so two consecutive segments never share one.
  const geometry::Pen pens[] = {{ColorRgba::Black, 1}, {ColorRgba::Red, 2}, {ColorRgba::Blue, 0.5}, {ColorRgba::Gray, 1.5}};
  for (auto _ : state) {
    // A new recorder in each iteration keeps the document from growing across iterations; its
    // construction is part of the time.
    geometry::DrawingRecorder recorder(800, 600);
    recorder.Translate(10, 20);
    recorder.Scale(1.5, 1.5);
    for (int i = 0; i < 10000; ++i) {
      const double x = i * 0.07;
      // Each segment ends at the height where the next begins, so the line is continuous: y climbs
      // in steps of 3.1 to 297.6 at i = 96, then drops to 0 at i = 97.
      recorder.DrawLine(&pens[i % 4], x, (i % 97) * 3.1, x + 0.07, ((i + 1) % 97) * 3.1);
    }
    benchmark::DoNotOptimize(recorder.CreateRoot());
  }
  // The factor must equal the inner loop's bound for the rate to be per line.
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Record10000Lines)->Unit(benchmark::kMillisecond);

// 1,000 measured texts in two fonts, then the document.
void BM_Record1000Texts(benchmark::State& state) {
  const auto brush = geometry::SolidBrush::Create(ColorRgba::Black);
  const geometry::FontSpec fonts[] = {{"DejaVu Sans", 12}, {"DejaVu Sans", 9.5}};
  for (auto _ : state) {
    geometry::DrawingRecorder recorder(800, 600);
    for (int i = 0; i < 1000; ++i) {
      // Every text is different, and to_string writes six decimals: i = 1 gives "M = 1.250000
      // kN·m". The two escaped bytes are the middle dot in UTF-8, and the escape ends at the m
      // because that is no hex digit. Fonts alternate from text to text.
      recorder.DrawText("M = " + std::to_string(i * 1.25) + " kN\xC2\xB7m", fonts[i % 2], brush.get(), 10.0 + i % 40,
                        20.0 + i * 0.5);
    }
    benchmark::DoNotOptimize(recorder.CreateRoot());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Record1000Texts)->Unit(benchmark::kMillisecond);

// The document of both together.
void BM_RecordLinesAndTexts(benchmark::State& state) {
  const geometry::Pen pen(ColorRgba::Black, 1);
  const auto brush = geometry::SolidBrush::Create(ColorRgba::Black);
  const geometry::FontSpec font("DejaVu Sans", 12);
  for (auto _ : state) {
    geometry::DrawingRecorder recorder(800, 600);
    // Unlike the line benchmark above, this uses one pen and no transform, and all lines are
    // recorded before the first text.
    for (int i = 0; i < 10000; ++i) recorder.DrawLine(&pen, i * 0.07, 1, i * 0.07 + 0.07, 2);
    for (int i = 0; i < 1000; ++i) recorder.DrawText("Label " + std::to_string(i), font, brush.get(), 5, i * 0.5);
    benchmark::DoNotOptimize(recorder.CreateRoot());
  }
}
BENCHMARK(BM_RecordLinesAndTexts)->Unit(benchmark::kMillisecond);

}  // namespace
