// The five check pages on a page of the harness: what their cells show for every shape of result
// entry (one table), the cells, captions and stacking each page builds (one table), published check
// values through the page's formatter, and the new layout a page asks for when a limit-state cell
// appears or disappears.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/calculation/sections/PageSectionFixture.h"
#include "ui/calculation/base/DiagramSectionBase.h"
#include "ui/calculation/sections/CheckPages.h"
#include "ui/calculation/sections/SectionTexts.h"
#include "ui/results/curves/ResultFormatter.h"
#include "ui/results/lists/SpanFigureSection.h"
#include "ui/results/panels/ResultValueSections.h"

namespace pagesections {
namespace {

using engine::analysis::GoverningFlexureValue;
using engine::analysis::GoverningValue;
using engine::records::CheckResult;
using numeric::BoundedDouble;
using namespace ui::calculation;

// Newtons in a kip and newton metres in a kip foot (0.45359237 kg × 9.80665 m/s² × 1000; × 0.3048 m).
constexpr double kKip = 4448.2216152605;
constexpr double kKipFoot = kKip * 0.3048;

// An entry built from parts: each part given is set, the others stay absent.
struct EntryShape {
  bool demands = false;
  bool runs = false;
  // Every check's demand with a capacity (ratio) or without.
  bool withCapacity = true;
  bool flexureResult = true;
  bool tensionResult = true;
};

ui::results::ResultEntry Entry(const EntryShape& shape) {
  ui::results::ResultEntry entry = FixtureResult();
  ui::results::ResultBlock block = entry.Block();
  const auto capacity = [&](double c) { return shape.withCapacity ? std::optional<double>(c) : std::nullopt; };
  if (shape.demands) {
    engine::analysis::CheckEvaluation demands;
    demands.Deflection.Value = Governing(0.012, capacity(0.02));
    GoverningFlexureValue flexure;
    static_cast<GoverningValue&>(flexure) = Governing(45000.0, capacity(90000.0));
    if (shape.flexureResult) {
      engine::records::FlexureResult limits;
      limits.Yielding = Item(90000.0);
      limits.LateralTorsionalBuckling = Item(std::nullopt, true);
      limits.LocalBuckling = Item(std::nullopt);
      flexure.SegmentCase = std::make_shared<const engine::records::FlexureResult>(limits);
    }
    demands.Flexure.Value = flexure;
    demands.Shear.Value = Governing(30000.0, capacity(300000.0));
    demands.Tension.Value = Governing(20000.0, capacity(400000.0));
    demands.Compression.Value = Governing(50000.0, capacity(500000.0));
    block.SetDemands(demands);
  } else {
    block.SetDemands(std::nullopt);
  }
  if (shape.runs) {
    engine::checks::CheckRunResults runs;
    engine::records::ShearOutcome shear;
    shear.DesignStrength = BoundedDouble::FromDouble(300000.0);
    engine::records::ShearResult shearLimits;
    shearLimits.WithoutTensionFieldAction = Item(300000.0);
    shearLimits.WithTensionFieldAction = Item(std::nullopt, true);
    shear.Limits = std::make_shared<const engine::records::ShearResult>(shearLimits);
    runs.Shear = shear;
    engine::records::TensionOutcome tension;
    tension.DesignStrength = 400000.0;
    if (shape.tensionResult) {
      engine::records::TensionResult tensionLimits;
      tensionLimits.Yielding = Item(400000.0);
      tensionLimits.Rupture = Item(0.0);
      tension.Limits = std::make_shared<const engine::records::TensionResult>(tensionLimits);
    }
    runs.Tension = tension;
    engine::records::CompressionOutcome compression;
    compression.DesignStrength = BoundedDouble::FromDouble(500000.0);
    engine::records::CompressionResult compressionLimits;
    compressionLimits.FlexuralBucklingX = Item(600000.0);
    compressionLimits.FlexuralBucklingY = Item(500000.0);
    compressionLimits.TorsionalBuckling = Item(std::nullopt, true);
    compression.Limits = std::make_shared<const engine::records::CompressionResult>(compressionLimits);
    runs.Compression = compression;
    block.SetChecks(runs);
  } else {
    block.SetChecks(std::nullopt);
  }
  entry.SetBlock(block);
  return entry;
}

std::shared_ptr<CheckPage> MakePage(int member) {
  switch (member) {
    case 1:
      return std::make_shared<DeflectionPage>();
    case 2:
      return std::make_shared<FlexurePage>();
    case 3:
      return std::make_shared<ShearPage>();
    case 4:
      return std::make_shared<TensionPage>();
    default:
      return std::make_shared<CompressionPage>();
  }
}

class CheckPagesOnAPage : public PageSectionFixture {
 protected:
  std::shared_ptr<CheckPage> Open(int member) {
    UseWindow(375, 1400, false);
    auto page = MakePage(member);
    OpenPage(page);
    return page;
  }
};

// "–" is the formatter's empty text, "n/a" stands for "Does not apply", "?" for "Not available";
// a trailing "*" marks a hidden limit-state cell.
struct CellCase {
  const char* Name;
  int Page;
  EntryShape Shape;
  std::string First, Value, Ratio;
  std::vector<std::string> Limits;
};

std::string Shown(const ValueCell& cell) {
  std::string text = cell.ValueText().value_or("(none)");
  if (text == SectionText(CommonCaptionKey::NotApplicable)) text = "n/a";
  if (text == SectionText(CommonCaptionKey::Unavailable)) text = "?";
  if (cell.HiddenOverride().value_or(false)) text += "*";
  return text;
}

const std::vector<std::string> kSevenAbsent(7, "?*");

TEST_F(CheckPagesOnAPage, CellsShowEveryShapeOfEntry) {
  const EntryShape none{};
  const EntryShape valueBlock{false, true};
  const EntryShape bare{true, true, false};
  const EntryShape full{true, true};
  const EntryShape noFlexureResult{true, true, true, false};
  const EntryShape noTensionResult{true, true, true, true, false};
  const std::vector<std::string> flexureLimits{"90 kN·m", "n/a", "?", "?*", "?*", "?*", "?*"};
  const CellCase cases[] = {
      {"no blocks", 1, none, "–", "–", "–", {}},
      {"no blocks", 2, none, "–", "–", "–", kSevenAbsent},
      {"no blocks", 3, none, "–", "–", "–", {"?*", "?*"}},
      {"no blocks", 4, none, "–", "–", "–", {"?*", "?*"}},
      {"no blocks", 5, none, "–", "–", "–", {"?*", "?*", "?*"}},
      // The strength records give the first cells and limit states of three pages on their own.
      {"value block only", 2, valueBlock, "–", "–", "–", kSevenAbsent},
      {"value block only", 3, valueBlock, "300 kN", "–", "–", {"300 kN", "n/a"}},
      {"value block only", 4, valueBlock, "400 kN", "–", "–", {"400 kN", "0 kN"}},
      {"value block only", 5, valueBlock, "500 kN", "–", "–", {"600 kN", "500 kN", "n/a"}},
      // Without a capacity only the demand is a number (and the strength records' values).
      {"no limit or ratio", 1, bare, "–", "12 mm", "–", {}},
      {"no limit or ratio", 2, bare, "–", "45 kN·m", "–", flexureLimits},
      {"no limit or ratio", 3, bare, "300 kN", "30 kN", "–", {"300 kN", "n/a"}},
      {"full", 1, full, "20 mm", "12 mm", "60 %", {}},
      {"full", 2, full, "90 kN·m", "45 kN·m", "50 %", flexureLimits},
      {"full", 3, full, "300 kN", "30 kN", "10 %", {"300 kN", "n/a"}},
      {"full", 4, full, "400 kN", "20 kN", "5 %", {"400 kN", "0 kN"}},
      {"full", 5, full, "500 kN", "50 kN", "10 %", {"600 kN", "500 kN", "n/a"}},
      {"no flexure result", 2, noFlexureResult, "90 kN·m", "45 kN·m", "50 %", kSevenAbsent},
      {"no tension result", 4, noTensionResult, "400 kN", "20 kN", "5 %", {"?*", "?*"}},
  };
  ASSERT_EQ(ui::results::ResultFormatter::MissingValueText(), "–");
  for (const CellCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + ", page " + std::to_string(c.Page));
    const auto page = Open(c.Page);
    page->ShowResult(Entry(c.Shape));
    EXPECT_EQ(Shown(*page->FirstCell()), c.First);
    EXPECT_EQ(Shown(*page->ValueCellOf()), c.Value);
    EXPECT_EQ(Shown(*page->RatioCell()), c.Ratio);
    std::vector<std::string> limits;
    for (const auto& cell : page->LimitCells()) limits.push_back(Shown(*cell));
    EXPECT_EQ(limits, c.Limits);
  }
}

// Each page as one row: its title, the captions in build order, its kind of values, the page's
// symbols and the order it stacks its cells in.
TEST_F(CheckPagesOnAPage, EachPageBuildsItsCellsInItsOrder) {
  struct BuildCase {
    int Page;
    std::string Title;
    std::vector<std::string> Captions;
    // Indexes into the build order, top to bottom, before the body and the list.
    std::vector<std::size_t> Stacked;
  };
  const std::string ratio = SectionText(CommonCaptionKey::Ratio);
  const BuildCase cases[] = {
      {1, "Deflection", {"Allowable deflection", "Deflection", ratio}, {1, 2, 0}},
      {2,
       "Flexure",
       {"Flexural strength", "Bending moment", ratio, "Yielding", "Lateral-torsional buckling", "Local buckling",
        "Flange local buckling", "Compression flange local buckling", "Web local buckling", "Stem local buckling"},
       {1, 2, 0, 3, 4, 5, 6, 7, 8, 9}},
      {3,
       "Shear",
       {"Shear strength", "Shear force", ratio, "Without tension field action", "With tension field action"},
       {1, 2, 0, 3, 4}},
      {4,
       "Tension",
       {"Tensile strength", "Tensile yielding", "Tensile rupture", "Tension force", ratio},
       {3, 4, 0, 1, 2}},
      {5,
       "Compression",
       {"Compressive strength", "Compression force", ratio, "Flexural buckling, x axis", "Flexural buckling, y axis",
        "Torsional buckling"},
       {1, 2, 0, 3, 4, 5}},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.Title);
    const auto page = Open(c.Page);
    EXPECT_EQ(page->Title(), c.Title);
    std::vector<std::string> captions;
    for (const auto& cell : page->BuiltCells()) captions.push_back(cell->Caption().value_or("(none)"));
    EXPECT_EQ(captions, c.Captions);
    // Only the first cell built draws the separator.
    for (std::size_t i = 0; i < page->BuiltCells().size(); ++i) {
      EXPECT_EQ(page->BuiltCells()[i]->ShowSeparator(), i == 0) << i;
      EXPECT_DOUBLE_EQ(page->BuiltCells()[i]->Measure().Y(), 66.0);
    }
    const auto& stacked = page->StackedChildren();
    ASSERT_EQ(stacked.size(), c.Stacked.size() + 2);
    for (std::size_t i = 0; i < c.Stacked.size(); ++i) EXPECT_EQ(stacked[i], page->BuiltCells()[c.Stacked[i]]) << i;
    EXPECT_EQ(stacked[c.Stacked.size()], page->Body());
    EXPECT_EQ(stacked[c.Stacked.size() + 1], page->List());
    // The framework's children: the value cell, the first cell, then the others in build order.
    const auto& children = page->Children();
    ASSERT_GE(children.size(), 2 + page->BuiltCells().size());
    EXPECT_EQ(children[2], page->ValueCellOf());
    EXPECT_EQ(children[3], page->FirstCell());
  }
  // The symbols: strength pairs, the demand's mark, none on the ratio and the tension page's first.
  const auto flexure = Open(2);
  EXPECT_EQ(flexure->FirstCell()->Figure()->ToString(), "Mn φb");
  EXPECT_EQ(flexure->ValueCellOf()->Figure()->ToString(), "Mr");
  EXPECT_EQ(flexure->RatioCell()->Figure(), nullptr);
  const auto tension = Open(4);
  EXPECT_EQ(tension->FirstCell()->Figure(), nullptr);
  EXPECT_EQ(tension->LimitCells()[0]->Figure()->ToString(), "Pn φt");
  const auto deflection = Open(1);
  EXPECT_EQ(deflection->FirstCell()->Figure()->ToString(), "δn");
}

