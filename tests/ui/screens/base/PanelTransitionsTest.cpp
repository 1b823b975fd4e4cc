// Panel transitions: the hidden and shown states of a panel's view, and the chained steps, which
// run in order on the main loop (also when the chain is started from a worker), each when the
// animation before it has ended.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/TaskPool.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/AnimationSettings.h"
#include "tests/ui/screens/base/ScreenBaseFixture.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "ui/screens/base/PanelTransitions.h"

namespace screenbasetests {
namespace {

using ui::screens::PanelTransitions;

struct Step {
  std::string name;
  bool onMain;
  platform::Milliseconds at;
};

class PanelTransitionsTest : public ScreenBaseTest, public ::testing::WithParamInterface<bool> {
 protected:
  PanelTransitionsTest() : ScreenBaseTest(GetParam()) {}

  PanelTransitions::Action Record(const std::string& name) {
    return [this, name] { steps_.push_back({name, platform::Runtime::IsMainThread(), harness_.Now()}); };
  }

  std::vector<Step> steps_;
};

TEST_P(PanelTransitionsTest, HidingMovesThePanelDown132AndClearsItsOpacityShowingOnlyRestoresTheOpacity) {
  const bool pad = GetParam();
  const auto panel = std::make_shared<hosttests::PageContent>();
  ShowAt(panel, 300.0, 200.0);
  const auto view = panel->RequiredNativePeer();
  view->SetFrame(geometry::Box2D::Init(10.0, 20.0, 300.0, 200.0));

  PanelTransitions::ApplyState(false, *view);
  const geometry::Box2D hidden = view->Frame();
  EXPECT_DOUBLE_EQ(hidden.X(), 10.0);
  EXPECT_DOUBLE_EQ(hidden.Y(), 152.0);
  EXPECT_DOUBLE_EQ(hidden.Height(), 200.0);
  EXPECT_DOUBLE_EQ(view->Alpha(), 0.0);
  EXPECT_EQ(view->UserFlag(), pad);  // set on the tablet display kind only

  PanelTransitions::ApplyState(true, *view);
  EXPECT_DOUBLE_EQ(view->Alpha(), 1.0);
  EXPECT_DOUBLE_EQ(view->Frame().Y(), 152.0);
}

TEST_P(PanelTransitionsTest, RunStartedOnAWorkerRunsItsStepsInOrderOnTheMainLoopOneAnimationApart) {
  const bool pad = GetParam();
  const platform::Milliseconds duration(static_cast<std::int64_t>(services::AnimationSettings::Current()->AnimationMs));
  const platform::Milliseconds start = harness_.Now();
  harness_.Clock().Pool()->Post([this] { PanelTransitions::Run(Record("refresh"), Record("step")); });
  harness_.RunUntilIdle();
  harness_.Advance(duration * 4);

  const std::vector<std::string> expected =
      pad ? std::vector<std::string>{"refresh", "step", "refresh"} : std::vector<std::string>{"step"};
  ASSERT_EQ(steps_.size(), expected.size());
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps_[i].name, expected[i]);
    EXPECT_TRUE(steps_[i].onMain);
    // Each step starts when the animation of the one before has ended.
    EXPECT_EQ(steps_[i].at - start, duration * static_cast<int>(i));
  }

  steps_.clear();
  harness_.Clock().Pool()->Post([this] { PanelTransitions::RunStep(Record("alone")); });
  harness_.RunUntilIdle();
  ASSERT_EQ(steps_.size(), 1U);
  EXPECT_TRUE(steps_[0].onMain);
}

INSTANTIATE_TEST_SUITE_P(Displays, PanelTransitionsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Tablet" : "Phone"; });

}  // namespace
}  // namespace screenbasetests
