// Control events and the page dots of the platform stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/views/Compositor.h"
#include "platform/views/ControlEvent.h"
#include "platform/views/PageDots.h"
#include "platform/views/View.h"
#include "platform/views/ViewHarness.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::PageDots;
using platform::Rect;
using platform::RectEdge;
using platform::View;

// Pins down what a handler may do to its own event in the middle of a raise.
TEST(ControlEvents, HandlersRemovedWhileRaisingAreNotCalledAndNewOnesWaitForTheNextRaise) {
  platform::ControlEvent<int> event;
  std::vector<std::string> log;
  // Declared ahead of the first handler, which captures it by reference. The real token is stored
  // by the second Add, before the first Raise reads it.
  platform::ControlEvent<int>::Token second = 0;
  event.Add([&](int v) {
    log.push_back("first " + std::to_string(v));
    event.Remove(second);
    event.Add([&](int w) { log.push_back("added " + std::to_string(w)); });
  });
  second = event.Add([&](int v) { log.push_back("second " + std::to_string(v)); });
  event.Remove(12345);  // not a token of this event: nothing happens
  event.Raise(1);
  // The first handler removes the second before its turn, so "second 1" is missing. The handler it
  // adds is not called in this raise either.
  EXPECT_EQ(log, (std::vector<std::string>{"first 1"}));
  log.clear();
  event.Raise(2);
  // The first handler now removes a token that is already gone, which does no harm, and adds
  // another handler that again has to wait. Only the one added during the first raise logs.
  EXPECT_EQ(log, (std::vector<std::string>{"first 2", "added 2"}));
  // The first handler plus one added by each of the two raises; the second handler is gone.
  EXPECT_EQ(event.HandlerCount(), 3U);
}

TEST(PageDotsControl, SizeFollowsTheFixedRuleForEveryCount) {
  struct Case {
    int count;
    double width;
  };
  // The width is 16 points per page plus 16, so 4 pages give 4 * 16 + 16 = 80, and no pages still
  // leave 16. The height stays 26.
  constexpr Case cases[] = {{0, 16}, {1, 32}, {4, 80}, {5, 96}, {20, 336}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(PageDots::SizeForPageCount(c.count), (platform::Size{c.width, 26}));
  }
  testsupport::ExpectFailure<std::invalid_argument>(
      [] { (void)PageDots::SizeForPageCount(-1); },
      "PageDots::SizeForPageCount: the page count -1 is negative; counts from 0 are allowed");
}

TEST(PageDotsControl, CurrentPageStaysInRangeAndProgramChangesRaiseNothing) {
  platform::ViewHarness harness;  // views live on the main thread
  PageDots dots;
  int raised = 0;
  dots.ValueChanged.Add([&](PageDots&) { ++raised; });
  dots.SetPageCount(4);
  // Out-of-range pages are clamped, not refused: with 4 pages the last index is 3, so 7 becomes 3
  // and -2 becomes 0.
  dots.SetCurrentPage(7);
  EXPECT_EQ(dots.CurrentPage(), 3);
  dots.SetCurrentPage(-2);
  EXPECT_EQ(dots.CurrentPage(), 0);
  dots.SetCurrentPage(3);
  // Lowering the count pulls the current page along, from 3 to the new last index 1. With no pages
  // at all it rests at 0.
  dots.SetPageCount(2);
  EXPECT_EQ(dots.CurrentPage(), 1);
  dots.SetPageCount(0);
  EXPECT_EQ(dots.CurrentPage(), 0);
  EXPECT_EQ(raised, 0);
  // Unlike the page, a negative count is an error and throws.
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { dots.SetPageCount(-3); }, "PageDots::SetPageCount: the page count -3 is negative; counts from 0 are allowed");
}

