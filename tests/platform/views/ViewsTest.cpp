// Views, responders, passes, gesture trackers and the tree dump on the harness's virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/VirtualClock.h"
#include "platform/views/GestureTracker.h"
#include "platform/views/TreeDump.h"
#include "platform/views/View.h"
#include "platform/views/ViewHarness.h"

namespace {

using platform::GestureState;
using platform::Point;
using platform::Rect;
using platform::View;

// A view that writes what it receives to a shared log.
class LogView : public View {
 public:
  // The log is held by reference, so several views given one vector write into a single list and
  // their order relative to each other can be checked.
  LogView(Rect frame, std::string name, std::vector<std::string>& log) : View(frame), name_(std::move(name)), log_(log) {}
  void TouchesBegan(const platform::TouchSet& t, const platform::TouchEvent& e) override {
    log_.push_back(name_ + " began");
    // The base version hands the touch to the next responder. With forward_ false the touch is
    // logged and stops here.
    if (forward_) View::TouchesBegan(t, e);
  }
  void TouchesMoved(const platform::TouchSet& t, const platform::TouchEvent& e) override {
    log_.push_back(name_ + " moved");
    if (forward_) View::TouchesMoved(t, e);
  }
  void TouchesEnded(const platform::TouchSet& t, const platform::TouchEvent& e) override {
    log_.push_back(name_ + " ended");
    if (forward_) View::TouchesEnded(t, e);
  }
  void TouchesCancelled(const platform::TouchSet& t, const platform::TouchEvent& e) override {
    log_.push_back(name_ + " cancelled");
    if (forward_) View::TouchesCancelled(t, e);
  }
  void PressesBegan(const platform::PressSet& p) override {
    // Only the first press of the set is logged, so the set must not be empty, and a second key
    // pressed with it would not show.
    log_.push_back(name_ + " press " + std::to_string(p.front().Key.Usage));
    if (forward_) View::PressesBegan(p);
  }
  void LayoutSubviews() override { log_.push_back(name_ + " layout"); }
  void DrawRect(Rect) override {
    log_.push_back(name_ + " draw");
    if (redrawOnce_) {
      // The flag is cleared before asking for another draw, so exactly one repeat follows. Left
      // set, each draw would request the next and RunUntilIdle would keep finding work.
      redrawOnce_ = false;
      SetNeedsDisplay();
    }
  }
  [[nodiscard]] bool CanBecomeFirstResponder() const override { return true; }
  // Returning false without calling the base keeps the focus here, which also makes another view's
  // BecomeFirstResponder fail.
  bool ResignFirstResponder() override { return refuseResign_ ? false : View::ResignFirstResponder(); }
  // The number logged is the style being left, not the new one. "none" stands for a view that had
  // no traits before, as when it first joins a window.
  void TraitCollectionDidChange(const std::optional<platform::Traits>& previous) override {
    log_.push_back(name_ + " traits " + (previous ? std::to_string(static_cast<int>(previous->Style())) : "none"));
  }

