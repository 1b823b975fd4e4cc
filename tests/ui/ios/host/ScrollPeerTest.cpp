// The scroll view: content size and offset, programmatic scrolling within the content, which
// scrolls reach the owner, touches relative to the visible area and the keyboard's inset.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/NotificationHub.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/ios/host/NativeIosScrollView.h"

namespace hosttests {
namespace {

using numeric::DoubleVector;

// A screen's scroll control that logs the touches that reach it.
class ScrollOwner : public ui::framework::PeerControlG {
 public:
  // Each touch is kept as whole numbers, "x,y"; the casts drop the fraction, so a test compares a
  // short text and not two doubles.
  std::vector<std::string> touches;
  bool OnPointerPressed(ui::framework::PointerInput& input) override {
    touches.push_back(std::to_string(static_cast<int>(input.Position[0])) + "," +
                      std::to_string(static_cast<int>(input.Position[1])));
    return true;
  }
};

class ScrollPeerTest : public PeerFixture {
 protected:
  ScrollPeerTest() {
    // owner_ already exists here, because the default member initializers run before the
    // constructor body. The handler counts calls and ignores the offset, so tests must compare
    // reports_ before and after a step.
    owner_->SetScrollHandler([this](ui::framework::Element&) { ++reports_; });
  }
  // A 390 x 400 view over 390 x 1000 of content.
  std::shared_ptr<ui::ios::NativeIosScrollView> ShowScroller(bool adjustsForKeyboard = false) {
    // Both values are handed to the owner before the view is shown, so the view has to pick them
    // up while it is being attached. The flag decides whether it listens for the keyboard.
    owner_->ForwardValue(adjustsForKeyboard);
    owner_->ForwardObject(DoubleVector::CreateXY(390, 1000));
    return Show<ui::ios::NativeIosScrollView>(owner_, {0, 100, 390, 400});
  }

