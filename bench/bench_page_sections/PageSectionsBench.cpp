// The page sections on a booted phone page (390 points wide) with a page controller, over a simply
// supported beam (w = 10 kN/m, L = 6 m; the series every 0.25 m, the flexure check with its limit
// states, the stress checks):
// - a check page (flexure) taking a result as the page-section controller hands it (ShowResult,
//   ShowPackedResult, the section's refresh), laid out and drawn into the document recorder
//   (goal: under 16 ms, a frame);
// - the same for a stress page with its quarter-turned figure (ShowFigure too) (goal: under 16 ms);
// - 50 formula rows (a piece each) built through the piece formulas, laid out and drawn (goal:
//   under 16 ms).
// Run from the project folder, or with PROJECT_SOURCE_DIR set (the fonts and texts).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_page_controller/IdlePage.h"
#include "bench/support/BootedPlatform.h"
#include "bench/support/PositionPage.h"
#include "bench/support/ShownElement.h"
#include "engine/records/AnalysisPieces.h"
#include "engine/records/AnalysisSetup.h"
#include "engine/records/CheckResults.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/BoundedVector.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "ui/calculation/sections/CheckPages.h"
#include "ui/calculation/sections/PageSection.h"
#include "ui/calculation/sections/StressPages.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/entry/ResultBlock.h"
#include "ui/results/entry/ResultEntry.h"
#include "ui/results/lists/SpanFigureSection.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using numeric::Quantity;
using numeric::UnitDefinitions;

using benchsupport::PositionPage;

// The ratio is divided as plain doubles before the conversion, so it carries no error bound from
// the two operands. The capacity must not be zero. For example, 45000 against 134160 gives about
// 0.335.
engine::analysis::GoverningValue Governing(double demand, double capacity) {
  engine::analysis::GoverningValue value;
  value.Demand = BoundedDouble::FromDouble(demand);
  value.Capacity = BoundedDouble::FromDouble(capacity);
  value.Ratio = BoundedDouble::FromDouble(demand / capacity);
  return value;
}

// Builds the beam's result by hand, without running the analysis. Values are in base units: the
// shear runs from 30000 N at the left end through zero at 3 m to -30000 N, and the moment peaks at
// 10000 * 3 * 3 / 2 = 45000 N·m, which is the flexure demand used below.
ui::results::ResultEntry BeamEntry() {
  std::vector<double> x, v, m, top, bottom, tau;
  // Both ends are included, so 24 steps give 25 stations. 0.25 is exact in binary, so the last
  // position is exactly 6.0 and the moment there exactly zero.
  for (int i = 0; i <= 24; ++i) {
    const double at = 0.25 * i;
    x.push_back(at);
    v.push_back(10000.0 * (3.0 - at));
    m.push_back(10000.0 * at * (6.0 - at) / 2.0);
    // The stresses read the last moment and shear pushed, so they must come after those two lines.
    // At midspan 45000 / 557e-6 gives about 80.8e6 Pa, the stress demand entered below; change the
    // load and both have to change.
    top.push_back(m.back() / 557e-6);
    bottom.push_back(-m.back() / 557e-6);
    tau.push_back(v.back() / 2.21e-3);
  }
  engine::records::AnalysisSeries series;
  series.Positions = BoundedVector::FromDoubles(x);
  series.Polynomial0 = BoundedVector::FromDoubles(v);
  series.Polynomial2 = BoundedVector::FromDoubles(m);
  series.ScaledPolynomial0 = BoundedVector::FromDoubles(tau);
  series.ScaledPolynomial2B = BoundedVector::FromDoubles(top);
  series.ScaledPolynomial2C = BoundedVector::FromDoubles(bottom);
  engine::analysis::CheckEvaluation demands;
  engine::analysis::GoverningFlexureValue flexure;
  // Governing returns the base type, so the cast assigns just the demand, capacity and ratio part
  // of the flexure value. The segment case is added separately.
  static_cast<engine::analysis::GoverningValue&>(flexure) = Governing(45000.0, 134160.0);
  engine::records::FlexureResult limits;
  engine::records::CheckResult yielding;
  yielding.Value = 134160.0;
  // make_shared copies the check into a const object, so its value has to be set before this line;
  // a later change to the local would not reach the result. The same holds for the limits copied
  // next.
  limits.Yielding = std::make_shared<const engine::records::CheckResult>(yielding);
  flexure.SegmentCase = std::make_shared<const engine::records::FlexureResult>(limits);
  demands.Flexure.Value = flexure;
  engine::analysis::ResultSummary stresses;
  // Top and bottom stresses are mirror images here, so both signs have the same demand and
  // capacity.
  stresses.SecondPositive.Value = Governing(80.8e6, 235e6);
  stresses.SecondNegative.Value = Governing(80.8e6, 235e6);
  ui::results::ResultBlock block;
  block.SetSeries(series);
  block.SetDemands(demands);
  block.SetStressDemands(stresses);
  // Both parts are switched on so that this one entry serves the flexure page and the stress page.
  block.SetShowMoment(true);
  block.SetShowStress(true);
  ui::results::ResultEntry entry;
  entry.SetBlock(block);
  entry.SetNumberFormat({"Significant", 3});
  entry.SetValue(Quantity(UnitDefinitions::Metre().Key, 6.0));
  return entry;
}

