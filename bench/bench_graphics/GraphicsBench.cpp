// Benchmarks of the graphics library: measuring and drawing text, filling rectangles, stroking a
// path, box blurs over a phone-sized bitmap at two kernel sizes, and PNG encoding.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/BenchSetUp.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/PixelOps.h"
#include "platform/graphics/TextDrawing.h"

namespace {

using benchsupport::UseSourceResources;

constexpr const char* kText = "Beam B-12: 0.93 < 1.";  // 20 characters

std::shared_ptr<platform::BitmapContext> PhoneBitmap() {
  // A row takes 4 × 1170 = 4680 bytes, four 8-bit components per pixel with no padding, so the
  // width and the row size must change together.
  return platform::BitmapContext::Create(1170, 2532, 8, 4 * 1170, platform::ColorSpace::DeviceRgb(),
                                         platform::AlphaArrangement::PremultipliedLast);
}

platform::AttributedText Text() {
  platform::TextAttributes attributes;
  attributes.font = platform::FontDescriptor{"DejaVu Sans", 14};
  return platform::AttributedText(kText, attributes);
}

void BM_Measure20Characters(benchmark::State& state) {
  UseSourceResources();
  // The look-up stays outside the loop, so only the measuring is timed. Its result is dereferenced
  // at once, so the font must be found by this name.
  const platform::Font font = *platform::Font::Named("DejaVu Sans", 14);
  for (auto _ : state) benchmark::DoNotOptimize(font.WidthOf(kText));
}
BENCHMARK(BM_Measure20Characters);

void BM_MeasureAttributedText(benchmark::State& state) {
  UseSourceResources();
  const auto text = Text();
  for (auto _ : state) benchmark::DoNotOptimize(platform::TextDrawing::Measure(text));
}
BENCHMARK(BM_MeasureAttributedText);

void BM_Draw20Characters(benchmark::State& state) {
  UseSourceResources();
  const auto context = platform::BitmapContext::CreateForView(600, 100, 3);
  const auto text = Text();
  // Context and text are reused, so each iteration draws over the same place in the same bitmap.
  for (auto _ : state) platform::TextDrawing::DrawAt(text, *context, {10, 10});
}
BENCHMARK(BM_Draw20Characters)->Unit(benchmark::kMicrosecond);

void BM_Fill1000Rectangles(benchmark::State& state) {
  const auto context = platform::BitmapContext::CreateForView(1170, 2532, 3);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      // The three components cycle with periods 7, 5 and 3, so the colour changes with every
      // rectangle and a combination returns only after 105.
      context->SetFillColor({(i % 7) / 7.0, (i % 5) / 5.0, (i % 3) / 3.0, 1});
      // Columns repeat after 37 and rows after 83, and a pair only after 37 × 83 = 3071, so the
      // 1000 positions are all different. At a step of 10, a width of 12 overlaps the next column
      // by 2, while a height of 9 leaves a gap of 1 between rows.
      context->FillRect({(i % 37) * 10.0, (i % 83) * 10.0, 12, 9});
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Fill1000Rectangles)->Unit(benchmark::kMillisecond);

void BM_Stroke100SegmentPath(benchmark::State& state) {
  const auto context = platform::BitmapContext::CreateForView(1170, 2532, 3);
  context->SetLineWidth(1.5);
  for (auto _ : state) {
    context->MoveTo({10, 10});
    // A zigzag going down and right: (13.5, 57), then (17, 24), up to (360, 710) at i = 100. The
    // path is built again in each iteration, so building it is timed along with the stroke.
    for (int i = 1; i <= 100; ++i) context->AddLineTo({10 + i * 3.5, 10 + (i % 2) * 40.0 + i * 7});
    context->StrokePath();
  }
}
BENCHMARK(BM_Stroke100SegmentPath)->Unit(benchmark::kMicrosecond);

// Three passes, as a shadow's blur makes; the time should not depend on the kernel's side.
void BM_ThreeBoxBlurPasses(benchmark::State& state) {
  const auto context = PhoneBitmap();
  context->SetFillColor({0.2, 0.4, 0.8, 1});
  context->FillRect({100, 100, 900, 2000});
  const platform::PixelBuffer pixels = context->Pixels();
  const auto side = static_cast<std::uint32_t>(state.range(0));
  for (auto _ : state) {
    // Source and destination are the same buffer, so each pass works on the result of the one
    // before, and each iteration on an image already blurred by the earlier ones. The bitmap is
    // not redrawn in between.
    for (int pass = 0; pass < 3; ++pass) platform::PixelOps::BoxConvolve(pixels, pixels, side, side);
  }
}
BENCHMARK(BM_ThreeBoxBlurPasses)->Arg(3)->Arg(31)->Unit(benchmark::kMillisecond);

void BM_EncodePhoneBitmapAsPng(benchmark::State& state) {
  const auto context = PhoneBitmap();
  context->SetFillColor({0.2, 0.4, 0.8, 1});
  context->AddEllipseInRect({100, 100, 900, 2000});
  context->FillPath();
  // The image is made once, before the loop, so only the encoding is timed. The picture is one
  // flat colour inside an ellipse with nothing drawn around it, which compresses easily; a
  // detailed picture would give other times.
  const auto image = context->CreateImage();
  for (auto _ : state) benchmark::DoNotOptimize(image->EncodePng());
}
BENCHMARK(BM_EncodePhoneBitmapAsPng)->Unit(benchmark::kMillisecond);

}  // namespace
