// Cost of the result figures as the screens use them:
// - ResultFigure::Build of a 201-sample moment with ten load-case curves and both limits;
// - SectionContent::RebuildFromEntry of that result, and the rebuild plus drawing of the section
//   (its layers in one row, labels, utilisation bar) into a new document recorder (goal: under
//   2 ms);
// - a check view's compact chart: the two figure contents' layout and drawing of three panes into
//   a 320 × 220 recorder (goal: under 4 ms);
// - the eleven result-item providers' figure data of one entry (201 samples, ten load cases;
//   goal: all eleven under 1 ms);
// - the result section presenter: a page section's figures and curves shown, laid out in two
//   rows and drawn into a 375 × 667 recorder (goal: under 16 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/PublishedTheme.h"
#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/AnalysisSetup.h"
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
#include "ui/results/figures/ResultSectionPresenter.h"
#include "ui/results/figures/SectionContent.h"
#include "ui/results/figures/SeriesContent.h"

namespace {

using numeric::BoundedVector;
using ui::results::ResultFigureData;

// An odd count puts a sample exactly at midspan: 201 samples make 200 steps of 0.03 m over the 6 m
// span, and index 100 falls on x = 3.
constexpr std::int32_t kSamples = 201;
constexpr std::int32_t kCases = 10;

// The moment of a simply supported 6 m span under w (N/m), in N·m.
double Moment(double w, double x) { return w * x * (6.0 - x) / 2.0; }

// Evaluates f at evenly spaced positions, passing w through unchanged as its first argument.
// Dividing by the count less one makes the first sample fall at 0 and the last at 6 m, so both
// supports are included.
BoundedVector Sampled(double (*f)(double, double), double w) {
  std::vector<double> values;
  for (std::int32_t i = 0; i < kSamples; ++i) values.push_back(f(w, 6.0 * i / (kSamples - 1)));
  return BoundedVector::FromDoubles(values);
}

// Ignores its first argument so that it fits the sampler's function type; sampling it gives the
// positions that belong to any other sampled curve.
double Position(double, double x) { return x; }
double Flat(double v, double) { return v; }

ResultFigureData Figure() {
  ResultFigureData data;
  data.Positions = Sampled(Position, 0.0);
  // The peak at midspan is 12000 × 3 × 3 / 2 = 54000 N·m, which passes the upper limit of 50000
  // set below.
  data.Values = Sampled(Moment, 12000.0);
  std::vector<BoundedVector> cases;
  // The loads rise from 6000 to 12300 N/m, so the case peaks run from 27000 to 55350 N·m and the
  // last case lies slightly above the main curve.
  for (std::int32_t k = 0; k < kCases; ++k) cases.push_back(Sampled(Moment, 6000.0 + 700.0 * k));
  data.CaseValues = std::move(cases);
  data.UpperLimits = Sampled(Flat, 50000.0);
  data.LowerLimits = Sampled(Flat, -50000.0);
  // This is 54000 / 50000, the peak over the upper limit. It is written by hand, so it must be
  // changed together with the load or the limit.
  data.FirstRatio = 1.08;
  data.SecondRatio = 0.2;
  data.KindTag = numeric::QuantityKindTags::Moment;
  data.Visible = true;
  return data;
}

// The samples are in SI units, while the figure is shown in the units chosen here: the peak of
// 54000 N·m reads as 54 kN·m.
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
  // The same point is returned whatever is selected: x = 3 m and the peak of 54000 N·m. Both
  // numbers repeat what the sampled curve gives, so they must follow a change of its load or span.
  [[nodiscard]] std::optional<std::pair<numeric::BoundedDouble, numeric::BoundedDouble>> SelectedPoint(
      const std::optional<ui::results::DiagramSelection>&) const override {
    return std::pair{numeric::BoundedDouble::FromDouble(3.0), numeric::BoundedDouble::FromDouble(54000.0)};
  }
  [[nodiscard]] ui::calculation::TextSegments SelectedItems(
      const std::optional<ui::results::DiagramSelection>&) const override {
    return nullptr;
  }
  // The block is ignored, so an entry without one is enough for this content. The data is returned
  // by value, so a call also pays for copying the stored figure.
  [[nodiscard]] ResultFigureData GetFigureData(const ui::results::ResultBlock&, bool) const override {
    return figure_;
  }
  [[nodiscard]] ui::results::ResultStyle::MarkerText NoteTextPart() const override { return std::string("max"); }
  [[nodiscard]] ui::results::ResultStyle::MarkerText SecondLabelPart() const override { return {}; }
  [[nodiscard]] ui::results::ResultStyle::MarkerText LabelTextPart() const override { return std::string("M"); }

 private:
  // Sampled once when the content is made, which keeps the sampling of the curves out of the timed
  // rebuilds.
  ResultFigureData figure_ = Figure();
};

