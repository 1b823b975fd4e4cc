// The dispatch steps that need no host: the flagged step, the worker post, the guarded run and
// the hand-over of a value to its owner's delegate.
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/LockedSection.h"
#include "services/core/Log.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "ui/framework/pages/DispatchSteps.h"

namespace pagetests {
namespace {

using ui::framework::DispatchSteps;

// Runs the dispatch steps against small fakes: an owner that records what ran, a target that
// counts its steps and can fail, and a value owner that carries its own delegate. The fixture puts
// a virtual clock under the runtime, so a posted step runs when the test calls RunUntilIdle and
// not before. It also captures the log lines, which is how a failure swallowed by the guarded run
// is seen.
class Owner {
 public:
  std::vector<std::string> Ran;
  void FlaggedStep(const std::string& second, int record) { Ran.push_back(second + std::to_string(record)); }
};

class Target : public ui::framework::DispatchTarget {
 public:
  std::atomic<int> Steps{0};
  // Read after the count is raised, so a failing run still counts: one good and one failing run
  // leave Steps at 2.
  bool Fail = false;
  void Step() override {
    ++Steps;
    if (Fail) throw std::runtime_error("the step broke");
  }
};

class DispatchStepsTest : public ::testing::Test {
 protected:
  DispatchStepsTest() {
    // The subscriber captures the fixture, so the destructor has to put the old one back before
    // the members go.
    services::Log::SetOutput([this](std::string_view line) {
      std::lock_guard hold(mutex_);
      lines_.emplace_back(line);
    });
  }
  ~DispatchStepsTest() override {
    // Steps still queued run here, while the runtime scope and the log capture exist.
    clock_.RunUntilIdle();
    services::Log::SetOutput(previous_);
  }
  std::vector<std::string> Lines() {
    std::lock_guard hold(mutex_);
    return lines_;
  }

  platform::VirtualClock clock_;
  // Declared after the clock it borrows from, and so destroyed before it.
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  // Member initialisers run before the constructor body, so this holds the subscriber that was
  // there before SetOutput.
  services::Log::LineSubscriber previous_ = services::Log::Subscriber();
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

TEST_F(DispatchStepsTest, AFlaggedStepRunsOnceOnASetFlagAndClearsIt) {
  const auto owner = std::make_shared<Owner>();
  services::LockedSection section("dispatch test");
  // The section starts unset, so step 0 is dropped. Set lets step 1 through, which clears the
  // flag, so step 2 is dropped again.
  DispatchSteps::RunIfFlagged(owner, section, std::string("clear "), 0);
  EXPECT_TRUE(owner->Ran.empty());
  section.Set();
  DispatchSteps::RunIfFlagged(owner, section, std::string("set "), 1);
  DispatchSteps::RunIfFlagged(owner, section, std::string("again "), 2);
  EXPECT_EQ(owner->Ran, std::vector<std::string>{"set 1"});
  EXPECT_FALSE(section.IsSet());
}

TEST_F(DispatchStepsTest, APostedStepRunsLaterWithOneActionAndNotForAnObjectThatIsGone) {
  auto target = std::make_shared<Target>();
  EXPECT_EQ(target->Dispatch().OwnStep(), nullptr);
  DispatchSteps::PostSelf(target);
  const auto* made = target->Dispatch().OwnStep();
  ASSERT_NE(made, nullptr);
  // Sharing the action does not merge the posts: two posts before the clock runs give two steps.
  DispatchSteps::PostSelf(target);
  EXPECT_EQ(target->Dispatch().OwnStep(), made) << "the second post reuses the cached action";
  EXPECT_EQ(target->Steps, 0) << "posted, not run inline";
  clock_.RunUntilIdle();
  EXPECT_EQ(target->Steps, 2);

  // The cached action holds the object weakly: a post outlived by its object does nothing.
  std::weak_ptr<Target> watch = target;
  DispatchSteps::PostSelf(target);
  // Drops the last strong reference while the post is still queued.
  target.reset();
  EXPECT_TRUE(watch.expired()) << "a posted step keeps no object alive";
  clock_.RunUntilIdle();
}

TEST_F(DispatchStepsTest, AGuardedStepThatFailsIsReportedAndAnswersFalse) {
  auto target = std::make_shared<Target>();
  EXPECT_TRUE(DispatchSteps::RunGuarded(target));
  target->Fail = true;
  EXPECT_FALSE(DispatchSteps::RunGuarded(target));
  EXPECT_EQ(target->Steps, 2);
  int reports = 0;
  for (const auto& line : Lines()) {
    if (line.find(DispatchSteps::kGuardedSource) != std::string::npos) ++reports;
  }
  EXPECT_GE(reports, 1) << "the failure is reported under the step's source";
  testsupport::ExpectFailure<services::NullReferenceError>([] { DispatchSteps::RunGuarded(nullptr); },
                                                           "there is no object to dispatch");
}

class ValueOwner : public ui::framework::IValueStepOwner {
 public:
  services::LockedSection Busy{"value owner"};
  bool Post = false;
  Delegate Received;
  services::LockedSection& BusySection() override { return Busy; }
  [[nodiscard]] bool PostRequested() const override { return Post; }
  [[nodiscard]] const Delegate& StepDelegate() const override { return Received; }
};

TEST_F(DispatchStepsTest, ForwardHandsTheValueTheArgumentsAndTheStepToTheOwnersDelegate) {
  auto owner = std::make_shared<ValueOwner>();
  const ui::framework::ValueStep* seen = nullptr;
  std::string got;
  owner->Received = [&](const std::any& value, const std::any& arguments, const ui::framework::ValueStep& step) {
    got = std::any_cast<std::string>(value) + "/" + std::any_cast<std::string>(arguments);
    seen = &step;
  };
  // Without a post request nothing needs a host: the owner is only marked busy.
  const auto step = DispatchSteps::SetAndPost(owner, std::string("v"));
  EXPECT_TRUE(owner->Busy.IsSet());
  EXPECT_TRUE(got.empty());
  // The step carries "v" from SetAndPost and the argument "a" arrives only now, which gives "v/a".
  DispatchSteps::Forward(*step, std::string("a"));
  EXPECT_EQ(got, "v/a");
  EXPECT_EQ(seen, step.get());

  // The step was made while a delegate existed. Forward still fails, so the delegate is looked up
  // at the hand-over and not stored in the step.
  owner->Received = nullptr;
  testsupport::ExpectFailure<services::NullReferenceError>([&] { DispatchSteps::Forward(*step, {}); },
                                                           "the value step's owner has no delegate");
}

}  // namespace
}  // namespace pagetests
