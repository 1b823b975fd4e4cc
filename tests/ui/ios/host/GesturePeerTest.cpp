// The pan recogniser and the two-finger gestures of the native view, the page dots, the bar
// button item with a square custom view and the view that keeps its owner alive.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/views/GestureTracker.h"
#include "platform/views/PageDots.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/PointerInput.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/host/BarButtonItemEx.h"
#include "ui/ios/host/NativeIosView.h"
#include "ui/ios/host/NativeIosViewStrongReference.h"
#include "ui/ios/host/NativePageControl.h"
#include "ui/ios/host/NativePanGestureRecognizer.h"

namespace hosttests {
namespace {

using Lines = std::vector<std::string>;
using ui::framework::PointerInput;

// Logs the pointer calls; answers the pan question with allowPan.
class PanProbe : public ui::framework::TypedElement<ui::framework::IDrawnViewPeer> {
 public:
  // Holds the calls in order of arrival: the tests read the front and back for the order and use
  // Count for duplicates.
  Lines log;
  bool allowPan = true;
  bool OnPointerPressed(PointerInput&) override { return Add("pressed"); }
  // Each move overwrites it, so after a drag it holds the velocity of the last step.
  numeric::DoubleVector lastVelocity = numeric::DoubleVector::Create(2);
  bool OnPointerMoved(PointerInput& input) override {
    lastVelocity = input.Velocity;
    return Add("moved");
  }
  bool OnPointerReleased(PointerInput&) override { return Add("released"); }
  bool OnPointerCancelled(PointerInput&) override { return Add("cancelled"); }
  bool ShouldBeginPan(const numeric::DoubleVector&, const numeric::DoubleVector&) override { return allowPan; }

  [[nodiscard]] int Count(const std::string& line) const {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
  }

