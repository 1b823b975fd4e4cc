// One phone screen of the text inputs, the search bar, the page dots and a grouped table, as a
// user leaves it: a field showing its placeholder, a field and a text area with typed text, a
// search bar being edited with its cancel button, the dots on the second of four pages, and a
// table of two sections with a selected row and a row whose swipe actions are revealed.
//
// The PNG is compared with its golden, the SVG must be well-formed, and the tree dump is compared
// with its golden text. VIEWS_UPDATE_GOLDENS=1 rewrites both goldens (look at the picture before
// committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/views/Compositor.h"
#include "platform/kit/AttributedText.h"
#include "platform/views/LabelView.h"
#include "platform/views/PageDots.h"
#include "platform/views/SearchField.h"
#include "platform/views/SwipeActions.h"
#include "platform/views/TableCell.h"
#include "platform/views/TableView.h"
#include "platform/views/TextArea.h"
#include "platform/views/TextField.h"
#include "platform/views/View.h"
#include "platform/views/ViewHarness.h"
#include "tests/platform/support/ScreenshotSupport.h"
#include "util/core/ContentSource.h"

namespace {

using platform::Color;
using platform::Rect;
using platform::RowPath;
using platform::TableView;
using platform::View;

namespace fs = std::filesystem;
using screenshottest::kOutlierShare;
using screenshottest::kTolerance;
using screenshottest::Outliers;
using screenshottest::ReadText;
using screenshottest::SourceRoot;

// Two sections of members with a grey header line each; every row offers "Delete" and "Flag".
class Members : public platform::TableDataSource {
 public:
  int NumberOfSections(TableView&) override { return 2; }
  int RowsInSection(TableView&, int section) override { return section == 0 ? 3 : 2; }
  std::shared_ptr<platform::TableCell> CellForRow(TableView& table, RowPath path) override {
    auto cell = table.DequeueReusableCell("member");
    if (!cell) cell = std::make_shared<platform::TableCell>(platform::CellStyle::Subtitle, "member");
    static const char* const titles[2][3] = {{"B1 HEB 300", "B2 IPE 360", "B3 IPE 240"}, {"C1 HEA 200", "C2 HEA 220"}};
    static const char* const details[2][3] = {{"span 6.00 m, utilisation 0.82", "span 7.20 m, utilisation 0.64",
                                               "span 4.50 m, utilisation 0.31"},
                                              {"height 3.60 m, utilisation 0.77", "height 3.60 m, utilisation 0.58"}};
    cell->TitleLabel()->SetText(titles[path.Section()][path.Row()]);
    cell->DetailLabel()->SetText(details[path.Section()][path.Row()]);
    return cell;
  }
  std::shared_ptr<View> HeaderView(TableView&, int section) override {
    auto header = std::make_shared<View>();
    auto label = std::make_shared<platform::LabelView>(Rect{16, 8, 300, 24});
    label->SetText(section == 0 ? "BEAMS" : "COLUMNS");
    label->SetDefaultFontSize(13);
    label->SetTextColor(Color{0.45, 0.45, 0.47, 1});
    header->AddSubview(label);
    return header;
  }
  std::shared_ptr<platform::SwipeConfiguration> TrailingSwipeActions(TableView&, RowPath) override {
    const auto ignore = [](platform::ContextualAction&, View&, RowPath, platform::ContextualAction::Completion) {};
    auto remove = std::make_shared<platform::ContextualAction>(platform::ContextualActionStyle::Destructive, "Delete", ignore);
    auto flag = std::make_shared<platform::ContextualAction>(platform::ContextualActionStyle::Normal, "Flag", ignore);
    flag->SetBackgroundColor(Color{0.95, 0.6, 0.1, 1});
    return std::make_shared<platform::SwipeConfiguration>(std::vector<std::shared_ptr<platform::ContextualAction>>{remove, flag});
  }
};

std::shared_ptr<platform::TextField> Field(Rect frame) {
  auto field = std::make_shared<platform::TextField>(frame);
  field->SetBackgroundColor(Color{1, 1, 1, 1});
  field->GetLayer().SetBorderColor(Color{0.75, 0.75, 0.78, 1});
  field->GetLayer().SetBorderWidth(1);
  field->GetLayer().SetCornerRadius(6);
  return field;
}

TEST(Screenshots, TextInputsSearchDotsAndAGroupedTableOnOnePhoneScreen) {
  platform::ViewHarness harness;
  util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(SourceRoot() / "resources"));
  auto root = std::make_shared<View>();
  root->SetBackgroundColor(Color{0.97, 0.97, 0.98, 1});