  std::shared_ptr<ScrollOwner> owner_ = std::make_shared<ScrollOwner>();
  int reports_ = 0;
};

TEST_F(ScrollPeerTest, AProgrammaticScrollStopsAtTheEndOfTheContentButNotBelowZero) {
  const auto view = ShowScroller();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ContentSize(), DoubleVector::CreateXY(390, 1000));
  const double nan = std::nan("");
  struct Case {
    const char* name;
    double contentHeight;
    DoubleVector target;
    double x;
    double y;
  };
  // On each axis the limit is content minus frame, not below 0: x is 390 - 390 = 0, so 30 becomes
  // 0, and y is 1000 - 400 = 600. Content of 300 would give -100, but the expected offset is 0.
  // There is no lower bound on the target itself, so -50 stays.
  const Case cases[] = {
      {"beyond the content: 1000 - 400", 1000, DoubleVector::CreateXY(30, 2000), 0, 600},
      {"within", 1000, DoubleVector::CreateXY(0, 250), 0, 250},
      {"negative passes", 1000, DoubleVector::CreateXY(-10, -50), -10, -50},
      {"content smaller than the frame", 300, DoubleVector::CreateXY(5, 100), 0, 0},
      {"not a number stays", 1000, DoubleVector::CreateXY(nan, 100), nan, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    view->SetContentSize(DoubleVector::CreateXY(390, c.contentHeight));
    // Going back to the origin first keeps one case's offset from passing as the result of the
    // next.
    view->SetContentOffset(DoubleVector::CreateXY(0, 0), false, false);
    view->SetContentOffset(c.target, false, false);
    const auto offset = view->ContentOffset();
    // NaN is unequal to itself, so an equality check would fail even on the right result.
    if (std::isnan(c.x)) {
      EXPECT_TRUE(std::isnan(offset[0]));
    } else {
      EXPECT_EQ(offset[0], c.x);
    }
    EXPECT_EQ(offset[1], c.y);
  }
  // A size with one number has no height to read. The call throws before anything is stored, so
  // the old size must still be there afterwards.
  EXPECT_THROW(view->SetContentSize(DoubleVector::FromSequence({500})), std::out_of_range);
  EXPECT_EQ(view->ContentSize(), DoubleVector::CreateXY(390, 1000));
}

TEST_F(ScrollPeerTest, ScrollsTheUserDoesNotMakeAreReportedFromASetThatAsksUntilOneThatDoesNot) {
  const auto view = ShowScroller();
  ASSERT_NE(view, nullptr);
  view->SetContentOffset(DoubleVector::CreateXY(0, 100), false, false);
  EXPECT_EQ(reports_, 0);
  // The last argument asks for reports. It acts on this scroll and stays in force for later ones.
  view->SetContentOffset(DoubleVector::CreateXY(0, 200), false, true);
  EXPECT_EQ(reports_, 1);
  // The qualified call goes straight to the platform's setter and carries no request of its own.
  // It is reported because the set before it asked, and the same kind of call is silent after the
  // next set asks for none.
  view->platform::ScrollView::SetContentOffset({0, 150});
  EXPECT_EQ(reports_, 2);
  view->SetContentOffset(DoubleVector::CreateXY(0, 0), false, false);
  view->platform::ScrollView::SetContentOffset({0, 50});
  EXPECT_EQ(reports_, 2);

  // A scroll by the user is reported although the last set asked for silence. How many steps it
  // reports is left open, so the test checks for growth and not for a fixed count.
  harness_.ScrollBy(view, {0, 120});
  EXPECT_GT(reports_, 2);
  EXPECT_FALSE(view->ReportNextScroll());
}

TEST_F(ScrollPeerTest, AttachingTwiceKeepsOneHandlerAndOnePairOfKeyboardObservers) {
  // The hub is shared by the whole process, so counts are compared with the one found here and not
  // with zero.
  const auto before = platform::NotificationHub::Default().ObserverCount();
  const auto view = ShowScroller(true);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(platform::NotificationHub::Default().ObserverCount(), before + 2);
  // This attaches the owner a second time. Adding without checking would give before + 4
  // observers, and a doubled scroll handler would make the next offset change count twice.
  ui::framework::NodeTree::VisitAndNotifyA(*owner_);
  EXPECT_EQ(platform::NotificationHub::Default().ObserverCount(), before + 2);
  view->SetContentOffset(DoubleVector::CreateXY(0, 10), false, true);
  EXPECT_EQ(reports_, 1);

  // After the detach both observers are gone, and even a set that asks for reports no longer
  // reaches the owner.
  ui::framework::NodeTree::VisitAndNotifyB(*owner_);
  EXPECT_EQ(platform::NotificationHub::Default().ObserverCount(), before);
  view->SetContentOffset(DoubleVector::CreateXY(0, 20), false, true);
  EXPECT_EQ(reports_, 1);
}

TEST_F(ScrollPeerTest, ATouchReachesTheOwnerRelativeToTheVisibleArea) {
  const auto view = ShowScroller();
  ASSERT_NE(view, nullptr);
  view->SetContentOffset(DoubleVector::CreateXY(0, 300), false, false);
  // The point is given in content coordinates: with the content scrolled by 300, y 320 lies 320 -
  // 300 = 20 below the top of the visible area, and that is what the owner must see.
  harness_.Tap(view->ConvertPointTo({10, 320}, nullptr));
  EXPECT_EQ(owner_->touches, std::vector<std::string>{"10,20"});
}

TEST_F(ScrollPeerTest, AShownKeyboardRaisesTheBottomInsetByItsHeightAndTwenty) {
  const auto view = ShowScroller(true);
  ASSERT_NE(view, nullptr);
  harness_.SetKeyboardHeight(336);
  harness_.ShowKeyboard();
  // The bottom inset is 336 + 20 = 356; the other three sides stay 0.
  EXPECT_EQ(view->ContentInset(), (platform::Insets{0, 0, 356, 0}));
  harness_.HideKeyboard();
  EXPECT_EQ(view->ContentInset(), platform::Insets{});
  // A notification without a frame changes nothing.
  view->SetContentInset({1, 2, 3, 4});
  // The post carries no keyboard frame, so there is no height to work with. Four different inset
  // values show that no side is touched.
  platform::NotificationHub::Default().Post(platform::NotificationHub::kKeyboardWillShow);
  EXPECT_EQ(view->ContentInset(), (platform::Insets{1, 2, 3, 4}));
}

TEST_F(ScrollPeerTest, PreparedForNoAutomaticInsetsAndOnlyAScrollOwnerMayOwnIt) {
  const auto view = ShowScroller();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->IsOpaque());
  EXPECT_FALSE(view->ShowsVerticalIndicator());
  EXPECT_FALSE(view->IsPagingEnabled());
  EXPECT_EQ(view->InsetAdjustment(), platform::ContentInsetAdjustment::Never);
  view->DisableScrollsToTop();
  EXPECT_FALSE(view->ScrollsToTop());

  // The wrong kind of owner is refused with an exception before the current owner is replaced, so
  // the view keeps working for owner_.
  EXPECT_THROW(view->SetOwner(std::make_shared<ui::framework::PeerControlC>()), services::InvalidCastError);
  EXPECT_EQ(view->Owner(), owner_);
  view->Release();
  EXPECT_EQ(view->Owner(), nullptr);
}

}  // namespace
}  // namespace hosttests
