// The page-section base and the stress pages on a page of the harness: the span the presenter
// sets, the page's marker dragged by a finger, the span rows of a length-formula page with their
// detail toggle, the figure calls of a page without figure, and what the stress pages' cells show.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "tests/ui/calculation/sections/PageSectionFixture.h"
#include "ui/calculation/base/DiagramSectionBase.h"
#include "ui/calculation/base/MarkerDragSource.h"
#include "ui/calculation/sections/CheckPages.h"
#include "ui/calculation/sections/FormulaPages.h"
#include "ui/calculation/sections/RotatedFigureSection.h"
#include "ui/calculation/sections/SectionTexts.h"
#include "ui/calculation/sections/StressPages.h"
#include "ui/results/lists/SpanFigureSection.h"
#include "ui/results/panels/ResultValueSections.h"
#include "ui/sketch/diagrams/DiagramChartArea.h"
#include "ui/sketch/diagrams/DiagramMarkerStrip.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"

namespace pagesections {
namespace {

using namespace ui::calculation;
using numeric::BoundedDouble;

// The texts a drawing writes.
class TextRecorder : public geometry::DrawingRecorder {
 public:
  TextRecorder() : DrawingRecorder(375, 1000) {}
  void DrawText(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush, double x,
                double y) override {
    texts.emplace_back(text);
    DrawingRecorder::DrawText(text, font, brush, x, y);
  }
  [[nodiscard]] bool Drew(const std::string& text) const {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  std::vector<std::string> texts;
};

class PageSections : public PageSectionFixture {
 protected:
  template <class Page>
  std::shared_ptr<Page> Open(bool showFixture = true) {
    UseWindow(375, 1400, false);
    auto page = std::make_shared<Page>();
    OpenPage(page);
    if (showFixture) {
      ShowFixture(*page);
      Settle();
    }
    return page;
  }
};

// The span a page's presenter hands its target becomes the diagram's range and its span row.
TEST_F(PageSections, TheSpanTargetMovesTheDiagramAxis) {
  const auto page = Open<FlexurePage>();
  ui::results::ISectionSpanTarget& target = *page;
  ui::sketch::DrawingTouchController& controller = *page->Body()->TouchController();
  target.SetSpan(numeric::Quantity(Metres(), 6.0), 0.0);
  EXPECT_DOUBLE_EQ(controller.Origin(), 0.0);
  EXPECT_DOUBLE_EQ(controller.MemberLength().BaseValue(), 6.0);
  const auto& labels = controller.Section()->SpanStrip().Labels();
  ASSERT_TRUE(labels.has_value());
  EXPECT_EQ(labels->StartText, "0 m");
  EXPECT_EQ(labels->EndText, "6 m");
  target.SetSpan(numeric::Quantity(Metres(), 4.0), 3.0);
  EXPECT_DOUBLE_EQ(controller.Origin(), 3.0);
  EXPECT_DOUBLE_EQ(controller.MemberLength().BaseValue(), 4.0);
  EXPECT_EQ(controller.Section()->SpanStrip().Labels()->StartText, "3 m");
  EXPECT_EQ(controller.Section()->SpanStrip().Labels()->EndText, "7 m");
  // The diagram draws the layers the content's style ordered, the page's own list of them.
  const auto& tracks = controller.Section()->ChartArea().Tracks();
  ASSERT_EQ(tracks.size(), page->Layers().size());
  for (std::size_t i = 0; i < tracks.size(); ++i) EXPECT_EQ(tracks[i].Element, page->Layers()[i].Element);
}

// At 375 wide the chart is 375 − 132 = 243 wide: the marker at 1.5 m sits at 66 + 1.5 / 6 × 243 =
// 126.75; a finger moved 30 further lands at 1.5 + 30 / 243 × 6 = 2.2407 m, snapped to 2.24 m.
// The page calculates, and the redrawn distance label shows the new position.
TEST_F(PageSections, AFingerDragsThePageMarker) {
  const auto page = Open<FlexurePage>();
  ui::sketch::DrawingTouchController& controller = *page->Body()->TouchController();
  const double x = controller.Section()->MarkerStrip().MarkerX().value_or(0.0);
  ASSERT_DOUBLE_EQ(x, 126.75);
  const auto view = std::dynamic_pointer_cast<platform::View>(page->Body()->NativePeer());
  const double y = PageSection::kBodyTopPadding + 22.0;
  harness_.TouchDown(At(*view, x, y));
  harness_.TouchMove(At(*view, x + 10, y));
  harness_.TouchMove(At(*view, x + 30, y));
  harness_.TouchUp(At(*view, x + 30, y));
  harness_.Advance(std::chrono::milliseconds(50));
  EXPECT_NEAR(position_->Position().BaseValue(), 2.24, 1e-12);
  EXPECT_EQ(calculations_, 2);
  TextRecorder recorder;
  page->Body()->Draw(recorder);
  EXPECT_TRUE(recorder.Drew("2.24")) << ::testing::PrintToString(recorder.texts);
}

// Two spans of 3 m and 4 m on a length-formula page: the rows show the spans along the member;
// the toggle turns the page to span-relative positions, and the pieces handed again with the
// page's flag show each span from 0 with its start on the right.
TEST_F(PageSections, TheSpanRowsOfALengthFormulaPageToggleTheirPositions) {
  const auto page = Open<LengthFormulaPage>(false);
  page->ShowResult(FixtureResult());
  page->ShowPackedResult(std::nullopt);
  page->ShowSource({numeric::Quantity(Metres(), 7.0), 0.0});
  PiecesValue pieces;
  pieces.Pieces = PiecesValue::PieceList{Piece(0.0, 3.0, FixtureBeam::Polynomials()),
                                         Piece(3.0, 7.0, FixtureBeam::Polynomials())};
  pieces.Options[0] = pieces.Options[16] = pieces.Options[17] = true;
  page->ShowPieces(pieces);
  Settle();
  const auto folder = sectionscreens::ShotFolder("ui-calculation/sections");
  sectionscreens::WriteScreen(harness_, folder, "spans-absolute");
  TextRecorder before;
  page->List()->DrawContent(before);
  EXPECT_TRUE(before.Drew("0 m \u2264 x \u2264 3 m"));
  EXPECT_TRUE(before.Drew("3 m \u2264 x \u2264 7 m"));
  ASSERT_EQ(page->List()->Spans().size(), 2U);
  EXPECT_EQ(TermsText(page->List()->Spans()[1].Figure), "+4.4248E-2 x");

  Tap(*page->List()->ToggleButton());
  ASSERT_FALSE(page_.controller.AbsolutePositions());
  pieces.Positions = engine::analysis::FormulaPositions::Local;
  page->ShowPieces(pieces);
  Settle();
  sectionscreens::WriteScreen(harness_, folder, "spans-relative");
  TextRecorder after;
  page->List()->DrawContent(after);
  EXPECT_TRUE(after.Drew("0 m \u2264 x\u2032 \u2264 3 m"));
  EXPECT_TRUE(after.Drew("0 m \u2264 x\u2032 \u2264 4 m"));
  EXPECT_TRUE(after.Drew("start 3 m"));
  EXPECT_FALSE(after.Drew("3 m \u2264 x \u2264 7 m"));
  // Counted from its start the second span's displacement keeps its slope and gains the
  // displacement at 3 m: u(3) = 50000 × 3 / 1.13e9 m = 0.13274 mm.
  EXPECT_EQ(TermsText(page->List()->Spans()[1].Figure), "+0.13274 +4.4248E-2 x\u2032");
}

// Sections without a figure take the figure's calls and change nothing.
TEST_F(PageSections, AFigureOnAPageWithoutOneChangesNothing) {
  const auto page = Open<ShearPage>();
  EXPECT_EQ(page->Figure(), nullptr);
  const double second = second_->Position().BaseValue();
  page->ShowFigure(FixtureFigure());
  page->ShowValues(BoundedDouble::Exact(2.0));
  EXPECT_DOUBLE_EQ(second_->Position().BaseValue(), second);
  // The stress pages list no pieces.
  const auto stress = Open<StressPageC>();
  stress->ShowPieces(FixturePieces());
  EXPECT_EQ(stress->Children().size(), 5U);
}

ui::results::ResultEntry StressEntry(bool withBlock, bool withCapacity) {
  ui::results::ResultEntry entry = FixtureResult();
  ui::results::ResultBlock block = entry.Block();
  if (!withBlock) {
    block.SetStressDemands(std::nullopt);
  } else {
    engine::analysis::ResultSummary stresses;
    const auto check = [&](double demand, double limit) {
      engine::analysis::CheckEntry<engine::analysis::GoverningValue> entry;
      engine::analysis::GoverningValue value;
      value.Demand = BoundedDouble::FromDouble(demand * 1e6);
      if (withCapacity) {
        value.Capacity = BoundedDouble::FromDouble(limit * 1e6);
        value.Ratio = BoundedDouble::FromDouble(demand / limit);
      }
      entry.Value = value;
      return entry;
    };
    stresses.SecondPositive = check(100.0, 200.0);
    stresses.SecondNegative = check(30.0, 150.0);
    stresses.ThirdPositive = check(40.0, 160.0);
    stresses.ThirdNegative = check(60.0, 120.0);
    stresses.First = check(13.6, 136.0);
    block.SetStressDemands(stresses);
  }
  entry.SetBlock(block);
  return entry;
}

std::vector<std::string> CellTexts(const StressPage& page) {
  std::vector<std::string> texts;
  for (const auto& cell : page.Cells()) texts.push_back(cell->ValueText().value_or("(none)"));
  return texts;
}

// Each check's limit, value and ratio; the two normal-stress pages show different checks under
// the same captions; without a block every cell shows the formatter's empty text, and without a
// capacity only the value.
TEST_F(PageSections, StressPagesShowTheirChecks) {
  struct StressCase {
    const char* Name;
    bool Block;
    bool Capacity;
    std::vector<std::string> A, B, C;
  };
  const StressCase cases[] = {
      {"full",
       true,
       true,
       {"200 MPa", "100 MPa", "50 %", "150 MPa", "30 MPa", "20 %"},
       {"160 MPa", "40 MPa", "25 %", "120 MPa", "60 MPa", "50 %"},
       {"136 MPa", "13.6 MPa", "10 %"}},
      {"no capacity",
       true,
       false,
       {"–", "100 MPa", "–", "–", "30 MPa", "–"},
       {"–", "40 MPa", "–", "–", "60 MPa", "–"},
       {"–", "13.6 MPa", "–"}},
      {"no block", false, false, std::vector<std::string>(6, "–"), std::vector<std::string>(6, "–"), {"–", "–", "–"}},
  };
  const auto a = Open<StressPageA>(false);
  const auto b = Open<StressPageB>(false);
  const auto c = Open<StressPageC>(false);
  for (const StressCase& row : cases) {
    SCOPED_TRACE(row.Name);
    const ui::results::ResultEntry entry = StressEntry(row.Block, row.Capacity);
    a->ShowResult(entry);
    b->ShowResult(entry);
    c->ShowResult(entry);
    EXPECT_EQ(CellTexts(*a), row.A);
    EXPECT_EQ(CellTexts(*b), row.B);
    EXPECT_EQ(CellTexts(*c), row.C);
  }
}

// Titles, captions, symbols and stacking of the three pages.
TEST_F(PageSections, StressPagesBuildTheirCellsInTheirOrder) {
  const auto a = Open<StressPageA>(false);
  const auto b = Open<StressPageB>(false);
  const auto c = Open<StressPageC>(false);
  EXPECT_EQ(a->Title(), "Normal stress (first fibre)");
  EXPECT_EQ(b->Title(), "Normal stress (second fibre)");
  EXPECT_EQ(c->Title(), "Shear stress");
  const auto captions = [](const StressPage& page) {
    std::vector<std::string> texts;
    for (const auto& cell : page.Cells()) texts.push_back(cell->Caption().value_or("") + "|" +
                                                          (cell->Figure() ? cell->Figure()->ToString() : ""));
    return texts;
  };
  const std::vector<std::string> normal{"Allowable tensile stress|σn", "Tensile stress|σr", "Utilisation|",
                                        "Allowable compressive stress|σn", "Compressive stress|σr", "Utilisation|"};
  EXPECT_EQ(captions(*a), normal);
  EXPECT_EQ(captions(*b), normal);
  EXPECT_EQ(captions(*c),
            (std::vector<std::string>{"Allowable shear stress|τn", "Shear stress|τr", "Utilisation|"}));
  EXPECT_TRUE(a->Cells()[0]->ShowSeparator());
  EXPECT_FALSE(a->Cells()[3]->ShowSeparator());
  // Values and ratios first, then the limits, then the body and the figure.
  const auto& cells = a->Cells();
  EXPECT_EQ(a->StackedChildren(), (ui::framework::Element::ElementList{cells[1], cells[2], cells[4], cells[5], cells[0],
                                                                       cells[3], a->Body(), a->Figure()}));
  EXPECT_EQ(c->StackedChildren(),
            (ui::framework::Element::ElementList{c->Cells()[1], c->Cells()[2], c->Cells()[0], c->Body(), c->Figure()}));
  // The figure is always 360 high below the body.
  EXPECT_DOUBLE_EQ(a->Figure()->Frame().Height(), 360.0);
}

}  // namespace
}  // namespace pagesections
