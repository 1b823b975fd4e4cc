// The main calculation screen's layout: the shown set as a function of the page state, the
// one-column and the wide form (the lengths worked by hand from the layout rules, noted at each
// case), the wide threshold, the content height that never shrinks in one pass, and the diagrams'
// emphasis.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/checks/strengths/DesignCode.h"
#include "engine/records/InputValues.h"
#include "numeric/UnitDefinitions.h"
#include "tests/ui/calculation/screen/MainScreenFixture.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/rows/TallRows.h"
#include "ui/symbols/scene/IInputValue.h"

namespace mainscreentest {
namespace {

using ui::calculation::PartBit;
using ui::calculation::ScreenPart;
using ui::calculation::ScreenVisibility;
using ui::calculation::VisibilityInput;

ScreenVisibility Parts(std::initializer_list<ScreenPart> parts) {
  ScreenVisibility shown;
  for (const ScreenPart part : parts) shown.set(PartBit(part));
  return shown;
}

// A page with input, a subject and an editable page text: the parts every row below shows.
VisibilityInput BaseInput() {
  VisibilityInput input;
  input.HasInput = true;
  input.HasSubject = true;
  return input;
}

const ScreenVisibility kAlways = Parts({ScreenPart::SectionShapeView, ScreenPart::FirstResultFigurePanel,
                                        ScreenPart::SecondResultFigurePanel, ScreenPart::DesignCodeSection,
                                        ScreenPart::PageTextSection});

TEST(MainScreenVisibility, TheShownSetFollowsTheStateTheResultTheCountsAndTheOptions) {
  struct Case {
    const char* name;
    VisibilityInput input;
    ScreenVisibility shown;
  };
  std::vector<Case> cases;
  {
    // No state: every result section hidden, even with flags that a state would carry.
    cases.push_back({"no state", BaseInput(), kAlways});
  }
  {
    VisibilityInput input = BaseInput();
    input.State = VisibilityInput::PageState{};
    input.State->Flags = {true, true, true, true, true, true, true};
    input.State->Result = VisibilityInput::ResultParts{VisibilityInput::CheckBlock{true, true, true, true}, true,
                                                       true, true};
    input.HasSummaryText = true;
    input.FirstCount = 2;
    input.SecondCount = 1;
    cases.push_back({"full result", input, ScreenVisibility{}.set()});
  }
  {
    // A result that holds the shear check shows its diagram and panel with the flag clear; the
    // stress flag shows only the stress part the result holds.
    VisibilityInput input = BaseInput();
    input.State = VisibilityInput::PageState{};
    input.State->Flags.Stress = true;
    input.State->Result = VisibilityInput::ResultParts{VisibilityInput::CheckBlock{true, false, false, false}, false,
                                                       true, false};
    cases.push_back({"stress only, shear check", input,
                     kAlways | Parts({ScreenPart::ShearDiagram, ScreenPart::PositiveValuesPanel,
                                      ScreenPart::StressDiagramA})});
  }
  {
    // The stress flag without a result: no stress diagram.
    VisibilityInput input = BaseInput();
    input.State = VisibilityInput::PageState{};
    input.State->Flags.Stress = true;
    cases.push_back({"stress flag, no result", input, kAlways});
  }
  {
    // A check outside a present block does not count: a result without its block shows a
    // check's diagram only by its flag.
    VisibilityInput input = BaseInput();
    input.State = VisibilityInput::PageState{};
    input.State->Flags.Flexure = true;
    input.State->Result = VisibilityInput::ResultParts{};
    cases.push_back({"no check block", input, kAlways | Parts({ScreenPart::FlexureDiagram, ScreenPart::DetailPanel})});
  }
  {
    VisibilityInput input = BaseInput();
    input.State = VisibilityInput::PageState{};
    input.State->Flags.Deflection = true;
    cases.push_back({"deflection without the length formula", input,
                     kAlways | Parts({ScreenPart::DeflectionDiagram, ScreenPart::SingleValuePanel})});
    input.State->Flags.LengthFormula = true;
    cases.push_back({"deflection with the length formula", input,
                     kAlways | Parts({ScreenPart::DeflectionDiagram, ScreenPart::SingleValuePanel,
                                      ScreenPart::LengthFormulaDiagram})});
    input.State->Flags = {};
    input.State->Flags.LengthFormula = true;
    cases.push_back({"the length formula alone", input, kAlways});
  }
  {
    // The axial flag shows both the tension and the compression sections.
    VisibilityInput input = BaseInput();
    input.State = VisibilityInput::PageState{};
    input.State->Flags.Axial = true;
    cases.push_back({"axial flag", input,
                     kAlways | Parts({ScreenPart::TensionDiagram, ScreenPart::WideKindRowsPanel,
                                      ScreenPart::CompressionDiagram, ScreenPart::KindRowsPanel})});
  }
  {
    // Lists: a list without rows is hidden; the first list also under the factor lock; the
    // second counts its two collections together.
    VisibilityInput input = BaseInput();
    cases.push_back({"lists without rows", input, kAlways});
    input.FirstCount = 1;
    input.ThirdCount = 1;
    cases.push_back({"lists with rows", input, kAlways | Parts({ScreenPart::FirstList, ScreenPart::SecondList})});
    input.PanelOption = true;
    cases.push_back({"factor lock", input, kAlways | Parts({ScreenPart::SecondList})});
  }
  {
    // Read-only: the page text shows only with a text of its own; no input hides the shape view
    // and the figures, no subject the design code.
    VisibilityInput input;
    input.IsReadOnly = true;
    cases.push_back({"read-only without text", input, {}});
    input.HasPageText = true;
    cases.push_back({"read-only with text", input, Parts({ScreenPart::PageTextSection})});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MainCalculationScreen::ComputeVisibility(c.input), c.shown);
  }
}

class MainScreenLayoutTest : public MainScreenFixture {
 protected:
  MainScreenLayoutTest() { Bind(ExampleDesign("w18x50-braced-lrfd.json")); }

