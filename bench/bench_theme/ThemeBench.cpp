// Benchmarks of the theme: the default control style (built afresh on every call, and screens
// ask for it often), one font, and one blended colour.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/PhoneEnvironment.h"
#include "geometry/values/ColorRgba.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/FrameworkOptions.h"

namespace {

std::shared_ptr<ui::symbols::AppTheme> MakeTheme(bool dark) {
  auto options = std::make_shared<util::FrameworkOptions>();
  options->SetSystemFontFamily("DejaVu Sans");
  options->SetBoldFontFamily("DejaVu Sans Bold");
  util::FrameworkOptions::SetCurrent(options);
  return std::make_shared<ui::symbols::AppTheme>(std::make_shared<benchsupport::PhoneEnvironment>(dark));
}

// Argument: 0 light style, 1 dark style.
void BM_DefaultStyle(benchmark::State& state) {
  const auto theme = MakeTheme(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(theme->DefaultStyle());
  util::FrameworkOptions::SetCurrent(nullptr);
}
BENCHMARK(BM_DefaultStyle)->Arg(0)->Arg(1);

void BM_Font14(benchmark::State& state) {
  const auto theme = MakeTheme(false);
  for (auto _ : state) benchmark::DoNotOptimize(theme->Font14());
  util::FrameworkOptions::SetCurrent(nullptr);
}
BENCHMARK(BM_Font14);

void BM_BlendOneColour(benchmark::State& state) {
  geometry::ColorRgba color(255, 32, 106, 188);
  double t = 0.1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(t);
    benchmark::DoNotOptimize(color.Blend(geometry::ColorRgba::White, t));
  }
}
BENCHMARK(BM_BlendOneColour);

}  // namespace
