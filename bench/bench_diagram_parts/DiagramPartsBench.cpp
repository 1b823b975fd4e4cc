// Cost of one diagram part as a result figure draws it: placing a part of 200 outline points with
// 20 arrows, drawing its curve, arrows, baseline and caption, building its group labels and 10
// point labels and drawing their callouts, into a new document recorder (goal: under 2 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/PublishedTheme.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "ui/results/curves/DiagramCurve.h"
#include "ui/results/curves/ResultStyle.h"
#include "ui/sketch/figures/DiagramPart.h"
#include "ui/symbols/scene/RecentBoxes.h"

namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using numeric::DoubleVector;
using ui::sketch::DiagramPart;

constexpr std::int32_t kOutline = 200;
constexpr std::int32_t kArrows = 20;
constexpr std::int32_t kPointLabels = 10;

// The moment of a simply supported 6 m span under 10 kN/m (N·m), relative to its 45 kN·m peak.
double Moment(double x) { return 10000.0 * x * (6.0 - x) / 2.0; }

// n points of the moment relative to the unit box: x from 0 to 1, y from 0 to -1 at the peak.
void Relative(std::int32_t n, DoubleVector& xs, DoubleVector& ys) {
  std::vector<double> x;
  std::vector<double> y;
  for (std::int32_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / (n - 1);
    x.push_back(t);
    y.push_back(-Moment(6.0 * t) / 45000.0);
  }
  xs = DoubleVector::FromSequence(x);
  ys = DoubleVector::FromSequence(y);
}

ui::sketch::DiagramPartSource Part() {
  ui::sketch::DiagramPartSource source;
  source.KindTag = numeric::QuantityKindTags::Moment;
  Relative(kOutline, source.PathXs, source.PathYs);
  source.AxisXs = DoubleVector::FromSequence({0.0, 6.0});
  source.AxisYs = DoubleVector::FromSequence({0.0, 0.0});
  Relative(kArrows, source.ArrowXs, source.ArrowYs);
  source.ArrowFlags = numeric::BoolVector(kArrows);
  source.WidthFactor = 1.0 / 6.0;
  source.HeightFactor = -1.0 / 45000.0;
  for (const double x : {0.0, 3.0, 6.0}) {
    source.LabelPoints.push_back(
        BoundedVector::FromPair(BoundedDouble::FromDouble(x), BoundedDouble::FromDouble(Moment(x))));
  }
  return source;
}

void BM_PlaceDrawAndLabelPart(benchmark::State& state) {
  const benchsupport::PublishedTheme theme(false);
  geometry::CharacterWidthTable::InstallBuiltInTables();
  const ui::sketch::DiagramPartSource source = Part();
  std::vector<BoundedVector> selected;
  for (std::int32_t i = 0; i < kPointLabels; ++i) {
    const double x = 0.3 + 0.6 * i;
    selected.push_back(BoundedVector::FromPair(BoundedDouble::FromDouble(x), BoundedDouble::FromDouble(Moment(x))));
  }
  ui::results::ResultStyle style = ui::results::ResultStyle::Create(geometry::ColorRgba(255, 40, 40, 40), 1.0);
  style.Fill = geometry::ColorRgba(153, 120, 150, 200);
  style.DrawArrows = true;
  style.PartOption = true;
  style.LabelText = std::string("M");
  style.NoteText = std::string("kN·m");
  const ui::sketch::PointLabelSource points{selected, {}, style.DefaultLabel()};
  ui::results::CurveOptions options;
  options.Units.SetUnit(numeric::QuantityKindTags::Moment, numeric::UnitDefinitions::KilonewtonMetre().Key);
  options.SignificantDigits = 3;
  const DoubleVector at = DoubleVector::CreateXY(60.0, 40.0);
  const DoubleVector size = DoubleVector::CreateXY(320.0, 80.0);
  for (auto _ : state) {
    geometry::DrawingRecorder target(440.0, 200.0);
    ui::symbols::RecentBoxes boxes(30);
    ui::sketch::DrawnTexts drawn;
    const DiagramPart part = DiagramPart::Place(source, at, size, true);
    part.DrawCurve(style, target);
    part.DrawArrows(style, target);
    part.DrawAxis(style, target);
    part.DrawCaption(style, target, false, at, size);
    const ui::sketch::PointLabels labels =
        part.BuildLabels(points, style, options, source, target, drawn, at, size, boxes);
    part.DrawLabelCallouts(style, target, drawn, at, size, labels.first, labels.second, 20.0);
    benchmark::DoNotOptimize(target.Elements().size());
  }
}
BENCHMARK(BM_PlaceDrawAndLabelPart)->Unit(benchmark::kMicrosecond);

}  // namespace