ui::results::ResultEntry Entry() {
  ui::results::ResultEntry entry;
  entry.SetUnits(Format().Units);
  // The same notation and digit count as in the format above, whose units the entry also takes;
  // keep the two in step.
  entry.SetNumberFormat({"Scientific", 3});
  return entry;
}

void BM_BuildFigure(benchmark::State& state) {
  // A named local, so the theme object lives until the benchmark function returns and not just for
  // one statement.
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
  // The style is applied once before the loop; only the rebuild is repeated.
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
  // The first four numbers are those of the box given to the utilisation marker below. Change both
  // together, or the marker no longer lines up with the row.
  const ui::results::RowLayout layout{44, 40, 322, 80, 0, 0, 0};
  for (auto _ : state) {
    content.RebuildFromEntry(entry);
    // A new recorder for each iteration keeps earlier drawings from piling up in it; its
    // construction is part of the measured time.
    geometry::DrawingRecorder target(390, 160);
    const auto layers = ui::results::ResultLayout::OrderLayers(content.Style(), 0);
    // The frames come first because drawing the curves takes what this call returns.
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
  // Turns a moment into a stress by dividing by a section modulus of 1e-3 m³ and then adds a
  // constant. With 10000 N/m the midspan moment is 45000 N·m, so the stress there is 45e6, or
  // 120e6 with the 75e6 offset.
  const auto stress = [](double w, double offset) {
    std::vector<double> values;
    for (std::int32_t i = 0; i < kSamples; ++i) values.push_back(Moment(w, 6.0 * i / (kSamples - 1)) / 1e-3 + offset);
    return ui::results::CurveSeries{numeric::QuantityKindTags::Stress, Sampled(Position, 0.0),
                                    BoundedVector::FromDoubles(values)};
  };
  engine::analysis::ResultSummary ratios;
  // The optional value has to be created before its ratio can be set through it. The 0.45 is the
  // first chart's peak of 45e6 over its limit of 100e6.
  ratios.First.Value = engine::analysis::GoverningValue{};
  ratios.First.Value->Ratio = numeric::BoundedDouble::FromDouble(0.45);
  ui::results::StressFigureContent single;
  // One of the three series places is filled here and the other two in the combined content, so
  // the two charts together show all three. In this figure the curve is in the first place and its
  // limit in the third.
  single.ShowFigure(ui::results::FigureSeries{{stress(10000.0, 0.0), {}, {}}},
                    ui::results::FigureLimits{{{}, {}, Sampled(Flat, 100e6)}}, ratios, Format());
  single.ApplySeriesStyles();
  ui::results::CombinedStressFigureContent combined;
  // A load of zero leaves only the offset, so the second curve is flat at -30e6, while the third
  // rises from 75e6 at the supports to 120e6 at midspan.
  combined.ShowFigure(ui::results::FigureSeries{{{}, stress(0.0, -30e6), stress(10000.0, 75e6)}},
                      ui::results::FigureLimits{{Sampled(Flat, 100e6), Sampled(Flat, 100e6), {}}}, ratios, Format());
  combined.ApplySeriesStyles();
  const geometry::Box2D box = geometry::Box2D::Init(0, 0, 320, 220);
  for (auto _ : state) {
    geometry::DrawingRecorder target(320, 220);
    // Both charts are laid into the same box of one recorder and so overlap; only the cost of
    // drawing them matters here.
    single.LayoutChart(target, box);
    combined.LayoutChart(target, box);
    benchmark::DoNotOptimize(target.Elements().size());
  }
}
BENCHMARK(BM_CheckViewCharts)->Unit(benchmark::kMicrosecond);

// Every series of the simply supported beam at 201 samples, with the checks and ten load cases.
ui::results::ResultEntry ProviderEntry() {
  engine::records::AnalysisSeries series;
  series.Positions = Sampled(Position, 0.0);
  // Walks a list of pointers to members, so one loop body fills eleven fields. A field left out of
  // the list keeps its default value, and a series added to the record has to be added here too.
  for (BoundedVector engine::records::AnalysisSeries::*member :
       {&engine::records::AnalysisSeries::Polynomial0, &engine::records::AnalysisSeries::Polynomial1,
        &engine::records::AnalysisSeries::Polynomial1Positive, &engine::records::AnalysisSeries::Polynomial1Negative,
        &engine::records::AnalysisSeries::Polynomial2, &engine::records::AnalysisSeries::Polynomial3,
        &engine::records::AnalysisSeries::Polynomial5, &engine::records::AnalysisSeries::Polynomial4,
        &engine::records::AnalysisSeries::ScaledPolynomial0, &engine::records::AnalysisSeries::ScaledPolynomial2B,
        &engine::records::AnalysisSeries::ScaledPolynomial2C}) {
    // Every field receives the same parabola, whatever quantity it holds, so the values serve as
    // load for the benchmark and not as a consistent analysis.
    series.*member = Sampled(Moment, 12000.0);
  }
  engine::checks::CheckRunResults checks;
  checks.DeflectionLimits = Sampled(Flat, 0.02);
  checks.SectionFirstLimits = Sampled(Flat, 345e6);
  checks.SectionSecondLimits = Sampled(Flat, 250e6);
  checks.SectionThirdLimits = Sampled(Flat, 200e6);
  // Creates the optional check result and fills only its strengths along the span, one for each
  // sample position; its remaining fields keep their defaults. The three checks below are set the
  // same way.
  checks.Flexure.emplace().PositionStrengths = Sampled(Flat, 50000.0);
  checks.Shear.emplace().PositionStrengths = Sampled(Flat, 90000.0);
  checks.Compression.emplace().PositionStrengths = Sampled(Flat, 200000.0);
  checks.Tension.emplace().PositionStrengths = Sampled(Flat, 300000.0);
  ui::results::ResultBlock block;
  block.SetSeries(series);
  block.SetChecks(checks);
  // Ten copies of the same series stand in for the load cases, so the case curves coincide with
  // the main one.
  block.SetCaseSeries(ui::results::ResultBlock::SeriesList(kCases, series));
  block.SetShowMoment(true);
  ui::results::ResultEntry entry = Entry();
  // The block is handed over last, when its series, checks and cases are all in place.
  entry.SetBlock(block);
  return entry;
}

void BM_AllElevenProviders(benchmark::State& state) {
  const benchsupport::PublishedTheme theme(false);
  const ui::results::ResultEntry entry = ProviderEntry();
  std::vector<std::unique_ptr<ui::results::SeriesContent>> providers;
  // The cast relies on the kinds having the consecutive values 0 to 10. If a kind is added, this
  // bound has to grow with it.
  for (std::int32_t kind = 0; kind < 11; ++kind) {
    providers.push_back(std::make_unique<ui::results::SeriesContent>(static_cast<ui::results::SeriesKind>(kind)));
  }
  for (auto _ : state) {
    // One iteration asks all eleven providers, so the reported time is the total to hold against
    // the goal, not the time of one provider.
    for (const auto& provider : providers) benchmark::DoNotOptimize(provider->GetFigureData(entry.Block(), false));
  }
}
BENCHMARK(BM_AllElevenProviders)->Unit(benchmark::kMicrosecond);

// Receives the span and start position and does nothing with them except keep the compiler from
// discarding the values.
class SpanSink : public ui::results::ISectionSpanTarget {
 public:
  void SetSpan(numeric::Quantity span, double start) override {
    benchmark::DoNotOptimize(span);
    benchmark::DoNotOptimize(start);
  }
};

// Each iteration shows a new result and lays out and draws the section's two panes.
void BM_PresenterShowAndDraw(benchmark::State& state) {
  const benchsupport::PublishedTheme theme(false);
  geometry::CharacterWidthTable::InstallBuiltInTables();
  // Here the moment samples are used directly under the stress tag, without the division made for
  // the check views: 10000 peaks at 45000, and a negative load mirrors the curve, -8000 reaching
  // -36000.
  const auto stress = [](double w) {
    return ui::results::CurveSeries{numeric::QuantityKindTags::Stress, Sampled(Position, 0.0), Sampled(Moment, w)};
  };
  const ui::results::PresenterShapes shapes{stress(10000.0), stress(-8000.0)};
  const ui::results::FigureSeries curves{stress(9000.0), stress(7000.0), stress(-7000.0)};
  const ui::results::FigureLimits limits{Sampled(Flat, 100e6), Sampled(Flat, 90e6), Sampled(Flat, 80e6)};
  SpanSink sink;
  // The vector starts empty and is passed to the presenter, and the loop draws from it. Declared
  // before the presenter, it and the sink are destroyed after it.
  std::vector<ui::results::LayerEntry> layers;
  ui::results::ResultSectionPresenter presenter(sink, layers);
  // Ordering and styles are set up once, ahead of the loop, so an iteration pays only for showing
  // the result and drawing it.
  presenter.OrderLayers();
  presenter.CreateStyles();
  const ui::results::RowLayout layout{22, 40, 331, 120, 0, 20, 0};
  for (auto _ : state) {
    // The figure is shown before the frames and curves are drawn, so each drawing follows a fresh
    // update even though the input stays the same.
    presenter.ShowFigure(shapes, curves, limits, std::nullopt, Format());
    geometry::DrawingRecorder target(375, 667);
    const auto frames = ui::results::DiagramRows::DrawFrames(target, layers, layout, false, true, true);
    ui::sketch::DrawnTexts collector;
    ui::results::DiagramRows::DrawCurves(target, layers, collector, layout, frames);
    benchmark::DoNotOptimize(target.Elements().size());
  }
}
BENCHMARK(BM_PresenterShowAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
