// Benchmarks of the section figure's set-up: the extruded view of a round hollow section at the
// finest outline resolution (two circles of 1024 segments, so 2048 side faces with their paths)
// under the oblique axes, and the figure style of a theme palette.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "bench/support/AllocationCount.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/drawing/ExtrusionProfile.h"
#include "geometry/drawing/Pen.h"
#include "geometry/figures/ExtrudedView.h"
#include "geometry/figures/FigureTheme.h"
#include "geometry/figures/ThemePalette.h"
#include "numeric/TransformMatrix.h"
#include "numeric/UnitDefinitions.h"

namespace {

using engine::project::FigureStyle;
using geometry::figures::ExtrudedView;
using geometry::figures::ThemePalette;

numeric::Quantity Mm(double value) { return numeric::Quantity(numeric::UnitDefinitions::Millimetre().Key, value); }

// A round HSS 6.625 in x 0.250 in: 168.3 mm across, 6.35 mm wall.
geometry::SectionOutline RoundHssAt1024() {
  engine::codes::CircularHollowShape tube;
  tube.Diameter = Mm(168.3);
  // The wall is taken off on both sides: 168.3 - 12.7 leaves 155.6 mm.
  tube.InnerDiameter = Mm(168.3 - 2.0 * 6.35);
  return engine::codes::ShapeOutlines::CreateRotated(tube, 0.0, 1024);
}

// The outline, style, view matrix and profile are made once, so the loop times Build alone. One
// more build after the loop supplies the two counters.
void BuildOfRoundHssAt1024(benchmark::State& state) {
  const geometry::SectionOutline outline = RoundHssAt1024();
  FigureStyle scheme;
  scheme.ColorA = geometry::ColorRgba(255, 149, 180, 207);
  scheme.ColorB = geometry::ColorRgba(255, 134, 162, 186);
  scheme.FacePen = std::make_shared<geometry::Pen>();
  FigureStyle axes;
  // Fills in the three axes that InitVectors reads below, so it has to come first.
  FigureStyle::CreateObliqueAxes(axes);
  engine::project::ViewFrame frame;
  // The axes' matrix is combined with a scaling that multiplies the first two coordinates by 1000
  // and leaves the third as it is. Matrix products depend on the order of their factors, so these
  // two cannot be swapped freely.
  const numeric::TransformMatrix view = numeric::TransformMatrix::Multiply(
      FigureStyle::InitVectors(frame, axes.FirstAxis, axes.SecondAxis, axes.ThirdAxis),
      numeric::TransformMatrix::Scaling(numeric::DoubleVector::CreateXYZ(1000.0, 1000.0, 1.0)));
  const geometry::ExtrusionProfile profile;
  for (auto _ : state) {
    auto faces = ExtrudedView::Build(outline, scheme, std::nullopt, 0.3, std::nullopt, view, profile);
    benchmark::DoNotOptimize(faces);
  }
  // The count is a running total, so the difference around a single build is that build's own
  // share, independent of the number of passes and of what the benchmark library allocates during
  // the loop.
  const long long before = AllocationCount();
  const auto faces = ExtrudedView::Build(outline, scheme, std::nullopt, 0.3, std::nullopt, view, profile);
  state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
  state.counters["side faces"] = static_cast<double>(faces.SidePaints.size());
}
BENCHMARK(BuildOfRoundHssAt1024)->Unit(benchmark::kMillisecond);

void BuildStyleOfAPalette(benchmark::State& state) {
  // Looking the palette up by name happens once, outside the measured time.
  const ThemePalette palette = ThemePalette::ForName("Slate");
  const geometry::figures::FigureTheme light;
  for (auto _ : state) {
    auto style = ThemePalette::BuildStyle(palette, light);
    benchmark::DoNotOptimize(style);
  }
}
BENCHMARK(BuildStyleOfAPalette);

}  // namespace
