// Cost of the result figures as the screens use them:
// - ResultFigure::Build of a 201-sample moment with ten load-case curves and both limits;
// - SectionContent::RebuildFromEntry of that result, and the rebuild plus drawing of the section
//   (its layers in one row, labels, utilisation bar) into a new document recorder (goal: under
//   2 ms);
// - a check view's compact chart: the two figure contents' layout and drawing of three panes into
//   a 320 × 220 recorder (goal: under 4 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/PublishedTheme.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/BoundedVector.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "ui/results/entry/ResultEntry.h"
#include "ui/results/figures/DiagramRows.h"
#include "ui/results/figures/FigureContent.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/results/figures/SectionContent.h"

namespace {

using numeric::BoundedVector;
using ui::results::ResultFigureData;

constexpr std::int32_t kSamples = 201;
constexpr std::int32_t kCases = 10;

// The moment of a simply supported 6 m span under w (N/m), in N·m.
double Moment(double w, double x) { return w * x * (6.0 - x) / 2.0; }

BoundedVector Sampled(double (*f)(double, double), double w) {
  std::vector<double> values;
  for (std::int32_t i = 0; i < kSamples; ++i) values.push_back(f(w, 6.0 * i / (kSamples - 1)));
  return BoundedVector::FromDoubles(values);
}

double Position(double, double x) { return x; }
double Flat(double v, double) { return v; }

ResultFigureData Figure() {
  ResultFigureData data;
  data.Positions = Sampled(Position, 0.0);
  data.Values = Sampled(Moment, 12000.0);
  std::vector<BoundedVector> cases;
  for (std::int32_t k = 0; k < kCases; ++k) cases.push_back(Sampled(Moment, 6000.0 + 700.0 * k));
  data.CaseValues = std::move(cases);
  data.UpperLimits = Sampled(Flat, 50000.0);
  data.LowerLimits = Sampled(Flat, -50000.0);
  data.FirstRatio = 1.08;
  data.SecondRatio = 0.2;
  data.KindTag = numeric::QuantityKindTags::Moment;
  data.Visible = true;
  return data;
}

ui::results::FigureFormat Format() {
  ui::results::FigureFormat format;
  format.Units.SetUnit(numeric::QuantityKindTags::Moment, numeric::UnitDefinitions::KilonewtonMetre().Key);
  format.Units.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Metre().Key);
  format.Units.SetUnit(numeric::QuantityKindTags::Stress, numeric::UnitDefinitions::Megapascal().Key);
  format.FormatText = "Scientific";
  format.SignificantDigits = 3;
  return format;
}

// A provider of the figure above, with the midspan selected.
class MomentContent : public ui::results::SectionContent {
 protected:
  [[nodiscard]] std::optional<std::pair<numeric::BoundedDouble, numeric::BoundedDouble>> SelectedPoint(
      const std::optional<ui::results::DiagramSelection>&) const override {
    return std::pair{numeric::BoundedDouble::FromDouble(3.0), numeric::BoundedDouble::FromDouble(54000.0)};
  }
  [[nodiscard]] ui::calculation::TextSegments SelectedItems(
      const std::optional<ui::results::DiagramSelection>&) const override {
    return nullptr;
  }
  [[nodiscard]] ResultFigureData GetFigureData(const ui::results::ResultBlock&, bool) const override {
    return figure_;
  }
  [[nodiscard]] ui::results::ResultStyle::MarkerText NoteTextPart() const override { return std::string("max"); }
  [[nodiscard]] ui::results::ResultStyle::MarkerText SecondLabelPart() const override { return {}; }
  [[nodiscard]] ui::results::ResultStyle::MarkerText LabelTextPart() const override { return std::string("M"); }

 private:
  ResultFigureData figure_ = Figure();
};

ui::results::ResultEntry Entry() {
  ui::results::ResultEntry entry;
  entry.SetUnits(Format().Units);
  entry.SetNumberFormat({"Scientific", 3});
  return entry;
}

