// Sharing a link: the item source's answers, the browser activity's choice of link and what it
// refuses to open, the popover's anchoring on the pad, and the activity icon's size and ink.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/controllers/ActivitySheet.h"
#include "platform/controllers/Popover.h"
#include "platform/graphics/Bitmap.h"
#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Url.h"
#include "tests/ui/ios/periphery/PeripherySupport.h"
#include "ui/ios/periphery/ShareSheet.h"

namespace {

using platform::ActivityItem;
using platform::ControllerHarness;
using platform::Url;
using ui::ios::CustomBrowserActivity;
using ui::ios::ShareActivityItemSource;
using ui::ios::ShareDisplay;
using ui::ios::ShareSheet;

// The parse result is dereferenced unchecked, so pass only literals that are well-formed URLs.
Url U(const char* text) { return *Url::Parse(text); }

// Follows the chain of presented controllers from the stack to the topmost one. The result is null
// both when nothing is presented and when the topmost controller is something other than an
// activity sheet, so callers assert on it before using it.
std::shared_ptr<platform::ActivitySheet> ShownSheet(const peripherytest::Page& page) {
  auto shown = page.stack->PresentedController();
  while (shown && shown->PresentedController()) shown = shown->PresentedController();
  return std::dynamic_pointer_cast<platform::ActivitySheet>(shown);
}

TEST(ShareItemSources, AnswerTheSameItemAndSubjectForEveryActivity) {
  ShareActivityItemSource source(U("https://example.org/m/17"), "Beam B-17", std::nullopt);
  // Held as an optional because that is what the source answers; an empty answer then compares
  // unequal instead of being dereferenced.
  const std::optional<ActivityItem> link = ActivityItem{U("https://example.org/m/17")};
  for (const char* type : {"mail", "message", "copy", ""}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(source.ItemFor(type), link);
    EXPECT_EQ(source.SubjectFor(type), "Beam B-17");
  }
  EXPECT_EQ(source.PlaceholderItem(), link);
}

TEST(ShareItemSources, MetadataHasTheSubjectAndTheAttachmentAsOrigin) {
  const auto without = ShareActivityItemSource(U("https://example.org"), "Frame 3", std::nullopt).GetLinkMetadata();
  ASSERT_TRUE(without.has_value());
  EXPECT_EQ(without->title, "Frame 3");
  EXPECT_FALSE(without->originUrl.has_value());
  const auto with = ShareActivityItemSource(U("https://example.org"), "Frame 3", "/tmp/x/Frame 3.json").GetLinkMetadata();
  // The second condition is evaluated only if the first holds, and the assertion ends the test
  // before the lines below dereference either optional.
  ASSERT_TRUE(with.has_value() && with->originUrl.has_value());
  EXPECT_EQ(with->originUrl->Scheme(), "file");
  // The path contains a space, so this also checks that it comes back from the file URL unchanged
  // and not in an escaped form.
  EXPECT_EQ(with->originUrl->FilePath(), std::optional<std::string>("/tmp/x/Frame 3.json"));
}

// The last URL item wins; a browser opens web links and the application's own, nothing else.
TEST(BrowserActivities, OpenOnlyTheLastPreparedHttpsOrOwnLink) {
  // `items` go to Prepare in the order given. `opened` is the complete list of links the
  // application is expected to have opened, so an empty one means that Perform did nothing.
  struct Case {
    const char* name;
    std::vector<ActivityItem> items;
    std::vector<std::string> opened;
  };
  // The first row has two links that would both be allowed, so only the order can pick b. In "only
  // text" the string reads like an https link but is a text item, and must not be taken for a URL.
  const Case cases[] = {
      {"text, URL a, URL b", {std::string("see"), U("https://a.example"), U("https://b.example/x")}, {"https://b.example/x"}},
      {"nothing prepared", {}, {}},
      {"only text", {std::string("https://a.example")}, {}},
      {"file URL", {Url::FromFilePath("/etc/passwd")}, {}},
      {"plain http", {U("http://a.example")}, {}},
      {"own scheme", {U("tovmar://member/17")}, {"tovmar://member/17"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The comparison below is with the application's whole list of opened links, so each case
    // starts from a harness of its own; a link carried over from the row before would fail it.
    ControllerHarness harness;
    CustomBrowserActivity activity(ShareDisplay{});
    // True for every row, also those that open nothing: the activity is always offered, and an
    // unsuitable link is turned down later, when it performs.
    EXPECT_TRUE(activity.CanPerform(c.items));
    // For the empty row Prepare is skipped altogether, which checks that Perform copes with never
    // having been given items.
    if (!c.items.empty()) activity.Prepare(c.items);
    activity.Perform();
    std::vector<std::string> opened;
    for (const auto& url : platform::Application::Shared().OpenedUrls()) opened.push_back(url.Text());
    EXPECT_EQ(opened, c.opened);
  }
}

TEST(ShareSheets, PerformingTheBrowserActivityFromTheSheetOpensTheLink) {
  ControllerHarness harness;
  peripherytest::Graphics graphics;
  peripherytest::Page page(harness);
  ShareSheet::Present(page.stack, page.anchor, "Beam B-17", std::nullopt, "https://example.org/m/17", ShareDisplay{true, 3});
  harness.RunUntilIdle();
  auto sheet = ShownSheet(page);
  ASSERT_NE(sheet, nullptr);
  // With exactly one activity listed, index 0 is certain to be the browser's in the
  // PerformActivity call below.
  ASSERT_EQ(sheet->ListedActivities().size(), 1U);
  EXPECT_EQ(sheet->ListedActivities()[0]->Title(), "Open in Browser");
  const auto content = sheet->ContentFor(std::string(CustomBrowserActivity::kType));
  EXPECT_EQ(content.subject, "Beam B-17");
  harness.PerformActivity(0);
  ASSERT_EQ(platform::Application::Shared().OpenedUrls().size(), 1U);
  EXPECT_EQ(platform::Application::Shared().OpenedUrls()[0].Text(), "https://example.org/m/17");
}

TEST(ShareSheets, AnEmptyLinkShowsTheSheetWithoutItems) {
  ControllerHarness harness;
  peripherytest::Graphics graphics;
  peripherytest::Page page(harness);
  ShareSheet::Present(page.stack, page.anchor, "Beam B-17", std::nullopt, "", ShareDisplay{});
  harness.RunUntilIdle();
  auto sheet = ShownSheet(page);
  ASSERT_NE(sheet, nullptr);
  // An empty string is no link, so it must not turn into an item; the sheet itself still has to
  // appear.
  EXPECT_TRUE(sheet->Items().empty());
  harness.DismissActivitySheet();
}

// On the phone the anchor is never looked at (one that is in no view passes); on the pad the
// popover points at the anchor's frame in the presenting controller's view.
TEST(ShareSheets, OnlyThePadAnchorsThePopover) {
  {
    // The phone part has its own block so that its window and services are gone before the pad's
    // harness is built.
    ControllerHarness harness;
    peripherytest::Graphics graphics;
    peripherytest::Page page(harness);
    auto loose = std::make_shared<platform::View>(platform::Rect{0, 0, 10, 10});
    EXPECT_NO_THROW(ShareSheet::Present(page.stack, loose, "s", std::nullopt, "https://a.example", ShareDisplay{}));
    harness.RunUntilIdle();
    EXPECT_NE(ShownSheet(page), nullptr);
  }
  // The device is stated twice: the profile shapes the harness's screen, and ShareDisplay{false,
  // 2} below tells the share sheet it is on a pad. Keep the two in step.
  ControllerHarness harness(platform::Harness::Options{platform::ScreenProfile::Pad()});
  peripherytest::Graphics graphics;
  peripherytest::Page page(harness);
  auto box = std::make_shared<platform::View>(platform::Rect{10, 300, 200, 100});
  auto anchor = std::make_shared<platform::View>(platform::Rect{5, 6, 44, 30});
  // The anchor is nested one level down so that its own frame is the wrong answer. Its origin (5,
  // 6) inside the box at (10, 300) makes (15, 306) in the page's view, which is then converted to
  // the stack's view.
  box->AddSubview(anchor);
  page.page->GetView()->AddSubview(box);
  harness.RunUntilIdle();
  ShareSheet::Present(page.stack, anchor, "s", std::nullopt, "https://a.example", ShareDisplay{false, 2});
  harness.RunUntilIdle();
  auto sheet = ShownSheet(page);
  ASSERT_NE(sheet, nullptr);
  auto* popover = sheet->GetPopover();
  ASSERT_NE(popover, nullptr);
  EXPECT_EQ(popover->SourceView(), page.stack->GetView());
  const auto expected = page.page->GetView()->ConvertRectTo(platform::Rect{15, 306, 44, 30}, page.stack->GetView().get());
  EXPECT_EQ(popover->SourceRect(), expected);
  auto unplaced = std::make_shared<platform::View>(platform::Rect{0, 0, 10, 10});
  // The open popover is dismissed first, so the call below starts with no sheet left over from the
  // one above.
  harness.TapOutsidePopover();
  // The view was never added to a parent, so there is no position to convert, and on the pad that
  // is an error instead of a popover in some arbitrary place.
  EXPECT_THROW(ShareSheet::Present(page.stack, unplaced, "s", std::nullopt, "https://a.example", ShareDisplay{false, 2}),
               std::logic_error);
}

// 60 points at scale 3 on the phone, 76 at scale 2 on the pad; transparent corners and black ink
// in the middle.
TEST(BrowserActivityIcons, HaveTheirSideAtTheScaleWithTheGlyphInBlack) {
  peripherytest::Graphics graphics;
  struct Case {
    const char* name;
    ShareDisplay display;
    int pixels;
  };
  const Case cases[] = {{"phone", {true, 3}, 180}, {"pad", {false, 2}, 152}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto icon = CustomBrowserActivity::DrawIcon(c.display);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), c.pixels);
    EXPECT_EQ(icon->Height(), c.pixels);
    EXPECT_EQ(icon->PixelAt(0, 0).alpha, 0);
    EXPECT_EQ(icon->PixelAt(c.pixels - 1, c.pixels - 1).alpha, 0);
    int inked = 0;
    int coloured = 0;
    // Only the middle half in each direction is searched: pixels 45 to 134 of the phone's 180, and
    // 38 to 113 of the pad's 152.
    for (int y = c.pixels / 4; y < 3 * c.pixels / 4; ++y) {
      for (int x = c.pixels / 4; x < 3 * c.pixels / 4; ++x) {
        const auto p = icon->PixelAt(x, y);
        if (p.alpha > 200) {
          ++inked;
          // Checked only for nearly opaque pixels, so the soft edges of the glyph don't count as
          // colour.
          if (p.red > 40 || p.green > 40 || p.blue > 40) ++coloured;
        }
      }
    }
    // More than one percent of the whole icon must be inked, above 324 pixels on the phone and 231
    // on the pad, so an empty or barely drawn glyph fails.
    EXPECT_GT(inked, c.pixels * c.pixels / 100);
    EXPECT_EQ(coloured, 0);
  }
  peripherytest::ScreenshotFolder();
  // Written for looking at only; nothing reads the file back.
  CustomBrowserActivity::DrawIcon({true, 3})->WritePng(peripherytest::ScreenshotFolder() / "activity-icon.png");
}

}  // namespace
