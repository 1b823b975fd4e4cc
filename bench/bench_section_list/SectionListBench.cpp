// The section browser's list: every I-section of the shipped catalogue (a few hundred) filtered
// and sorted by designation and by a property; a screenful of rows (15 rows of 44 points on a
// phone) bound and laid out, and bound, given their utilisation and drawn; one row drawn with its
// figure into the document recorder. Goals: a sort under 2 ms; a screenful bound and drawn under
// 16 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/BenchSetUp.h"
#include "bench/support/PublishedTheme.h"
#include "bench/support/SourceRoot.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "geometry/drawing/DocumentGraphics.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/figures/FigureView.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "ui/screens/catalogue/SectionBrowserSettings.h"
#include "ui/screens/catalogue/SectionFigureElement.h"
#include "ui/screens/catalogue/SectionQueries.h"
#include "ui/screens/catalogue/SectionRow.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "util/core/ContentSource.h"

namespace {

using ui::screens::SectionBrowserSettings;
using ui::screens::SectionItem;
using ui::screens::SectionQueries;
using ui::screens::SectionRow;

constexpr int kScreenful = 15;
constexpr double kRowWidth = 375;
constexpr double kRowHeight = 44;

struct Setup {
  std::unique_ptr<benchsupport::PublishedTheme> theme;
  std::vector<SectionItem> family;
  numeric::UnitPreferences units = numeric::UnitPreferences::Create();
  services::TextRecord format{"Standard", 3};
};

// The catalogue, the families, the theme and the recorder's text measures, made once.
const Setup& Prepared() {
  static const Setup setup = [] {
    Setup s;
    const auto resources = std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources");
    engine::project::SectionCatalog::CreateCurrent(resources);
    ui::screens::ShapeFamilyCatalog::Publish();
    s.theme = std::make_unique<benchsupport::PublishedTheme>(false);
    geometry::GraphicsPlatform::SetCurrent(std::make_shared<geometry::DocumentGraphics>());
    s.family = SectionQueries::ItemsOf("IBeam", std::nullopt);
    s.units.SetUnit(numeric::QuantityKindTags::SectionLength, numeric::UnitDefinitions::Millimetre().Key);
    return s;
  }();
  return setup;
}

// The whole family listed by the settings' sort key.
void SortFamily(benchmark::State& state, const SectionBrowserSettings& settings) {
  Prepared();
  std::size_t listed = 0;
  for (auto _ : state) {
    const auto sorted = SectionQueries::FilterAndSort(settings, "IBeam", true);
    listed = sorted.size();
    benchmark::DoNotOptimize(listed);
  }
  state.counters["sections"] = static_cast<double>(listed);
}

void BM_FilterAndSortByDesignation(benchmark::State& state) { SortFamily(state, SectionBrowserSettings()); }
BENCHMARK(BM_FilterAndSortByDesignation)->Unit(benchmark::kMillisecond);

void BM_FilterAndSortBySecondMoment(benchmark::State& state) {
  SectionBrowserSettings settings;
  settings.SetSortKey(41);
  settings.SetDescending(true);
  SortFamily(state, settings);
}
BENCHMARK(BM_FilterAndSortBySecondMoment)->Unit(benchmark::kMillisecond);

// New rows, as the list makes them for its first screenful, filled with the weight per length and
// laid out.
void BM_BindAndLayOutScreenful(benchmark::State& state) {
  const Setup& s = Prepared();
  for (auto _ : state) {
    for (int i = 0; i < kScreenful; ++i) {
      const auto row = std::make_shared<SectionRow>();
      row->Fill(s.family[static_cast<std::size_t>(i)], i, 13, s.units, s.format);
      benchmark::DoNotOptimize(SectionRow::LayoutOf(kRowWidth, kRowHeight));
    }
  }
}
BENCHMARK(BM_BindAndLayOutScreenful)->Unit(benchmark::kMillisecond);

// One row's own drawing (strip, tags) and its figure's, the figure's outline already built.
void DrawRow(geometry::IDrawingTarget& target, SectionRow& row) {
  row.DrawContent(target);
  target.SaveState();
  const auto box = SectionRow::LayoutOf(kRowWidth, kRowHeight).Figure;
  target.Translate(box.Left(), box.Top());
  row.Figure()->DrawContent(target);
  target.RestoreState();
}

std::shared_ptr<SectionRow> RowWithFigure(const Setup& s, std::size_t index) {
  auto row = std::make_shared<SectionRow>();
  row->Fill(s.family[index], static_cast<std::int32_t>(index), 13, s.units, s.format);
  auto view = row->Figure()->ViewOptions();
  view.TargetBox = SectionRow::LayoutOf(kRowWidth, kRowHeight).Figure;
  view.TargetBox = geometry::Box2D::Init(0, 0, view.TargetBox.Width(), view.TargetBox.Height());
  row->Figure()->SetFitToContent(false);
  row->Figure()->SetViewOptions(view);
  return row;
}

// A screenful bound, given its utilisation (which builds the outlines) and drawn.
void BM_ScreenfulBoundAndDrawn(benchmark::State& state) {
  const Setup& s = Prepared();
  for (auto _ : state) {
    geometry::DrawingRecorder recorder(kRowWidth, kRowHeight * kScreenful);
    for (int i = 0; i < kScreenful; ++i) {
      const auto row = RowWithFigure(s, static_cast<std::size_t>(i));
      row->SetUtilisation(row->Section(), {true, 0.1 * i});
      recorder.SaveState();
      recorder.Translate(0, kRowHeight * i);
      DrawRow(recorder, *row);
      recorder.RestoreState();
    }
    benchmark::DoNotOptimize(recorder.Elements().size());
  }
}
BENCHMARK(BM_ScreenfulBoundAndDrawn)->Unit(benchmark::kMillisecond);

void BM_DrawOneRowWithItsFigure(benchmark::State& state) {
  const Setup& s = Prepared();
  const auto row = RowWithFigure(s, 3);
  row->SetUtilisation(row->Section(), {true, 0.8});
  std::size_t elements = 0;
  for (auto _ : state) {
    geometry::DrawingRecorder recorder(kRowWidth, kRowHeight);
    DrawRow(recorder, *row);
    elements = recorder.Elements().size();
    benchmark::DoNotOptimize(elements);
  }
  state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_DrawOneRowWithItsFigure)->Unit(benchmark::kMillisecond);

}  // namespace
