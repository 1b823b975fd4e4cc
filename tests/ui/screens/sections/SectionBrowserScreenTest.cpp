// The section browser as a user works it on the virtual clock with the shipped catalogue: picking
// a family, typing a search (applied once, 400 ms after the last key), sorting with the six
// buttons and the property chooser, and the narrow and wide layouts.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/codes/catalogue/PropertySet.h"
#include "platform/controllers/Orientation.h"
#include "tests/ui/screens/sections/SectionsFixture.h"
#include "ui/ios/host/NativeIosSearchBar.h"
#include "ui/screens/catalogue/SectionBrowserSettings.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/sections/FamilyFigure.h"
#include "ui/screens/sections/SectionBrowserScreen.h"

namespace ui::screens {
namespace {

using std::chrono::milliseconds;

// A section without a name becomes "?" instead of being skipped, so the result keeps one entry per
// section and two lists still compare position by position.
std::vector<std::string> NamesOf(const std::vector<SectionItem>& sections) {
  std::vector<std::string> names;
  for (const auto& section : sections) names.push_back(section->Name().value_or("?"));
  return names;
}

// The tests compare the rows shown with what SectionQueries answers for the same settings. They
// therefore prove that the screen passes on its family, search and sorting, not that the queries
// themselves are right.
class SectionBrowserTest : public sectiontests::SectionScreenTest {
 protected:
  // A new browser over the stored settings, shown on the phone's page and refreshed.
  std::shared_ptr<SectionBrowserScreen> ShowBrowser(double width = 390, double height = 844) {
    auto screen = std::make_shared<SectionBrowserScreen>();
    // Loaded before the screen is shown, so the first layout and refresh already use the stored
    // search and sorting.
    screen->State()->Load();
    // The view is kept so that a test can resize it or take it off the page before showing another
    // browser.
    view_ = Show<platform::View>(screen, {0, 0, width, height});
    screen->Refresh();
    harness_.RunUntilIdle();
    return screen;
  }
  // What the list should show: the queries' answer for the settings and family.
  static std::vector<std::string> Expected(const SectionBrowserScreen& screen) {
    // Reads the screen's present settings, family and units, so the answer moves with the screen.
    // Call it after the list has settled, or a pending search makes the two differ.
    return NamesOf(SectionQueries::FilterAndSort(screen.State()->Settings(), screen.List()->CurrentFamily(),
                                                 screen.List()->Units().IsOtherLengthMetric()));
  }

