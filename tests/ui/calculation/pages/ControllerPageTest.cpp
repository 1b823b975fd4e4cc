/*
 * Tests the controller page through the harness: how its body is stacked and padded, how a row is
 * scrolled above the keypad, where key commands go, when an edit is written, how a document is
 * loaded, and how the material and section pickers open and hand back a choice. NewPage binds the
 * example design and Open then shows it, so services go in with NewPage, and a replaced design or
 * a route is set between the two. Delays and animations are driven by advancing the harness clock.
 * The picker tests also install process-wide services, which their fixture takes down again in an
 * order that matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/project/catalogue/FigureStyles.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/DesignInput.h"
#include "engine/records/ProjectDocument.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/engine/project/documents/DocumentTestData.h"
#include "tests/ui/calculation/pages/ControllerPageFixture.h"
#include "tests/ui/navigation/binding/BinderFixture.h"
#include "tests/ui/screens/routing/RoutingFakes.h"
#include "ui/calculation/pages/ControllerPage.h"
#include "services/store/DocumentStoreService.h"
#include "tests/support/TestFolder.h"
#include "ui/framework/pages/KeyKind.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/navigation/binding/PageHistories.h"
#include "ui/ios/host/NativeIosController.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/materials/MaterialPickerPage.h"
#include "ui/screens/sections/SectionPickerPage.h"
#include "ui/screens/routing/KeyCommand.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/ResultRow.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"
#include "util/launch/LaunchOptions.h"

namespace controllerpagetest {
namespace {

using ui::framework::KeyKind;
using ui::screens::KeyCommand;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ControllerPageTest : public ControllerPageFixture {};

TEST_F(ControllerPageTest, TheBodyStacksAngleMaterialShapeAndSectionBelowTheHeader) {
  NewPage(Services());
  Open();
  const ui::calculation::MemberInputView& body = Body();
  ASSERT_TRUE(page_->Controller().HasInput());
  const double angle = body.AnglePanel()->Frame().Y();
  const double material = body.MaterialPanel()->Frame().Y();
  const double shape = body.ShapePanel()->Frame().Y();
  const double section = body.SectionShapeView()->Frame().Y();
  // The body itself lies at 0, behind the header, so it is the body's top padding that brings the
  // first panel down to the header's lower edge.
  EXPECT_DOUBLE_EQ(angle, page_->Header()->Frame().Bottom()) << "the first panel starts below the header";
  EXPECT_LT(angle, material);
  EXPECT_LT(material, shape);
  EXPECT_LT(shape, section);
  EXPECT_TRUE(body.AnglePanel()->IsCollapsed());
  EXPECT_DOUBLE_EQ(body.Frame().Y(), 0.0) << "the body starts behind the header";
}

TEST_F(ControllerPageTest, ARefreshCausedByTheSectionViewStillRefreshesThePanels) {
  NewPage(Services());
  Open();
  // The design changes under the page; the update names the section shape view as its cause.
  auto summary = std::make_shared<engine::records::MemberSummary>(*design_->Summary);
  summary->SecondMoment = numeric::Quantity::FromBaseValue(numeric::QuantityKind::SecondMoment, 2e-4);
  nav::PageController& controller = page_->Controller();
  // The summary is a changed copy that replaces the old one inside the gate. The row checked below
  // belongs to the shape panel and not to the section view named as the cause, so the new 2e-4 can
  // only show there if naming one view does not keep the others from being refreshed.
  controller.Gate().Run([&] { design_->Summary = summary; });
  Body().Refresh(std::static_pointer_cast<const void>(Body().SectionShapeView()), controller.Presenter().Source());
  harness_.RunUntilIdle();
  const auto shown = Body().ShapePanel()->SecondMomentRow()->EditState()->GetQuantity();
  ASSERT_TRUE(shown);
  EXPECT_DOUBLE_EQ(shown->BaseValue(), 2e-4);
}

struct LayoutCase {
  const char* name;
  double width;
  bool keypadOpen;
  bool keypadAside;  // the display's optional value set
  // The padding expected on the left and on the right: 0 up to and including a width of 600, and
  // 22 above it. The rows at 600 and 600.5 pin down which side of the limit 600 itself falls on.
  double side;
};

class ControllerPageLayoutTest : public ControllerPageFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ControllerPageLayoutTest, SidePaddingAndTheBodyAboveTheKeypad) {
  const LayoutCase& c = GetParam();
  // The pair is the optional value that puts the keypad aside; the other display is made without
  // it.
  const auto display = c.keypadAside ? std::make_shared<nav::testing::FakeDisplay>(1, true, std::pair{1.0, 0.0})
                                     : std::make_shared<nav::testing::FakeDisplay>(1, false);
  NewPage(Services(display));
  const double height = 800;
  Open(c.width, height);
  if (c.keypadOpen) {
    Tap(*Body().ShapePanel()->SecondMomentRow());
    ASSERT_TRUE(page_->Controller().Keypad().IsOpen());
    harness_.Advance(std::chrono::milliseconds(500));
  }
  const ui::framework::Margins padding = Body().Padding();
  EXPECT_DOUBLE_EQ(padding.Left, c.side);
  EXPECT_DOUBLE_EQ(padding.Right, c.side);
  EXPECT_DOUBLE_EQ(padding.Top, page_->Header()->Frame().Bottom());
  // The height that the keypad takes from the body. With the keypad aside it stays 0, so the body
  // must keep the full 800 although the keypad is open. In the other open cases the check for more
  // than 0 keeps a keypad without height from passing as one that shortens the body.
  const double k = c.keypadOpen && !c.keypadAside ? page_->Keypad()->Frame().Height() : 0.0;
  if (c.keypadOpen && !c.keypadAside) {
    EXPECT_GT(k, 0.0);
  }
  EXPECT_DOUBLE_EQ(Body().Frame().Height(), height - k);
}

INSTANTIATE_TEST_SUITE_P(Widths, ControllerPageLayoutTest,
                         ::testing::Values(LayoutCase{"At600NoPadding", 600, false, false, 0},
                                           LayoutCase{"Above600Padded", 600.5, false, false, 22},
                                           LayoutCase{"KeypadOpenShortensTheBody", 375, true, false, 0},
                                           LayoutCase{"KeypadAsideNeverShortens", 375, true, true, 0},
                                           LayoutCase{"WideWithKeypad", 1024, true, false, 22}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ControllerPageFloor, OnlyFiniteNonPositiveValuesBecomeZero) {
  struct Case {
    double in;
    double out;
  };
  // Finite values at or below zero become 0, so -5 gives 0, while 3.5 and both infinities come
  // back as they are. This differs from CalculationPage::FloorNonPositive, which turns minus
  // infinity into 0. NaN is checked apart from the table because it compares equal to nothing, not
  // even to itself.
  for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{-0.0, 0}, Case{3.5, 3.5}, Case{kInf, kInf}, Case{-kInf, -kInf}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ControllerPage::FloorAtZero(c.in), c.out);
  }
  EXPECT_TRUE(std::isnan(ControllerPage::FloorAtZero(kNaN)));
}

TEST_F(ControllerPageTest, TheDelayedScrollWaits210MsAndThenAnimatesTheRowIntoView) {
  EXPECT_EQ(ControllerPage::ScrollDelayMs(), 210) << "(int)(1.2 x 175)";
  NewPage(Services());
  Open(375, 812);
  ASSERT_DOUBLE_EQ(ContentOffsetY(), 0.0);
  // Worked by hand for the phone: header 52 (inset 0 + 52), tall keypad k = 273.78, body 812.
  // A row at 575 (44 high) ends at 619, below the keypad's top at 812 - 273.78 = 538.22: the
  // offset brings its bottom there, 619 - 538.22 = 80.78.
  const double top = Body().Padding().Top;
  ASSERT_DOUBLE_EQ(top, 52.0);
  // Four keys of 66 and two gaps of 44/9 make 264 + 9.78 = 273.78.
  const double k = page_->ScrollKeypadHeight();
  ASSERT_NEAR(k, 273.78, 0.01);
  const double expected = 575 + 44 - (812 - k);
  page_->ScrollIntoView(geometry::Box2D::Init(0, 575, 375, 44));
  // One millisecond short of the 210 ms delay. The next 40 bring the clock to 249, which is 39 ms
  // into the animation, so the offset must then lie strictly between 0 and its target.
  harness_.Advance(std::chrono::milliseconds(209));
  EXPECT_DOUBLE_EQ(ContentOffsetY(), 0.0) << "nothing moves before the delay";
  harness_.Advance(std::chrono::milliseconds(40));
  const double midway = ContentOffsetY();
  EXPECT_GT(midway, 0.0);
  EXPECT_LT(midway, expected) << "animated";
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_NEAR(ContentOffsetY(), expected, 1e-9);

  // Already fully visible between the header and the keypad: the offset stays.
  page_->ScrollIntoView(geometry::Box2D::Init(0, expected + top + 10, 375, 44));
  // At the present offset this row shows from 62 to 106 in the view: 10 below the header's edge at
  // 52 and far above the keypad's top at 538.22. Neither edge needs a move.
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_NEAR(ContentOffsetY(), expected, 1e-9);

  // Taller than the room between the header and the keypad: its top just below the header, not
  // behind it.
  page_->ScrollIntoView(geometry::Box2D::Init(0, 200, 375, 2000));
  harness_.Advance(std::chrono::milliseconds(1000));
  // The room is 812 - 273.78 - 52 = 486.22, much less than the row's 2000, so its bottom cannot be
  // honoured and its top decides: 200 - 52 = 148.
  EXPECT_NEAR(ContentOffsetY(), 200 - top, 1e-9);
}

TEST_F(ControllerPageTest, OpeningTheKeypadOnALowRowScrollsThatRowAboveTheKeypad) {
  NewPage(Services());
  Open(375, 812);
  const ui::sketch::ResultRow& row = *Body().ShapePanel()->SecondMomentRow();
  // By hand from the layout: shape panel at 472, its column 15 lower, the row 44 below the
  // header row: 531 to 575 in the body's content, under the keypad's top at 812 - 273.78.
  const double bottom = Body().ShapePanel()->Frame().Y() + row.Frame().Bottom() + 15.0;
  ASSERT_DOUBLE_EQ(bottom, 575.0);
  // The test does not call ScrollIntoView here. Opening the keypad by a tap has to make the page
  // ask for the scroll itself, after the same delay, which is why the offset is still 0 after 100
  // ms.
  Tap(row);
  ASSERT_TRUE(page_->Controller().Keypad().IsOpen());
  harness_.Advance(std::chrono::milliseconds(100));
  EXPECT_DOUBLE_EQ(ContentOffsetY(), 0.0);
  harness_.Advance(std::chrono::milliseconds(1000));
  // 575 - (812 - 273.78) = 36.78, which puts the row's bottom on the keypad's top edge.
  EXPECT_NEAR(ContentOffsetY(), 575.0 - (812.0 - page_->ScrollKeypadHeight()), 1e-9);
}

TEST_F(ControllerPageTest, UnboundedRowsScrollNothing) {
  NewPage(Services());
  Open(375, 812);
  // Scrolls to a place other than 0 first, 200 - 52 = 148. From an offset of 0, an unwanted jump
  // back to the top would look the same as no scroll at all.
  page_->ScrollIntoView(geometry::Box2D::Init(0, 200, 375, 2000));
  harness_.Advance(std::chrono::milliseconds(1000));
  const double before = ContentOffsetY();
  ASSERT_GT(before, 0.0);
  for (const double y : {kInf, -kInf, kNaN}) {
    SCOPED_TRACE(y);
    page_->ScrollIntoView(geometry::Box2D::Init(0, y, 375, 44));
    harness_.Advance(std::chrono::milliseconds(1000));
    EXPECT_DOUBLE_EQ(ContentOffsetY(), before);
  }
}

struct CommandCase {
  const char* name;
  bool ownKeypad;
  bool keypadOpen;
  // Left empty for a command that carries no kind of key.
  std::optional<KeyKind> kind;
  // What HandleCommand must return. It is checked apart from the keypad's state, since the two can
  // differ: Return with the keypad closed is handled and yet changes nothing about the keypad.
  bool handled;
  bool openAfter;
};

class ControllerPageCommandTest : public ControllerPageFixture, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ControllerPageCommandTest, CommandsGoToThePageController) {
  const CommandCase& c = GetParam();
  std::shared_ptr<ui::screens::KeypadPresenter> shared;
  if (!c.ownKeypad) {
    shared = std::make_shared<ui::screens::KeypadPresenter>(platform_->Metrics());
  }
  NewPage(Services(nullptr, shared));
  // The page is told before it is shown. It then has no keypad view of its own, so Keypad() is
  // null, and the shared presenter is left without a view from this page.
  if (!c.ownKeypad) page_->SetHasOwnKeypad(false);
  Open();
  EXPECT_EQ(page_->Keypad() != nullptr, c.ownKeypad);
  if (!c.ownKeypad) {
    EXPECT_FALSE(page_->Controller().Keypad().View()) << "a shared presenter keeps its own keypad view";
  }
  if (c.keypadOpen) {
    Tap(*Body().ShapePanel()->SecondMomentRow());
    ASSERT_TRUE(page_->Controller().Keypad().IsOpen());
  }
  EXPECT_EQ(page_->HandleCommand(KeyCommand{"", c.kind}), c.handled);
  EXPECT_EQ(page_->Controller().Keypad().IsOpen(), c.openAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ControllerPageCommandTest,
    ::testing::Values(CommandCase{"EscapeClosesTheOwnKeypad", true, true, KeyKind::Escape, true, false},
                      CommandCase{"ReturnClosesTheOwnKeypad", true, true, KeyKind::Return, true, false},
                      CommandCase{"AbsentKindWithTheKeypadClosedDoesNothing", true, false, std::nullopt, false, false},
                      CommandCase{"ReturnWithTheKeypadClosedClosesPresentedContent", true, false, KeyKind::Return, true, false},
                      CommandCase{"TabWithTheKeypadClosedIsUnhandled", true, false, KeyKind::Tab, false, false},
                      CommandCase{"ASharedKeypadIsNotAsked", false, false, KeyKind::Tab, false, false},
                      CommandCase{"AbsentKindOnASharedKeypadPage", false, false, std::nullopt, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerPageTest, AnEditCommitsOnceAndTappingAnotherFieldCommitsTheFirst) {
  NewPage(Services());
  Open();
  const auto before = design_->Summary ? design_->Summary->SecondMoment : numeric::Quantity();
  Tap(*Body().ShapePanel()->SecondMomentRow());
  ASSERT_TRUE(page_->Controller().Keypad().IsOpen());
  // The entry is emptied first, so that the typed digits make up the whole new value and are not
  // mixed with those already shown.
  ClearEntry();
  Type("300000000");
  // Another field (one above the keypad) takes the keypad: the first edit is committed on the way.
  const double modulus = design_->Model->ElasticModulus.BaseValue();
  Tap(*Body().MaterialPanel()->ModulusRow());
  harness_.Advance(std::chrono::milliseconds(1000));
  ASSERT_TRUE(design_->Summary);
  EXPECT_NE(design_->Summary->SecondMoment.BaseValue(), before.BaseValue());
  EXPECT_NEAR(design_->Summary->SecondMoment.BaseValue(), 300000000e-12, 1e-15) << "3e8 mm^4 = 3e-4 m^4";
  EXPECT_TRUE(page_->Controller().Keypad().IsOpen());
  // Return ends the second edit, which typed nothing: the modulus stays and the moment is not
  // written again.
  harness_.PressReturn();
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_FALSE(page_->Controller().Keypad().IsOpen());
  // Compared exactly and not within a tolerance: an edit in which nothing was typed must not write
  // the shown text back, which could cost the stored modulus some of its digits.
  EXPECT_EQ(design_->Model->ElasticModulus.BaseValue(), modulus);
  EXPECT_NEAR(design_->Summary->SecondMoment.BaseValue(), 300000000e-12, 1e-15);
}

TEST_F(ControllerPageTest, TappingAnotherFieldWritesTheOpenEditOnceAndNothingElse) {
  NewPage(Services());
  // The same example, through a design that logs each write the binders make (the log outlives
  // the page, which the fixture closes after the test).
  static std::vector<std::string> log;
  nav::PageController& controller = page_->Controller();
  auto logged = std::make_shared<nav::testing::GatedDesign>(controller.Gate(), log);
  // Both sides are cast to the DesignInput part, so only the example's data is copied and the new
  // design keeps the gate and the log it was made with.
  static_cast<engine::records::DesignInput&>(*logged) = static_cast<const engine::records::DesignInput&>(*design_);
  design_ = logged;
  // Replaces the design that NewPage bound. This is done before Open, so the page is shown over
  // the logging design from the start.
  controller.Gate().Run([&] { controller.Presenter().SetSource(design_); });
  Open();
  // Drops whatever binding and showing the page have logged, so that what follows counts the
  // writes of the edits alone.
  log.clear();

  Tap(*Body().ShapePanel()->SecondMomentRow());
  ClearEntry();
  Type("300000000");
  EXPECT_TRUE(log.empty()) << "typing writes nothing";
  Tap(*Body().MaterialPanel()->ModulusRow());
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(log, (std::vector<std::string>{"write summary"})) << "the first edit, once, on the way to the second";
  // The second edit ends with nothing typed: no write.
  harness_.PressReturn();
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(log, (std::vector<std::string>{"write summary"}));
}

TEST_F(ControllerPageTest, TappingTheBodyClosesPresentedContentUntilDetached) {
  NewPage(Services());
  Open();
  ASSERT_TRUE(Body().TapAction());
  // Looks at the binding and not at the effect of a tap: the body has an action while the page is
  // attached, and after detaching neither the body nor the root has one. The page is attached
  // again before the fixture closes it.
  page_->DetachHandlers();
  EXPECT_FALSE(Body().TapAction());
  EXPECT_FALSE(page_->Root()->TapAction());
  page_->AttachHandlers();
}

// The project document the stand-alone screen hands the page: one entry, named by the context,
// whose design the store loads.
class OneEntryView : public nav::DocumentView {
 public:
  OneEntryView(std::shared_ptr<const void> id, std::shared_ptr<const void> source)
      : id_(std::move(id)), source_(std::move(source)) {}
  [[nodiscard]] bool IsEmpty() const override { return false; }
  [[nodiscard]] std::shared_ptr<const nav::SelectionDocument> Document() const override { return nullptr; }
  [[nodiscard]] std::shared_ptr<const void> EntrySource(const std::shared_ptr<const void>& id) const override {
    // Shared pointers compare by address, so only the very pointer given to the constructor finds
    // the entry. Another object of equal value gets null, as an unknown id does.
    return id == id_ ? source_ : nullptr;
  }

 private:
  std::shared_ptr<const void> id_;
  std::shared_ptr<const void> source_;
};

TEST_F(ControllerPageTest, OpenDocumentLoadsTheContextsEntryUnderTheRouteAndShowsItsDesign) {
  // The parts are told apart by their addresses; the numbers inside them are never read in this
  // test. The checks below therefore show that the page passes on the same objects and does not
  // copy them.
  ui::calculation::ControllerDocumentSource source{std::make_shared<ui::screens::PageSubject>(),
                                                   std::make_shared<int>(7), std::make_shared<int>(8)};
  const auto entry = std::make_shared<int>(9);
  const auto view = std::make_shared<OneEntryView>(source.Context, entry);
  // NewPage binds the W18x50 beam. The loader returns this other design, so finding it as the
  // presenter's source at the end shows that OpenDocument put it in the beam's place.
  const auto column = mainscreentest::ExampleDesign("w14x132-column-lrfd.json");
  ASSERT_TRUE(column);
  std::vector<services::DocumentKey> keys;
  std::vector<nav::DocumentViewRequest> requests;
  std::vector<std::shared_ptr<const void>> loadedFrom;
  const auto historyLog = std::make_shared<std::vector<std::string>>();
  nav::PageControllerServices services = Services();
  const auto history = std::make_shared<ui::screens::testing::FakeHistoryStore>(historyLog);
  const auto storedPage = std::make_shared<ui::screens::testing::TestPage>();
  history->openPage = storedPage;
  history->openEntry = storedPage->Entry();
  services.HistoryStore = history;
  // Building the view and loading the design both add their key to one list. Two entries equal to
  // the route, with one request and one load recorded beside them, mean that each callback ran
  // once and that both got the page's route.
  services.BuildView = [&](const nav::DocumentViewRequest& request, const services::DocumentKey& key) {
    requests.push_back(request);
    keys.push_back(key);
    return view;
  };
  services.LoadDesign = [&](const services::DocumentKey& key, const std::shared_ptr<const void>& kind,
                            const std::shared_ptr<const void>& argument, const std::shared_ptr<const void>& content,
                            bool create) {
    keys.push_back(key);
    EXPECT_EQ(kind, source.Kind);
    EXPECT_EQ(argument, source.Context);
    EXPECT_FALSE(create) << "opening a document never makes a design";
    loadedFrom.push_back(content);
    return nav::SavedDesign{column, nullptr};
  };
  NewPage(services);
  services::DocumentKey route;
  route.Scope = std::string("project-space");
  page_->SetRoute(route);
  Open();
  // OpenDocument takes no arguments: it works from the route and the source stored on the page, so
  // both have to be set before it is called. The fake services answer at once, and the wait lets
  // the rest of the opening run.
  page_->SetDocumentSource(source);
  page_->OpenDocument();
  harness_.Advance(std::chrono::milliseconds(1000));

  EXPECT_EQ(keys, (std::vector<services::DocumentKey>{route, route})) << "view and design under the page's route";
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Document, source.Document);
  EXPECT_EQ(*historyLog, (std::vector<std::string>{"open"})) << "the opened page recorded in the history";
  EXPECT_FALSE(requests[0].Options) << "the default view options";
  EXPECT_EQ(loadedFrom, (std::vector<std::shared_ptr<const void>>{entry})) << "the context's entry";
  nav::PageController& controller = page_->Controller();
  EXPECT_EQ(controller.Presenter().Source(), column);
  EXPECT_EQ(controller.Presenter().Kind(), source.Kind);
  EXPECT_EQ(controller.Presenter().Owner(), source.Document);
  EXPECT_EQ(controller.Presenter().Selection(), view);
  EXPECT_NE(std::dynamic_pointer_cast<nav::ControllerPageHistory>(controller.History()), nullptr)
      << "a history of the page controller's own";
}

// The panels' header buttons open the pickers, as the application registers them, on the page's
// stored design.
class ControllerPageChoiceTest : public ControllerPageFixture {
 protected:
  ControllerPageChoiceTest() : folder_(testsupport::FreshTestFolder("controller-page-choices-")) {
    // What is installed here is current for the whole process and not just for this page, so the
    // destructor has to take it back. The store gets a folder of its own, which keeps designs
    // saved by one test out of the next.
    services::DocumentStoreService::SetCurrent(std::make_shared<services::DocumentStoreService>(folder_ / "store"));
    util::QuantityKindList::SetCurrent(util::LaunchOptions::Build().QuantityKinds);
    ui::screens::ShapeFamilyCatalog::Publish();
    engine::project::FigureThemeColors::Install(std::make_shared<ui::symbols::CurrentThemeFigureColors>());
    ui::screens::MaterialPickerPage::Register();
    ui::screens::SectionPickerPage::Register();
  }
  ~ControllerPageChoiceTest() override {
    // Registering an empty function takes the picker's opener away, so that a later test in the
    // same process cannot open a picker through it.
    ui::framework::PageNavigation::Register<ui::screens::MaterialPageArgument>({});
    ui::framework::PageNavigation::Register<ui::screens::SectionPageArgument>({});
    ui::screens::ShapeFamilyCatalog::SetCurrent(nullptr);
    // The pickers go before the store they read.
    if (page_) page_->Controller().Keypad().Close();
    // Work left over from closing the keypad runs before the pages are popped, and the second call
    // below runs what the popping itself has queued. Both must come before the store and the
    // quantity kinds are set to null.
    harness_.RunUntilIdle();
    while (stack_->Controllers().size() > 1) (void)stack_->Pop(false);
    harness_.RunUntilIdle();
    engine::project::FigureThemeColors::Install(nullptr);
    util::QuantityKindList::SetCurrent(nullptr);
    services::DocumentStoreService::SetCurrent(nullptr);
    std::error_code ignored;
    // With an error code the call reports a failure there and does not throw it; an exception
    // leaving this destructor would end the whole test program.
    fs::remove_all(folder_, ignored);
  }

  // The page on top of the navigation stack; null when it is not a hosted page.
  [[nodiscard]] std::shared_ptr<ui::framework::IControllerPage> TopPage() const {
    // The cast gives null for a controller of another kind, so a test that expects a picker fails
    // at its own assertion and does not read a wrong page.
    const auto top = std::dynamic_pointer_cast<ui::ios::NativeIosController>(stack_->TopController());
    return top ? top->Page() : nullptr;
  }

  fs::path folder_;
};

TEST_F(ControllerPageChoiceTest, TheHeaderButtonsOpenTheMaterialAndSectionPickersOnTheStoredDesign) {
  NewPage(Services());
  // The design as the store keeps it: the pickers find it again by collection and name.
  design_->Id = std::string("AAAAAAAAAAAAAAAAAAAABQ");
  // The name is set before the stamping and the saving, and the page is opened after both. The
  // store then holds the same design that the page shows, under the collection, name and route
  // that the pickers are handed.
  engine::project::DocumentStamping::Refresh(*design_);
  engine::project::DesignStore::SaveChecked(engine::project::DocumentCollections::Designs, *design_,
                                            page_->Route());
  Open();
  // The comparisons below read through these pointers, so a missing part has to end the test here.
  ASSERT_TRUE(design_->Model && design_->Model->Material && design_->Model->Material->MaterialId);
  ASSERT_TRUE(design_->Summary && design_->Summary->ShapeKind);
  const std::size_t pagesBefore = stack_->Controllers().size();

  Tap(*Body().MaterialPanel()->HeaderButton());
  harness_.Advance(std::chrono::milliseconds(1000));
  const auto material = std::dynamic_pointer_cast<ui::screens::MaterialPickerPage>(TopPage());
  ASSERT_TRUE(material) << "the material button opens the material picker";
  EXPECT_EQ(stack_->Controllers().size(), pagesBefore + 1);
  const ui::screens::MaterialPageArgument materialArgument = material->PageArgument();
  EXPECT_EQ(materialArgument.Key, page_->Route());
  EXPECT_FALSE(materialArgument.ProjectEntryKey) << "a design stored on its own";
  EXPECT_EQ(materialArgument.First, engine::project::DocumentCollections::Designs);
  EXPECT_EQ(materialArgument.Second, design_->Id);
  EXPECT_EQ(materialArgument.SelectedKey, design_->Model->Material->MaterialId);
  EXPECT_FALSE(materialArgument.ModelOnly);
  EXPECT_TRUE(material->Loaded()) << "the picker found the page's design in the store";

  (void)stack_->Pop(false);
  harness_.Advance(std::chrono::milliseconds(1000));
  // The material picker must be gone before the next tap. Otherwise it would still be the top
  // page, and the count for the section picker would start from the wrong number.
  ASSERT_EQ(stack_->Controllers().size(), pagesBefore);

  Tap(*Body().ShapePanel()->HeaderButton());
  harness_.Advance(std::chrono::milliseconds(1000));
  const auto section = std::dynamic_pointer_cast<ui::screens::SectionPickerPage>(TopPage());
  ASSERT_TRUE(section) << "the shape button opens the section picker; " << stack_->Controllers().size()
                       << " pages on the stack";
  const ui::screens::SectionPageArgument sectionArgument = section->PageArgument();
  EXPECT_EQ(sectionArgument.Key, page_->Route());
  EXPECT_FALSE(sectionArgument.ProjectEntryKey);
  EXPECT_EQ(sectionArgument.First, engine::project::DocumentCollections::Designs);
  EXPECT_EQ(sectionArgument.Second, design_->Id);
  EXPECT_EQ(sectionArgument.SelectedShapeKey, design_->Summary->ShapeKind);
  EXPECT_FALSE(sectionArgument.ModelOnly);
  EXPECT_TRUE(section->Loaded());
}

// A member of a project's frame is kept in the project's member collection, never with the user's
// designs: the pickers must find it there, and their choice, stored only as a design, comes back
// to the page (shown as the page shows its designs) and is stored through the page's documents,
// which name the member's new revision in the frame.
TEST_F(ControllerPageChoiceTest, APickersChoiceOnAFrameMemberComesBackToThePageAndIsStoredThroughIt) {
  enum class Picker { Material, Section };
  for (const Picker picker : {Picker::Material, Picker::Section}) {
    SCOPED_TRACE(picker == Picker::Material ? "material" : "section");
    NewPage(Services());
    // Both passes use the same design name and the same store folder, so each gets a project of
    // its own and does not meet the frame or the member stored by the other.
    const std::string project = picker == Picker::Material ? "frame-m" : "frame-s";
    const std::string members = engine::project::ProjectDocumentOps::MemberDesigns("projects", project);
    design_->Id = std::string("AAAAAAAAAAAAAAAAAAAABQ");
    engine::project::DocumentStamping::Refresh(*design_);
    engine::project::DesignStore::SaveChecked(members, *design_, page_->Route());
    // A simply supported 6 m beam, the page's design its one member.
    const auto frame = engine::project::testdata::SingleMemberFrame(project, *design_, 6.0);
    engine::project::DocumentStamping::Refresh(*frame);
    (void)engine::project::DocumentStore::Put("projects", std::shared_ptr<const engine::records::ProjectDocument>(frame),
                                              page_->Route(), true);
    const std::optional<std::string> shownTitle = std::string("shown over the frame");
    // The place names the collection that holds the member, the project document it belongs to,
    // and a function that turns a stored design into the one shown. That function sets the title,
    // so finding the title later on the shown design, and on the one saved, tells that the
    // picker's choice went through it.
    page_->SetDesignPlace({members, engine::project::DocumentReference{"projects", project, std::nullopt},
                           [shownTitle](const engine::records::DesignInput& stored) {
                             auto shown = std::make_shared<nav::BoundDesign>(stored);
                             shown->Text3 = shownTitle;
                             return shown;
                           }});
    Open();
    const std::size_t pagesBefore = stack_->Controllers().size();
    const std::size_t savesBefore = documents_->saves.size();
    const auto openPicker = [&] {
      Tap(picker == Picker::Material ? *Body().MaterialPanel()->HeaderButton() : *Body().ShapePanel()->HeaderButton());
      harness_.Advance(std::chrono::milliseconds(1000));
    };

    // Closed without a choice: the page keeps its design and stores nothing, even when the store
    // holds a later revision of it than the page shows (a frame gone back to an earlier page).
    auto later = std::make_shared<engine::records::DesignInput>(*design_);
    // This revision has the same name but goes only to the store, while design_ stays as it was. A
    // page that reloaded whenever a picker closed would pick it up, so the checks ask for the very
    // same source pointer and for no new save.
    later->Text4 = "a later edit";
    engine::project::DocumentStamping::Refresh(*later);
    engine::project::DesignStore::SaveChecked(members, *later, page_->Route());
    openPicker();
    ASSERT_EQ(stack_->Controllers().size(), pagesBefore + 1);
    (void)stack_->Pop(false);
    harness_.Advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(documents_->saves.size(), savesBefore);
    EXPECT_EQ(page_->Controller().Presenter().Source(), design_);

    openPicker();
    // Either picker acts on the member's design among the frame's members, in its project.
    const auto expectOnTheMember = [&](const auto& page) {
      // An assertion inside a lambda ends only the lambda and not the test. That is why the
      // callers assert the page and its loaded state once more before they use it.
      ASSERT_TRUE(page);
      const auto argument = page->PageArgument();
      EXPECT_EQ(argument.First, members);
      ASSERT_TRUE(argument.ProjectEntryKey);
      EXPECT_EQ(argument.ProjectEntryKey->Name, project);
      EXPECT_TRUE(page->Loaded()) << "the picker found the member's design among the frame's members";
    };
    std::string chosen;
    if (picker == Picker::Material) {
      const auto page = std::dynamic_pointer_cast<ui::screens::MaterialPickerPage>(TopPage());
      expectOnTheMember(page);
      ASSERT_TRUE(page && page->Loaded());
      const auto& items = page->View()->List()->AllItems();
      // Takes the first item that has a key and is not the present material. Choosing the present
      // one again would let the final comparison pass without any change having reached the page.
      const auto other = std::find_if(items.begin(), items.end(), [&](const auto& item) {
        return item.Key() && item.Key() != design_->Model->Material->MaterialId;
      });
      ASSERT_NE(other, items.end());
      chosen = *other->Key();
      ASSERT_TRUE(page->OnItemChosen(*other));
    } else {
      const auto page = std::dynamic_pointer_cast<ui::screens::SectionPickerPage>(TopPage());
      expectOnTheMember(page);
      ASSERT_TRUE(page && page->Loaded());
      // A section other than the beam's own W18x50, so its name on the shown design can only come
      // from this choice.
      chosen = "W14X90";
      const auto section = assemblydata::Row(chosen);
      ASSERT_NE(section, nullptr);
      page->OnSectionChosen(section, 0);
    }
    harness_.Advance(std::chrono::milliseconds(1000));
    ASSERT_EQ(stack_->Controllers().size(), pagesBefore) << "the picker closed after the choice";

    // The page shows the design as the picker stored it, as the page's place shows it.
    const auto stored = engine::project::DesignStore::Load(page_->Route(), members, *design_->Id, std::nullopt);
    ASSERT_TRUE(stored);
    const auto shown =
        std::dynamic_pointer_cast<const engine::records::DesignInput>(page_->Controller().Presenter().Source());
    ASSERT_TRUE(shown && shown->Model && shown->Model->Material && shown->Summary && shown->Summary->Section);
    if (picker == Picker::Material) {
      EXPECT_EQ(shown->Model->Material->MaterialId, chosen);
    } else {
      EXPECT_EQ(shown->Summary->Section->Reference1, chosen);
    }
    EXPECT_EQ(shown->Text3, shownTitle);
    // Stored once through the page's documents, as an edit made on the page is.
    ASSERT_EQ(documents_->saves.size(), savesBefore + 1);
    // The page hands its documents an untyped source, so the cast back also checks that what was
    // saved is a design.
    const auto saved = std::dynamic_pointer_cast<const engine::records::DesignInput>(documents_->saves.back().source);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Text3, shownTitle);
    EXPECT_EQ(saved->Model->Material->MaterialId, shown->Model->Material->MaterialId);

    // Shown again later (no picker over it), the page takes nothing more.
    page_->DetachHandlers();
    // Attaching is also what happens when the page comes back from under a picker. No choice was
    // made since the last one was taken, so this second return must not store it again, and the
    // count stays one above the start.
    page_->AttachHandlers();
    EXPECT_EQ(documents_->saves.size(), savesBefore + 1);
    while (stack_->Controllers().size() > 1) (void)stack_->Pop(false);
    // Only the root controller is left now, so the next pass pushes its page onto the same stack
    // as the first one did.
    harness_.Advance(std::chrono::milliseconds(1000));
  }
}

TEST_F(ControllerPageChoiceTest, AnUnstoredDesignOrADetachedPageOpensNoPicker) {
  NewPage(Services());
  // A design with no name has no place in the store for a picker to find it again.
  design_->Id.reset();
  Open();
  const std::size_t pagesBefore = stack_->Controllers().size();
  Tap(*Body().MaterialPanel()->HeaderButton());
  Tap(*Body().ShapePanel()->HeaderButton());
  harness_.Advance(std::chrono::milliseconds(1000));
  // One count covers both taps: a picker opened by either button would have raised it.
  EXPECT_EQ(stack_->Controllers().size(), pagesBefore);

  page_->DetachHandlers();
  EXPECT_FALSE(Body().MaterialPanel()->Chosen());
  EXPECT_FALSE(Body().ShapePanel()->Chosen());
  page_->AttachHandlers();
  // The design still has no name here, and yet both buttons are bound again. So an unstored design
  // is turned away when its button is tapped and not by leaving the button without a handler;
  // detaching is what removes the handlers.
  EXPECT_TRUE(Body().MaterialPanel()->Chosen());
  EXPECT_TRUE(Body().ShapePanel()->Chosen());
}

}  // namespace
}  // namespace controllerpagetest
