#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/calculation/pages/CalculationPageFixture.h"
#include "ui/calculation/pages/CalculationPage.h"
#include "ui/calculation/pages/EditedRow.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/ios/host/NativeIosController.h"
#include "ui/screens/routing/KeyCommand.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/values/ResultRow.h"
#include "ui/sketch/entry/ValueEditState.h"

namespace calculationpagetest {
namespace {

using ui::calculation::ScrollRequest;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class CalculationPageTest : public CalculationPageFixture {};

// The result road: a background calculation of the W18x50 beam reaches every part of the page
// once the longest channel delay has passed, and within one result copy the summary refresh
// runs before the result object.
TEST_F(CalculationPageTest, ACalculatedResultReachesTheBodyAndTheSideColumn) {
  NewPage(TabletDisplay());
  Open(1024, 768);
  nav::PageController& c = Controller();
  std::vector<std::string> order;
  const auto before = c.CallbackA();
  const auto object = c.CallbackB();
  c.SetCallbackA([&order, before] {
    order.push_back("before");
    before();
  });
  c.SetCallbackB([&order, object](std::shared_ptr<const nav::PresentationResult> result) {
    order.push_back("object");
    object(std::move(result));
  });
  Calculate();
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], "before");
  EXPECT_EQ(order[1], "object");
  ASSERT_TRUE(c.Presentation() && c.Presentation()->Result) << "the engine calculated the design";

  // The shape panel shows the bound W18x50's section properties (Ix = 800 in^4 = 333e6 mm^4,
  // AISC Manual Table 1-1) once the result object arrived.
  const auto moment = Body().ShapePanel()->SecondMomentRow()->EditState()->GetQuantity();
  ASSERT_TRUE(moment);
  EXPECT_NEAR(moment->BaseValue(), 800.0 * std::pow(0.0254, 4), 1e-7);
  // The page sections hold the entry the diagrams were given; no column opened by itself.
  EXPECT_DOUBLE_EQ(Body().Frame().Width(), 1024.0);
  ASSERT_TRUE(page_->Sections());
  EXPECT_TRUE(page_->Sections()->StoredResult().Block().Checks()) << "the side column kept the entry";
  // Its list sections hold the calculation's pieces, which run the member's whole length:
  // 35 ft = 35 x 0.3048 m = 10.668 m, from 0, counted along the member until the page turns to
  // local positions.
  const auto& pieces = page_->Sections()->StoredPieces();
  ASSERT_TRUE(pieces.Pieces && !pieces.Pieces->empty());
  EXPECT_NEAR(pieces.Pieces->front()->Start().Value(), 0.0, 1e-9);
  EXPECT_NEAR(pieces.Pieces->back()->End().Value(), 10.668, 1e-9);
  EXPECT_EQ(pieces.Positions, engine::analysis::FormulaPositions::Global);
  c.ToggleAbsolutePositions();
  harness_.Advance(std::chrono::milliseconds(500));
  EXPECT_EQ(page_->Sections()->StoredPieces().Positions, engine::analysis::FormulaPositions::Local);
}

TEST_F(CalculationPageTest, ADetachedPageIsNeverCalledBackAndAttachBindsEverythingAgain) {
  NewPage(TabletDisplay());
  Open(1024, 768);
  nav::PageController& c = Controller();
  ASSERT_TRUE(c.CallbackB());
  ASSERT_TRUE(c.NotifyC.GetHandler());
  ASSERT_TRUE(page_->Header()->RunWithMessage());

  page_->DetachHandlers();
  EXPECT_TRUE(c.CallbackA()) << "called without a test: a do-nothing handler";
  EXPECT_FALSE(c.CallbackB());
  EXPECT_FALSE(c.CallbackI());
  EXPECT_FALSE(c.CallbackL());
  for (const bool bound : {static_cast<bool>(c.NotifyI.GetHandler()), static_cast<bool>(c.NotifyH.GetHandler()),
                           static_cast<bool>(c.NotifyJ.GetHandler()), static_cast<bool>(c.NotifyK.GetHandler()),
                           static_cast<bool>(c.NotifyN.GetHandler()), static_cast<bool>(c.NotifyC.GetHandler()),
                           static_cast<bool>(c.NotifyD.GetHandler()), static_cast<bool>(c.NotifyB.GetHandler())}) {
    EXPECT_FALSE(bound);
  }
  EXPECT_FALSE(page_->Header()->RunWithMessage());
  EXPECT_FALSE(page_->Header()->ExtraAction());
  // A result taken now reaches nothing of the page.
  Calculate();

  page_->AttachHandlers();
  EXPECT_TRUE(c.CallbackB());
  EXPECT_TRUE(c.NotifyC.GetHandler());
  EXPECT_TRUE(c.NotifyB.GetHandler());
  EXPECT_TRUE(page_->Header()->ExtraAction());
  // The header's run-with-message step is the page's: without a route target it completes with
  // false (nothing to save, the user may leave).
  const auto run = page_->Header()->RunWithMessageStep();
  harness_.RunUntilIdle();
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_FALSE(run.Result());
}