  void Relayout() {
    screen_->InvalidateLayout();
    harness_.RunUntilIdle();
  }
  [[nodiscard]] double ContentHeight() const {
    const auto scroller = std::dynamic_pointer_cast<ui::framework::IScrollPeer>(screen_->NativePeer());
    return scroller ? scroller->ContentSize().Y() : -1.0;
  }
};

// One column, W the width: F = 0.75 W clamped to [264, 352]; S = max(0.15 W, 55) cut; the shape
// view W - 2S - 4 wide between the two figures 2 in from either edge.
TEST_F(MainScreenLayoutTest, TheOneColumnFormSizesTheFigureRowByTheWidth) {
  struct Case {
    double width;
    double figure;
    double side;
    double shape;
  };
  // 300: 0.75 × 300 = 225 → 264; 0.15 × 300 = 45 → 55; 300 − 110 − 4 = 186.
  // 500: 375 → 352; 75; 500 − 150 − 4 = 346.
  for (const Case& c : {Case{300, 264, 55, 186}, Case{500, 352, 75, 346}}) {
    SCOPED_TRACE(c.width);
    const auto screen = NewScreen();
    Open(screen, c.width, 812);
    const geometry::Box2D shape = screen->SectionShapeView()->Frame();
    const geometry::Box2D first = screen->FirstResultFigurePanel()->Frame();
    const geometry::Box2D second = screen->SecondResultFigurePanel()->Frame();
    EXPECT_DOUBLE_EQ(shape.Height(), c.figure);
    EXPECT_DOUBLE_EQ(first.Height(), c.figure);
    EXPECT_DOUBLE_EQ(second.X(), 2.0);
    EXPECT_DOUBLE_EQ(second.Width(), c.side);
    EXPECT_DOUBLE_EQ(shape.X(), 2.0 + c.side);
    EXPECT_DOUBLE_EQ(shape.Width(), c.shape);
    EXPECT_DOUBLE_EQ(first.X(), c.width - c.side - 2.0);
    // The row sits right below the header, material and shape panels.
    EXPECT_DOUBLE_EQ(shape.Y(), screen->ShapePanel()->Frame().Y() + screen->ShapePanel()->Frame().Height());
    const ui::framework::Margins strip = screen->ResultStrip()->Margins();
    EXPECT_EQ(std::vector({strip.Top, strip.Bottom, strip.Left, strip.Right}), std::vector({0.0, 22.0, 0.0, 0.0}));
    // The content ends with the last section (the info text and its 44 below).
    const geometry::Box2D info = screen->InfoTextSection()->Frame();
    EXPECT_DOUBLE_EQ(ContentHeight(), info.Y() + info.Height() + 44.0);
  }
}

// Wide, 1000 × 800: M = 600, G = 200; F = min(360, 600) = 360; S = 150, N = min(360, 700) = 360,
// the row from (1000 − 360 − 300) / 2 = 170; lists B = min(800 + 132, 1000) = 932, gL = L = 34,
// Q = (932 − 44) / 2 = 444; table m = 50, 1000 − 350 − 100 = 550 ≥ 400 so P = 220, D = 1000 −
// 440 − 44 − 100 = 416.
TEST_F(MainScreenLayoutTest, TheWideFormPlacesTheTopBlockTheFiguresTheListsAndTheCheckTable) {
  const auto screen = NewScreen();
  Open(screen, 1000, 800);
  const geometry::Box2D header = screen->TopSection()->Frame();
  EXPECT_DOUBLE_EQ(header.X(), 200.0);
  EXPECT_DOUBLE_EQ(header.Width(), 600.0);
  const geometry::Box2D second = screen->SecondResultFigurePanel()->Frame();
  const geometry::Box2D shape = screen->SectionShapeView()->Frame();
  const geometry::Box2D first = screen->FirstResultFigurePanel()->Frame();
  EXPECT_DOUBLE_EQ(second.X(), 170.0);
  EXPECT_DOUBLE_EQ(second.Width(), 150.0);
  EXPECT_DOUBLE_EQ(shape.X(), 320.0);
  EXPECT_DOUBLE_EQ(shape.Width(), 360.0);
  EXPECT_DOUBLE_EQ(shape.Height(), 360.0);
  EXPECT_DOUBLE_EQ(first.X(), 680.0);
  // The design code's second placement, 44 below the figures, is where it stays.
  EXPECT_DOUBLE_EQ(screen->DesignCodeSection()->Frame().X(), 200.0);
  EXPECT_DOUBLE_EQ(screen->DesignCodeSection()->Frame().Y(), shape.Y() + shape.Height() + 44.0);

  const geometry::Box2D supports = screen->SecondList()->Frame();
  EXPECT_DOUBLE_EQ(supports.X(), 34.0 + 444.0 + 44.0);
  EXPECT_DOUBLE_EQ(supports.Width(), 444.0);
  EXPECT_DOUBLE_EQ(screen->SymbolSceneSection()->Frame().X(), 34.0);
  EXPECT_DOUBLE_EQ(screen->SymbolSceneSection()->Frame().Width(), 932.0);

  // The check table's columns: input panel, diagrams, result values.
  const geometry::Box2D values = screen->ResultValueSectionB()->Frame();
  EXPECT_DOUBLE_EQ(screen->ResultValueSectionC()->Frame().X(), 50.0 + 220.0 + 22.0 + 416.0 + 22.0);
  EXPECT_DOUBLE_EQ(values.Width(), 220.0);
  EXPECT_DOUBLE_EQ(screen->FlexureDiagram()->Frame().X(), 50.0 + 220.0 + 22.0);
  EXPECT_DOUBLE_EQ(screen->FlexureDiagram()->Frame().Width(), 416.0);
  // The last row: the main column moved 22 right.
  EXPECT_DOUBLE_EQ(screen->PageTextSection()->Frame().X(), 222.0);
  EXPECT_DOUBLE_EQ(screen->PageTextSection()->Frame().Width(), 600.0);
}

// At 800 wide: m = 40 and 800 − 350 − 80 = 370 < 400, so m = round(44/3) = 15 and P = 175; D =
// 800 − 350 − 44 − 30 = 376.
TEST_F(MainScreenLayoutTest, ANarrowWideScreenTakesTheSmallestCheckTable) {
  const auto screen = NewScreen();
  Open(screen, 800, 1000);
  EXPECT_DOUBLE_EQ(screen->FlexureDiagram()->Frame().X(), 15.0 + 175.0 + 22.0);
  EXPECT_DOUBLE_EQ(screen->FlexureDiagram()->Frame().Width(), 376.0);
  EXPECT_DOUBLE_EQ(screen->ResultValueSectionB()->Frame().Width(), 175.0);
}

TEST_F(MainScreenLayoutTest, TheWideFormStartsAbove768AndOnlyWhenAllowed) {
  struct Case {
    double width;
    bool allowed;
    bool wide;
  };
  for (const Case& c : {Case{768, true, false}, Case{769, true, true}, Case{1366, false, false}}) {
    SCOPED_TRACE(c.width);
    const auto screen = NewScreen();
    screen->SetAllowsWideLayout(c.allowed);
    Open(screen, c.width, 1024);
    EXPECT_EQ(screen->IsWide(c.width), c.wide);
    // One column: the header spans the width; wide: the 600 main column.
    EXPECT_DOUBLE_EQ(screen->TopSection()->Frame().Width(), c.wide ? 600.0 : c.width);
  }
}

// Three wide passes whose content heights are H, H − 200 and H − 100 hand the peer H, H and
// H − 100: one pass late when the content shrinks, at once when it grows.
TEST_F(MainScreenLayoutTest, AWideScreensContentNeverShrinksInOnePass) {
  const auto screen = NewScreen();
  Open(screen, 1024, 768);
  screen->SetPadding(ui::framework::Margins(0.0, 200.0, 0.0, 0.0));
  Relayout();
  const double full = ContentHeight();
  std::vector<double> seen;
  for (const double bottom : {0.0, 100.0}) {
    screen->SetPadding(ui::framework::Margins(0.0, bottom, 0.0, 0.0));
    Relayout();
    seen.push_back(ContentHeight());
  }
  EXPECT_EQ(seen, (std::vector{full, full - 100.0}));
  EXPECT_DOUBLE_EQ(screen->LastWideContentHeight(), full - 100.0);
}

// Wide, the check table's rows are ruled across the diagram column: every diagram's rule runs the
// full width, and the five that open a row draw it. One column, none is ruled.
TEST_F(MainScreenLayoutTest, TheWideFormRulesTheCheckTablesRowsAcrossTheDiagramColumn) {
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    const auto screen = NewScreen();
    Open(screen, wide ? 1024 : 375, wide ? 768 : 812);
    struct Row {
      const std::shared_ptr<MainCalculationScreen::ResultDiagram>& diagram;
      bool opensRow;
    };
    for (const Row& row : {Row{screen->ShearDiagram(), true}, Row{screen->FlexureDiagram(), true},
                           Row{screen->DeflectionDiagram(), true}, Row{screen->TensionDiagram(), true},
                           Row{screen->CompressionDiagram(), true}, Row{screen->StressDiagramC(), false},
                           Row{screen->StressDiagramA(), false}, Row{screen->StressDiagramB(), false},
                           Row{screen->SlopeDiagram(), false}, Row{screen->LengthFormulaDiagram(), false}}) {
      EXPECT_EQ(row.diagram->FullWidthSeparator(), wide);
      EXPECT_EQ(row.diagram->ShowsSeparator(), wide && row.opensRow);
    }
  }
}

