// The pointer router: which child takes the pointer, how the target follows it, and activation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/framework/controls/ControlFakes.h"
#include "ui/framework/controls/PointerRouter.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace controltests {
namespace {

using Lines = std::vector<std::string>;
using ui::framework::PointerInput;

// A child that logs each pointer event in its own coordinates, and its activation.
class Probe : public ui::framework::TypedElement<ui::framework::IDrawnViewPeer> {
 public:
  Probe(std::string name, std::shared_ptr<CallLog> log) : name_(std::move(name)), log_(std::move(log)) {}

  // The probe overrides the Core hooks, so it logs what the element passes on after its own
  // handling, with the position already moved into the child's coordinates.
  void OnPointerPressedCore(PointerInput& input) override { Log("pressed", input); }
  void OnPointerMovedCore(PointerInput& input) override { Log("moved", input); }
  void OnPointerReleasedCore(PointerInput& input) override { Log("released", input); }
  void OnPointerCancelledCore(PointerInput& input) override { Log("cancelled", input); }
  // Logged without a position, since activation carries none. Its place in the log shows whether
  // it came after the release.
  void Activate() override { log_->Add(name_ + ".activate"); }

 private:
  void Log(const char* event, const PointerInput& input) {
    log_->Add(name_ + "." + event + " " + Num(input.Position[0]) + "," + Num(input.Position[1]));
  }
  std::string name_;
  // One log is shared by both probes and the fixture, which keeps the order of events between A
  // and B visible.
  std::shared_ptr<CallLog> log_;
};

class PointerRouterTest : public ControlTest {
 protected:
  // A at (10, 10) and B at (50, 10), both 50 x 50: they overlap for x in 50 .. 60.
  PointerRouterTest() {
    Attach(router_);
    SetBox(*router_, 0.0, 0.0, 300.0, 100.0);
    // The order in this list decides who wins in the overlap: A comes first, so it takes the
    // pointer for x in 50 .. 60.
    router_->AddChildren({a_, b_});
    SetBox(*a_, 10.0, 10.0, 50.0, 50.0);
    SetBox(*b_, 50.0, 10.0, 50.0, 50.0);
    // Throws away what the setup logged, so each test begins with an empty log.
    log_->Take();
  }

  struct Step {
    char event;  // p(ress), m(ove), r(elease), c(ancel)
    double x, y;
    bool answer;
  };
  // Runs the steps, checking each answer; returns the children's log lines.
  Lines Run(const std::vector<Step>& steps) {
    for (const auto& step : steps) {
      PointerInput input = At(step.x, step.y);
      bool answer = false;
      switch (step.event) {
        case 'p': answer = router_->OnPointerPressed(input); break;
        case 'm': answer = router_->OnPointerMoved(input); break;
        case 'r': answer = router_->OnPointerReleased(input); break;
        // Handles 'c', and also any letter not listed above, so a mistyped step would run as a
        // cancellation.
        default: answer = router_->OnPointerCancelled(input); break;
      }
      EXPECT_EQ(answer, step.answer) << step.event << " at " << step.x << "," << step.y;
    }
    Lines lines;
    for (auto& line : log_->Take()) {
      // The shared log can also hold lines that are not from the probes. Searching backwards from
      // position 0 is a test for the prefix, so only lines starting with "A." or "B." are kept.
      if (line.rfind("A.", 0) == 0 || line.rfind("B.", 0) == 0) lines.push_back(line);
    }
    return lines;
  }

  std::shared_ptr<ui::framework::PointerRouter> router_ = std::make_shared<ui::framework::PointerRouter>();
  std::shared_ptr<Probe> a_ = std::make_shared<Probe>("A", log_);
  std::shared_ptr<Probe> b_ = std::make_shared<Probe>("B", log_);
};

// A press at (55, 20) lies in both boxes and reaches A as 55 - 10, 20 - 10 = 45,10. When the
// pointer moves from A to B, A first gets the move and a release, and then B gets a press and the
// same move, so each child sees a complete sequence.
TEST_F(PointerRouterTest, TheFirstChildUnderThePointerTakesItAndTheTargetFollowsIt) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Lines expected;
  };
  const Case cases[] = {
      {"overlapping children: the earlier in the list", {{'p', 55.0, 20.0, true}}, {"A.pressed 45,10"}},
      {"down on A, move onto B",
       {{'p', 20.0, 20.0, true}, {'m', 80.0, 20.0, true}},
       {"A.pressed 10,10", "A.moved 70,10", "A.released 70,10", "B.pressed 30,10", "B.moved 30,10"}},
      {"move within A: one move", {{'p', 20.0, 20.0, true}, {'m', 25.0, 20.0, true}},
       {"A.pressed 10,10", "A.moved 15,10"}},
      {"down on A, move off: A released and the move answers true",
       {{'p', 20.0, 20.0, true}, {'m', 200.0, 20.0, true}}, {"A.pressed 10,10", "A.released 190,10"}},
      {"release over A: released, then activated once", {{'p', 20.0, 20.0, true}, {'r', 22.0, 20.0, true}},
       {"A.pressed 10,10", "A.released 12,10", "A.activate"}},
      {"release over nothing with no target", {{'r', 200.0, 20.0, false}}, {}},
      {"press over nothing", {{'p', 200.0, 90.0, false}}, {}},
      {"cancel over A", {{'p', 20.0, 20.0, true}, {'c', 20.0, 20.0, true}},
       {"A.pressed 10,10", "A.cancelled 10,10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.steps), c.expected);
    // The router is shared by all rows and some of them end with a child still held as target. A
    // release at a point outside both boxes clears it, so the next row starts fresh.
    PointerInput away = At(250.0, 90.0);
    router_->OnPointerReleased(away);  // lets go of any target
    // Drops the lines this extra release may have caused, which would otherwise show up in the
    // next row's result.
    log_->Take();
  }
}

// Unlike a release, a cancellation is passed to the child but does not clear the target.
TEST_F(PointerRouterTest, ACancellationKeepsTheTarget) {
  Run({{'p', 20.0, 20.0, true}, {'c', 20.0, 20.0, true}});
  EXPECT_EQ(router_->PointerTarget(), a_);
}

TEST_F(PointerRouterTest, AChildThatIgnoresThePointerIsSkipped) {
  a_->SetHidden(true);
  // The point lies in the overlap, where A would win, but A is hidden and B takes it at 55 - 50 =
  // 5.
  EXPECT_EQ(Run({{'p', 55.0, 20.0, true}}), (Lines{"B.pressed 5,10"}));
  // Shows A again, so that the flag set next is the only reason left for passing it over.
  a_->SetHidden(false);
  a_->SetPassesTouchesToPlatform(false);  // takes no pointer either
  // This carries on from the press above: B is still the target, so it gets the release and is
  // then activated.
  EXPECT_EQ(Run({{'r', 55.0, 20.0, true}}), (Lines{"B.released 5,10", "B.activate"}));
}

TEST_F(PointerRouterTest, WithActivationBlockedAReleaseOnlyReleases) {
  router_->SetActivationBlocked(true);
  EXPECT_EQ(Run({{'p', 20.0, 20.0, true}, {'r', 22.0, 20.0, true}}), (Lines{"A.pressed 10,10", "A.released 12,10"}));
  // Blocking stops the activation but not the cleanup: the release still lets go of the target.
  EXPECT_EQ(router_->PointerTarget(), nullptr);
}

}  // namespace
}  // namespace controltests