// Holds the section as its one child, so a section can be shown on a page by itself.
class Screen : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  explicit Screen(std::shared_ptr<ui::calculation::PageSection> shown) : section(std::move(shown)) {}
  std::shared_ptr<ui::calculation::PageSection> section;

 protected:
  void BuildContent() override { AddChildrenInOrder({section}); }

 public:
  void LayoutChildren() override {
    // The height is what the section measures at that moment, so this has to run again after the
    // section's content changes.
    section->SetFrame(geometry::Box2D::Init(0, 0, Bounds().Width(), section->Measure().Y()));
  }
};

// Members are built in this order and destroyed in reverse: the platform is up before the pages
// and the entry are made, and the screen lets go of its section before the controller, to which
// the section was given a plain pointer, is destroyed.
struct SectionPage {
  benchsupport::BootedPlatform booted;
  std::unique_ptr<ui::navigation::PageController> controller;
  std::shared_ptr<PositionPage> diagramPage = std::make_shared<PositionPage>();
  std::shared_ptr<PositionPage> figurePage = std::make_shared<PositionPage>();
  std::shared_ptr<Screen> screen;
  ui::results::ResultEntry entry = BeamEntry();

  // Made once the platform (and its theme, which the contents take their styles from) is up.
  template <class Page>
  static std::unique_ptr<SectionPage> Make() {
    auto page = std::make_unique<SectionPage>();
    page->Show(std::make_shared<Page>());
    return page;
  }

  void Show(std::shared_ptr<ui::calculation::PageSection> section) {
    // A static local, so the texts load once per process although each benchmark run makes a new
    // page. The current content source is dereferenced here, so it must be set by then.
    static const int loaded = [] {
      util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
      return 0;
    }();
    static_cast<void>(loaded);
    controller = bench_page::MakeIdleController();
    // The entry's values are in base units; these choices decide how they are shown, so 45000 N·m
    // reads as 45 kN·m.
    numeric::UnitPreferences units;
    units.SetUnit(numeric::QuantityKindTags::Force, UnitDefinitions::Kilonewton().Key);
    units.SetUnit(numeric::QuantityKindTags::Moment, UnitDefinitions::KilonewtonMetre().Key);
    units.SetUnit(numeric::QuantityKindTags::Length, UnitDefinitions::Metre().Key);
    units.SetUnit(numeric::QuantityKindTags::Stress, UnitDefinitions::Megapascal().Key);
    controller->SetPageUnits(units);
    controller->SetPageUnitContext({std::string("Significant"), 3});
    // Passes a plain pointer without ownership, so the controller must be made before this and
    // outlive its use by the section.
    section->SetPageController(controller.get());
    section->SetDiagramPage(diagramPage);
    section->SetFigurePage(figurePage);
    screen = std::make_shared<Screen>(section);
    benchsupport::ShowOnPage(booted, screen);
  }

  // What the page-section controller hands a section, then its layout and drawing.
  std::size_t ShowAndRender(const ui::calculation::PageSectionResult* figure) {
    ui::calculation::PageSection& section = *screen->section;
    section.ShowResult(entry);
    section.ShowPackedResult(std::nullopt);
    // Null for the check page, which has no figure to take.
    if (figure) section.ShowFigure(*figure);
    section.RefreshSection();
    // The outer layout comes first because it sets the section's frame from its new height; the
    // section then places its children inside that frame.
    screen->LayoutChildren();
    section.LayoutChildren();
    const geometry::Box2D frame = section.Frame();
    // Sized from the frame, so it is made after the layout. A new recorder for each call keeps the
    // count to one drawing instead of a growing sum.
    geometry::DrawingRecorder recorder(frame.Width(), frame.Height());
    for (const auto& child : section.StackedChildren()) {
      // An unset override counts as visible; a hidden child is neither laid out nor drawn.
      if (child->HiddenOverride().value_or(false)) continue;
      child->LayoutChildren();
      // Saving and restoring keeps one child's offset from adding to the next. With children at 0,
      // 40 and 90, the third would otherwise be drawn at 130.
      recorder.SaveState();
      recorder.Translate(child->Frame().X(), child->Frame().Y());
      child->Render(recorder);
      recorder.RestoreState();
    }
    return recorder.Elements().size();
  }
};

