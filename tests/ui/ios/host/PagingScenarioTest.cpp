// Scenarios on a phone page through the host's view factory: a paged view of three pages swiped
// to its third page with the dots following, then a dot tap back; a child strip whose third item
// is tapped and marked. Each scenario keeps a call log, checks it, and writes its screenshot (PNG
// and SVG) with a tree dump under build/screenshots/ui-ios/lists/ of the source tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/controls/ChildListControl.h"
#include "ui/framework/controls/PagedContainer.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/host/NativeIosScrollView.h"
#include "ui/ios/host/NativePageControl.h"

namespace hosttests {
namespace {

namespace fs = std::filesystem;
namespace fw = ui::framework;
using Lines = std::vector<std::string>;

// A page with a centred title on its own background; logs when it joins and when it is refreshed.
class TitledPage : public fw::CompositeView, public fw::IPagedItem {
 public:
  TitledPage(int number, const geometry::ColorRgba& background, std::shared_ptr<Lines> log)
      : number_(number), log_(std::move(log)) {
    const auto theme = fw::Theme::Current();
    Label()->ForwardObject("Load case " + std::to_string(number + 1));
    Label()->ForwardObjectB(theme->TitleFont22());
    Label()->ForwardPair(theme->AccentColor());
    Label()->ForwardInt(1);
    SetBackgroundColor(background);
  }
  void OnAddedToContainer() override { log_->push_back("page " + std::to_string(number_) + " added"); }
  void Invalidate() override {}
  void Refresh() override {
    log_->push_back("page " + std::to_string(number_) + " refreshed");
    CompositeView::Refresh();
  }

 private:
  int number_;
  std::shared_ptr<Lines> log_;
};

// A strip item: a centred short text.
class SectionKindItem : public fw::CompositeView, public fw::IChildListItem {
 public:
  explicit SectionKindItem(const std::string& text) {
    Label()->ForwardObject(text);
    Label()->ForwardObjectB(fw::Theme::Current()->FontB14());
    Label()->ForwardInt(1);
  }
  [[nodiscard]] bool IsCollapsed() const override { return false; }
};

class PagingScenarioTest : public PeerFixture {
 protected:
  void Shoot(const std::string& name) {
    const auto folder = SourceFolder() / "build" / "screenshots" / "ui-ios" / "lists";
    fs::create_directories(folder);
    harness_.ScreenshotPng(folder / (name + ".png"));
    harness_.ScreenshotSvg(folder / (name + ".svg"));
    std::ofstream(folder / (name + ".txt")) << harness_.DumpTree();
  }
  void Settle() {
    harness_.Advance(std::chrono::milliseconds(1000));
    harness_.RunUntilIdle();
  }
  // The lines with runs of equal lines reduced to one.
  static Lines Distinct(Lines lines) {
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
  }
};

TEST_F(PagingScenarioTest, APagedViewSwipedToItsThirdPageShowsTheThirdDot) {
  const auto log = std::make_shared<Lines>();
  const auto paged = std::make_shared<fw::PagedElement>();
  Lines currents;
  paged->SetPageChanged([&currents](fw::IPagedPeer& peer) {
    currents.push_back(std::to_string(dynamic_cast<fw::PagedContainer&>(peer).CurrentIndex()));
  });
  const geometry::ColorRgba backgrounds[] = {{255, 232, 240, 250}, {255, 240, 248, 232}, {255, 250, 240, 228}};
  fw::PageList pages;
  for (int i = 0; i < 3; ++i) pages.push_back(std::make_shared<TitledPage>(i, backgrounds[i], log));
  paged->ForwardObject(pages);

  // On a screen as its child: the screen's view shows the container's own view.
  const auto screen = std::make_shared<fw::PlainView>();
  screen->AddChildren({paged});
  ASSERT_NE(Show<platform::View>(screen, {0, 0, 390, 753}), nullptr);
  paged->SetFrame(geometry::Box2D::Init(0.0, 120.0, 390.0, 420.0));
  harness_.RunUntilIdle();
  const auto container = std::dynamic_pointer_cast<fw::PagedContainer>(paged->NativePeer());
  ASSERT_NE(container, nullptr) << "the factory makes a paged container for the paged view";
  const auto view = std::dynamic_pointer_cast<platform::View>(container->NativeView());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Superview(), nullptr);
  const auto strip = std::dynamic_pointer_cast<ui::ios::NativeIosScrollView>(container->Scroller()->NativePeer());
  const auto dots = std::dynamic_pointer_cast<ui::ios::NativePageControl>(container->Indicator()->NativePeer());
  ASSERT_NE(strip, nullptr);
  ASSERT_NE(dots, nullptr);
  EXPECT_EQ(dots->PageCount(), 3);
  EXPECT_TRUE(strip->IsPagingEnabled());
  EXPECT_EQ(*log, (Lines{"page 0 added", "page 1 added", "page 2 added", "page 0 refreshed", "page 1 refreshed"}));
  log->clear();