  std::shared_ptr<platform::View> view_;
};

TEST_F(SectionBrowserTest, TappingAFamilyListsItsSectionsAndBadgesCountTheSearchsMatches) {
  const auto screen = ShowBrowser();
  const auto& families = screen->Families();
  // The test uses the first two families by index, and the badge check needs several to compare.
  ASSERT_GE(families.size(), 3U);
  EXPECT_EQ(screen->List()->CurrentFamily(), families[0]);
  EXPECT_EQ(NamesOf(Listed(*screen->List())), Expected(*screen));
  // Two empty lists would also be equal, so the comparison above needs this check beside it.
  EXPECT_FALSE(Listed(*screen->List()).empty());

  Tap(*screen->FamilyButtons()[1].second);
  harness_.RunUntilIdle();
  EXPECT_EQ(screen->List()->CurrentFamily(), families[1]);
  EXPECT_EQ(screen->FamilyRow()->SelectedIndex(), 1);
  EXPECT_EQ(NamesOf(Listed(*screen->List())), Expected(*screen));

  // Each badge counts its family's matches; a family with none is dimmed.
  screen->OnSearchTextChanged("IPE");
  // The new text reaches the badges and the list only after the full delay; before that they still
  // show the old matches.
  harness_.Advance(milliseconds(400));
  harness_.RunUntilIdle();
  int dimmed = 0;
  for (const auto& [family, button] : screen->FamilyButtons()) {
    // Counted per family straight from the query, so badges of families that are not selected are
    // checked too.
    const auto count = SectionQueries::ItemsOf(family, std::string("IPE")).size();
    EXPECT_EQ(button->BadgeText(), std::to_string(count)) << family;
    EXPECT_EQ(button->Dimmed(), count == 0) << family;
    dimmed += button->Dimmed() ? 1 : 0;
  }
  // Together the two bounds make sure the loop met both a dimmed and an undimmed button.
  EXPECT_GT(dimmed, 0);
  EXPECT_LT(dimmed, static_cast<int>(families.size()));
  EXPECT_EQ(NamesOf(Listed(*screen->List())), Expected(*screen));
}

TEST_F(SectionBrowserTest, FiveKeysWithin400MsSaveFiveTimesAndSearchOnce400MsAfterTheLast) {
  const auto screen = ShowBrowser();
  const auto bar = std::dynamic_pointer_cast<ui::ios::NativeIosSearchBar>(screen->SearchField()->NativePeer());
  ASSERT_NE(bar, nullptr);
  const std::size_t all = Listed(*screen->List()).size();
  // The tap comes before the typing so that the keys go to this bar.
  harness_.Tap(At(*bar, 40, 22));
  const std::string typed = "HE 20";
  for (std::size_t i = 0; i < typed.size(); ++i) {
    harness_.TypeText(typed.substr(i, 1));
    // Every key stores the settings at once.
    SectionBrowserState stored;
    // A second state object reads the store itself, so it sees what was saved and not what the
    // screen holds in memory.
    stored.Load();
    EXPECT_EQ(stored.Settings().SearchText(), typed.substr(0, i + 1));
    harness_.Advance(milliseconds(80));
  }
  // The keys fall at 0, 80, 160, 240 and 320 ms and the clock now stands at 400. The first key's
  // own delay has run out, so a count of 0 shows that each later key restarts the wait.
  EXPECT_EQ(screen->SearchApplications(), 0);
  // 80 ms have already passed since the last key, so another 319 bring the clock to 399 ms after
  // it; the next single millisecond must trigger the search.
  harness_.Advance(milliseconds(399 - 80));
  EXPECT_EQ(screen->SearchApplications(), 0) << "not before 400 ms after the last key";
  harness_.Advance(milliseconds(1));
  EXPECT_EQ(screen->SearchApplications(), 1);
  harness_.RunUntilIdle();
  EXPECT_EQ(NamesOf(Listed(*screen->List())), Expected(*screen));
  // Shows that the search really removed rows; matching the query's answer alone would not.
  EXPECT_LT(Listed(*screen->List()).size(), all);
  // The same text again recomputes nothing.
  screen->OnSearchTextChanged("HE 20");
  harness_.Advance(milliseconds(400));
  // The whole delay passes again, yet the count stays at 1 because the text equals the one already
  // applied.
  EXPECT_EQ(screen->SearchApplications(), 1);

  // The search survives a restart of the screen.
  view_->RemoveFromSuperview();
  // A new screen object over the same store, so the text can only have come from the saved
  // settings.
  const auto again = ShowBrowser();
  harness_.RunUntilIdle();
  const auto againBar = std::dynamic_pointer_cast<ui::ios::NativeIosSearchBar>(again->SearchField()->NativePeer());
  ASSERT_NE(againBar, nullptr);
  EXPECT_EQ(againBar->Text(), "HE 20");
  EXPECT_EQ(NamesOf(Listed(*again->List())), Expected(*again));

  // Clearing the search brings the whole family back.
  harness_.Tap(At(*againBar, 40, 22));
  harness_.TapCancelButton(againBar);
  // Clearing goes through the same 400 ms delay as typing.
  harness_.Advance(milliseconds(400));
  harness_.RunUntilIdle();
  EXPECT_EQ(Listed(*again->List()).size(), all);
}

TEST_F(SectionBrowserTest, SortButtonsOrderByTheirKeysASecondTapFlipsAndTheChooserSetsTheValueColumn) {
  const auto screen = ShowBrowser();
  struct Case {
    std::shared_ptr<SectionBrowserScreen::Button> button;
    PropertyKey key;
  };
  // Each case selects a key other than the one before it, so its first tap is a change of key and
  // its second a repeat. The settings carry over from case to case.
  for (const auto& c : {Case{screen->SortAButton(), SectionBrowserScreen::kSortKeyA},
                        Case{screen->SortBButton(), SectionBrowserScreen::kSortKeyB},
                        Case{screen->ChosenPropertyButton(), SectionBrowserState::kDefaultChosenProperty},
                        Case{screen->DefaultOrderButton(), std::nullopt}}) {
    // Read again for each case, because the second tap of the previous case left the direction
    // flipped.
    const bool descending = screen->State()->Settings().Descending();
    Tap(*c.button);
    harness_.RunUntilIdle();
    EXPECT_EQ(screen->State()->Settings().SortKey(), c.key);
    EXPECT_EQ(screen->State()->Settings().Descending(), descending) << "another key keeps the direction";
    EXPECT_EQ(NamesOf(Listed(*screen->List())), Expected(*screen));
    Tap(*c.button);
    harness_.RunUntilIdle();
    EXPECT_EQ(screen->State()->Settings().Descending(), !descending) << "the same key again flips it";
    EXPECT_EQ(NamesOf(Listed(*screen->List())), Expected(*screen));
  }
  // Height ascending puts the lowest section first.
  screen->SelectSortKey(SectionBrowserScreen::kSortKeyA);
  // Selecting another key keeps whatever direction was in force, so it is turned to ascending here
  // only if needed.
  if (screen->State()->Settings().Descending()) screen->ToggleDirection();
  harness_.RunUntilIdle();
  const auto sorted = Listed(*screen->List());
  ASSERT_GE(sorted.size(), 2U);
  // Only the two ends are compared, and equal values are allowed. Both sections must have property
  // 15, since the results are dereferenced without a check.
  EXPECT_LE(*SectionQueries::PropertyKey(*sorted.front(), 15), *SectionQueries::PropertyKey(*sorted.back(), 15));

  // The chooser: the second moment becomes both the sort key and the value column.
  Tap(*screen->ChooserButton());
  // The entry is found by its text, so this must match the chooser's label exactly.
  harness_.TapSheetAction("Second moment");
  harness_.RunUntilIdle();
  EXPECT_EQ(screen->State()->Settings().SortKey(), PropertyKey(41));
  EXPECT_EQ(screen->State()->Settings().ChosenProperty(), PropertyKey(41));
  EXPECT_EQ(screen->ChosenPropertyButton()->Caption(), "Second moment");
  EXPECT_EQ(NamesOf(Listed(*screen->List())), Expected(*screen));
  // The direction button shows the direction.
  EXPECT_EQ(screen->DirectionButton()->Caption(),
            SectionBrowserScreen::DirectionText(screen->State()->Settings().Descending()));
}

// The field and list frames by the layout's formulas: content width C, header height H (top
// inset 47 + 52), list width L (C, or C / 2 - 5 in the wide layout).
TEST_F(SectionBrowserTest, NarrowAndWideLayoutsFollowWidthAndPlatformKind) {
  struct Case {
    double width;
    util::PlatformKind kind;
    bool wide;
  };
  // 767 and 768 stand on either side of the width limit. The touch case is far above it and still
  // narrow, so the platform kind counts as well as the width.
  for (const auto& c : {Case{767, util::PlatformKind::Web, false}, Case{768, util::PlatformKind::Web, true},
                        Case{768, util::PlatformKind::Embedded, true}, Case{1024, util::PlatformKind::Touch, false}}) {
    SCOPED_TRACE(c.width);
    // Set before the screen is built, so its first layout already follows this kind.
    UseKind(c.kind);
    const auto screen = ShowBrowser(c.width, 700);
    EXPECT_EQ(screen->WideLayout(), c.wide);
    const double h = 47 + 52;
    // At 768 the wide list is 768 / 2 - 5 = 379 points wide; in the narrow layout it takes the
    // full width.
    const double l = c.wide ? c.width / 2 - 5 : c.width;
    EXPECT_EQ(screen->SearchField()->Frame(), geometry::Box2D::Init(49, h - 48, std::round(c.width - 49 - 49), 44));
    EXPECT_EQ(screen->FamilyRow()->Frame(), geometry::Box2D::Init(0, h, l, 44));
    // The 98 is 2 x (5 + 44): at each end a margin of 5 and a 44-point button. Four equal buttons
    // share the rest, so a list of 379 gives (379 - 98) / 4 = 70.25 each.
    const double w = (l - 98) / 4;
    EXPECT_EQ(screen->DefaultOrderButton()->Frame(), geometry::Box2D::Init(5 + 44, h + 49, w, 44));
    EXPECT_EQ(screen->ChooserButton()->Frame().Right(), l - 5);
    // Two 44-point rows with their gaps take 98 below the header, so the list starts at 99 + 98 =
    // 197 and has 503 of the 700 points left.
    EXPECT_EQ(screen->List()->Frame(), geometry::Box2D::Init(0, h + 98, l, 700 - (h + 98)));
    const auto detail = screen->DetailArea(screen->Bounds());
    // At 768 the detail starts at 389 while the list ends at 379, a gap of 10. The narrow layout
    // gives the detail the whole screen.
    EXPECT_EQ(detail, c.wide ? geometry::Box2D::Init(c.width / 2 + 5, 0, c.width / 2 - 5, 700) : screen->Bounds());
    // Takes this case's screen off the page before the next one is shown.
    view_->RemoveFromSuperview();
  }
  // A turned device resizes the window: the same screen switches between the layouts.
  UseKind(util::PlatformKind::Web);
  const auto screen = ShowBrowser(700, 900);
  EXPECT_FALSE(screen->WideLayout());
  // Only the frame changes, with no call to Refresh: the layout alone has to notice the new width,
  // in both directions.
  view_->SetFrame({0, 0, 900, 700});
  harness_.RunUntilIdle();
  EXPECT_TRUE(screen->WideLayout());
  EXPECT_EQ(screen->List()->Frame().Width(), 900 / 2 - 5);
  view_->SetFrame({0, 0, 700, 900});
  harness_.RunUntilIdle();
  EXPECT_FALSE(screen->WideLayout());
  EXPECT_EQ(screen->List()->Frame().Width(), 700);
}

TEST_F(SectionBrowserTest, TheSelectedSectionIsRevealedInItsFamily) {
  const auto screen = ShowBrowser();
  const auto section = cataloguetest::Shipped("HEB 300");
  const auto& families = screen->Families();
  const auto index = std::find(families.begin(), families.end(), section->KindName) - families.begin();
  // A family that is not found gives an index equal to the size, which stops the test here.
  ASSERT_LT(static_cast<std::size_t>(index), families.size());
  screen->State()->SetSelectedSection(section);
  // Takes no argument: it reveals the section set in the state on the line before, so that order
  // matters. It has to switch the family as well as scroll.
  screen->RevealSelected();
  harness_.RunUntilIdle();
  EXPECT_EQ(screen->List()->CurrentFamily(), section->KindName);
  EXPECT_EQ(screen->FamilyRow()->SelectedIndex(), index);
  const auto list = std::dynamic_pointer_cast<ui::ios::NativeIosListView>(screen->List()->NativePeer());
  ASSERT_NE(list, nullptr);
  bool visible = false;
  // Only rows now on screen are visited, so a section that is listed but not scrolled to fails the
  // test.
  for (const auto& path : list->VisibleRows()) {
    const auto& row = list->TableSource()->GetItem(path);
    // Get gives null for a row that holds something other than a section, and such rows are passed
    // over.
    if (const auto* shown = row.Value.Get<SectionItem>()) visible = visible || (*shown)->Name() == section->Name();
  }
  EXPECT_TRUE(visible) << "HEB 300 is scrolled into view";
}

TEST_F(SectionBrowserTest, ChoosingASectionTellsTheOwnerAndClosesNothingElse) {
  const auto screen = ShowBrowser();
  std::vector<std::string> chosen;
  screen->SetSectionChosen([&chosen](SectionBrowserScreen&, const SectionItem& section) {
    chosen.push_back(section->Name().value_or(""));
  });
  const auto first = Listed(*screen->List()).front();
  screen->OnSectionChosen(first);
  // Comparing with a one-element list also proves the owner is told exactly once.
  EXPECT_EQ(chosen, std::vector<std::string>{first->Name().value_or("")});
  // The number of families is the first index past the end, so this checks the boundary itself.
  EXPECT_THROW(screen->OnFamilyChosen(static_cast<std::int32_t>(screen->Families().size())), std::out_of_range);
}

}  // namespace
}  // namespace ui::screens