void BM_BuildFigure(benchmark::State& state) {
  const benchsupport::PublishedTheme theme(false);
  const ResultFigureData data = Figure();
  const ui::results::FigureFormat format = Format();
  ui::results::SectionStyle style;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ui::results::ResultFigure::Build(style, format, data, {}));
  }
}
BENCHMARK(BM_BuildFigure)->Unit(benchmark::kMicrosecond);

void BM_RebuildFromEntry(benchmark::State& state) {
  const benchsupport::PublishedTheme theme(false);
  MomentContent content;
  content.ApplyResultStyle();
  const ui::results::ResultEntry entry = Entry();
  for (auto _ : state) {
    content.RebuildFromEntry(entry);
    benchmark::DoNotOptimize(content.Utilization());
  }
}
BENCHMARK(BM_RebuildFromEntry)->Unit(benchmark::kMicrosecond);

void BM_RebuildAndDrawSection(benchmark::State& state) {
  const benchsupport::PublishedTheme theme(false);
  geometry::CharacterWidthTable::InstallBuiltInTables();
  MomentContent content;
  content.ApplyResultStyle();
  const ui::results::ResultEntry entry = Entry();
  const ui::results::RowLayout layout{44, 40, 322, 80, 0, 0, 0};
  for (auto _ : state) {
    content.RebuildFromEntry(entry);
    geometry::DrawingRecorder target(390, 160);
    const auto layers = ui::results::ResultLayout::OrderLayers(content.Style(), 0);
    const auto frames = ui::results::DiagramRows::DrawFrames(target, layers, layout, false, true, true);
    ui::sketch::DrawnTexts collector;
    ui::results::DiagramRows::DrawCurves(target, layers, collector, layout, frames);
    content.DrawUtilizationMarker(target, geometry::Box2D::Init(44, 40, 322, 80));
    benchmark::DoNotOptimize(target.Elements().size());
  }
}
BENCHMARK(BM_RebuildAndDrawSection)->Unit(benchmark::kMicrosecond);

// The check views' two contents shown once; each iteration lays out and draws both charts.
void BM_CheckViewCharts(benchmark::State& state) {
  const benchsupport::PublishedTheme theme(false);
  geometry::CharacterWidthTable::InstallBuiltInTables();
  const auto stress = [](double w, double offset) {
    std::vector<double> values;
    for (std::int32_t i = 0; i < kSamples; ++i) values.push_back(Moment(w, 6.0 * i / (kSamples - 1)) / 1e-3 + offset);
    return ui::results::CurveSeries{numeric::QuantityKindTags::Stress, Sampled(Position, 0.0),
                                    BoundedVector::FromDoubles(values)};
  };
  engine::analysis::ResultSummary ratios;
  ratios.First.Value = engine::analysis::GoverningValue{};
  ratios.First.Value->Ratio = numeric::BoundedDouble::FromDouble(0.45);
  ui::results::StressFigureContent single;
  single.ShowFigure(ui::results::FigureSeries{{stress(10000.0, 0.0), {}, {}}},
                    ui::results::FigureLimits{{{}, {}, Sampled(Flat, 100e6)}}, ratios, Format());
  single.ApplySeriesStyles();
  ui::results::CombinedStressFigureContent combined;
  combined.ShowFigure(ui::results::FigureSeries{{{}, stress(0.0, -30e6), stress(10000.0, 75e6)}},
                      ui::results::FigureLimits{{Sampled(Flat, 100e6), Sampled(Flat, 100e6), {}}}, ratios, Format());
  combined.ApplySeriesStyles();
  const geometry::Box2D box = geometry::Box2D::Init(0, 0, 320, 220);
  for (auto _ : state) {
    geometry::DrawingRecorder target(320, 220);
    single.LayoutChart(target, box);
    combined.LayoutChart(target, box);
    benchmark::DoNotOptimize(target.Elements().size());
  }
}
BENCHMARK(BM_CheckViewCharts)->Unit(benchmark::kMicrosecond);

}  // namespace