// A tap moves one page towards its side and raises value changed only when the page moved.
TEST(PageDotsControl, TapsMoveOnePageWithinRange) {
  struct Case {
    const char* source;
    int count;
    int start;
    RectEdge side;
    int expected;
    int events;
  };
  // Rows with 0 events are taps that have nowhere to go: the page stays at its end of the range
  // and the handler must stay silent.
  const Case cases[] = {
      {"right half on the first page", 4, 0, RectEdge::Right, 1, 1},
      {"left half on the first page", 4, 0, RectEdge::Left, 0, 0},
      {"left half on a middle page", 4, 2, RectEdge::Left, 1, 1},
      {"right half on the last page (3 of 4)", 4, 3, RectEdge::Right, 3, 0},
      {"right half with one page", 1, 0, RectEdge::Right, 0, 0},
      {"no pages", 0, 0, RectEdge::Right, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    platform::ViewHarness harness;
    auto root = std::make_shared<View>();
    const auto size = PageDots::SizeForPageCount(c.count);
    // The frame has the control's own size for this count, so even the row without pages has 16
    // points of width to tap.
    auto dots = std::make_shared<PageDots>(Rect{20, 100, size.width, size.height});
    dots->SetPageCount(c.count);
    dots->SetCurrentPage(c.start);
    std::vector<int> seen;
    // Records the page as a listener reads it during the event, which shows whether the page was
    // changed before or after the raise.
    dots->ValueChanged.Add([&](PageDots& d) { seen.push_back(d.CurrentPage()); });
    root->AddSubview(dots);
    harness.ShowWindow(root);
    harness.TapPageDots(dots, c.side);
    EXPECT_EQ(dots->CurrentPage(), c.expected);
    // Must end the test on a mismatch, since front() on an empty vector is undefined.
    ASSERT_EQ(static_cast<int>(seen.size()), c.events);
    if (c.events == 1) {
      EXPECT_EQ(seen.front(), c.expected);  // raised after the page moved
    }
  }
}

TEST(PageDotsControl, TapOnAnEdgeOtherThanLeftOrRightIsRefused) {
  platform::ViewHarness harness;
  auto root = std::make_shared<View>();
  auto dots = std::make_shared<PageDots>(Rect{20, 100, 80, 26});
  root->AddSubview(dots);
  harness.ShowWindow(root);
  // The message gives the sides by their enum values, so renumbering RectEdge changes this text.
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { harness.TapPageDots(dots, RectEdge::Top); },
      "ViewHarness::TapPageDots: the side 1 is neither Left (2) nor Right (8)");
}

// The look: one dot per page, centred, 16 points apart; the current one in its own colour.
TEST(PageDotsControl, LookPaintsOneDotPerPageWithTheCurrentOneInItsColour) {
  platform::ViewHarness harness;
  // 80 points is the width for 4 pages. The centres span 3 * 16 = 48 points, which leaves (80 -
  // 48) / 2 = 16 before the first one.
  auto dots = std::make_shared<PageDots>(Rect{0, 0, 80, 26});
  dots->SetPageCount(4);
  // Pages count from 0, so this is the third dot, centred at x = 48. The tree dump below prints
  // the same index, "page 2 of 4".
  dots->SetCurrentPage(2);
  dots->SetPageIndicatorTint(platform::Color{0, 0, 1, 1});
  dots->SetCurrentPageIndicatorTint(platform::Color{1, 0, 0, 1});
  const auto image = platform::Compositor::Render(*dots, 2);
  // Dot centres at x = 16, 32, 48, 64 and y = 13 (points), here at scale 2.
  const auto at = [&](double x, double y) { return image->PixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2)); };
  EXPECT_EQ(at(16, 13), (platform::Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(at(32, 13), (platform::Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(at(48, 13), (platform::Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(at(64, 13), (platform::Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(at(24, 13).alpha, 0);  // between two dots
  EXPECT_EQ(at(16, 3).alpha, 0);   // above a dot
  EXPECT_EQ(harness.DumpTree(dots.get()), "PageDots (0, 0, 80, 26) \"page 2 of 4\"\n");

  // A native subclass shows its registered class name and keeps the control's look.
  dots->SetClassName("NativeDots");
  EXPECT_EQ(harness.DumpTree(dots.get()), "NativeDots (0, 0, 80, 26) \"page 2 of 4\"\n");
  // Pixel (96, 26) is point (48, 13) at scale 2, the centre of the current dot.
  EXPECT_EQ(platform::Compositor::Render(*dots, 2)->PixelAt(96, 26), (platform::Rgba8{255, 0, 0, 255}));
}

}  // namespace
