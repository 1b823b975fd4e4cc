// The formula rows of the list page sections, through the real piece formulas: closed-form beams
// in both coordinate forms and in both unit systems, the option flags the deflection and length
// pages need, and the list section's row set and visibility.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/ui/calculation/sections/PageSectionFixture.h"
#include "ui/calculation/sections/CheckPages.h"
#include "ui/calculation/sections/FormulaPages.h"
#include "ui/calculation/sections/FormulaRows.h"
#include "ui/results/figures/SeriesContent.h"
#include "ui/calculation/sections/SectionTexts.h"
#include "ui/results/lists/SpanFigureSection.h"

namespace pagesections {
namespace {

using engine::analysis::FormulaPositions;
using namespace ui::calculation;

PiecesValue AllFlags(PiecesValue::PieceList pieces, FormulaPositions positions) {
  PiecesValue value;
  value.Pieces = std::move(pieces);
  value.Positions = positions;
  value.Options.fill(true);
  return value;
}

class FormulaRows : public PageSectionFixture {
 protected:
  // The terms of the page's row for the piece.
  template <class Page>
  std::string Terms(const std::shared_ptr<const engine::records::ResolvedPiece>& piece, FormulaPositions positions,
                    const numeric::UnitPreferences& units = SiUnits()) {
    Page page;
    const PiecesValue options = AllFlags({piece}, positions);
    const std::optional<PageRow> row = page.CreateRow(piece, positions, units, services::TextRecord("Significant", 3),
                                                      ListPageSection::VariableText(positions), options);
    return row ? TermsText(row->Formula) : "(no row)";
  }
};

// A simply supported beam, L = 6 m, w = 10 kN/m: V = 30 − 10 x kN, M = 30 x − 5 x² kN·m. Split
// at 3 m and counted from the piece start (ξ = x − 3): V = −10 ξ (the constant 30 − 30 cancels)
// and M = 45 − 5 ξ² (the linear term 30 − 30 cancels). A point load of 50 kN at 2 m instead: the
// reactions are 33.333 and 16.667 kN, so M = 33.333 x on the left and, counted from 2 m,
// 66.667 − 16.667 ξ on the right. Five significant digits: the page's three and two.
TEST_F(FormulaRows, ClosedFormBeamsInBothCoordinateForms) {
  const std::vector<double> shear{30000.0, -10000.0};
  const std::vector<double> moment{0.0, 30000.0, -5000.0};
  const auto whole = Piece(0.0, 6.0, {shear, {}, moment});
  const auto right = Piece(3.0, 6.0, {shear, {}, moment});
  EXPECT_EQ(Terms<ShearPage>(whole, FormulaPositions::Global), "+30.000 -10.000 x");
  EXPECT_EQ(Terms<FlexurePage>(whole, FormulaPositions::Global), "+30.000 x -5.0000 x^2");
  EXPECT_EQ(Terms<ShearPage>(right, FormulaPositions::Local), "-10.000 x\u2032");
  EXPECT_EQ(Terms<FlexurePage>(right, FormulaPositions::Local), "+45.000 -5.0000 x\u2032^2");
  // The same piece in the member's coordinate keeps its own polynomial.
  EXPECT_EQ(Terms<FlexurePage>(right, FormulaPositions::Global), "+30.000 x -5.0000 x^2");

  const double ra = 50000.0 * 4.0 / 6.0;
  const auto left = Piece(0.0, 2.0, {{ra}, {}, {0.0, ra}});
  const auto afterLoad = Piece(2.0, 6.0, {{ra - 50000.0}, {}, {100000.0, ra - 50000.0}});
  EXPECT_EQ(Terms<FlexurePage>(left, FormulaPositions::Global), "+33.333 x");
  EXPECT_EQ(Terms<FlexurePage>(afterLoad, FormulaPositions::Local), "+66.667 -16.667 x\u2032");
}

// Midspan deflection of the uniformly loaded beam: 5 w L⁴ / (384 EI) = 5 × 10000 × 6⁴ / (384 ×
// 1.75476e7) = 9.6167 mm (an IPE 300 of steel); the deflection row, evaluated at x = 3, gives it.
TEST_F(FormulaRows, TheDeflectionRowGivesTheMidspanDeflection) {
  const auto polynomials = FixtureBeam::Polynomials();
  const auto piece = Piece(0.0, 6.0, polynomials);
  DeflectionPage page;
  const PiecesValue options = AllFlags({piece}, FormulaPositions::Global);
  const std::optional<PageRow> row =
      page.CreateRow(piece, FormulaPositions::Global, SiUnits(), services::TextRecord("Significant", 3), "x", options);
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->KindTag, numeric::QuantityKindTags::SecondaryLength);
  EXPECT_NEAR(std::abs(EvaluateTerms(row->Formula, 3.0)), 9.6167, 5e-4);
}

// 30 kN·m = 30 / 1.35582 = 22.127 kip·ft; 5 kN = 5 / 4.44822 = 1.1240 kip (five significant
// digits, the trailing zero kept). No axial load: the single zero term.
TEST_F(FormulaRows, UsUnitsAndTheZeroPolynomial) {
  const auto constant = Piece(0.0, 6.0, {{5000.0}, {}, {30000.0}});
  EXPECT_EQ(Terms<FlexurePage>(constant, FormulaPositions::Global, UsUnits()), "+22.127");
  EXPECT_EQ(Terms<ShearPage>(constant, FormulaPositions::Global, UsUnits()), "+1.1240");
  EXPECT_EQ(Terms<TensionPage>(constant, FormulaPositions::Global), "+0");
  // Tension and compression write the same axial force.
  const auto axial = Piece(0.0, 6.0, {{}, {-20000.0}});
  EXPECT_EQ(Terms<TensionPage>(axial, FormulaPositions::Global), Terms<CompressionPage>(axial, FormulaPositions::Global));
  EXPECT_EQ(Terms<TensionPage>(axial, FormulaPositions::Global), "-20.000");
}

// The deflection page needs flags 0 and 17, the length page 0, 17 and 16; the other pages none.
TEST_F(FormulaRows, OptionFlagsDecideTheDeflectionAndLengthRows) {
  struct FlagCase {
    std::vector<std::size_t> Set;
    bool Deflection;
    bool Length;
  };
  const FlagCase cases[] = {
      {{0}, false, false}, {{0, 17}, true, false}, {{0, 16, 17}, true, true}, {{16, 17}, false, false}};
  const auto piece = Piece(0.0, 6.0, FixtureBeam::Polynomials());
  const DeflectionPage deflection;
  const LengthFormulaPage length;
  const SlopePage slope;
  for (const FlagCase& c : cases) {
    PiecesValue options;
    for (const std::size_t flag : c.Set) options.Options[flag] = true;
    const auto make = [&](const ListPageSection& page) {
      return page
          .CreateRow(piece, FormulaPositions::Global, SiUnits(), services::TextRecord("Significant", 3), "x", options)
          .has_value();
    };
    EXPECT_EQ(make(deflection), c.Deflection) << c.Set.size();
    EXPECT_EQ(make(length), c.Length) << c.Set.size();
    EXPECT_TRUE(make(slope));
  }
}

// The rows' labels and kind tags, page by page.
TEST_F(FormulaRows, EachPageLabelsItsQuantity) {
  const auto piece = Piece(0.0, 6.0, FixtureBeam::Polynomials());
  struct LabelCase {
    std::shared_ptr<ListPageSection> Page;
    std::string Label;
    std::string_view Tag;
  };
  const LabelCase cases[] = {
      {std::make_shared<ShearPage>(), "Vmax", numeric::QuantityKindTags::Force},
      {std::make_shared<TensionPage>(), "Pr", numeric::QuantityKindTags::Force},
      {std::make_shared<CompressionPage>(), "Pr", numeric::QuantityKindTags::Force},
      {std::make_shared<FlexurePage>(), "M", numeric::QuantityKindTags::Moment},
      {std::make_shared<SlopePage>(), "θ", numeric::QuantityKindTags::Angle},
      {std::make_shared<DeflectionPage>(), "δmax", numeric::QuantityKindTags::SecondaryLength},
      {std::make_shared<LengthFormulaPage>(), "δmax", numeric::QuantityKindTags::SecondaryLength},
  };
  PiecesValue options;
  options.Options.fill(true);
  for (const LabelCase& c : cases) {
    const auto row =
        c.Page->CreateRow(piece, FormulaPositions::Global, SiUnits(), services::TextRecord("Significant", 3), "x", options);
    ASSERT_TRUE(row.has_value()) << c.Label;
    EXPECT_EQ(row->LabelText(), c.Label);
    EXPECT_EQ(row->KindTag, c.Tag) << c.Label;
    EXPECT_EQ(row->Piece, piece);
  }
}

// A list page whose row factory fails on a chosen piece.
class FailingRowsPage final : public ListPageSection {
 public:
  FailingRowsPage() : ListPageSection(std::make_shared<ui::results::MomentSeriesContent>()) {}
  [[nodiscard]] std::string Title() const override { return "failing"; }
  std::shared_ptr<const engine::records::ResolvedPiece> failOn;
  mutable std::vector<std::string> variables;
  [[nodiscard]] std::optional<PageRow> CreateRow(const std::shared_ptr<const engine::records::ResolvedPiece>& piece,
                                                 FormulaPositions positions, const numeric::UnitPreferences& units,
                                                 const services::TextRecord& format, std::string_view variable,
                                                 const PiecesValue& options) const override {
    if (piece == failOn) throw std::runtime_error("no formula for this piece");
    variables.emplace_back(variable);
    return MakeFormulaRow(FormulaRowKinds::Moment(), piece, positions, units, format, variable, options);
  }
};

class ListSections : public PageSectionFixture {
 protected:
  std::shared_ptr<FailingRowsPage> Open() {
    UseWindow(375, 1400, false);
    auto page = std::make_shared<FailingRowsPage>();
    OpenPage(page);
    return page;
  }
};

TEST_F(ListSections, AFailingRowKeepsTheRowsShownAndEmptyPiecesClearThem) {
  const auto page = Open();
  EXPECT_TRUE(page->HasRows());
  page->SetRows(FixturePieces());
  ASSERT_EQ(page->List()->Spans().size(), 2U);
  EXPECT_TRUE(page->HasRows());
  EXPECT_EQ(page->variables, (std::vector<std::string>{"x", "x"}));

  PiecesValue failing = FixturePieces();
  failing.Positions = FormulaPositions::Local;
  page->failOn = (*failing.Pieces)[1];
  EXPECT_THROW(page->SetRows(failing), std::runtime_error);
  EXPECT_EQ(page->List()->Spans().size(), 2U);
  EXPECT_EQ(TermsText(page->List()->Spans()[0].Figure), "+30.000 x -5.0000 x^2");
  EXPECT_TRUE(page->HasRows());

  page->failOn = nullptr;
  page->variables.clear();
  PiecesValue local = FixturePieces();
  local.Positions = FormulaPositions::Local;
  page->SetRows(local);
  EXPECT_EQ(page->variables, (std::vector<std::string>{"x\u2032", "x\u2032"}));

  page->SetRows(PiecesValue{});
  EXPECT_TRUE(page->List()->Spans().empty());
  EXPECT_FALSE(page->HasRows());
  Settle();
  // The body alone: ExtraHeight 220, the marker row, the span row and its top padding 33.
  EXPECT_DOUBLE_EQ(page->Body()->Frame().Height(), 220.0 + 44.0 + 44.0 + 33.0);
}

// Shown unless the page's result lists are on and the list has rows: then only while the page's
// result has combination entries.
TEST_F(ListSections, TheListShowsAsThePageStateSays) {
  const auto page = Open();
  struct StateCase {
    const char* Name;
    std::optional<ui::navigation::SectionPresentation> Presentation;
    bool Rows;
    bool Shown;
  };
  const auto presentation = [](bool segments, bool combinations) {
    ui::navigation::PresentationResult result;
    if (segments) result.Segments.resize(1);
    if (combinations) result.CombinationEntries.resize(1);
    ui::navigation::SectionPresentation shown;
    shown.Result = std::make_shared<const ui::navigation::PresentationResult>(result);
    return std::optional<ui::navigation::SectionPresentation>(shown);
  };
  const StateCase cases[] = {
      {"no presentation", std::nullopt, true, true},
      {"lists on, no count", presentation(true, false), true, false},
      {"lists on, a count", presentation(true, true), true, true},
      {"lists on, no rows", presentation(true, false), false, true},
      {"lists off", presentation(false, true), true, true},
  };
  for (const StateCase& c : cases) {
    page_.controller.SetPresentation(c.Presentation);
    page->SetRows(c.Rows ? FixturePieces() : PiecesValue{});
    page->RefreshSection();
    EXPECT_EQ(page->List()->HiddenOverride(), std::optional<bool>(!c.Shown)) << c.Name;
  }
}

}  // namespace
}  // namespace pagesections
