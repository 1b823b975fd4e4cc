// The element's touch road: press changes, activation, haptics, tap runs and hit testing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/AsyncTask.h"
#include "tests/ui/framework/elements/ElementFakes.h"

namespace elementtests {
namespace {

using Lines = std::vector<std::string>;

// One pointer event of a road.
struct Step {
  char kind;  // 'p'ress, 'm'ove, 'r'elease, 'c'ancel
  // Points are measured from the element's own top left corner, not in the space of its parent, so
  // (0, 0) is a point on the element wherever its frame lies.
  double x;
  double y;
};

// Adds an attached target and a way to play a list of pointer events against it. Roads go through
// the element's public pointer calls, so hooks, press changes and activation all appear in one log
// in their real order.
class ElementInput : public ElementTest {
 protected:
  // An attached element with the frame (0, 0, 100, 50), the log emptied.
  std::shared_ptr<ProbeElement> Target() {
    const auto e = Make("E");
    // The offset keeps the two spaces apart: the point (10, 10) used by the roads is inside the
    // element's own 100 by 50 area but outside this frame as the parent sees it.
    SetBox(*e, 30.0, 40.0, 100.0, 50.0);
    Attach(e);
    log_->Take();
    return e;
  }
  // Plays the whole road even when a step answers false, and returns true only if every call
  // answered true. An empty road gives true.
  static bool Run(Element& e, const std::vector<Step>& road) {
    bool all = true;
    for (const auto& step : road) {
      auto input = At(step.x, step.y);
      switch (step.kind) {
        case 'p': all &= e.OnPointerPressed(input); break;
        case 'm': all &= e.OnPointerMoved(input); break;
        case 'r': all &= e.OnPointerReleased(input); break;
        // Takes 'c' and also any letter not listed above.
        default: all &= e.OnPointerCancelled(input); break;
      }
    }
    return all;
  }
};

// The hook comes first in each step, then the activation, then the press change. The edges belong
// to the element: a release at (100, 50) activates, one at x = 100.5 does not. A release needs no
// earlier press to activate, as the start corner case shows.
TEST_F(ElementInput, ThePointerRoadReportsPressChangesAndActivatesOnAReleaseInside) {
  struct Case {
    const char* name;
    std::vector<Step> road;
    // Blocking stops both the press changes and the activation, while the four hooks still run.
    bool blocked;
    // Suppressing is narrower than blocking: the press changes are still reported and only the
    // activation is left out.
    bool suppressed;
    Lines expected;
  };
  const Case cases[] = {
      {"press inside", {{'p', 10, 10}}, false, false, {"E.pressed hook", "E.press 1"}},
      {"move out and back in",
       {{'p', 10, 10}, {'m', 150, 10}, {'m', 20, 20}},
       false,
       false,
       {"E.pressed hook", "E.press 1", "E.moved hook", "E.press 0", "E.moved hook", "E.press 1"}},
      {"release inside",
       {{'p', 10, 10}, {'r', 12, 12}},
       false,
       false,
       {"E.pressed hook", "E.press 1", "E.released hook", "E.activate", "E.press 0"}},
      {"release outside",
       {{'p', 10, 10}, {'r', 100.5, 12}},
       false,
       false,
       {"E.pressed hook", "E.press 1", "E.released hook", "E.press 0"}},
      {"release on the right and bottom edges",
       {{'p', 10, 10}, {'r', 100, 50}},
       false,
       false,
       {"E.pressed hook", "E.press 1", "E.released hook", "E.activate", "E.press 0"}},
      {"release on the start corner", {{'r', 0, 0}}, false, false, {"E.released hook", "E.activate", "E.press 0"}},
      {"activation blocked",
       {{'p', 10, 10}, {'m', 150, 10}, {'r', 10, 10}, {'c', 10, 10}},
       true,
       false,
       {"E.pressed hook", "E.moved hook", "E.released hook", "E.cancelled hook"}},
      {"tap suppressed",
       {{'p', 10, 10}, {'r', 10, 10}},
       false,
       true,
       {"E.pressed hook", "E.press 1", "E.released hook", "E.press 0"}},
      {"begins outside", {{'p', -1, 10}}, false, false, {"E.pressed hook"}},
      {"cancelled", {{'p', 10, 10}, {'c', 10, 10}}, false, false,
       {"E.pressed hook", "E.press 1", "E.cancelled hook", "E.press 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new element for each case, so neither the press state nor the flags carry over from the
    // road before.
    const auto e = Target();
    e->SetActivationBlocked(c.blocked);
    e->SetTapSuppressed(c.suppressed);
    // The answer tells whether the calls ran without failing, not whether the element was hit: the
    // road that begins outside gives true as well.
    EXPECT_TRUE(Run(*e, c.road));
    EXPECT_EQ(log_->Take(), c.expected);
  }
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ElementInput, AFailingHookIsReportedOnceAndTheMemberReturnsFalse) {
  const auto e = Target();
  e->HookFailure = [] { throw std::runtime_error("hook broke"); };
  auto input = At(10, 10);
  EXPECT_FALSE(e->OnPointerPressed(input));
  // The hook runs before the press change, so its failure also keeps "E.press 1" out of the log.
  EXPECT_EQ(log_->Take(), Lines{"E.pressed hook"});  // nothing after the failure
  EXPECT_EQ(Reports().size(), 1U);
}

// Kind 2 adds an impact on the press. The impact of the tap run needs a kind other than 0 and
// either a tap action or a handler that answers true. With kind 1 and a handler answering false
// nothing plays, but adding a tap action to the same setup gives "E.haptic 1".
TEST_F(ElementInput, HapticsFollowTheKindTheTapActionAndTheTapHandler) {
  enum class Handler { None, False, True };
  struct Case {
    const char* name;
    std::int32_t kind;
    bool tapAction;
    Handler handler;
    Lines haptics;  // in the order played
  };
  const Case cases[] = {
      {"tap action, kind 2: rigid on the press, soft on the tap run", 2, true, Handler::None,
       {"E.haptic 2", "E.haptic 1"}},
      {"tap action, kind 0: none", 0, true, Handler::None, {}},
      {"tap action, kind 1: only the soft one", 1, true, Handler::None, {"E.haptic 1"}},
      {"handler answering false, kind 1: none", 1, false, Handler::False, {}},
      {"handler answering true, kind 2: the soft one", 2, false, Handler::True, {"E.haptic 1"}},
      {"handler answering false but a tap action, kind 1: the soft one", 1, true, Handler::False, {"E.haptic 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto e = Target();
    e->SetHapticKind(c.kind);
    int taps = 0;
    int handled = 0;
    if (c.tapAction) e->SetTapAction([&taps](Element&) { ++taps; });
    if (c.handler != Handler::None) {
      e->SetTapHandler([&handled, answer = c.handler == Handler::True](Element&) {
        ++handled;
        return answer;
      });
    }
    EXPECT_TRUE(Run(*e, {{'p', 10, 10}, {'r', 10, 10}}));
    // Neither count can go below zero, so a sum of 0 means that both are 0.
    EXPECT_EQ(taps + handled, 0);  // nothing runs inside the touch calls
    clock_.RunUntilIdle();
    EXPECT_EQ(taps, c.tapAction ? 1 : 0);
    EXPECT_EQ(handled, c.handler != Handler::None ? 1 : 0);
    Lines haptics;
    for (const auto& line : log_->Take()) {
      // Keeps the haptic lines only, since the same log also holds the hooks, the press changes
      // and the activation.
      if (line.find("haptic") != std::string::npos) haptics.push_back(line);
    }
    EXPECT_EQ(haptics, c.haptics);
  }
}

TEST_F(ElementInput, TheAsynchronousTapRunsQueuedOnceAtATimeAndFinishesAfterTheInputSignalIsLeft) {
  const auto e = Target();
  e->SetHapticKind(1);
  int runs = 0;
  // Lets the test decide when the tap action finishes: its task stays open until SetResult is
  // called below.
  platform::TaskSource<void> pending;
  e->SetAsyncTapAction([&](Element&) {
    ++runs;
    return pending.Task();
  });

  EXPECT_TRUE(Run(*e, {{'p', 10, 10}, {'r', 10, 10}}));
  EXPECT_EQ(runs, 0);  // queued, not run inside the touch call
  clock_.RunUntilIdle();
  EXPECT_EQ(runs, 1);
  // The signal is held for as long as the task is open, and this is what turns away the second
  // tap.
  EXPECT_TRUE(e->InputSignal().IsEntered());

  // The touch calls still answer true; the tap is dropped without an error and is not kept for
  // later, as the count stays at 1 to the end.
  EXPECT_TRUE(Run(*e, {{'p', 10, 10}, {'r', 10, 10}}));  // a second tap while the first runs
  clock_.RunUntilIdle();
  EXPECT_EQ(runs, 1);

  pending.SetResult();
  // The rest of the tap run, which leaves the signal and calls the finishing hook, goes through
  // the loop and needs this drain.
  clock_.RunUntilIdle();
  EXPECT_FALSE(e->InputSignal().IsEntered());
  Lines tail;
  for (const auto& line : log_->Take()) {
    if (line.starts_with("E.async") || line.starts_with("E.haptic")) tail.push_back(line);
  }
  // One haptic for two taps shows that the dropped tap plays nothing. The probe reads the signal
  // inside the finishing hook, so "free" proves that it was left before the hook was called.
  EXPECT_EQ(tail, (Lines{"E.haptic 1", "E.async finished, input signal free"}));
  EXPECT_TRUE(Reports().empty());
}

TEST_F(ElementInput, AFailedAsynchronousTapIsReportedAndStillLeavesTheInputSignal) {
  const auto e = Target();
  int runs = 0;
  // The return type is spelled out because the body has no return statement, and it would
  // otherwise be deduced as void. The action throws before there is any task to wait for.
  e->SetAsyncTapAction([&](Element&) -> platform::AsyncTask<void> {
    ++runs;
    throw std::runtime_error("tap broke");
  });
  // The second tap is the real check: if the first failure had left the signal held, the action
  // would run once instead of twice.
  for (int tap = 0; tap < 2; ++tap) {
    Run(*e, {{'p', 10, 10}, {'r', 10, 10}});
    clock_.RunUntilIdle();
  }
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(e->InputSignal().IsEntered());
  EXPECT_EQ(Reports().size(), 2U);
}

TEST_F(ElementInput, BothTapRunsAreQueuedWhenBothActionsAreSet) {
  const auto e = Target();
  Lines order;
  e->SetTapAction([&](Element&) { order.push_back("tap"); });
  e->SetAsyncTapAction([&](Element&) {
    order.push_back("async tap");
    // An already finished task, so the asynchronous run does not stay open after the drain.
    return platform::AsyncTask<void>::FromResult();
  });
  Run(*e, {{'p', 10, 10}, {'r', 10, 10}});
  EXPECT_TRUE(order.empty());
  clock_.RunUntilIdle();
  EXPECT_EQ(order, (Lines{"tap", "async tap"}));
}

// All the points tested lie inside the parent's 100 by 100 box, so each miss comes from the mode
// and not from the parent's bounds. The hidden child covers (55, 55) and the transparent one
// covers (75, 15), yet neither counts.
TEST_F(ElementInput, WithHitChildrenOnlyOnlyAVisibleChildTakesTheHit) {
  const auto p = Make("P");
  const auto visible = Make("A");
  const auto hidden = Make("B");
  const auto transparent = Make("C");
  SetBox(*p, 0, 0, 100, 100);
  // Spans 10 to 30 on both axes; the far corner (30, 30) still counts as a hit.
  SetBox(*visible, 10, 10, 20, 20);
  SetBox(*hidden, 50, 50, 20, 20);
  hidden->SetHidden(true);
  SetBox(*transparent, 70, 10, 20, 20);
  transparent->SetAlpha(0.0);
  p->AddChildren({visible, hidden, transparent});
  Attach(p);
  p->SetHitChildrenOnly(true);

  struct Case {
    const char* name;
    double x;
    double y;
    bool expected;
  };
  const Case cases[] = {
      {"own empty area", 5, 5, false},
      {"over the visible child", 15, 15, true},
      {"on the visible child's far corner", 30, 30, true},
      {"over the hidden child", 55, 55, false},
      {"over the transparent child", 75, 15, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(p->ContainsPoint(numeric::DoubleVector::CreateXY(c.x, c.y)), c.expected);
  }
  p->SetHitChildrenOnly(false);
  // The same point missed in the first case above, so only the switched mode can explain the hit.
  EXPECT_TRUE(p->ContainsPoint(numeric::DoubleVector::CreateXY(5, 5)));
}

TEST_F(ElementInput, EndEditingAsksTheHostToDismissTheKeyboard) {
  const auto e = Target();
  e->EndEditing(true);
  // The clock is not run before this, so the host is asked directly inside the call.
  EXPECT_EQ(log_->Take(), Lines{"host.dismiss keyboard"});
  EXPECT_TRUE(e->ShouldBeginPan(numeric::DoubleVector::CreateXY(0, 0), numeric::DoubleVector::CreateXY(1, 0)));
}

}  // namespace
}  // namespace elementtests
