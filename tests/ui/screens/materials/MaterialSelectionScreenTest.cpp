// The material selection as a user works it on the virtual clock with the shipped catalogue:
// typing in the search field (one filter, 400 ms after the first key of a burst, with the burst's
// last text, run on the main thread), the three category tabs, the layout of the header band, tabs
// and list, and the category of the selected material.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codes/materials/MaterialFamily.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "platform/runtime/Runtime.h"
#include "tests/ui/screens/materials/PickerFixture.h"
#include "ui/ios/host/NativeIosSearchBar.h"
#include "ui/screens/materials/MaterialSelectionScreen.h"

namespace ui::screens {
namespace {

using std::chrono::milliseconds;

// One filter the queue handed over: what it filtered with and whether it ran on the main thread.
struct FilterRun {
  int category = 0;
  std::optional<std::string> text;
  bool onMainThread = false;
};

// The screen with every filter it runs recorded.
class RecordingSelection : public MaterialSelectionScreen {
 public:
  std::vector<FilterRun> runs;

 protected:
  void ApplyFilter(int category, const std::optional<std::string>& text) override {
    runs.push_back({category, text, platform::Runtime::IsMainThread()});
    MaterialSelectionScreen::ApplyFilter(category, text);
  }
};

// The catalogue's own count of the materials of a tab: its category text compared with the three
// kinds the tabs name, not through the list's category rule.
std::size_t CatalogueCount(int tab) {
  std::size_t count = 0;
  for (const auto& material : engine::project::MaterialCatalog::Visible()) {
    const std::string kind = material.Category.value_or(std::string());
    const bool steel = kind == engine::codes::MaterialFamily::Steel;
    const bool second =
        kind == engine::codes::MaterialFamily::Timber || kind == engine::codes::MaterialFamily::Aluminium;
    if ((tab == 0 && steel) || (tab == 1 && second) || (tab == 2 && !steel && !second)) ++count;
  }
  return count;
}

class SelectionScreenTest : public pickertests::PickerTest {
 protected:
  std::shared_ptr<RecordingSelection> ShowScreen(double width = 390, double height = 844, bool embedded = false,
                                                 bool noTrailing = false) {
    auto screen = std::make_shared<RecordingSelection>();
    screen->SetEmbeddedMode(embedded);
    screen->SetNoTrailingButton(noTrailing);
    view_ = Show<platform::View>(screen, {0, 0, width, height});
    screen->List()->ShowItems(false);
    screen->SyncToSelection();
    harness_.RunUntilIdle();
    return screen;
  }
  std::shared_ptr<ui::ios::NativeIosSearchBar> BarOf(const MaterialSelectionScreen& screen) {
    return std::dynamic_pointer_cast<ui::ios::NativeIosSearchBar>(screen.SearchField()->NativePeer());
  }
  [[nodiscard]] static std::vector<std::size_t> Expected(const MaterialSelectionScreen& screen, int category,
                                                         const std::optional<std::string>& text) {
    return MaterialFilter::Apply(screen.List()->AllItems(), category, text);
  }