// AISC Design Example F.1-1A (W18X50, Fy = 50 ksi, Zx = 101 in³): LRFD φMn = 0.9 × 420.83 =
// 378.75 kip·ft against Mu = 266 kip·ft; ASD Mn/Ω = 420.83 / 1.67 = 252.0 kip·ft against Ma = 184
// kip·ft; the yielding limit state Mn = Mp = Fy Zx = 420.83 kip·ft = 570.57 kN·m. Example E.1A
// (W14X132, Lc = 30 ft): φPn = 893.2 kips, Pn/Ω = 594.3 kips.
TEST_F(CheckPagesOnAPage, PublishedValuesReadAsTheExamplesGiveThem) {
  page_.controller.SetPageUnits(UsUnits());
  page_.controller.SetPageUnitContext({std::string("Significant"), 5});
  const auto flexureEntry = [](double demand, double capacity) {
    ui::results::ResultEntry entry = FixtureResult();
    ui::results::ResultBlock block = entry.Block();
    engine::analysis::CheckEvaluation demands;
    GoverningFlexureValue flexure;
    static_cast<GoverningValue&>(flexure) = Governing(demand * kKipFoot, capacity * kKipFoot);
    engine::records::FlexureResult limits;
    limits.Yielding = Item(420.83 * kKipFoot);
    flexure.SegmentCase = std::make_shared<const engine::records::FlexureResult>(limits);
    demands.Flexure.Value = flexure;
    block.SetDemands(demands);
    entry.SetBlock(block);
    return entry;
  };
  const auto page = Open(2);
  page->ShowResult(flexureEntry(266.0, 378.75));
  EXPECT_EQ(page->FirstCell()->ValueText(), "378.75 kip·ft");
  EXPECT_EQ(page->ValueCellOf()->ValueText(), "266 kip·ft");
  EXPECT_EQ(page->RatioCell()->ValueText(), "70 %");
  EXPECT_EQ(page->LimitCells()[0]->ValueText(), "420.83 kip·ft");
  page->ShowResult(flexureEntry(184.0, 420.83 / 1.67));
  EXPECT_EQ(page->FirstCell()->ValueText(), "251.99 kip·ft");
  EXPECT_EQ(page->ValueCellOf()->ValueText(), "184 kip·ft");
  EXPECT_EQ(page->RatioCell()->ValueText(), "73 %");
  page_.controller.SetPageUnits(SiUnits());
  page->ShowResult(flexureEntry(266.0, 378.75));
  EXPECT_EQ(page->LimitCells()[0]->ValueText(), "570.57 kN·m");

  page_.controller.SetPageUnits(UsUnits());
  page_.controller.SetPageUnitContext({std::string("Significant"), 4});
  const auto compression = Open(5);
  for (const auto& [strength, text] : {std::pair{893.2, "893.2 kip"}, std::pair{594.3, "594.3 kip"}}) {
    ui::results::ResultEntry entry = FixtureResult();
    ui::results::ResultBlock block = entry.Block();
    engine::checks::CheckRunResults runs;
    engine::records::CompressionOutcome outcome;
    outcome.DesignStrength = BoundedDouble::FromDouble(strength * kKip);
    runs.Compression = outcome;
    block.SetChecks(runs);
    entry.SetBlock(block);
    compression->ShowResult(entry);
    EXPECT_EQ(compression->FirstCell()->ValueText(), text);
    // A compression record without limit states hides all three cells.
    for (const auto& cell : compression->LimitCells()) EXPECT_TRUE(cell->HiddenOverride().value_or(false));
  }

  // A ratio within its own bound of zero (1e-16 against a bound of 2e-15) reads as none at all.
  ui::results::ResultEntry tiny = FixtureResult();
  ui::results::ResultBlock block = tiny.Block();
  engine::analysis::CheckEvaluation demands;
  GoverningValue shear = Governing(1.0, 1.0);
  shear.Ratio = BoundedDouble(1e-16, 1.0);
  demands.Shear.Value = shear;
  block.SetDemands(demands);
  tiny.SetBlock(block);
  const auto shearPage = Open(3);
  shearPage->ShowResult(tiny);
  EXPECT_EQ(shearPage->RatioCell()->ValueText(), "0 %");
}

// A shear page whose limit states appear lays itself out again: without that the body would stay
// where the hidden cells had left it, under the new cells.
TEST_F(CheckPagesOnAPage, ACellThatAppearsOrDisappearsMovesTheCellsBelowIt) {
  for (const int member : {3, 4, 5, 2}) {
    SCOPED_TRACE(member);
    const auto page = Open(member);
    page->ShowResult(Entry({}));
    Settle();
    const double before = page->Body()->Frame().Y();
    EXPECT_DOUBLE_EQ(before, 3 * 66.0);
    page->ShowResult(Entry({true, true}));
    harness_.Advance(std::chrono::milliseconds(100));
    std::size_t shown = 0;
    for (const auto& cell : page->LimitCells()) shown += cell->HiddenOverride().value_or(false) ? 0 : 1;
    EXPECT_DOUBLE_EQ(page->Body()->Frame().Y(), (3 + shown) * 66.0);
    page->ShowResult(Entry({}));
    harness_.Advance(std::chrono::milliseconds(100));
    EXPECT_DOUBLE_EQ(page->Body()->Frame().Y(), before);
  }
}

}  // namespace
}  // namespace pagesections
