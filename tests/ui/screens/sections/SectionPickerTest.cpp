// The section picker as a user works it on the virtual clock with the shipped catalogue and a
// stored example design (a W18X50): the layout of the shape button and the properties screen,
// the orientation rows for stored angles, the animated turn, the property values against the
// published shape tables, the list's mends (unresolved properties, the selection across a
// rebuild, a missing unit context) and the choice written into the stored design.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/codes/catalogue/PropertyRegistry.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/ProjectDocument.h"
#include "ui/screens/services/DesignServices.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/Orientation.h"
#include "platform/runtime/Runtime.h"
#include "services/core/AnimationSettings.h"
#include "platform/views/ScrollView.h"
#include "tests/ui/screens/sections/PickerFixture.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/screens/sections/SectionPickerPage.h"

namespace ui::screens {
namespace {

using std::chrono::milliseconds;

// The row of the property code; null when the list has none.
PropertyListPanel::Row RowOf(const PropertyListPanel& list, std::int32_t code) {
  // The front row is a TallValueControl that sums the section up. It is passed over even when its
  // OptionValue matches, so a caller gets the plain row of that code.
  for (const auto& row : list.Rows()) {
    if (row->OptionValue == code && dynamic_cast<const TallValueControl*>(row.get()) == nullptr) return row;
  }
  return nullptr;
}

// Runs each test on a page opened through PageNavigation, or on a property list shown alone. The
// virtual clock moves when a test advances it, so a step that starts an animation needs an Advance
// before its end state is checked.
class SectionPickerTest : public sectiontests::PickerTest {
 protected:
  SectionPickerTest() {
    // Open works through the factory registered here, so this has to come before a page is opened
    // by argument.
    SectionPickerPage::Register();
    // Without the navigation bar the page has the full 844 points of the window, which the
    // expected frames below count on.
    stack_->SetBarHidden(true, false);
  }
  // The registration is static and would outlive the test; an empty factory takes its place.
  ~SectionPickerTest() override { framework::PageNavigation::Register<SectionPageArgument>({}); }