// The display options the run does not decide reach the shown set through the page state: the
// slope diagram by its own option, the length formula only beside the deflection diagram (which the
// example's run selects), the three stress diagrams by the stress option once the result holds the
// section values. The combination strip hears whether the page's result holds combination entries.
TEST_F(MainScreenLayoutTest, TheStressSlopeAndLengthFormulaDiagramsShowByThePageStatesDisplayOptions) {
  const auto screen = NewScreen();
  Open(screen);
  EXPECT_TRUE(screen->ResultStrip()->HasNoCombinationEntries()) << "no result yet";
  Calculate();
  ASSERT_TRUE(controller_.Presentation());
  Relayout();
  EXPECT_FALSE(screen->ResultStrip()->HasNoCombinationEntries());
  ASSERT_FALSE(screen->DeflectionDiagram()->Hidden());
  struct Case {
    ui::navigation::PresentationDisplayOptions options;
    bool slope;
    bool lengthFormula;
    bool stress;
  };
  for (const Case& c : {Case{{}, false, false, false}, Case{{.Slope = true}, true, false, false},
                        Case{{.LengthFormula = true}, false, true, false}, Case{{.Stress = true}, false, false, true},
                        Case{{true, true, true}, true, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.options.Stress << c.options.Slope << c.options.LengthFormula);
    controller_.Gate().Run([&] {
      auto presentation = *controller_.Presentation();
      presentation.DisplayOptions = c.options;
      controller_.SetPresentation(presentation);
    });
    Relayout();
    EXPECT_EQ(!screen->SlopeDiagram()->Hidden(), c.slope);
    EXPECT_EQ(!screen->LengthFormulaDiagram()->Hidden(), c.lengthFormula);
    for (const auto& stress : {screen->StressDiagramC(), screen->StressDiagramA(), screen->StressDiagramB()}) {
      EXPECT_EQ(!stress->Hidden(), c.stress);
    }
  }
}

// The lists sit above the symbol drawing. With the view scrolled past them, one more load (a panel
// more in the load list) moves everything below by the list's growth, and the offset follows: the
// row under the finger keeps its place on the screen (the tree dumps before and after show it).
// Before the lists were ever ready nothing is followed.
TEST_F(MainScreenLayoutTest, AListThatGrowsAboveTheVisiblePartLeavesTheViewWhereItWas) {
  const auto addLoad = [&](const char* id, double at) {
    auto load = engine::records::ToInputValue(
        numeric::Quantity::Create(numeric::UnitDefinitions::Metre(), at),
        numeric::Quantity::Create(numeric::UnitDefinitions::Kilonewton(), -10.0), std::nullopt);
    load.Id = id;
    design_->PointLoads->Add(load);
    editor_->AddElementFor(std::make_shared<ui::symbols::InputValueElement>(load));
  };
  const auto scroller = [&] { return std::dynamic_pointer_cast<ui::framework::IScrollPeer>(screen_->NativePeer()); };
  const auto onScreen = [&](const ui::framework::Element& element) {
    return element.Frame().Y() - scroller()->ContentOffset().Y();
  };
  addLoad("load-1", 2.0);
  const auto screen = NewScreen();
  Open(screen);
  screen->BindLists();
  harness_.Advance(std::chrono::milliseconds(500));
  Relayout();
  ASSERT_FALSE(screen->FirstList()->Hidden());
  ASSERT_TRUE(screen->NarrowListHeights());
  // Scrolled so that the drawing's top is 100 above the visible part.
  scroller()->SetContentOffset(numeric::DoubleVector::CreateXY(0.0, screen->SymbolSceneSection()->Frame().Y() + 100.0),
                               false, false);
  const double listBefore = screen->FirstList()->Frame().Height();
  const double stripBefore = onScreen(*screen->ResultStrip());
  const double offsetBefore = scroller()->ContentOffset().Y();
  Shoot("main-screen-375-steady-before");

  addLoad("load-2", 4.0);
  screen->BindLists();
  harness_.Advance(std::chrono::milliseconds(500));
  harness_.RunUntilIdle();
  Shoot("main-screen-375-steady-after");
  const double growth = screen->FirstList()->Frame().Height() - listBefore;
  EXPECT_GT(growth, 0.0);
  EXPECT_DOUBLE_EQ(scroller()->ContentOffset().Y(), offsetBefore + growth);
  EXPECT_DOUBLE_EQ(onScreen(*screen->ResultStrip()), stripBefore);
  EXPECT_EQ(screen->NarrowListHeights()->second, screen->FirstList()->Frame().Height());
}

TEST_F(MainScreenLayoutTest, ListsThatWereNeverReadyMoveNothing) {
  const auto screen = NewScreen();
  screen->SetPanelOption(true);
  Open(screen);
  const auto scroller = std::dynamic_pointer_cast<ui::framework::IScrollPeer>(screen->NativePeer());
  scroller->SetContentOffset(numeric::DoubleVector::CreateXY(0.0, screen->SymbolSceneSection()->Frame().Y() + 100.0),
                             false, false);
  const double offset = scroller->ContentOffset().Y();
  const double top = screen->SymbolSceneSection()->Frame().Y();
  // The factor lock lifted: the unbound load list shows its title and pushes the drawing down.
  auto load = engine::records::ToInputValue(numeric::Quantity::Create(numeric::UnitDefinitions::Metre(), 2.0),
                                            numeric::Quantity::Create(numeric::UnitDefinitions::Kilonewton(), -10.0),
                                            std::nullopt);
  load.Id = "load-1";
  design_->PointLoads->Add(load);
  screen->SetPanelOption(false);
  Relayout();
  ASSERT_GT(screen->SymbolSceneSection()->Frame().Y(), top);
  EXPECT_FALSE(screen->NarrowListHeights());
  EXPECT_DOUBLE_EQ(scroller->ContentOffset().Y(), offset);
}

TEST_F(MainScreenLayoutTest, EmphasisGoesToTheDiagramOfTheOpenPageOnly) {
  const auto screen = NewScreen();
  Open(screen);
  const auto emphasised = [&] {
    std::vector<bool> flags;
    for (const auto& diagram :
         {screen->ShearDiagram(), screen->StressDiagramC(), screen->FlexureDiagram(), screen->StressDiagramA(),
          screen->StressDiagramB(), screen->SlopeDiagram(), screen->DeflectionDiagram(),
          screen->LengthFormulaDiagram(), screen->TensionDiagram(), screen->CompressionDiagram()}) {
      flags.push_back(diagram->Emphasised());
    }
    return flags;
  };
  // Each page section's own key emphasises its diagram (in the walk order above) and no other.
  using ui::calculation::PageSectionKeys;
  const std::vector<std::pair<std::string_view, std::size_t>> pages = {
      {PageSectionKeys::Shear, 0},      {PageSectionKeys::StressC, 1},      {PageSectionKeys::Flexure, 2},
      {PageSectionKeys::StressA, 3},    {PageSectionKeys::StressB, 4},      {PageSectionKeys::Slope, 5},
      {PageSectionKeys::Deflection, 6}, {PageSectionKeys::LengthFormula, 7}, {PageSectionKeys::Tension, 8},
      {PageSectionKeys::Compression, 9}};
  ASSERT_EQ(pages.size(), PageSectionKeys::All.size());
  const std::vector<bool> none(10, false);
  for (const auto& [key, index] : pages) {
    SCOPED_TRACE(key);
    std::vector<bool> expected = none;
    expected[index] = true;
    screen->SetEmphasis(std::string(key));
    EXPECT_EQ(emphasised(), expected);
  }
  // A text of no page (the flexure page's key is the kind tag, not the check's name) clears all,
  // and so does none.
  for (const char* other : {"flexure", "Flexure", "Deflection"}) {
    SCOPED_TRACE(other);
    screen->SetEmphasis(std::string(PageSectionKeys::Shear));
    screen->SetEmphasis(std::string(other));
    EXPECT_EQ(emphasised(), none);
  }
  screen->SetEmphasis(std::string(MainCalculationScreen::kShearPageKey));
  screen->SetEmphasis(std::nullopt);
  EXPECT_EQ(emphasised(), none);
}


// The panels' refresh hands every reader of the design code the bound design's code: the code
// section's row, the factor panels and the value sections (allowable stress only for that code).
TEST_F(MainScreenLayoutTest, RefreshingThePanelsHandsTheDesignsCodeToEveryReaderOfIt) {
  const auto screen = NewScreen();
  Open(screen);
  struct Case {
    std::optional<std::string> code;
    bool allowableStress;
  };
  std::optional<std::string> shownBefore;
  for (const Case& c : {Case{std::string(engine::checks::DesignCodeKey::StrengthDesign), false},
                        Case{std::string(engine::checks::DesignCodeKey::AllowableStress), true}}) {
    SCOPED_TRACE(*c.code);
    design_->DesignCodeKey = c.code;
    screen->RefreshPanels(nullptr, nullptr);
    harness_.RunUntilIdle();
    for (const ui::results::FactorPanel* panel :
         {static_cast<const ui::results::FactorPanel*>(screen->PositiveValuesPanel().get()),
          static_cast<const ui::results::FactorPanel*>(screen->DetailPanel().get()),
          static_cast<const ui::results::FactorPanel*>(screen->WideKindRowsPanel().get()),
          static_cast<const ui::results::FactorPanel*>(screen->KindRowsPanel().get())}) {
      EXPECT_EQ(panel->DesignCode(), c.code);
    }
    EXPECT_EQ(screen->ResultValueSectionB()->AllowableStress(), c.allowableStress);
    EXPECT_EQ(screen->ResultValueSectionA()->AllowableStress(), c.allowableStress);
    // The code row names each code.
    const auto shown = screen->DesignCodeSection()->Control()->Subtitle();
    EXPECT_NE(shown, shownBefore);
    shownBefore = shown;
  }
}

// The tall rows take their colours when made; a switch to the dark style after that reaches them
// too (the design code row and the value rows), so they do not stay light on a dark screen.
TEST_F(MainScreenLayoutTest, TheTallRowsFollowASwitchToTheDarkStyle) {
  const auto screen = NewScreen();
  Open(screen);
  const auto textColor = [](const ui::screens::TallLabeledControl& row) { return row.NormalStyle().TextColor; };
  const auto light = textColor(*screen->DesignCodeSection()->Control());
  SetDark(true);
  harness_.Advance(std::chrono::milliseconds(500));
  harness_.RunUntilIdle();
  const auto dark = ui::framework::Theme::Current()->DefaultStyle().Text.Main;
  ASSERT_NE(light, std::optional(dark));
  EXPECT_EQ(textColor(*screen->DesignCodeSection()->Control()), dark);
  EXPECT_EQ(textColor(*screen->ResultValueSectionB()->StrengthRow()), dark);
}

}  // namespace
}  // namespace mainscreentest
