// The paged container behind a paged view: which pages are placed, the index through page-set
// changes (clamped to the pages), the layout of strip, pages and dots, the index from the scroll
// position with and without insets, the dots following a chosen page, and the wiring steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/framework/controls/ControlFakes.h"
#include "ui/framework/controls/PagedContainer.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/NodeTree.h"

namespace controltests {
namespace {

using geometry::Box2D;
using ui::framework::Element;
using ui::framework::IPagedItem;
using ui::framework::Margins;
using ui::framework::PagedContainer;
using ui::framework::PagedElement;
using ui::framework::PageList;
using ui::framework::PeerKind;
using Lines = std::vector<std::string>;

std::ptrdiff_t Count(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }
// The lines without those that end with the text.
Lines Without(const Lines& lines, const std::string& ending) {
  Lines kept;
  for (const auto& line : lines) {
    if (!line.ends_with(ending)) kept.push_back(line);
  }
  return kept;
}

// A page that logs what the container asks of it as "<number> <call>".
class TestPage : public ui::framework::TypedElement<ui::framework::IPlainViewPeer>, public IPagedItem {
 public:
  TestPage(int number, std::shared_ptr<Lines> log) : number_(number), log_(std::move(log)) {}
  void OnAddedToContainer() override { Log("added"); }
  void Invalidate() override { Log("invalidate"); }
  void Refresh() override { Log("refresh"); }
  void OnAttached() override { Log("attached"); }
  void OnDetached() override { Log("detached"); }
  void Release() override {
    Log("release");
    TypedElement::Release();
  }
  [[nodiscard]] int Number() const { return number_; }

 private:
  void Log(const std::string& call) { log_->push_back(std::to_string(number_) + " " + call); }
  int number_;
  std::shared_ptr<Lines> log_;
};

class PagedContainerTest : public ControlTest {
 protected:
  PagedContainerTest() {
    host_->MakeView = [log = log_](const ui::framework::PeerRequest& request) -> std::shared_ptr<ui::framework::INativeView> {
      if (request.Is(PeerKind::Paged)) return std::make_shared<PagedContainer>();
      return std::make_shared<FakeControlPeer>(log);
    };
  }

  // A paged view attached and told so, its container framed at (0, 0, width, height) with the
  // insets as the view's padding, and dots that want 100 × 20.
  void Show(double width, double height, Margins insets = {}) {
    view_ = std::make_shared<PagedElement>();
    view_->SetPadding(insets);
    Attach(view_);
    ui::framework::NodeTree::VisitAndNotifyA(*view_);
    container_ = std::dynamic_pointer_cast<PagedContainer>(view_->NativePeer());
    ASSERT_NE(container_, nullptr);
    scroll_ = PeerOf(*container_->Scroller());
    dots_ = PeerOf(*container_->Indicator());
    dots_->preferredSize = numeric::DoubleVector::CreateXY(100.0, 20.0);
    container_->SetFrame(Box2D::Init(0.0, 0.0, width, height));
  }
  PageList MakePages(int count, int firstNumber = 0) {
    PageList pages;
    for (int i = 0; i < count; ++i) pages.push_back(std::make_shared<TestPage>(firstNumber + i, pageLog_));
    return pages;
  }
  // The numbers of the pages in the scroller, in the order they were placed.
  [[nodiscard]] std::vector<int> Placed() const {
    std::vector<int> numbers;
    for (const auto& child : container_->Scroller()->Children()) {
      numbers.push_back(std::dynamic_pointer_cast<TestPage>(child)->Number());
    }
    return numbers;
  }
  // The scroll and dots calls since the last look, and the pages' log.
  Lines ScrollCalls() { return std::exchange(scroll_->calls, {}); }
  Lines DotCalls() { return std::exchange(dots_->calls, {}); }
  Lines PageLog() { return std::exchange(*pageLog_, {}); }
  // A scroll the scroll view reports, ending at x.
  void ReportScroll(double x) {
    scroll_->contentOffset = numeric::DoubleVector::CreateXY(x, 0.0);
    container_->Scroller()->ScrollHandler()(*container_->Scroller());
  }