  auto search = std::make_shared<platform::SearchField>(Rect{0, 50, 390, 56});
  search->SetPlaceholder("Search members");
  search->EditingBegan.Add([](platform::SearchField& bar) { bar.SetShowsCancelButton(true, true); });
  auto empty = Field({16, 118, 358, 40});
  platform::TextAttributes grey;
  grey.foreground = Color{0.6, 0.6, 0.62, 1};
  empty->SetAttributedPlaceholder(platform::AttributedText("Member name", grey));
  auto typed = Field({16, 166, 358, 40});
  typed->SetAttributedPlaceholder(platform::AttributedText("Section", grey));
  auto area = std::make_shared<platform::TextArea>(Rect{16, 214, 358, 84});
  area->SetBackgroundColor(Color{1, 1, 1, 1});
  area->GetLayer().SetBorderColor(Color{0.75, 0.75, 0.78, 1});
  area->GetLayer().SetBorderWidth(1);
  const auto dotsSize = platform::PageDots::SizeForPageCount(4);
  auto dots = std::make_shared<platform::PageDots>(Rect{(390 - dotsSize.width) / 2, 306, dotsSize.width, dotsSize.height});
  dots->SetPageCount(4);
  dots->SetCurrentPage(1);
  dots->SetCurrentPageIndicatorTint(Color{0.1, 0.4, 0.9, 1});
  auto table = std::make_shared<TableView>(Rect{0, 340, 390, 470}, platform::TableStyle::Grouped);
  table->SetSectionHeaderHeight(40);
  table->SetSectionFooterHeight(16);
  table->SetRowHeight(52);
  auto members = std::make_shared<Members>();
  table->SetDataSource(members);
  for (const auto& view : std::vector<std::shared_ptr<View>>{search, empty, typed, area, dots, table})
    root->AddSubview(view);
  harness.ShowWindow(root);

  // What a user does: type into the second field and the area, tap a row, swipe another, and
  // search last, so the bar is the one being edited.
  harness.Tap({195, 186});
  harness.TypeText("HEB 300");
  harness.Tap({195, 256});
  harness.TypeText("Span 6.0 m");
  harness.PressReturn();
  harness.TypeText("Load 12 kN/m");
  harness.TapRow(table, 0, 1);
  harness.SwipeRow(table, 1, 0);
  harness.Tap({100, 78});
  harness.TypeText("IPE");
  ASSERT_TRUE(search->SearchTextField()->IsFirstResponder());
  ASSERT_TRUE(search->ShowsCancelButton());
  ASSERT_EQ(table->SelectedRow(), RowPath(1, 0));
  ASSERT_EQ(table->RevealedRow(), RowPath(0, 1));

  const fs::path out = SourceRoot() / "build/screenshots/platform-views";
  const fs::path goldens = SourceRoot() / "tests/platform/views/goldens";
  harness.ScreenshotPng(out / "text-and-tables.png");
  harness.ScreenshotSvg(out / "text-and-tables.svg");
  const std::string dump = harness.DumpTree();
  std::ofstream(out / "text-and-tables.txt") << dump;
  if (std::getenv("VIEWS_UPDATE_GOLDENS") != nullptr) {
    fs::copy_file(out / "text-and-tables.png", goldens / "text-and-tables.png", fs::copy_options::overwrite_existing);
    fs::copy_file(out / "text-and-tables.txt", goldens / "text-and-tables.txt", fs::copy_options::overwrite_existing);
  }
  EXPECT_EQ(dump, ReadText(goldens / "text-and-tables.txt"));
  const auto png = platform::Bitmap::FromPngFile(out / "text-and-tables.png");
  EXPECT_EQ(png->Width(), 390 * 3);
  EXPECT_LE(Outliers(*png, *platform::Bitmap::FromPngFile(goldens / "text-and-tables.png"), kTolerance), kOutlierShare);
  // Spot checks of what the picture must show, in window points × 3.
  const auto at = [&](double x, double y) { return png->PixelAt(static_cast<int>(x * 3), static_cast<int>(y * 3)); };
  EXPECT_GT(at(187, 319).blue, 200);  // the second dot is the current one
  EXPECT_LT(at(187, 319).red, 40);
  EXPECT_EQ(at(171, 319).blue, at(171, 319).red);   // the first is a grey one
  EXPECT_EQ(at(300, 440), (platform::Rgba8{217, 217, 222, 255}));  // the selected row's background
  EXPECT_EQ(at(300, 400), (platform::Rgba8{255, 255, 255, 255}));  // a row that is not selected
  EXPECT_GT(at(320, 596).red, 200);   // the revealed row's trailing "Delete" button
  EXPECT_LT(at(320, 596).green, 80);
  ASSERT_EQ(std::system(("xmllint --noout '" + (out / "text-and-tables.svg").string() + "'").c_str()), 0);
}