  std::shared_ptr<platform::View> view_;
};

TEST_F(SelectionScreenTest, TypingFiltersOnce400MsAfterABurstsFirstKeyWithItsLastTextOnTheMainThread) {
  const auto screen = ShowScreen();
  ASSERT_EQ(screen->runs.size(), 1U) << "the selection's own filter runs at once";
  const auto bar = BarOf(*screen);
  ASSERT_NE(bar, nullptr);
  harness_.Tap(At(*bar, 40, 22));
  harness_.TypeText("s");
  harness_.TypeText("3");
  const auto before = screen->List()->FilteredItems();
  harness_.Advance(milliseconds(399));
  EXPECT_EQ(screen->runs.size(), 1U);
  EXPECT_EQ(screen->List()->FilteredItems(), before) << "the list is unchanged before 400 ms";
  harness_.Advance(milliseconds(1));
  harness_.RunUntilIdle();
  ASSERT_EQ(screen->runs.size(), 2U);
  EXPECT_EQ(screen->runs[1].text, std::optional<std::string>("s3"));
  const auto s3 = Expected(*screen, 0, std::string("s3"));
  EXPECT_EQ(screen->List()->FilteredItems(), s3);
  EXPECT_FALSE(s3.empty());
  EXPECT_LT(s3.size(), Expected(*screen, 0, std::nullopt).size());

  // Three more keys within 400 ms: one filter, 400 ms after the first, with the last text.
  harness_.TypeText("5");
  harness_.Advance(milliseconds(150));
  harness_.TypeText("5");
  harness_.Advance(milliseconds(150));
  harness_.TypeText(" ");
  harness_.Advance(milliseconds(99));
  EXPECT_EQ(screen->runs.size(), 2U);
  harness_.Advance(milliseconds(1));
  harness_.RunUntilIdle();
  ASSERT_EQ(screen->runs.size(), 3U);
  EXPECT_EQ(screen->runs[2].text, std::optional<std::string>("s355 "));
  EXPECT_EQ(screen->List()->FilteredItems(), Expected(*screen, 0, std::string("s355")));
  harness_.Advance(milliseconds(1000));
  EXPECT_EQ(screen->runs.size(), 3U);

  // A cleared field leaves the category alone.
  harness_.TapCancelButton(bar);
  harness_.Advance(milliseconds(400));
  harness_.RunUntilIdle();
  ASSERT_EQ(screen->runs.size(), 4U);
  EXPECT_EQ(screen->List()->FilteredItems(), Expected(*screen, 0, std::nullopt));
  EXPECT_EQ(screen->List()->FilteredItems()->size(), CatalogueCount(0));

  for (const auto& run : screen->runs) EXPECT_TRUE(run.onMainThread) << run.text.value_or("(none)");
}

TEST_F(SelectionScreenTest, EachTabShowsExactlyItsCategorysMaterialsAndATabTapReplacesAWaitingSearch) {
  const auto screen = ShowScreen();
  for (int tab : {1, 2, 0}) {
    SCOPED_TRACE(tab);
    Tap(*screen->Tab(tab));
    harness_.RunUntilIdle();
    EXPECT_EQ(screen->Category(), tab);
    const auto listed = Listed(*screen->List());
    EXPECT_EQ(listed.size(), CatalogueCount(tab));
    EXPECT_GT(listed.size(), 0U);
    for (const auto& item : listed) EXPECT_EQ(MaterialCategory::Of(item.SourceKind), tab) << item.Title;
  }

  // A tab tapped while a typed request waits takes its place: one filter when the delay ends,
  // with the new category and the typed text.
  const auto runs = screen->runs.size();
  const auto bar = BarOf(*screen);
  harness_.Tap(At(*bar, 40, 22));
  harness_.TypeText("al");
  harness_.Advance(milliseconds(100));
  Tap(*screen->Tab(1));
  EXPECT_EQ(screen->runs.size(), runs);
  harness_.Advance(milliseconds(249));
  EXPECT_EQ(screen->runs.size(), runs);
  harness_.Advance(milliseconds(1));
  harness_.RunUntilIdle();
  ASSERT_EQ(screen->runs.size(), runs + 1);
  EXPECT_EQ(screen->runs.back().category, 1);
  EXPECT_EQ(screen->runs.back().text, std::optional<std::string>("al"));
  EXPECT_EQ(screen->List()->FilteredItems(), Expected(*screen, 1, std::string("al")));
}

// The frames worked by hand from the screen's rules on the phone (T = 47: the header 99 high):
// tabs (W - 10) / 3 wide from x = 5 at y = 99, 33 high; the search field at x = 49, y = 99 - 48 = 51,
// W - 49 - r wide (r = 49 with the trailing button, else 5); the list from y = 132 to the bottom.
struct LayoutCase {
  const char* name;
  double width;
  bool embedded;
  bool noTrailing;
  double tabWidth;
  double searchWidth;
};

TEST_F(SelectionScreenTest, TabsSearchFieldAndListSitAtTheirHandComputedFrames) {
  const LayoutCase cases[] = {
      {"phone with the trailing button", 390, false, false, 380.0 / 3.0, 292},
      {"phone without it", 390, false, true, 380.0 / 3.0, 336},
      {"embedded, 375 wide", 375, true, false, 365.0 / 3.0, 321},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto screen = ShowScreen(c.width, 844, c.embedded, c.noTrailing);
    EXPECT_EQ(screen->Header()->ShowRightButton(), !c.embedded && !c.noTrailing);
    EXPECT_EQ(screen->Header()->Frame(), geometry::Box2D::Init(0, 0, c.width, 99));
    for (int i = 0; i < MaterialSelectionScreen::kTabCount; ++i) {
      const geometry::Box2D frame = screen->Tab(i)->Frame();
      EXPECT_NEAR(frame.X(), 5.0 + i * c.tabWidth, 1e-9);
      EXPECT_NEAR(frame.Width(), c.tabWidth, 1e-9);
      EXPECT_DOUBLE_EQ(frame.Y(), 99);
      EXPECT_DOUBLE_EQ(frame.Height(), 33);
    }
    EXPECT_NEAR(screen->Tab(2)->Frame().Right(), c.width - 5.0, 1e-9);
    EXPECT_EQ(screen->SearchField()->Frame(), geometry::Box2D::Init(49, 51, c.searchWidth, 44));
    EXPECT_EQ(screen->List()->Frame(), geometry::Box2D::Init(0, 132, c.width, 844 - 132));
    EXPECT_EQ(screen->Header()->LeftCaption().has_value(), c.embedded);
    view_->RemoveFromSuperview();
  }
}

TEST_F(SelectionScreenTest, TheSelectedMaterialsKindChoosesItsTab) {
  const auto visible = engine::project::MaterialCatalog::Visible();
  const auto aluminium = std::find_if(visible.begin(), visible.end(), [](const auto& material) {
    return material.Category == std::optional<std::string>(engine::codes::MaterialFamily::Aluminium);
  });
  ASSERT_NE(aluminium, visible.end());
  auto screen = std::make_shared<RecordingSelection>();
  view_ = Show<platform::View>(screen, {0, 0, 390, 844});
  screen->SetSelectionKey(aluminium->Name);
  screen->SyncToSelection();
  harness_.RunUntilIdle();
  EXPECT_EQ(screen->Category(), 1);
  ASSERT_FALSE(screen->runs.empty());
  EXPECT_EQ(screen->runs.back().category, 1);
  const auto listed = Listed(*screen->List());
  EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                          [&](const MaterialListItem& item) { return item.Key() == aluminium->Name; }));
  // A key the catalogue does not hold keeps the category.
  screen->SetSelectionKey(std::string("no such material"));
  screen->SyncToSelection();
  harness_.RunUntilIdle();
  EXPECT_EQ(screen->Category(), 1);
}

}  // namespace
}  // namespace ui::screens