  std::shared_ptr<Lines> pageLog_ = std::make_shared<Lines>();
  std::shared_ptr<PagedElement> view_;
  std::shared_ptr<PagedContainer> container_;
  std::shared_ptr<FakeControlPeer> scroll_;
  std::shared_ptr<FakeControlPeer> dots_;
};

TEST_F(PagedContainerTest, TheBuildStepHidesTheScrollBarsTurnsPagingOnAndColoursTheDots) {
  Show(320.0, 480.0);
  EXPECT_EQ(ScrollCalls(), (Lines{"horizontal bar 0", "vertical bar 0", "paging 1"}));
  const auto dotColor = ColorText(ui::framework::Theme::Current()->AccentTint25());
  EXPECT_EQ(DotCalls(), (Lines{"dot color " + dotColor, "current dot color 255/246/199/55", "value changed set"}));
}

TEST_F(PagedContainerTest, OnlyTheCurrentPageAndItsNeighboursArePlacedAndPlacedPagesStay) {
  Show(320.0, 480.0);
  view_->ForwardObject(MakePages(5));
  container_->SelectPage(2, false);
  EXPECT_EQ(Placed(), (std::vector<int>{0, 1, 2, 3}));

  // A new set of five at current 2: the old pages leave, 1, 2 and 3 of the new set are placed.
  PageLog();
  view_->ForwardObject(MakePages(5, 10));
  EXPECT_EQ(Placed(), (std::vector<int>{11, 12, 13}));
  const Lines log = PageLog();
  EXPECT_GT(Count(log, "0 detached"), 0);
  EXPECT_EQ(Count(log, "13 refresh"), 1);
  EXPECT_EQ(Count(log, "10 refresh"), 0);

  // Selecting 4 places 4; 3 was placed and refreshed already, so it is not refreshed again.
  container_->SelectPage(4, false);
  EXPECT_EQ(Placed(), (std::vector<int>{11, 12, 13, 14}));
  const Lines placing = PageLog();
  EXPECT_EQ(Without(placing, " attached"), (Lines{"14 invalidate", "14 invalidate", "14 refresh"}));
  EXPECT_GT(Count(placing, "14 attached"), 0);
  EXPECT_EQ(container_->CurrentIndex(), 4);
  EXPECT_TRUE(container_->HasPendingIndex());
}

TEST_F(PagedContainerTest, PlaceAllPagesPlacesEveryPageAtTheFirstEnsure) {
  Show(320.0, 480.0);
  container_->SetPlaceAllPages(true);
  view_->ForwardObject(MakePages(5));
  EXPECT_EQ(Placed(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(PagedContainerTest, APageSetChangeKeepsTheIndexOnAnExistingPage) {
  struct Case {
    const char* name;
    int before;
    int after;
    int selected;
    std::optional<int> index;
    Lines refreshed;
    const char* pageCount;
  };
  const Case cases[] = {
      // The index would equal the count: it lands on the last page, whose neighbours are placed.
      {"five to three at index 4", 5, 3, 4, 2, {"1 refresh", "2 refresh"}, "page count 3"},
      {"five to five at index 4", 5, 5, 4, 4, {"3 refresh", "4 refresh"}, "page count 5"},
      {"three to none", 3, 0, 2, std::nullopt, {}, "page count 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Show(320.0, 480.0);
    const auto pages = MakePages(c.before);
    view_->ForwardObject(pages);
    container_->SelectPage(c.selected, false);
    ReportScroll(320.0 * c.selected);
    PageLog();
    ScrollCalls();
    view_->ForwardObject(PageList(pages.begin(), pages.begin() + c.after));
    EXPECT_EQ(container_->CurrentIndexIfAny(), c.index);
    Lines refreshed;
    for (const auto& line : PageLog()) {
      if (line.ends_with("refresh")) refreshed.push_back(line);
    }
    EXPECT_EQ(refreshed, c.refreshed);
    EXPECT_EQ(DotCalls().back(), c.pageCount);
    // No page: a layout pass and a selection scroll nowhere.
    container_->LayoutChildren();
    container_->SelectPage(7, true);
    const Lines scrolls = ScrollCalls();
    const bool scrolled = std::any_of(scrolls.begin(), scrolls.end(), [](const std::string& line) {
      return line.starts_with("offset");
    });
    EXPECT_EQ(scrolled, c.index.has_value());
    if (c.index) {
      EXPECT_EQ(container_->CurrentIndex(), c.after - 1) << "a selection past the end lands on the last page";
    }
  }
}

TEST_F(PagedContainerTest, ARebuildWithTheSamePagesKeepsThemAndRefreshesTheVisibleOnesAtOnce) {
  Show(320.0, 480.0);
  view_->ForwardObject(MakePages(4));
  container_->SelectPage(3, false);
  PageLog();
  container_->Refresh();
  EXPECT_EQ(Placed(), (std::vector<int>{0, 1, 2, 3}));
  const Lines log = PageLog();
  EXPECT_EQ(Count(log, "0 detached"), 0);
  // Every kept page is marked pending; the neighbours of page 3 are refreshed on the spot.
  for (const char* line : {"0 invalidate", "1 invalidate", "2 invalidate", "3 invalidate"}) {
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  }
  EXPECT_EQ(Count(log, "2 refresh"), 1);
  EXPECT_EQ(Count(log, "3 refresh"), 1);
  EXPECT_EQ(Count(log, "1 refresh"), 0);
}

TEST_F(PagedContainerTest, TheLayoutPlacesStripPagesAndDotsAndScrollsBackOnlyAfterASizeChange) {
  Show(320.0, 480.0);
  view_->ForwardObject(MakePages(4));
  container_->SelectPage(1, false);
  ScrollCalls();
  container_->LayoutChildren();
  EXPECT_EQ(container_->Indicator()->Frame(), Box2D::Init(110.0, 445.0, 100.0, 20.0));
  EXPECT_EQ(container_->Scroller()->Frame(), Box2D::Init(0.0, 0.0, 320.0, 480.0));
  EXPECT_EQ(container_->Scroller()->ChildAt(2)->Frame(), Box2D::Init(640.0, 0.0, 320.0, 480.0));
  EXPECT_EQ(ScrollCalls(), (Lines{"content size 1280 480", "offset 320 0"}));

  container_->LayoutChildren();
  EXPECT_EQ(ScrollCalls(), (Lines{"content size 1280 480"})) << "an unchanged pass does not scroll";

  container_->SetFrame(Box2D::Init(0.0, 0.0, 480.0, 320.0));
  container_->LayoutChildren();
  EXPECT_EQ(ScrollCalls(), (Lines{"content size 1920 320", "offset 480 0"}));
}

TEST_F(PagedContainerTest, OffsetsAndTheIndexFollowTheContentWidth) {
  struct Case {
    const char* name;
    double frameWidth;
    Margins insets;
    double offset;
    std::optional<int> index;
    double progress;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      // floor(500 / 320 + 0.5) = 2; progress 500 / (4 × 320 − 320).
      {"no insets", 320.0, {}, 500.0, 2, 500.0 / 960.0},
      // Pages 300 wide: the last page lies at 900 and is reached.
      {"insets 10 and 10", 320.0, Margins(0.0, 0.0, 10.0, 10.0), 900.0, 3, 1.0},
      {"insets, between pages", 320.0, Margins(0.0, 0.0, 10.0, 10.0), 440.0, 1, 440.0 / 900.0},
      {"beyond the last page", 320.0, {}, 5000.0, 3, 5000.0 / 960.0},
      {"zero width", 0.0, {}, 500.0, std::nullopt, 0.0},
      {"insets wider than the frame", 10.0, Margins(0.0, 0.0, 10.0, 10.0), 500.0, std::nullopt, 0.0},
      {"offset not a number", 320.0, {}, nan, std::nullopt, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.frameWidth, 480.0, c.insets);
    view_->ForwardObject(MakePages(4));
    container_->LayoutChildren();
    container_->SelectPage(3, false);
    ScrollCalls();
    scroll_->contentOffset = numeric::DoubleVector::CreateXY(c.offset, 0.0);
    EXPECT_EQ(container_->IndexFromScroll(), c.index);
    EXPECT_DOUBLE_EQ(container_->ScrollProgress(), c.progress);
    // The report of a scroll takes the index from it, or keeps 3 when there is none.
    ReportScroll(c.offset);
    EXPECT_EQ(container_->CurrentIndex(), c.index.value_or(3));
    // Every page is reachable: page 3 lies at 3 × the content width.
    container_->ScrollTo(3, false);
    const Lines scrolls = ScrollCalls();
    const double contentWidth = c.frameWidth - c.insets.Left - c.insets.Right;
    if (contentWidth > 0) {
      EXPECT_EQ(scrolls, (Lines{"offset " + Num(3 * contentWidth) + " 0"}));
    } else {
      EXPECT_TRUE(scrolls.empty()) << "no content width scrolls nowhere";
    }
  }
}

TEST_F(PagedContainerTest, ThePickedDotStaysShownUntilTheStripRestsOnItsPage) {
  Show(320.0, 480.0);
  int changes = 0;
  view_->SetPageChanged([&changes](ui::framework::IPagedPeer&) { ++changes; });
  view_->ForwardObject(MakePages(4));
  container_->LayoutChildren();
  ScrollCalls();
  DotCalls();

  dots_->currentPage = 3;
  dots_->valueChanged(*dots_);
  EXPECT_EQ(container_->CurrentIndex(), 3);
  EXPECT_TRUE(container_->HasPendingIndex());
  EXPECT_EQ(ScrollCalls(), (Lines{"offset 960 0 animated"}));

  ReportScroll(500.0);  // on the way, nearest page 2
  EXPECT_EQ(container_->CurrentIndex(), 2);
  EXPECT_TRUE(container_->HasPendingIndex());
  EXPECT_EQ(DotCalls(), (Lines{"current page 3"}));

  ReportScroll(960.0);
  EXPECT_FALSE(container_->HasPendingIndex());
  EXPECT_EQ(DotCalls(), (Lines{"current page 3"}));
  EXPECT_EQ(changes, 2);

  // A user's swipe with nothing pending: the dot follows the page.
  ReportScroll(320.0);
  EXPECT_EQ(DotCalls(), (Lines{"current page 1"}));

  // A scroll nobody reported is taken up on request.
  scroll_->contentOffset = numeric::DoubleVector::CreateXY(640.0, 0.0);
  container_->RequestUpdate();
  EXPECT_EQ(container_->CurrentIndex(), 2);
}

TEST_F(PagedContainerTest, WorkAskedForBeforeTheBuildStepRunsOnceTheScrollerAndDotsExist) {
  const auto container = std::make_shared<PagedContainer>();
  container->RebuildPages(MakePages(3));
  container->SelectPage(2, false);
  container->LayoutChildren();
  EXPECT_EQ(container->Scroller(), nullptr);

  Attach(container);
  ASSERT_NE(container->Scroller(), nullptr);
  EXPECT_EQ(container->CurrentIndex(), 2);
  EXPECT_EQ(container->Scroller()->Children().size(), 3U);
  EXPECT_EQ(PeerOf(*container->Indicator())->pageCount, 3);
}

TEST_F(PagedContainerTest, DetachUnwiresTheHandlersAndReleaseLetsGoOfThePages) {
  Show(320.0, 480.0);
  view_->ForwardObject(MakePages(2));
  PageLog();
  DotCalls();

  ui::framework::NodeTree::VisitAndNotifyB(*view_);
  EXPECT_FALSE(container_->Scroller()->ScrollHandler());
  EXPECT_EQ(DotCalls(), (Lines{"value changed cleared"}));
  const Lines detached = PageLog();
  EXPECT_GT(Count(detached, "0 detached"), 0);
  EXPECT_GT(Count(detached, "1 detached"), 0);

  const auto scroller = container_->Scroller();
  view_->Release();
  EXPECT_EQ(DotCalls(), (Lines{"value changed cleared"})) << "the detach step runs first";
  const Lines log = PageLog();
  EXPECT_EQ(log.front(), "0 detached") << "the detach step runs first";
  EXPECT_EQ(Count(log, "1 release"), 2) << "by the container and by its scroller";
  EXPECT_TRUE(container_->Pages().empty());
  EXPECT_EQ(container_->Scroller(), nullptr);
  EXPECT_EQ(container_->OwnerElement(), nullptr);
  EXPECT_EQ(scroller->NativePeer(), nullptr);
}

}  // namespace
}  // namespace controltests