  // An id that is not stored is allowed here: the page still opens, and the missing-design test
  // relies on that. The result is null when the opened page is of another type.
  std::shared_ptr<SectionPickerPage> Open(const std::string& id) {
    SectionPageArgument argument;
    argument.Key = key_;
    argument.First = std::string(engine::project::DocumentCollections::Designs);
    argument.Second = id;
    auto page = std::dynamic_pointer_cast<SectionPickerPage>(framework::PageNavigation::Open(argument));
    // Gives the opening of the page time to finish, so tests start from a page at rest.
    harness_.Advance(milliseconds(1000));
    return page;
  }
  // The section's properties shown over the list, their rows built.
  std::shared_ptr<SectionPropertiesScreen> ShowProperties(SectionPickerPage& page, std::string_view name) {
    // The returned screen is read after the clock has moved, when the rows have been built for the
    // section.
    page.View()->ShowSection(cataloguetest::Shipped(name));
    harness_.Advance(milliseconds(500));
    return page.View()->Properties();
  }
  // The property list shown alone, bound to the section.
  std::shared_ptr<PropertyListPanel> ShowList(const SectionItem& section, std::optional<UnitContext> units) {
    // The list is shown before it is bound, so its rows are built in a list that already has a
    // size. With no units the list stays empty.
    auto list = std::make_shared<PropertyListPanel>();
    Show<platform::View>(list, {0, 0, 390, 800});
    list->Bind(section, 0, units);
    harness_.RunUntilIdle();
    return list;
  }
  static UnitContext UsUnits() { return DesignServices::MakeUnitContext(UsSettings()); }
};

TEST_F(SectionPickerTest, TheShapeButtonSitsAboveTheBottomInsetAtTheRightOfThePhone) {
  const auto page = Open(StoreDesign());
  ASSERT_NE(page->View(), nullptr);
  // The inset is read from the host, not written as a number, so the check holds for whatever
  // inset the window has. An inset of 34, for example, would put the button's top at 844 - 122 =
  // 722.
  const double bottom = Host().SafeAreaInsets().Bottom;
  // 390 - (15 + 66) = 309; 844 - (b + 88), which is 756 without an inset.
  EXPECT_EQ(page->View()->ShapeButton()->Frame(), geometry::Box2D::Init(309, 844 - (bottom + 88), 66, 66));
  // An embedded page leaves the inset out, so the top becomes 844 - 88 = 756. The layout is run by
  // hand because the frame is read straight away.
  page->View()->SetEmbedded(true);
  page->View()->LayoutChildren();
  EXPECT_EQ(page->View()->ShapeButton()->Frame(), geometry::Box2D::Init(309, 756, 66, 66));
}

// The list's top and the figure's shown height are the same number at rest. Scrolling takes height
// from the figure until the floor of 60 percent is reached.
TEST_F(SectionPickerTest, ThePropertiesFigureAreaShrinksWithTheListTo60PercentAndHidesInCompactLandscape) {
  const auto page = Open(StoreDesign());
  const auto properties = ShowProperties(*page, "W18X50");
  ASSERT_TRUE(page->View()->DetailShown());
  const auto& list = properties->List();
  const auto& figure = properties->FigureControl();
  // The content below the 99-point header is 745 high and 390 wide: x = min(367, 372.5, 374).
  EXPECT_DOUBLE_EQ(list->ListTop(), 367.0);
  EXPECT_DOUBLE_EQ(figure->Extent().Shown, 367.0);
  EXPECT_FALSE(figure->Hidden());
  const auto scroll = std::dynamic_pointer_cast<platform::ScrollView>(list->NativePeer());
  ASSERT_NE(scroll, nullptr);
  struct Case {
    double offset;
    double shown;  // max(367 - offset, 0.6 * 367 = 220.2)
  };
  // 367 - 100 = 267 is above the floor; 367 - 146.8 = 220.2 meets it exactly; 367 - 300 = 67 is
  // lifted to 220.2. The last case goes back to 0 and expects the full 367, so the height has to
  // follow the present offset and not keep the smallest one reached.
  for (const Case c : {Case{100, 267}, Case{146.8, 220.2}, Case{300, 220.2}, Case{0, 367}}) {
    SCOPED_TRACE(c.offset);
    scroll->SetContentOffset({0, c.offset}, false);
    // Called directly, so the check does not depend on the scroll view reporting an offset that
    // was set from code.
    properties->OnListScrolled();
    // The floor is a product of 0.6, which binary floating point cannot hold exactly, hence the
    // small tolerance.
    EXPECT_NEAR(figure->Extent().Shown, c.shown, 1e-9);
    EXPECT_NEAR(figure->ContentView()->Frame().Height(), c.shown, 1e-9);
  }
  // Landscape on the phone: 844 x 390 is below 440 high.
  harness_.Rotate(platform::Orientation::LandscapeLeft);
  harness_.Advance(milliseconds(500));
  EXPECT_TRUE(SectionPropertiesScreen::IsCompactLandscape(*properties));
  EXPECT_TRUE(figure->Hidden());
  // The hidden figure leaves no gap behind: the list moves up to the top of the content.
  EXPECT_DOUBLE_EQ(list->ListTop(), 0.0);
}

// Documents stored before angles were reduced may hold -90 or 450; they read as 270 and 90.
TEST_F(SectionPickerTest, TheDesignsOwnSectionOpensAtItsStoredAngleWithTheMatchingOrientationRowChecked) {
  // The angle is brought into 0 to 359 before it is used: -90 + 360 = 270 and 450 - 360 = 90. At 0
  // and 180 the section stands upright and the first row is checked; at 90 and 270 it is the
  // second.
  struct Case {
    double stored;
    std::int32_t reads;
    bool strongAxisChecked;
  };
  for (const Case c : {Case{0, 0, true}, Case{90, 90, false}, Case{180, 180, true}, Case{270, 270, false},
                       Case{-90, 270, false}, Case{450, 90, false}}) {
    SCOPED_TRACE(c.stored);
    const auto page = Open(StoreDesign(c.stored));
    const auto properties = ShowProperties(*page, "W18X50");
    EXPECT_EQ(properties->FigureControl()->CurrentAngle(), c.reads);
    // The angle kept by the control and the one the figure is drawn at are separate values, and
    // both have to be reduced.
    EXPECT_EQ(properties->FigureControl()->Figure()->AngleDegrees, c.reads);
    const auto& list = *properties->List();
    ASSERT_NE(list.FirstOrientationRow(), nullptr);
    ASSERT_NE(list.SecondOrientationRow(), nullptr);
    EXPECT_EQ(list.FirstOrientationRow()->OptionValue, 41);
    EXPECT_EQ(list.SecondOrientationRow()->OptionValue, 47);
    EXPECT_EQ(list.FirstOrientationRow()->Checked, c.strongAxisChecked);
    // The two rows exclude each other: one is checked and the other is not, whatever the stored
    // angle.
    EXPECT_EQ(list.SecondOrientationRow()->Checked, !c.strongAxisChecked);
    // The page is closed and the clock moved on before the next case, so pages do not pile up on
    // the stack from one stored angle to the next.
    page->Close();
    harness_.Advance(milliseconds(500));
  }
}

TEST_F(SectionPickerTest, TheWeakAxisRowTurnsAnUprightSectionTo90InFramesOnTheMainLoopEndingAtExactly90) {
  const auto page = Open(StoreDesign(0));
  const auto properties = ShowProperties(*page, "W14X90");
  const auto& figure = properties->FigureControl();
  ASSERT_EQ(figure->CurrentAngle(), 0);
  std::vector<std::int32_t> frames;
  bool offMain = false;
  // Records the angle of each frame and whether one was shown off the main thread. The thread is
  // noted here and checked after the turn, outside the callback.
  figure->SetFrameShown([&](std::int32_t angle) {
    offMain = offMain || !platform::Runtime::IsMainThread();
    frames.push_back(angle);
  });
  const auto weak = RowOf(*properties->List(), 47);
  ASSERT_NE(weak, nullptr);
  properties->List()->OnRowTapped(weak);
  // The control's angle changes with the tap, while the drawn figure follows frame by frame. Code
  // that reads CurrentAngle during a turn therefore gets the angle the section is turning to.
  EXPECT_EQ(figure->CurrentAngle(), 90) << "the stored angle turns at once";
  EXPECT_TRUE(figure->Turning());
  harness_.Advance(milliseconds(175 + 60));
  EXPECT_FALSE(figure->Turning());
  // Two frames or more tell an animated turn from a jump straight to the end.
  ASSERT_GE(frames.size(), 2U);
  EXPECT_FALSE(offMain);
  // Equal neighbours are allowed, but a frame that turns back is not.
  EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
  EXPECT_EQ(frames.back(), 90);
  EXPECT_EQ(figure->Figure()->AngleDegrees, 90);
  // The row fetched before the tap is the one that becomes checked, so a turn updates the rows in
  // place and does not rebuild them.
  EXPECT_TRUE(weak->Checked);
  EXPECT_FALSE(RowOf(*properties->List(), 41)->Checked);
  // The same row again turns nothing; the strong-axis row turns it on to 180 (upright).
  properties->List()->OnRowTapped(weak);
  EXPECT_EQ(figure->CurrentAngle(), 90);
  // The turn goes on from 90 to 90 + 90 = 180 instead of back to 0; either angle stands the
  // section upright.
  properties->List()->OnRowTapped(RowOf(*properties->List(), 41));
  harness_.Advance(milliseconds(300));
  EXPECT_EQ(figure->CurrentAngle(), 180);
  EXPECT_EQ(figure->Figure()->AngleDegrees, 180);
}

TEST_F(SectionPickerTest, TurnsFrom270AnimateOnTo360AndStore0AndWithAnimationsOffOnlyTheFinalAngleIsSet) {
  const auto page = Open(StoreDesign(270));
  const auto properties = ShowProperties(*page, "W18X50");
  const auto& figure = properties->FigureControl();
  ASSERT_EQ(figure->CurrentAngle(), 270);
  std::vector<std::int32_t> frames;
  figure->SetFrameShown([&](std::int32_t angle) { frames.push_back(angle); });
  figure->Rotate90();
  // 270 + 90 = 360 is stored as 0, while the frames below run on to 360. If they ran to the stored
  // 0 instead, the section would sweep backwards through three quarters of a turn.
  EXPECT_EQ(figure->Angle(), 0);
  harness_.Advance(milliseconds(300));
  ASSERT_FALSE(frames.empty());
  EXPECT_GE(frames.front(), 270);
  EXPECT_EQ(frames.back(), 360);
  EXPECT_EQ(figure->FigureAngle(), 0);

  auto off = std::make_shared<services::AnimationSettings>();
  off->AnimationsEnabled = false;
  // The current settings are shared by the whole process. The checks up to the restore at the end
  // are EXPECTs, which carry on after a failure; an ASSERT among them could leave animations off
  // for later tests.
  services::AnimationSettings::SetCurrent(off);
  frames.clear();
  figure->Rotate90();
  harness_.RunUntilIdle();
  // With animations off the frame callback is not called even for the final angle, so code that
  // has to know the angle cannot wait for a frame. The figure goes from 0 to 90 directly.
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(figure->FigureAngle(), 90);
  services::AnimationSettings::SetCurrent(std::make_shared<services::AnimationSettings>());
}

// The published values (the steel construction manual's shape tables for the W shapes, the
// European IPE table for the IPE 300), at three significant digits; the IPE's mm table values
// converted by hand to cm (5381 mm2 = 53.8 cm2, 557.1E3 mm3 = 557 cm3, 6.038E6 mm4 = 604 cm4,
// 80.50E3 mm3 = 80.5 cm3).
TEST_F(SectionPickerTest, PropertyRowsShowTheShapeTablesAreasMomentsAndModuliInTheChosenUnits) {
  engine::records::DesignSettingsBlock metric;
  // Units are chosen by quantity name, and the captions of the IPE 300 below depend on these
  // entries.
  metric.Units = std::make_shared<numeric::UnitPreferenceMap>();
  (*metric.Units)["SectionLength"] = numeric::UnitDefinitions::Centimetre().Key;
  (*metric.Units)["Area"] = numeric::UnitDefinitions::SquareCentimetre().Key;
  (*metric.Units)["SectionModulus"] = numeric::UnitDefinitions::CubicCentimetre().Key;
  (*metric.Units)["SecondMoment"] = numeric::UnitDefinitions::QuarticCentimetre().Key;
  metric.Code = 3;
  struct Case {
    std::string_view section;
    UnitContext units;
    std::vector<std::pair<std::int32_t, std::string>> captions;
  };
  const std::vector<Case> cases = {
      {"W18X50", UsUnits(), {{14, "14.7 in²"}, {41, "800 in⁴"}, {44, "88.9 in³"}, {47, "40.1 in⁴"}, {49, "10.7 in³"}}},
      {"W14X90", UsUnits(), {{14, "26.5 in²"}, {41, "999 in⁴"}, {44, "143 in³"}, {47, "362 in⁴"}, {49, "49.9 in³"}}},
      {"IPE 300",
       DesignServices::MakeUnitContext(metric),
       {{14, "53.8 cm²"}, {44, "557 cm³"}, {47, "604 cm⁴"}, {49, "80.5 cm³"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const auto list = ShowList(cataloguetest::Shipped(c.section), c.units);
    for (const auto& [code, caption] : c.captions) {
      SCOPED_TRACE(code);
      const auto row = RowOf(*list, code);
      ASSERT_NE(row, nullptr);
      // The whole caption is compared, so the rounding, the space and the unit sign all count.
      EXPECT_EQ(row->Caption(), caption);
    }
    // The rows follow the summary row in code order.
    ASSERT_FALSE(list->Rows().empty());
    // The front row is left out of the order check below because it is the summary and not a
    // property. Taking the front and begin() + 1 needs a list that is not empty, which the ASSERT
    // before this makes sure of.
    EXPECT_NE(dynamic_cast<const TallValueControl*>(list->Rows().front().get()), nullptr);
    EXPECT_TRUE(std::is_sorted(list->Rows().begin() + 1, list->Rows().end(),
                               [](const auto& a, const auto& b) { return a->OptionValue < b->OptionValue; }));
    EXPECT_TRUE(list->UnresolvedCodes().empty());
  }
}

// A copy of the section whose row also files a value under the flange slope (code 21), which has
// no property definition.
SectionItem WithUnresolvedColumn(const engine::codes::PropertySet& section) {
  // The columns are rebuilt entry by entry and the cells copied, so the catalogue's own section,
  // which other tests read, stays as it was.
  auto columns = std::make_shared<engine::codes::PropertyColumns>();
  for (const auto& [key, entries] : section.Properties->Columns().Keys()) {
    for (const auto& entry : entries) columns->Add(key, entry.Column, entry.CellIndex);
  }
  std::vector<std::string> cells = section.Properties->Cells();
  engine::codes::CatalogueColumn slope;
  slope.Name = "FlangeSlope";
  slope.Unit = numeric::UnitDefinitions::Metre().Key;
  // The index is taken before the cell is appended: with N cells the old ones are 0 to N - 1 and
  // the new one lands at N. Swapping these two steps would point the column past the last cell.
  columns->Add("FlangeSlope", slope, static_cast<int>(cells.size()));
  cells.emplace_back("0.1");
  // The copy starts with the same properties as the original and is then given a registry of its
  // own; the other fields stay equal.
  auto copy = std::make_shared<engine::codes::PropertySet>(section);
  copy->Properties = std::make_shared<const engine::codes::PropertyRegistry>(columns, std::move(cells));
  return copy;
}

TEST_F(SectionPickerTest, AnUnresolvedPropertyIsSkippedAndLoggedOnceAndWithoutUnitsTheListIsEmpty) {
  const auto section = WithUnresolvedColumn(*cataloguetest::Shipped("W18X50"));
  const auto list = ShowList(section, UsUnits());
  // An unresolved property costs its own row and no other: code 21 is missing while 41 is still
  // there.
  EXPECT_EQ(RowOf(*list, 21), nullptr);
  EXPECT_NE(RowOf(*list, 41), nullptr);
  EXPECT_EQ(list->UnresolvedCodes(), std::set<std::int32_t>{21});
  const auto view = std::dynamic_pointer_cast<platform::View>(list->NativePeer());
  ASSERT_NE(view, nullptr);
  EXPECT_NO_THROW(harness_.ScreenshotPng(folder_ / "unresolved.png", view.get()));
  const std::size_t rows = list->Rows().size();
  list->Rebuild();
  // A rebuild replaces the rows instead of adding to them, and meeting code 21 again does not add
  // a second entry.
  EXPECT_EQ(list->Rows().size(), rows);
  EXPECT_EQ(list->UnresolvedCodes().size(), 1U);

  // The list already has rows at this point, so binding without units has to clear them and not
  // merely skip the building.
  list->Bind(section, 0, std::nullopt);
  harness_.RunUntilIdle();
  EXPECT_TRUE(list->Rows().empty());
}

TEST_F(SectionPickerTest, ARebuildFindsTheSelectedRowAgainByItsCodeAndTheSummaryRowReportsNothing) {
  const auto list = ShowList(cataloguetest::Shipped("W18X50"), UsUnits());
  std::vector<std::optional<std::int32_t>> reported;
  list->SetSelection([&](std::optional<std::int32_t> code) { reported.push_back(code); });
  const auto depth = RowOf(*list, 15);
  ASSERT_NE(depth, nullptr);
  ASSERT_TRUE(depth->Checkable) << "a dimension of the shape is a choice row";
  EXPECT_TRUE(list->OnRowTapped(depth));
  list->Rebuild();
  ASSERT_NE(list->SelectedRow(), nullptr);
  // The test still holds the old row, so its address cannot be reused and comparing the pointers
  // is reliable.
  EXPECT_NE(list->SelectedRow(), depth) << "the old row is gone with the rebuild";
  EXPECT_EQ(list->SelectedRow()->OptionValue, 15);
  // The selection has to be one of the rows now in the list, not a leftover with the right code.
  EXPECT_NE(std::find(list->Rows().begin(), list->Rows().end(), list->SelectedRow()), list->Rows().end());
  EXPECT_FALSE(list->OnRowTapped(list->Rows().front()));
  // The tap on the depth row reports 15 and the tap on the summary row reports no code. The
  // rebuild between them adds no entry, so listeners do not hear of a selection that is merely
  // found again.
  EXPECT_EQ(reported, (std::vector<std::optional<std::int32_t>>{15, std::nullopt}));
  // 24 rows of 53 below ListTop 0, then the 15-point gap and the 66-point footer.
  list->LayoutChildren();
  // The 81 is the gap and the footer, 15 + 66. With 24 rows the height is 24 * 53 + 81 = 1353.
  EXPECT_DOUBLE_EQ(list->ContentHeight(), 53.0 * static_cast<double>(list->Rows().size()) + 81.0);
}

TEST_F(SectionPickerTest, ChoosingASectionWritesItWithItsAngleReportsOneEventAndClosesThePage) {
  const std::string id = StoreDesign(0);
  const auto page = Open(id);
  (void)UsageSent();
  // Counted with the picker already on the stack, so closing it leaves one page fewer.
  const std::size_t pages = stack_->Controllers().size();
  const auto properties = ShowProperties(*page, "W14X90");
  // The design is stored at 0, so the 90 found in it later can come only from this turn.
  properties->FigureControl()->Rotate90();
  harness_.Advance(milliseconds(300));
  Tap(*properties->Footer());
  harness_.Advance(milliseconds(1000));
  const auto stored = Stored(id);
  ASSERT_NE(stored, nullptr);
  ASSERT_TRUE(stored->Summary->Section);
  EXPECT_EQ(stored->Summary->Section->Reference1, "W14X90");
  EXPECT_EQ(stored->Summary->Section->RotationAngle, 90.0);
  // The section and its angle are both written, yet the choice counts as one event.
  EXPECT_EQ(UsageSent().size(), 1U);
  EXPECT_EQ(stack_->Controllers().size(), pages - 1);
}

TEST_F(SectionPickerTest, ChoosingAShapeWritesItReportsOneEventAndClosesThePage) {
  const std::string id = StoreDesign(0);
  const auto page = Open(id);
  (void)UsageSent();
  const std::size_t pages = stack_->Controllers().size();
  Tap(*page->View()->ShapeButton());
  harness_.Advance(milliseconds(500));
  ASSERT_TRUE(page->View()->PanelShown());
  const auto& editor = page->View()->EditorPanel()->Editor();
  EXPECT_EQ(editor->SelectedKind(), "IBeam") << "the design's own kind is picked first";
  // The tile is taken by position, so a change in the order of the tiles breaks this line; the
  // check after it shows which kind was really picked.
  Tap(*editor->Tiles()[6]);  // the round bar
  EXPECT_EQ(editor->SelectedKind(), "RoundBar");
  Tap(*editor->Footer());
  harness_.Advance(milliseconds(1000));
  const auto stored = Stored(id);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->Summary->ShapeKind, "RoundBar");
  EXPECT_EQ(UsageSent().size(), 1U);
  EXPECT_EQ(stack_->Controllers().size(), pages - 1);
}

// A project's member keeps no length of its own: its rows are calculated in the project's frame,
// at the distance between its nodes, or they could not be calculated at all.
TEST_F(SectionPickerTest, AMembersRowsAreCalculatedInItsProjectsFrame) {
  auto member = Stored(StoreDesign(0));
  ASSERT_NE(member, nullptr);
  // The length is cleared before the frame is built from the member, so the distance between the
  // nodes is the one length left to calculate with.
  member->Length.reset();
  const auto project = engine::project::testdata::SingleMemberFrame("frame", *member, 6.0);
  auto view = std::make_shared<engine::records::NavigationState>();
  view->Project = project;
  view->Items = std::make_shared<std::vector<engine::records::DesignWithShape>>(
      std::vector<engine::records::DesignWithShape>{engine::records::DesignWithShape::Create(member, nullptr)});
  const auto section = cataloguetest::Shipped("W14X90");

  // Two separate screens are used, so an outcome worked out without the frame cannot be taken over
  // by the one that has it.
  SectionPickerScreen alone;
  alone.SetFallback({{}, member, nullptr});
  EXPECT_FALSE(alone.RowOutcome(section).Computed) << "without its frame the member has no length";
  SectionPickerScreen framed;
  framed.SetFallback({{}, member, view});
  const SectionUtilisation outcome = framed.RowOutcome(section);
  EXPECT_TRUE(outcome.Computed);
  EXPECT_TRUE(outcome.Ratio);
}

TEST_F(SectionPickerTest, AMissingDesignStopsTheRefreshShowsAMessageAndKeepsThePageOpenWithAnEmptyList) {
  const auto page = Open("AAAAAAAAAAAAAAAAAAAAAA");
  // A failed load still gives a page: it stays on the stack with no subject and no rows, and the
  // alert tells the user why.
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->Loaded());
  ASSERT_NE(ShownAlert(), nullptr);
  EXPECT_TRUE(Listed(*page->View()->List()).empty());
  EXPECT_EQ(page->View()->Inputs().Subject, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<ui::framework::FrameworkObject>(stack_->TopController()), page->Controller());
}

TEST_F(SectionPickerTest, BackWithThePropertiesShownHidesThemAndKeepsThePage) {
  const auto page = Open(StoreDesign());
  (void)ShowProperties(*page, "W18X50");
  ASSERT_TRUE(page->View()->DetailShown());
  // Asking is not a plain query: while the properties are shown the call hides them and answers
  // false, which keeps the page on the stack.
  EXPECT_FALSE(page->CanGoBackAsync().Result());
  EXPECT_FALSE(page->View()->DetailShown());
  EXPECT_TRUE(page->View()->Properties()->Hidden());
}

class OpenedContent : public framework::TypedElement<framework::IPlainViewPeer> {};
// The smallest page a factory can hand back, with an empty element as its content.
class OpenedPage : public framework::PageBase {
 public:
  OpenedPage() { SetContent(std::make_shared<OpenedContent>()); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
};

// The trailing header button opens the page registered for its argument; the argument carries the
// design's source and section and, from the platform host, the navigation stack the page joins.
TEST_F(SectionPickerTest, TheTrailingButtonHandsTheOpenedPageTheHostsNavigationStack) {
  std::optional<SectionTrailingArgument> opened;
  // The factory keeps the argument for the checks below. The any_cast throws if navigation hands
  // over another type.
  framework::PageNavigation::Register<SectionTrailingArgument>([&](const std::any& argument) {
    opened = std::any_cast<SectionTrailingArgument>(argument);
    return std::make_shared<OpenedPage>();
  });
  const auto page = Open(StoreDesign());
  ASSERT_TRUE(page->View()->Header()->ShowRightButton());
  Tap(*page->View()->Header()->RightButton());
  harness_.Advance(milliseconds(500));
  // The factory refers to a local of this test, so it is taken out before the ASSERTs below, which
  // leave the test when they fail.
  framework::PageNavigation::Register<SectionTrailingArgument>({});
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(std::any_cast<std::string>(opened->Source), std::string(engine::project::DocumentCollections::Designs));
  EXPECT_EQ(opened->Reference, "W18X50");
  EXPECT_EQ(opened->Context, page->View()->Context());
  ASSERT_TRUE(opened->Target);
  const std::any target = opened->Target();
  // The pointer form of any_cast gives null for a wrong type where the value form in the next
  // check would throw, so a mismatch shows up as a plain failure.
  ASSERT_NE(std::any_cast<std::shared_ptr<platform::NavigationStack>>(&target), nullptr);
  EXPECT_EQ(std::any_cast<std::shared_ptr<platform::NavigationStack>>(target), stack_);
}

}  // namespace
}  // namespace ui::screens