TEST_F(CalculationPageTest, APageDestroyedAfterDetachSurvivesEveryChannelFiring) {
  NewPage(TabletDisplay());
  Open(1024, 768);
  page_->DetachHandlers();
  Controller().Updates().Schedule(nullptr, true, false);
  Controller().NotifyC.Post(nullptr);
  Controller().NotifyN.Post({});
  // The page goes, with its controller, while the posts wait on the main loop.
  while (stack_->Controllers().size() > 1) (void)stack_->Pop(false);
  harness_.RunUntilIdle();
  page_.reset();
  harness_.Advance(std::chrono::milliseconds(2000));
  harness_.RunUntilIdle();
  SUCCEED();
}

TEST_F(CalculationPageTest, HandleCommandAnswersWhatTheControllerAnswers) {
  NewPage(PhoneDisplay());
  Open();
  const ui::screens::KeyCommand command{"x", std::nullopt};
  EXPECT_EQ(page_->HandleCommand(command), Controller().HandleCommand(command));
}

// ---- Layout

struct LayoutCase {
  const char* name;
  double width;
  bool allowsWide;  // false: built in the compact form
  bool sidePane;
  bool detail;
  bool keypadOpen;
  double leftInset;
  // Expected.
  bool wide;
  double side;
};

class CalculationPageLayoutTest : public CalculationPageFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CalculationPageLayoutTest, FramesOfEveryPart) {
  const LayoutCase& c = GetParam();
  const double height = 768;
  NewPage(TabletDisplay(), c.allowsWide);
  page_->SetSidePaneShown(c.sidePane);
  page_->SetDetailShown(c.detail);
  Open(c.width, height, false, platform::Insets{20, c.leftInset, 0, 0});
  if (c.keypadOpen) {
    Tap(*Body().ShapePanel()->SecondMomentRow());
    ASSERT_TRUE(Controller().Keypad().IsOpen());
    harness_.Advance(std::chrono::milliseconds(500));
  }
  EXPECT_EQ(page_->IsWide(), c.wide);
  EXPECT_EQ(Controller().AuxiliaryFlag(), c.wide) << "the header reads the wide flag off the controller";
  const double x = c.leftInset;
  const double w = c.width - c.leftInset;
  const double bodyWidth = w - c.side;
  // Header: (x, 0, W - side, T + 52) with the top inset T = 20.
  const geometry::Box2D header = page_->Header()->Frame();
  EXPECT_DOUBLE_EQ(header.X(), x);
  EXPECT_DOUBLE_EQ(header.Y(), 0.0);
  EXPECT_DOUBLE_EQ(header.Width(), bodyWidth);
  EXPECT_DOUBLE_EQ(header.Height(), 72.0);
  const geometry::Box2D body = Body().Frame();
  EXPECT_DOUBLE_EQ(body.X(), x);
  EXPECT_DOUBLE_EQ(body.Y(), 0.0) << "the body starts behind the header";
  EXPECT_DOUBLE_EQ(body.Width(), bodyWidth);
  EXPECT_DOUBLE_EQ(Body().Padding().Top, 72.0);
  const geometry::Box2D keypad = page_->Keypad()->Frame();
  if (c.wide) {
    EXPECT_DOUBLE_EQ(body.Height(), height);
    // The column lies at the right end of the box: a left inset moves it too.
    const geometry::Box2D pane = page_->SidePane()->Frame();
    EXPECT_DOUBLE_EQ(pane.X(), x + w - 275.0);
    EXPECT_DOUBLE_EQ(pane.Width(), 275.0);
    EXPECT_EQ(page_->SidePane()->Hidden(), !c.sidePane);
    EXPECT_EQ(page_->Sections()->Hidden(), !c.detail);
    EXPECT_DOUBLE_EQ(page_->Sections()->Frame().Height(), height) << "the detail keeps the full column";
    // The keypad sits in the column, in its tall form.
    EXPECT_DOUBLE_EQ(keypad.X(), x + w - 275.0);
    EXPECT_NEAR(keypad.Height(), ui::sketch::KeypadLayout::Height(true, 275.0), 1e-9);
    const double k = c.keypadOpen ? keypad.Height() : 0.0;
    EXPECT_DOUBLE_EQ(pane.Height(), height - k);
  } else {
    if (page_->SidePane()) {
      EXPECT_TRUE(page_->SidePane()->Hidden());
    }
    if (page_->Sections()) {
      EXPECT_TRUE(page_->Sections()->Hidden());
    }
    // The keypad at the bottom, in its short form; an open one ends the body.
    EXPECT_NEAR(keypad.Height(), ui::sketch::KeypadLayout::Height(false, w), 1e-9);
    EXPECT_DOUBLE_EQ(body.Height(), height - (c.keypadOpen ? keypad.Height() : 0.0));
  }
  // The two 66 x 66 buttons, 15 from the body's edges, their lower edges 44 above the bottom.
  const geometry::Box2D previous = page_->PreviousButton()->Frame();
  const geometry::Box2D next = page_->NextButton()->Frame();
  EXPECT_DOUBLE_EQ(previous.X(), x + 15.0);
  EXPECT_DOUBLE_EQ(next.X(), x + bodyWidth - 15.0 - 66.0);
  EXPECT_DOUBLE_EQ(previous.Y(), height - 110.0);
  EXPECT_DOUBLE_EQ(next.Width(), 66.0);
  EXPECT_DOUBLE_EQ(next.Height(), 66.0);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CalculationPageLayoutTest,
    ::testing::Values(LayoutCase{"At767Narrow", 767, true, true, false, false, 0, false, 0},
                      LayoutCase{"At768Wide", 768, true, false, false, false, 0, true, 0},
                      LayoutCase{"SidePaneTakesTheColumn", 1024, true, true, false, false, 0, true, 275},
                      LayoutCase{"DetailTakesTheColumn", 1024, true, false, true, false, 0, true, 275},
                      LayoutCase{"KeypadShortensOnlyTheSidePane", 1024, true, true, true, true, 0, true, 275},
                      LayoutCase{"NarrowKeypadEndsTheBody", 600, true, false, false, true, 0, false, 0},
                      LayoutCase{"LeftInsetMovesColumnAndButtons", 1024, true, true, false, false, 44, true, 275},
                      LayoutCase{"LeftInsetMovesNarrowButtons", 700, true, false, false, false, 44, false, 0},
                      LayoutCase{"BuiltCompactStaysNarrow", 1024, false, true, true, false, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculationPageTest, APhoneIsCompactAndHasNoSideColumn) {
  NewPage(PhoneDisplay());
  Open(812, 375);
  EXPECT_FALSE(page_->SidePane());
  EXPECT_FALSE(page_->Sections());
  EXPECT_FALSE(page_->IsWide());
}

TEST_F(CalculationPageTest, WithoutTheHeaderTheBodyTakesTheHeaderInset) {
  NewPage(PhoneDisplay());
  page_->SetShowsHeader(false);
  page_->SetHeaderInset(30);
  Open();
  EXPECT_TRUE(page_->Header()->Hidden());
  EXPECT_DOUBLE_EQ(Body().Padding().Top, 30.0);
}

// ---- Scroll into view

struct ScrollCase {
  const char* name;
  ScrollRequest request;
  double expected;
};

TEST(CalculationPageScroll, TheOffsetKeepsTheRowBetweenHeaderAndKeypad) {
  const auto box = [](double top, double height) { return geometry::Box2D::Init(0, top, 375, height); };
  // Worked by hand: a phone of frame height 800 with the tall keypad of key 66 and spacing 44/9
  // over a bottom inset of 34: k = round(34 + 4 x 66 + 2 x 44/9) = round(307.78) = 308. A row at
  // 900, 66 high: room = 800 - 308 - 66 = 426, low = 900 - 426 = 474.
  const ScrollCase cases[] = {
      {"LowRow", {0, 800, 0, 308, false, box(900, 66)}, 474},
      {"FrameAlreadyShortened", {0, 492, 0, 308, true, box(900, 66)}, 474},
      {"AlreadyVisible", {100, 800, 0, 308, false, box(300, 66)}, 100},
      // Room 800 - 52 - 308 - 600 < 0 becomes 0: the row's top just under the header at 52.
      {"TallerThanTheRoom", {0, 800, 52, 308, false, box(900, 600)}, 848},
      {"AboveTheView", {500, 800, 52, 308, false, box(200, 66)}, 148},
      // A top at minus infinity floors to 0; a NaN top leaves the offset where it was.
      {"NegativeInfinity", {120, 800, 0, 308, false, box(-kInf, 66)}, 0},
      {"NaNTop", {120, 800, 0, 308, false, box(kNaN, 66)}, 120},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(CalculationPage::ScrollOffsetFor(c.request), c.expected);
  }
  EXPECT_EQ(CalculationPage::FloorNonPositive(-kInf), 0.0);
  EXPECT_EQ(CalculationPage::FloorNonPositive(-0.0), 0.0);
  EXPECT_EQ(CalculationPage::FloorNonPositive(3.5), 3.5);
  EXPECT_TRUE(std::isnan(CalculationPage::FloorNonPositive(kNaN)));
}

TEST_F(CalculationPageTest, OpeningTheKeypadOnALowRowScrollsItAboveTheKeypad210MsLater) {
  EXPECT_EQ(CalculationPage::ScrollDelayMs(), 210) << "(int)(1.2 x 175)";
  NewPage(PhoneDisplay());
  Open(375, 812);
  ASSERT_DOUBLE_EQ(ContentOffsetY(), 0.0);
  const ui::sketch::ResultRow& row = *Body().ShapePanel()->SecondMomentRow();
  Tap(row);
  ASSERT_TRUE(Controller().Keypad().IsOpen());
  // The keypad as placed: the short form at 375 wide, key 66, no bottom inset:
  // 3.5 x 66 + 2 x 44/9 = 240.78.
  const double k = page_->Keypad()->Frame().Height();
  EXPECT_NEAR(k, 3.5 * 66 + 2 * 44.0 / 9.0, 1e-9);
  EXPECT_DOUBLE_EQ(page_->ScrollKeypadHeight(), 241.0);
  const auto edited = ui::calculation::FindEditedRowFrame(Body());
  ASSERT_TRUE(edited);
  harness_.Advance(std::chrono::milliseconds(100));
  EXPECT_DOUBLE_EQ(ContentOffsetY(), 0.0) << "nothing moves before the delay";
  harness_.Advance(std::chrono::milliseconds(1000));
  // The row's bottom comes to the keypad's top: 812 - 241 below the view's top.
  EXPECT_NEAR(ContentOffsetY(), edited->Bottom() - (812.0 - 241.0), 1e-9);
  EXPECT_GT(ContentOffsetY(), 0.0);
}

// ---- Handlers through the harness

TEST_F(CalculationPageTest, TypingADimensionAndReturningCommitsItOnce) {
  NewPage(PhoneDisplay());
  Open();
  ui::sketch::ResultRow& row = *Body().ShapePanel()->SecondMomentRow();
  Tap(row);
  ASSERT_TRUE(Controller().Keypad().IsOpen());
  const std::size_t savesBefore = documents_->saves.size();
  ClearEntry();
  Type("400000000");
  harness_.PressReturn();
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_FALSE(Controller().Keypad().IsOpen());
  EXPECT_EQ(documents_->saves.size(), savesBefore + 1) << "the accepted edit is stored once";
  const auto shown = row.EditState()->GetQuantity();
  ASSERT_TRUE(shown);
  EXPECT_NEAR(shown->BaseValue(), 400000000e-12, 1e-12) << "400e6 mm^4";
}

TEST_F(CalculationPageTest, TappingAnotherRowCommitsTheOpenEditFirst) {
  NewPage(PhoneDisplay());
  Open();
  ui::sketch::ResultRow& first = *Body().ShapePanel()->SecondMomentRow();
  Tap(first);
  ASSERT_TRUE(Controller().Keypad().IsOpen());
  const std::size_t savesBefore = documents_->saves.size();
  ClearEntry();
  Type("400000000");
  // A row above the keypad takes it over.
  Tap(*Body().MaterialPanel()->ModulusRow());
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_TRUE(Controller().Keypad().IsOpen()) << "the keypad edits the second row";
  EXPECT_EQ(documents_->saves.size(), savesBefore + 1) << "the first value committed once";
  ASSERT_TRUE(design_->Summary);
  EXPECT_NEAR(design_->Summary->SecondMoment.BaseValue(), 400000000e-12, 1e-15) << "4e8 mm^4 = 4e-4 m^4";
  (void)first;
}

TEST_F(CalculationPageTest, AChosenItemOpensItsPageInTheNarrowForm) {
  int opened = 0;
  std::shared_ptr<const void> item;
  ui::framework::PageNavigation::Register<ui::calculation::CalculationItemArgument>([&](const std::any& argument) {
    ++opened;
    item = std::any_cast<const ui::calculation::CalculationItemArgument&>(argument).Item;
    auto page = std::make_shared<CalculationPage>();
    page->SetController(std::make_unique<nav::PageController>(mainscreentest::EngineOptions(),
                                                              mainscreentest::EngineServices(documents_)));
    return page;
  });
  NewPage(PhoneDisplay());
  Open();
  const auto chosen = std::make_shared<const std::string>("Shear");
  page_->OnItemChosen(chosen);
  harness_.Advance(std::chrono::milliseconds(500));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(item, chosen);
  // While the keypad is open a chosen item only closes what is presented.
  (void)stack_->Pop(false);
  harness_.Advance(std::chrono::milliseconds(500));
  Tap(*Body().ShapePanel()->SecondMomentRow());
  ASSERT_TRUE(Controller().Keypad().IsOpen());
  page_->OnItemChosen(chosen);
  harness_.Advance(std::chrono::milliseconds(500));
  EXPECT_EQ(opened, 1);
  ui::framework::PageNavigation::Register<ui::calculation::CalculationItemArgument>({});
  while (stack_->Controllers().size() > 1) (void)stack_->Pop(false);
  harness_.RunUntilIdle();
}

TEST_F(CalculationPageTest, AChosenItemInTheWideFormShowsItsSectionAndEmphasis) {
  NewPage(TabletDisplay());
  Open(1024, 768);
  page_->OnItemChosen(std::make_shared<const std::string>(std::string(ui::calculation::PageSectionKeys::Shear)));
  harness_.Advance(std::chrono::milliseconds(100));
  EXPECT_TRUE(page_->DetailShown());
  EXPECT_FALSE(page_->SidePaneShown());
  EXPECT_EQ(page_->Sections()->CurrentKey(), std::optional<std::string>("Shear"));
  EXPECT_FALSE(page_->Sections()->Hidden());
  // The column's close button closes the section and the column with it.
  page_->Sections()->CloseSection();
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_FALSE(page_->DetailShown());
  EXPECT_TRUE(page_->Sections()->Hidden());
  EXPECT_DOUBLE_EQ(Body().Frame().Width(), 1024.0);
}

TEST_F(CalculationPageTest, ThePreviousAndNextButtonsShowOnlyWhileAnElementIsSelectedByKey) {
  NewPage(PhoneDisplay());
  Open();
  page_->OnSelectionChanged();
  EXPECT_TRUE(page_->PreviousButton()->Hidden());
  EXPECT_TRUE(page_->NextButton()->Hidden());
  ASSERT_TRUE(editor_->HandleCommand(5)) << "the next-element key selects an element";
  page_->OnSelectionChanged();
  EXPECT_EQ(page_->PreviousButton()->Hidden(), !editor_->SelectedByKey());
}

}  // namespace
}  // namespace calculationpagetest