  bool forward_ = false;
  bool refuseResign_ = false;
  bool redrawOnce_ = false;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// Refuses through the point check alone and leaves the inherited HitTest in place, to show that
// the search consults PointInside and skips the children too.
class NoInside : public View {
 public:
  using View::View;
  [[nodiscard]] bool PointInside(Point) const override { return false; }
};

// Replaces the search itself, so the child below it is not found even though the point lies inside
// both frames.
class NoHit : public View {
 public:
  using View::View;
  std::shared_ptr<View> HitTest(Point) override { return nullptr; }
};

TEST(ViewHitTest, TableOfCases) {
  platform::ViewHarness harness;
  auto root = std::make_shared<View>();
  auto window = harness.ShowWindow(root);
  struct Case {
    const char* name;
    std::function<std::shared_ptr<View>(std::shared_ptr<View>)> makeTop;  // over `below`
    bool topWins;
  };
  // Each row after the first changes one thing that takes the top view out of the search. Alpha
  // 0.005 is not fully transparent, so the cutoff for touches lies above zero.
  const Case cases[] = {
      {"plain", [](auto) { return std::make_shared<View>(Rect{50, 50, 100, 100}); }, true},
      {"hidden", [](auto) { auto v = std::make_shared<View>(Rect{50, 50, 100, 100}); v->SetHidden(true); return v; }, false},
      {"alpha 0.005", [](auto) { auto v = std::make_shared<View>(Rect{50, 50, 100, 100}); v->SetAlpha(0.005); return v; }, false},
      {"not interactive", [](auto) { auto v = std::make_shared<View>(Rect{50, 50, 100, 100}); v->SetUserInteractionEnabled(false); return v; }, false},
      {"point inside no", [](auto) { return std::make_shared<NoInside>(Rect{50, 50, 100, 100}); }, false},
      {"hit test none", [](auto) { return std::make_shared<NoHit>(Rect{50, 50, 100, 100}); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto below = std::make_shared<View>(Rect{0, 0, 200, 200});
    auto top = c.makeTop(below);
    auto child = std::make_shared<View>(Rect{10, 10, 50, 50});  // hidden with its parent's subtree
    top->AddSubview(child);
    root->AddSubview(below);
    root->AddSubview(top);
    // (70, 70) is (20, 20) inside the top view, which the child's 10 to 60 range covers, and it
    // also lies in the 200 by 200 view below. A refused top view therefore gives that sibling, not
    // null.
    auto hit = window->HitTest({70, 70});
    EXPECT_EQ(hit, c.topWins ? child : below);
    // Both views leave the root before the next case, or a top view from an earlier row would
    // still lie under the new one and could take the hit.
    below->RemoveFromSuperview();
    top->RemoveFromSuperview();
  }
}

TEST(ViewGeometry, ConversionCountsTheContentOffset) {
  platform::ViewHarness harness;
  auto root = std::make_shared<View>();
  auto window = harness.ShowWindow(root);
  auto scrolled = std::make_shared<View>(Rect{0, 100, 200, 200});
  // The bounds origin is the content offset: content at y 40 appears at the view's top edge, which
  // is at y 100 in the root.
  scrolled->SetBounds({0, 40, 200, 200});
  auto sibling = std::make_shared<View>(Rect{10, 10, 50, 50});
  root->AddSubview(scrolled);
  root->AddSubview(sibling);
  // (5, 50) in the scrolled view is at (5, 50 + 100 - 40) in the window, (-5, 100) in the sibling.
  EXPECT_EQ(scrolled->ConvertPointTo({5, 50}, sibling.get()), (Point{-5, 100}));
  // The way back must undo both the offset and the two frame origins: 100 + 10 - 100 + 40 gives
  // 50, and -5 + 10 gives 5.
  EXPECT_EQ(sibling->ConvertPointTo({-5, 100}, scrolled.get()), (Point{5, 50}));
  auto self = std::make_shared<View>();
  auto sub = std::make_shared<View>();
  self->AddSubview(sub);
  // self already holds sub, so this would close a loop in the tree. A view added to itself is the
  // shortest such loop, and both are refused by throwing.
  EXPECT_THROW(sub->AddSubview(self), std::logic_error);
  EXPECT_THROW(self->AddSubview(self), std::logic_error);
}

TEST(Responders, UnhandledTouchesAndKeysGoUpTheChain) {
  platform::ViewHarness harness;
  std::vector<std::string> log;
  auto root = std::make_shared<LogView>(Rect{}, "root", log);
  auto outer = std::make_shared<LogView>(Rect{0, 0, 300, 300}, "outer", log);
  auto inner = std::make_shared<LogView>(Rect{0, 0, 100, 100}, "inner", log);
  // The root keeps forward_ false, so the chain ends there and nothing goes on to the window.
  inner->forward_ = true;
  outer->forward_ = true;
  root->AddSubview(outer);
  outer->AddSubview(inner);
  harness.ShowWindow(root);
  log.clear();
  harness.Tap({50, 50});
  // Each phase climbs the whole chain before the next starts, and a tap has no move between its
  // began and ended.
  EXPECT_EQ(log, (std::vector<std::string>{"inner began", "outer began", "root began", "inner ended", "outer ended", "root ended"}));

  log.clear();
  ASSERT_TRUE(inner->BecomeFirstResponder());
  harness.PressKey(platform::usage::kReturn, platform::modifier::kCommand, "\r");
  EXPECT_EQ(log, (std::vector<std::string>{"inner press 40", "outer press 40", "root press 40"}));

  // Focus moves only if the current holder gives it up: after the refusal, inner must still be
  // first responder rather than neither view.
  inner->refuseResign_ = true;
  EXPECT_FALSE(outer->BecomeFirstResponder());
  EXPECT_TRUE(inner->IsFirstResponder());
  inner->refuseResign_ = false;
  EXPECT_TRUE(outer->BecomeFirstResponder());
  // The call goes to the root although outer holds the focus, so EndEditing has to look through
  // the views below it.
  EXPECT_TRUE(root->EndEditing(true));
  EXPECT_FALSE(outer->IsFirstResponder());
}

TEST(Passes, LayoutOncePerTurnAndDrawOnlyWhatIsShown) {
  platform::ViewHarness harness;
  std::vector<std::string> log;
  auto root = std::make_shared<View>();
  auto window = harness.ShowWindow(root);
  auto shown = std::make_shared<LogView>(Rect{0, 0, 10, 10}, "shown", log);
  auto hidden = std::make_shared<LogView>(Rect{0, 0, 10, 10}, "hidden", log);
  auto empty = std::make_shared<LogView>(Rect{0, 0, 0, 10}, "empty", log);
  auto orphan = std::make_shared<LogView>(Rect{0, 0, 10, 10}, "orphan", log);
  hidden->SetHidden(true);
  for (auto& v : {shown, hidden, empty}) root->AddSubview(v);
  // Showing the window and adding views leaves passes pending. Running them out first means the
  // entries checked below come only from the marks set in the loop.
  harness.RunUntilIdle();
  log.clear();
  // Two layout marks give one layout. The hidden and the zero-width view are laid out but not
  // drawn, and the orphan gets nothing while it has no window. The layouts all come before the
  // draw.
  for (auto& v : {shown, hidden, empty, orphan}) {
    v->SetNeedsLayout();
    v->SetNeedsLayout();
    v->SetNeedsDisplay();
  }
  harness.RunUntilIdle();
  EXPECT_EQ(log, (std::vector<std::string>{"shown layout", "hidden layout", "empty layout", "shown draw"}));
  EXPECT_NE(shown->GetLayer().Drawing(), nullptr);

  log.clear();
  shown->redrawOnce_ = true;
  shown->SetNeedsDisplay();
  // Single turns are used here because RunUntilIdle would hide the split: a redraw requested
  // during a draw waits for the next turn instead of running in the same one.
  harness.Clock().RunTurn();
  EXPECT_EQ(log, (std::vector<std::string>{"shown draw"}));
  harness.Clock().RunTurn();
  EXPECT_EQ(log, (std::vector<std::string>{"shown draw", "shown draw"}));
  log.clear();
  root->AddSubview(orphan);  // its marks were waiting for a window
  harness.RunUntilIdle();
  // The orphan hears of its traits before its first layout, so layout code can already rely on
  // them.
  EXPECT_EQ(log, (std::vector<std::string>{"orphan traits none", "orphan layout", "orphan draw"}));
}

struct PanLog {
  std::vector<std::string> entries;
  std::vector<Point> velocities;
};

TEST(Trackers, PanBeginsAfterTenPointsAndCancelsTheViewsTouch) {
  platform::ViewHarness harness;
  std::vector<std::string> log;
  auto root = std::make_shared<View>();
  auto view = std::make_shared<LogView>(Rect{0, 100, 390, 400}, "view", log);
  root->AddSubview(view);
  harness.ShowWindow(root);
  auto pan = std::make_shared<platform::PanTracker>();
  bool allow = true;
  // allow is captured by reference, so the last drag can turn the tracker down without building a
  // new one.
  pan->SetShouldBegin([&](platform::GestureTracker&) { return allow; });
  pan->AddTarget([&](platform::GestureTracker& t) {
    auto& p = static_cast<platform::PanTracker&>(t);
    // Entries read as state number, then horizontal translation. In the drags below 1 is the
    // beginning, 2 a change and 3 the end.
    log.push_back("pan " + std::to_string(static_cast<int>(t.State())) + " " +
                  platform::TreeDump::Number(p.TranslationIn(nullptr).x));
    if (t.State() == GestureState::Ended) log.push_back("v " + platform::TreeDump::Number(p.VelocityIn(nullptr).x));
  });
  view->AddGestureTracker(pan);
  log.clear();

  // Five steps of one point reach only 5, so the pan never begins and the view keeps its touch to
  // the end.
  harness.Drag({100, 200}, {105, 200}, 5, 50);
  EXPECT_EQ(log, (std::vector<std::string>{"view began", "view moved", "view moved", "view moved", "view moved",
                                           "view moved", "view ended"}));
  log.clear();
  // Steps of 5 points: the first move still goes to the view, the second reaches 10 and begins the
  // pan, and the view gets a cancel in place of further moves. 30 points in 60 ms give a velocity
  // of 500 per second.
  harness.Drag({100, 200}, {130, 200}, 6, 60);
  EXPECT_EQ(log, (std::vector<std::string>{"view began", "view moved", "pan 1 10", "view cancelled", "pan 2 15",
                                           "pan 2 20", "pan 2 25", "pan 2 30", "pan 3 30", "v 500"}));
  log.clear();
  harness.Drag({100, 200}, {200, 200}, 10, 100);
  EXPECT_EQ(log.back(), "v 1000");  // 100 points over 100 ms
  log.clear();
  allow = false;
  // The first step already covers 10 points, but the refusal keeps the pan from beginning, so the
  // view is not cancelled and sees all three moves.
  harness.Drag({100, 200}, {130, 200}, 3, 30);
  EXPECT_EQ(log, (std::vector<std::string>{"view began", "view moved", "view moved", "view moved", "view ended"}));
}

TEST(Trackers, PinchScaleResetEachStepAddsUpAndEdgePanNeedsTheEdge) {
  platform::ViewHarness harness;
  auto root = std::make_shared<View>();
  harness.ShowWindow(root);
  auto pinch = std::make_shared<platform::PinchTracker>();
  double product = 1;
  pinch->AddTarget([&](platform::GestureTracker& t) {
    auto& p = static_cast<platform::PinchTracker&>(t);
    product *= p.Scale();
    // The reset makes each scale relative to the previous step, so the factors multiply to the
    // total. Without it, steps reading 1.1 and then 1.25 would give 1.375 instead of 1.25.
    p.SetScale(1);
  });
  root->AddGestureTracker(pinch);
  harness.Pinch({195, 400}, 1.25);
  EXPECT_NEAR(product, 1.25, 1e-9);

  auto edge = std::make_shared<platform::EdgePanTracker>();
  edge->SetEdges(platform::RectEdge::Left);
  std::vector<GestureState> states;
  edge->AddTarget([&](platform::GestureTracker& t) { states.push_back(t.State()); });
  root->AddGestureTracker(edge);
  // This drag goes the same 100 points as the edge pan below but starts at x 30, so only its
  // starting place can keep the tracker silent.
  harness.Drag({30, 400}, {130, 400});
  EXPECT_TRUE(states.empty());
  harness.EdgePan(platform::RectEdge::Left, 100);
  // An assert, because front and back must not be called on an empty vector.
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), GestureState::Began);
  EXPECT_EQ(states.back(), GestureState::Ended);
}

TEST(Touches, RemovingTheViewCancelsItsTouch) {
  platform::ViewHarness harness;
  std::vector<std::string> log;
  auto root = std::make_shared<View>();
  auto view = std::make_shared<LogView>(Rect{0, 0, 100, 100}, "view", log);
  root->AddSubview(view);
  harness.ShowWindow(root);
  log.clear();
  harness.TouchDown({50, 50});
  // The cancel comes from the removal while the finger is down. The later touch up must then reach
  // the view neither as an end nor as a second cancel.
  view->RemoveFromSuperview();
  harness.TouchUp({50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"view began", "view cancelled"}));
  // x 500 is outside the 390 wide window, and the harness throws rather than sending a touch that
  // hits nothing.
  EXPECT_THROW(harness.TouchDown({500, 50}), std::invalid_argument);
}

TEST(Traits, DarkStyleReachesEveryViewOnceWithThePreviousTraits) {
  platform::ViewHarness harness;
  std::vector<std::string> log;
  auto root = std::make_shared<LogView>(Rect{}, "root", log);
  root->AddSubview(std::make_shared<LogView>(Rect{0, 0, 10, 10}, "child", log));
  harness.ShowWindow(root);
  // Showing the window can log layouts and draws as well, so only the traits entries are kept.
  std::erase_if(log, [](const std::string& e) { return e.find("traits") == std::string::npos; });
  EXPECT_EQ(log, (std::vector<std::string>{"root traits none", "child traits none"}));
  log.clear();
  harness.SetInterfaceStyle(platform::InterfaceStyle::Dark);
  EXPECT_EQ(log, (std::vector<std::string>{"root traits 1", "child traits 1"}));
}

TEST(TreeDump, GoldenTextAndOneLineChange) {
  platform::ViewHarness harness;
  auto root = std::make_shared<View>();
  root->SetClassName("Root");
  // The numbers try the rounding to two decimals: 20.125 becomes 20.13, 33.333 becomes 33.33, and
  // 10.5 gets no trailing zero.
  auto a = std::make_shared<View>(Rect{10.5, 20.125, 100, 50});
  a->SetAlpha(0.5);
  auto b = std::make_shared<View>(Rect{0, 0, 33.333, 10});
  // A hidden view stays in the dump with a mark, unlike in hit testing, where it is skipped.
  b->SetHidden(true);
  root->AddSubview(a);
  a->AddSubview(b);
  harness.ShowWindow(root);
  const std::string golden =
      "Window (0, 0, 390, 844)\n"
      "  Root (0, 0, 390, 844)\n"
      "    View (10.5, 20.13, 100, 50) alpha=0.5\n"
      "      View (0, 0, 33.33, 10) hidden\n";
  EXPECT_EQ(harness.DumpTree(), golden);
  // Only the frame on this view's own line may change. Its hidden mark and the lines of its
  // ancestors stay as they were.
  b->SetFrame({1, 2, 3, 4});
  EXPECT_EQ(harness.DumpTree(), "Window (0, 0, 390, 844)\n  Root (0, 0, 390, 844)\n    View (10.5, 20.13, 100, 50) alpha=0.5\n      View (1, 2, 3, 4) hidden\n");
}

}  // namespace