 private:
  // Answers true whatever the line, so the four pointer callbacks differ only in what they log.
  bool Add(std::string line) {
    log.push_back(std::move(line));
    return true;
  }
};

class GesturePeerTest : public PeerFixture {
 protected:
  GesturePeerTest() {
    view_ = Show<ui::ios::NativeIosView>(probe_, {0, 100, 390, 300});
    view_->AttachPanRecognizer();
  }
  // Initialised before the constructor body runs, so the probe exists by the time Show hands it to
  // the view.
  std::shared_ptr<PanProbe> probe_ = std::make_shared<PanProbe>();
  std::shared_ptr<ui::ios::NativeIosView> view_;
};

TEST_F(GesturePeerTest, APanThatContinuesATouchIsPressedOnceMovedByThePanAndReleasedOnce) {
  ASSERT_NE(view_, nullptr);
  harness_.Drag(At(*view_, 50, 50), At(*view_, 250, 50));
  // The touch and the pan both see this drag, yet between them the owner gets a single press and a
  // single release.
  EXPECT_EQ(probe_->Count("pressed"), 1);
  EXPECT_EQ(probe_->Count("released"), 1);
  EXPECT_EQ(probe_->Count("cancelled"), 0);
  EXPECT_GT(probe_->Count("moved"), 3);
  EXPECT_EQ(probe_->log.front(), "pressed");
  EXPECT_EQ(probe_->log.back(), "released");
  EXPECT_FALSE(view_->TouchActive());
  EXPECT_FALSE(view_->PanActive());
  // By hand: 200 points in ten equal steps over 100 ms is 2000 points per second, 2 per millisecond.
  EXPECT_NEAR(probe_->lastVelocity[0], 2.0, 1e-9);
  EXPECT_EQ(probe_->lastVelocity[1], 0);
}

TEST_F(GesturePeerTest, APanWithoutATouchBeforeItReportsThePress) {
  ASSERT_NE(view_, nullptr);
  // The touch goes down in a plain subview, so only the pan reaches the owner.
  const auto cover = std::make_shared<platform::View>(platform::Rect{0, 0, 390, 300});
  view_->AddSubview(cover);
  harness_.Drag(At(*view_, 50, 50), At(*view_, 250, 50));
  ASSERT_FALSE(probe_->log.empty());
  EXPECT_EQ(probe_->log.front(), "pressed");
  EXPECT_EQ(probe_->Count("pressed"), 1);
  EXPECT_EQ(probe_->log.back(), "released");
}

TEST_F(GesturePeerTest, ACancelledPanReportsAReleaseAndClearsBothFlags) {
  ASSERT_NE(view_, nullptr);
  harness_.TouchDown(At(*view_, 50, 50));
  // Carries the finger 70 points from the press at 50, far enough for the pan to begin.
  for (int x = 60; x <= 120; x += 10) harness_.TouchMove(At(*view_, x, 50));
  EXPECT_TRUE(view_->PanActive());
  harness_.TouchCancel();
  // The owner hears the cancel as a release, so its press is still closed by a matching call.
  EXPECT_EQ(probe_->log.back(), "released");
  EXPECT_EQ(probe_->Count("cancelled"), 0);
  EXPECT_FALSE(view_->PanActive());
  EXPECT_FALSE(view_->TouchActive());
}

TEST_F(GesturePeerTest, AVetoedPanNeverBeginsAndTheTouchAloneReachesTheOwner) {
  ASSERT_NE(view_, nullptr);
  // Set before the touch, so the veto is in place when the pan asks whether it may begin.
  probe_->allowPan = false;
  harness_.TouchDown(At(*view_, 50, 50));
  for (int x = 60; x <= 120; x += 10) harness_.TouchMove(At(*view_, x, 50));
  EXPECT_FALSE(view_->PanActive());
  EXPECT_EQ(view_->PanRecognizer()->State(), platform::GestureState::Failed);
  harness_.TouchUp(At(*view_, 120, 50));
  // Every call came through the touch road: pressed, seven moves, released.
  EXPECT_EQ(probe_->Count("pressed"), 1);
  // From 60 to 120 in tens is (120 - 60) / 10 + 1 = 7 moves; the finger lifts where the last one
  // ended and adds none.
  EXPECT_EQ(probe_->Count("moved"), 7);
  EXPECT_EQ(probe_->Count("released"), 1);
}

TEST_F(GesturePeerTest, ASecondPanRecogniserIsReportedOnceAndReplacesTheFirstOnTheView) {
  ASSERT_NE(view_, nullptr);
  // Held here so the recogniser can still be asked for its view after the view has let go of it.
  const auto first = view_->PanRecognizer();
  {
    // The braces limit the capture to the second attach, so the one message counted belongs to
    // that call.
    testsupport::CapturedReports reports(services::Guard::Soft());
    view_->AttachPanRecognizer();
    EXPECT_EQ(reports->messages.size(), 1U);
  }
  EXPECT_NE(view_->PanRecognizer(), first);
  EXPECT_EQ(first->View(), nullptr);
  // Counted by type in the view's own list: this shows the first recogniser was taken off the
  // view, and not merely hidden behind PanRecognizer().
  int recognizers = 0;
  for (const auto& tracker : view_->GestureTrackers()) {
    if (std::dynamic_pointer_cast<ui::ios::NativePanGestureRecognizer>(tracker)) ++recognizers;
  }
  EXPECT_EQ(recognizers, 1);

  // Without the mend the earlier recogniser pressed and released a second time.
  const auto cover = std::make_shared<platform::View>(platform::Rect{0, 0, 390, 300});
  // The cover takes the touch, so a press counted below can come only from a pan recogniser, and
  // two attached ones would double it.
  view_->AddSubview(cover);
  harness_.Drag(At(*view_, 50, 50), At(*view_, 250, 50));
  EXPECT_EQ(probe_->Count("pressed"), 1);
  EXPECT_EQ(probe_->Count("released"), 1);
}

TEST_F(GesturePeerTest, TheReleaseStepDetachesAndRemovesThePanRecogniser) {
  ASSERT_NE(view_, nullptr);
  const auto recognizer = view_->PanRecognizer();
  view_->Release();
  EXPECT_EQ(view_->PanRecognizer(), nullptr);
  EXPECT_EQ(recognizer->View(), nullptr);
  EXPECT_TRUE(view_->GestureTrackers().empty());
  // The probe would still allow a pan, so the refusal comes from the recogniser having been
  // detached.
  EXPECT_FALSE(recognizer->ShouldBegin());
}

TEST_F(GesturePeerTest, TwoFingerPansAndPinchesReportTheChangeSinceThePreviousStep) {
  ASSERT_NE(view_, nullptr);
  std::vector<std::pair<double, double>> pans;
  std::vector<double> pinches;
  probe_->SetTwoFingerPanHandler([&pans](double dx, double dy) { pans.emplace_back(dx, dy); });
  probe_->SetPinchHandler([&pinches](double, double, double change) { pinches.push_back(change); });
  view_->Release();  // the one-finger pan plays no part here
  // The owner is set again after the release, because the two-finger steps reach the probe's
  // handlers through it.
  view_->SetOwner(probe_);
  view_->EnableTwoFingerGestures();
  ASSERT_EQ(view_->GestureTrackers().size(), 2U);
  // The test relies on the order in which the trackers were added: the pan first, the pinch
  // second.
  auto& pan = *view_->GestureTrackers()[0];
  auto& pinch = *view_->GestureTrackers()[1];
  // Asked both ways round, since each tracker answers for itself. The separate pan below is
  // refused, so the permission covers this pair and not whatever tracker asks.
  EXPECT_TRUE(pan.ShouldRecognizeSimultaneouslyWith(pinch));
  EXPECT_TRUE(pinch.ShouldRecognizeSimultaneouslyWith(pan));
  platform::PanTracker other;
  EXPECT_FALSE(pan.ShouldRecognizeSimultaneouslyWith(other));

  // Ten steps of (5, 0), one finger after the other: each finger's step moves the centre between
  // them by 2.5 points. The pan begins once the centre moved 10 points, then every step reports
  // its own 2.5 points, not the sum so far.
  harness_.TwoFingerPan(At(*view_, 150, 150), {50, 0});
  // Guards the reads of pans[1] and pans[2] below, which would otherwise run past the end of a
  // short list.
  ASSERT_GE(pans.size(), 3U);
  double sum = 0;
  for (const auto& [dx, dy] : pans) {
    sum += dx;
    EXPECT_EQ(dy, 0);
  }
  // The sum is the full 50, so the first report takes in the distance covered before the pan
  // began: with 10 points there, the other 40 come as sixteen steps of 2.5.
  EXPECT_DOUBLE_EQ(sum, 50);
  EXPECT_DOUBLE_EQ(pans[1].first, 2.5);
  EXPECT_DOUBLE_EQ(pans[2].first, 2.5);

  // A step at scale 1.25 reports 0.25 and starts the next step from 1.
  pinches.clear();
  // The cast is unchecked and rests on the second tracker being the pinch.
  auto& tracker = static_cast<platform::PinchTracker&>(pinch);
  tracker.SetScale(1.25);
  // Called directly, so the scale is exactly the one set and no finger geometry enters: 1.25 - 1 =
  // 0.25.
  view_->Pinch(tracker);
  ASSERT_EQ(pinches.size(), 1U);
  EXPECT_DOUBLE_EQ(pinches[0], 0.25);
  // Setting the scale back to 1 is what makes the next report a change and not a running total.
  EXPECT_EQ(tracker.Scale(), 1);

  // Through the fingers: the changes multiply up to the whole spread.
  pinches.clear();
  harness_.Pinch(At(*view_, 195, 150), 1.25);
  ASSERT_FALSE(pinches.empty());
  double scale = 1;
  // Changes multiply and do not add: two steps of 0.1 make 1.1 * 1.1 = 1.21, not 1.2.
  for (const double change : pinches) scale *= 1 + change;
  EXPECT_NEAR(scale, 1.25, 1e-9);
}

TEST_F(GesturePeerTest, TwoFingerGesturesWithoutHandlersAreIgnored) {
  ASSERT_NE(view_, nullptr);
  // No handler is set on the probe, and the fixture's one-finger recogniser stays attached. The
  // test passes if both gestures run through without an exception or a crash.
  view_->EnableTwoFingerGestures();
  harness_.TwoFingerPan(At(*view_, 150, 150), {50, 0});
  harness_.Pinch(At(*view_, 195, 150), 1.25);
  SUCCEED();
}

class PageDotsTest : public PeerFixture {};

TEST_F(PageDotsTest, TheDotsCarryTheirValuesAndReportTheUsersPageWhileAttached) {
  const auto indicator = std::make_shared<ui::framework::PageIndicatorControl>();
  const auto dots = Show<ui::ios::NativePageControl>(indicator, {100, 600, 120, 26});
  ASSERT_NE(dots, nullptr);
  EXPECT_EQ(dots->Owner(), indicator);
  dots->SetPageCount(4);
  dots->SetDotColor(geometry::ColorRgba(255, 200, 200, 200));
  dots->SetCurrentDotColor(geometry::ColorRgba(255, 0, 90, 200));
  dots->SetCurrentPage(0);
  // By hand: the stand-in's dots take 16 n + 16 by 26 points, here for 5 pages.
  EXPECT_EQ(dots->PreferredSize(), numeric::DoubleVector::CreateXY(96, 26));
  EXPECT_EQ(dots->PageIndicatorTint(), ui::ios::ToUiColor(geometry::ColorRgba(255, 200, 200, 200)));
  EXPECT_EQ(dots->CurrentPageIndicatorTint(), ui::ios::ToUiColor(geometry::ColorRgba(255, 0, 90, 200)));

  std::vector<int> picked;
  dots->SetValueChanged([&picked](ui::framework::IPageIndicatorPeer& sender) { picked.push_back(sender.CurrentPage()); });
  // Each tap on the right edge moves one page on from page 0, so the handler hears 1 and then 2.
  harness_.TapPageDots(dots, platform::RectEdge::Right);
  harness_.TapPageDots(dots, platform::RectEdge::Right);
  EXPECT_EQ(picked, (std::vector<int>{1, 2}));
  // The dump prints the zero-based index, so the third of the four dots reads as page 2.
  EXPECT_NE(harness_.DumpTree().find("\"page 2 of 4\""), std::string::npos);

  // After this visit a tap no longer reaches the handler, so the list stays at two entries.
  ui::framework::NodeTree::VisitAndNotifyB(*indicator);
  harness_.TapPageDots(dots, platform::RectEdge::Left);
  EXPECT_EQ(picked.size(), 2U);

  // An owner that is not a page indicator is not taken, and the earlier one is not kept either:
  // the control ends with none.
  dots->SetOwner(std::make_shared<PanProbe>());
  EXPECT_EQ(dots->Owner(), nullptr);
}

class BarButtonItemExTest : public PeerFixture {};

TEST_F(BarButtonItemExTest, SettingTheWidthMakesTheCustomViewASquareOfThatSide) {
  // Starts away from the origin and far from square, so the check shows that the position and both
  // sides are replaced.
  const auto custom = std::make_shared<platform::View>(platform::Rect{5, 5, 10, 40});
  ui::ios::BarButtonItemEx item(custom);
  item.SetWidth(30);
  EXPECT_EQ(item.Width(), 30);
  EXPECT_EQ(custom->Frame(), (platform::Rect{0, 0, 30, 30}));
  // Without a custom view there is nothing to resize, and setting the width throws.
  ui::ios::BarButtonItemEx bare(nullptr);
  EXPECT_THROW(bare.SetWidth(30), services::NullReferenceError);
}

class StrongReferenceTest : public PeerFixture {};

TEST_F(StrongReferenceTest, TheStrongViewKeepsItsOwnerAliveUntilTheRelease) {
  auto owner = std::make_shared<PanProbe>();
  // Watches the owner without keeping it alive, so expired() tells whether a view still holds it.
  const std::weak_ptr<PanProbe> weakOwner = owner;
  ui::ios::NativeIosView plain;
  auto strong = std::make_shared<ui::ios::NativeIosViewStrongReference>();
  EXPECT_EQ(strong->ClassName(), "tovmar_view_NativeIosViewStrongReference");
  plain.SetOwner(owner);
  strong->SetOwner(owner);
  // From here the strong view alone keeps the owner alive; the plain view can still return it only
  // for that reason.
  owner.reset();
  EXPECT_EQ(plain.Owner(), strong->Owner());
  EXPECT_FALSE(weakOwner.expired());
  strong->Release();
  EXPECT_TRUE(weakOwner.expired());
  // The plain view was never released, so its null owner shows that it held only a weak reference.
  EXPECT_EQ(plain.Owner(), nullptr);
}

}  // namespace
}  // namespace hosttests