  // Two leftward swipes, each carried on to the next page boundary.
  for (int swipe = 0; swipe < 2; ++swipe) {
    harness_.Drag(At(*view, 330, 200), At(*view, 90, 200));
    Settle();
  }
  EXPECT_EQ(strip->ContentOffset().X(), 780);
  EXPECT_EQ(container->CurrentIndex(), 2);
  EXPECT_FALSE(container->HasPendingIndex());
  EXPECT_EQ(dots->CurrentPage(), 2);
  EXPECT_EQ(Distinct(currents), (Lines{"0", "1", "2"}));
  EXPECT_EQ(*log, Lines{"page 2 refreshed"}) << "the third page is refreshed once, when it is placed";
  Shoot("paged-swiped-to-page-2");

  // A tap on the left half of the dots goes back one page, animated; the dot shows it at once.
  currents.clear();
  harness_.TapPageDots(dots, platform::RectEdge::Left);
  Settle();
  EXPECT_EQ(container->CurrentIndex(), 1);
  EXPECT_EQ(dots->CurrentPage(), 1);
  EXPECT_EQ(strip->ContentOffset().X(), 390);

  // Taken off the screen, the container's own view leaves the screen's view.
  screen->RemoveChild(paged);
  harness_.RunUntilIdle();
  EXPECT_EQ(view->Superview(), nullptr);
}

TEST_F(PagingScenarioTest, AChildStripMarksTheThirdItemWhenItIsTapped) {
  Lines log;
  const auto strip = std::make_shared<fw::ChildListControl>();
  for (const char* kind : {"IPE", "HEA", "HEB", "UPN", "CHS", "RHS", "L"}) {
    strip->AddItem(std::make_shared<SectionKindItem>(kind));
  }
  std::weak_ptr<fw::ChildListControl> weak = strip;
  strip->SetItemSelected([&log, weak](std::int32_t index) {
    log.push_back("item selected " + std::to_string(index));
    if (const auto self = weak.lock()) {
      self->SetSelectedIndex(index);
      self->InvalidateLayout();
    }
  });
  const auto scroller = Show<ui::ios::NativeIosScrollView>(strip, {0, 120, 390, 44});
  ASSERT_NE(scroller, nullptr);
  EXPECT_EQ(strip->Marker()->Frame(), geometry::Box2D::Init(0.0, 0.0, 66.0, 44.0));
  EXPECT_EQ(scroller->ContentSize().X(), 462) << "seven slots of 66 scroll past the 390-point frame";

  harness_.Tap(At(*scroller, 2 * 66 + 33, 22));
  harness_.RunUntilIdle();
  EXPECT_EQ(log, Lines{"item selected 2"});
  EXPECT_EQ(strip->Marker()->Frame(), geometry::Box2D::Init(132.0, 0.0, 66.0, 44.0));
  EXPECT_FALSE(strip->Marker()->Hidden());
  // The marker lies beneath the items' views.
  const auto& subviews = scroller->Subviews();
  const auto marker = std::dynamic_pointer_cast<platform::View>(strip->Marker()->NativePeer());
  const auto third = std::dynamic_pointer_cast<platform::View>(strip->Items()[2]->NativePeer());
  const auto markerAt = std::find(subviews.begin(), subviews.end(), marker);
  const auto thirdAt = std::find(subviews.begin(), subviews.end(), third);
  ASSERT_NE(markerAt, subviews.end());
  ASSERT_NE(thirdAt, subviews.end());
  EXPECT_LT(markerAt - subviews.begin(), thirdAt - subviews.begin());
  Shoot("strip-third-item-selected");
}

}  // namespace
}  // namespace hosttests