void BM_CheckPageShowAndRender(benchmark::State& state) {
  const auto page = SectionPage::Make<ui::calculation::FlexurePage>();
  std::size_t commands = 0;
  for (auto _ : state) commands = page->ShowAndRender(nullptr);
  // The count of the last iteration, reported beside the time so that a page that drew little or
  // nothing can be told from a fast one.
  state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_CheckPageShowAndRender)->Unit(benchmark::kMillisecond);

void BM_StressPageShowAndRender(benchmark::State& state) {
  const auto page = SectionPage::Make<ui::calculation::StressPageA>();
  const engine::records::AnalysisSeries& series = page->entry.Block().Series();
  const std::string_view tag = numeric::QuantityKindTags::Stress;
  const ui::results::CurveSeries tau{tag, series.Positions, series.ScaledPolynomial0, false};
  const ui::results::CurveSeries top{tag, series.Positions, series.ScaledPolynomial2B, false};
  const ui::results::CurveSeries bottom{tag, series.Positions, series.ScaledPolynomial2C, false};
  // One limit for each of the 25 stations; the count has to follow the loop in BeamEntry.
  const BoundedVector limit = BoundedVector::FromDoubles(std::vector<double>(25, 235e6));
  ui::calculation::PageSectionResult figure;
  figure.Shapes = ui::results::PresenterShapes{tau, top};
  figure.CurveShapes = ui::results::FigureSeries{tau, top, bottom};
  figure.Limits = ui::results::FigureLimits{limit, limit, limit};
  figure.Ratios = page->entry.Block().StressDemands();
  std::size_t commands = 0;
  for (auto _ : state) commands = page->ShowAndRender(&figure);
  state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_StressPageShowAndRender)->Unit(benchmark::kMillisecond);

// 50 pieces of 0.12 m along the beam, each with its shear and moment polynomials.
void BM_FiftyFormulaRows(benchmark::State& state) {
  const auto page = SectionPage::Make<ui::calculation::FlexurePage>();
  // The cast is not checked at run time: it holds because the page made above is a FlexurePage, so
  // another page type here must also be a ListPageSection.
  auto& list = static_cast<ui::calculation::ListPageSection&>(*page->screen->section);
  ui::calculation::PiecesValue pieces;
  pieces.Pieces.emplace();
  for (int i = 0; i < 50; ++i) {
    engine::records::PieceValues values;
    values.Start = BoundedDouble::Exact(0.12 * i);
    // The end uses the same expression as the next piece's start, so neighbours meet at the
    // identical double; the fiftieth ends at 6 m.
    values.End = BoundedDouble::Exact(0.12 * (i + 1));
    // Coefficients run from the constant term upwards: the shear is 30000 - 10000x and the moment
    // 30000x - 5000x², the beam's own curves. At x = 3 they give 0 and 45000.
    values.Polynomial0 = BoundedVector::FromDoubles(std::vector<double>{30000.0, -10000.0, 0, 0, 0, 0});
    values.Polynomial2 = BoundedVector::FromDoubles(std::vector<double>{0.0, 30000.0, -5000.0, 0, 0, 0});
    auto piece = std::make_shared<engine::records::ResolvedPiece>();
    // The ends are stored on the piece and inside its values; both come from the same variables so
    // that they agree.
    piece->SetStart(values.Start);
    piece->SetEnd(values.End);
    piece->SetValues(values);
    pieces.Pieces->push_back(std::move(piece));
  }
  pieces.Positions = engine::analysis::FormulaPositions::Local;
  std::size_t commands = 0;
  for (auto _ : state) {
    // Inside the loop, so that building the rows is part of the measured time.
    list.SetRows(pieces);
    page->screen->LayoutChildren();
    list.LayoutChildren();
    // Only the list is drawn, not the section's other children, so this command count does not
    // compare with the check page's.
    const geometry::Box2D frame = list.List()->Frame();
    geometry::DrawingRecorder recorder(frame.Width(), frame.Height());
    list.List()->Render(recorder);
    commands = recorder.Elements().size();
  }
  state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_FiftyFormulaRows)->Unit(benchmark::kMillisecond);

}  // namespace