// A native text area draws its placeholder in its drawing override; the area's own look paints
// the typed text over whatever was drawn, and each change of the text draws again.
TEST(Screenshots, ATextAreaDrawsThroughItsOverrideWhileItsLookPaintsTheText) {
  class HintedArea : public platform::TextArea {
   public:
    using TextArea::TextArea;
    void DrawRect(Rect) override {
      ++draws;
      if (!Text().empty()) return;
      auto g = platform::GraphicsContextStack::Current();
      g->SetFillColor({0, 0.8, 0, 1});
      g->FillRect({0, 0, 20, 20});  // stands for the placeholder
    }
    int draws = 0;
  };
  platform::ViewHarness harness;
  util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(SourceRoot() / "resources"));
  auto root = std::make_shared<View>();
  auto area = std::make_shared<HintedArea>(Rect{0, 0, 200, 60});
  root->AddSubview(area);
  harness.ShowWindow(root);
  harness.Tap({100, 30});
  const int before = area->draws;
  EXPECT_GE(before, 1);
  EXPECT_EQ(platform::Compositor::Render(*area, 1)->PixelAt(10, 4), (platform::Rgba8{0, 204, 0, 255}));
  harness.TypeText("W");
  EXPECT_EQ(area->draws, before + 1);
  const auto image = platform::Compositor::Render(*area, 1);
  EXPECT_EQ(image->PixelAt(10, 4).alpha, 0);  // the placeholder is gone
  bool ink = false;  // and the typed letter is painted by the look
  for (int y = 8; y < 30 && !ink; ++y)
    for (int x = 0; x < 20 && !ink; ++x) ink = image->PixelAt(x, y).alpha > 128;
  EXPECT_TRUE(ink);
}

// A cell's separator runs along its bottom between its own insets, or the table's when it has
// none, and disappears when the table shows no separators.
TEST(Screenshots, CellSeparatorsFollowTheInsetsAndTheTablesSeparatorStyle) {
  class TwoRows : public platform::TableDataSource {
   public:
    int RowsInSection(TableView&, int) override { return 2; }
    std::shared_ptr<platform::TableCell> CellForRow(TableView&, RowPath path) override {
      auto cell = std::make_shared<platform::TableCell>(platform::CellStyle::Default, "plain");
      if (path.Row() == 1) cell->SetSeparatorInset(platform::Insets{0, 100, 0, 50});
      return cell;
    }
  };
  platform::ViewHarness harness;
  auto source = std::make_shared<TwoRows>();
  auto root = std::make_shared<View>();
  auto table = std::make_shared<TableView>(Rect{0, 0, 300, 88});
  table->SetSeparatorInset(platform::Insets{0, 20, 0, 0});
  table->SetDataSource(source);
  root->AddSubview(table);
  harness.ShowWindow(root);
  const auto ink = [&](double x, double y) {
    const auto image = platform::Compositor::Render(*table, 2);
    return image->PixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2)).red < 230;
  };
  struct Case {
    double x, y;
    bool line;
  };
  const Case cases[] = {{10, 43.8, false}, {30, 43.8, true}, {290, 43.8, true},   // the table's inset: 20 on the left
                        {90, 87.8, false}, {110, 87.8, true}, {260, 87.8, false},  // the cell's own: 100 and 50
                        {30, 20, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
    EXPECT_EQ(ink(c.x, c.y), c.line);
  }
  table->SetSeparatorStyle(platform::SeparatorStyle::None);
  EXPECT_FALSE(ink(30, 43.8));
}

}  // namespace
