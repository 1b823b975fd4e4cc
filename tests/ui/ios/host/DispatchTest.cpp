// The dispatch steps that go through the host (the main-thread post, the value step, the
// navigation) and the asynchronous steps' timed presentation through the host.
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/ViewAnimation.h"
#include "platform/runtime/Runtime.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/core/AsyncResult.h"
#include "services/core/LockedSection.h"
#include "services/core/Scheduler.h"
#include "services/store/DocumentKey.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/DispatchSteps.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/ios/host/NativeIosController.h"
#include "util/base/GuidText.h"

namespace hosttests {
namespace {

using ui::framework::DispatchSteps;

// Checks the dispatch steps that cross the host's main loop, and one presentation that takes time.
// A test posts or navigates, checks what must not have happened yet, then drives the loop through
// harness_ and checks the outcome. Target records each callback and hands out an OpenedPage to
// navigate to. The fixture boots the host and installs the application context, whose run gives
// navigation a route when the target names no record.
class OpenedPage : public ui::framework::PageBase {
 public:
  OpenedPage() { SetContent(std::make_shared<PageContent>()); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
};

class Target : public ui::framework::DispatchTarget {
 public:
  std::vector<bool> MainSteps;  // whether each ran on the main thread
  std::optional<services::DocumentKey> Record;
  std::shared_ptr<OpenedPage> Page;
  std::vector<std::string> Results;

  void MainStep() override { MainSteps.push_back(platform::Runtime::IsMainThread()); }
  [[nodiscard]] std::optional<services::DocumentKey> NavigationRecord() const override { return Record; }
  // Builds a new page on each call and keeps it in Page, so after a second navigation Page is the
  // later one.
  [[nodiscard]] std::shared_ptr<ui::framework::PageBase> NavigationPage() override {
    Page = std::make_shared<OpenedPage>();
    return Page;
  }
  [[nodiscard]] std::optional<std::string> NavigationValue() const override { return "\"W 8x31\""; }
  // An empty result is logged as the text "null". A result holding anything but a std::string
  // makes any_cast throw std::bad_any_cast.
  void Navigated(const std::any& result) override {
    Results.push_back(result.has_value() ? std::any_cast<std::string>(result) : "null");
  }
};

class DispatchTest : public HostFixture {
 protected:
  DispatchTest() {
    Boot();
    auto context = std::make_shared<services::ApplicationContext>();
    context->SetRunInfo(std::make_shared<services::RunInfo>());
    services::ApplicationContext::SetCurrent(context);
  }
  ~DispatchTest() override {
    // Runs the steps still pending while the context is current; cleared first, they would find
    // none.
    harness_.RunUntilIdle();
    services::ApplicationContext::SetCurrent(nullptr);
  }
};

TEST_F(DispatchTest, AMainThreadPostFromAWorkerRunsOnTheMainLoopWithOneCachedAction) {
  const auto target = std::make_shared<Target>();
  // Atomic because the workers raise it while the test thread polls it.
  std::atomic<int> posted{0};
  // Both jobs capture target and posted by reference, so the wait below must see both of them
  // count before these locals go out of scope.
  for (int i = 0; i < 2; ++i) {
    (void)services::Scheduler::Post([&target, &posted] {
      DispatchSteps::PostSelfToMain(target);
      ++posted;
    });
  }
  while (posted < 2) harness_.Advance(std::chrono::milliseconds(1));
  // The counter tells only that both posts were made, so the loop still has to run the steps
  // themselves.
  harness_.RunUntilIdle();
  EXPECT_EQ(target->MainSteps, (std::vector<bool>{true, true}));
  // Kept to compare by address: a newly made action would show up as a different pointer.
  const auto* made = target->Dispatch().MainStep();
  ASSERT_NE(made, nullptr);
  DispatchSteps::PostSelfToMain(target);
  EXPECT_EQ(target->Dispatch().MainStep(), made) << "a second post of the same object makes no new action";
  EXPECT_EQ(target->MainSteps.size(), 2U) << "posted, not run inline";
  harness_.RunUntilIdle();
  EXPECT_EQ(target->MainSteps.size(), 3U);
}

class ValueOwner : public ui::framework::IValueStepOwner {
 public:
  services::LockedSection Busy{"value owner"};
  Delegate Received;
  services::LockedSection& BusySection() override { return Busy; }
  [[nodiscard]] bool PostRequested() const override { return true; }
  [[nodiscard]] const Delegate& StepDelegate() const override { return Received; }
};

TEST_F(DispatchTest, ASetValueIsMarkedBusyAtOnceAndReachesTheDelegateOnTheMainLoop) {
  const auto owner = std::make_shared<ValueOwner>();
  std::vector<std::string> got;
  // The suffix appears only when the arguments hold a value, so the plain "picked" expected below
  // also proves that the step passes empty arguments.
  owner->Received = [&got](const std::any& value, const std::any& arguments, const ui::framework::ValueStep&) {
    got.push_back(std::any_cast<std::string>(value) + (arguments.has_value() ? " with arguments" : ""));
  };
  (void)DispatchSteps::SetAndPost(owner, std::string("picked"));
  // Busy is set while the delegate has heard nothing: the marking happens inside the call, the
  // delivery waits for the loop.
  EXPECT_TRUE(owner->Busy.IsSet());
  EXPECT_TRUE(got.empty());
  harness_.RunUntilIdle();
  EXPECT_EQ(got, std::vector<std::string>{"picked"});
}

TEST_F(DispatchTest, NavigatePushesThePageUnderTheRunsRecordOrItsOwnAndHandsBackTheResult) {
  const auto target = std::make_shared<Target>();
  DispatchSteps::Navigate(target);
  harness_.Advance(std::chrono::milliseconds(1000));
  ASSERT_NE(target->Page, nullptr);
  const auto first = target->Page;
  EXPECT_EQ(stack_->TopController(), std::dynamic_pointer_cast<platform::ViewController>(first->Controller()));
  const auto& runId = services::ApplicationContext::Current()->GetRunInfo()->RunId();
  const auto route = std::any_cast<services::DocumentKey>(first->Route());
  // Record is still empty here, so the route comes from the run: the short id as its scope, the
  // full id text as its second reference.
  EXPECT_EQ(route.Scope, util::GuidText::ToShortId(runId));
  EXPECT_EQ(route.Reference2, runId.ToString());
  EXPECT_EQ(first->ParameterText(), std::optional<std::string>("\"W 8x31\""));
  EXPECT_EQ(first->StyleFlag(), ui::framework::Theme::Current()->PageFlag());
  const auto* completion = target->Dispatch().NavigatedStep();
  ASSERT_NE(completion, nullptr);

  first->Close(std::any(std::string("chosen")));
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(target->Results, std::vector<std::string>{"chosen"});

  // Now the target names its own record, and that key becomes the route unchanged, with nothing
  // taken from the run.
  target->Record = services::DocumentKey{"own", std::nullopt, std::nullopt, std::nullopt, 7};
  DispatchSteps::Navigate(target);
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(std::any_cast<services::DocumentKey>(target->Page->Route()), *target->Record);
  EXPECT_EQ(target->Dispatch().NavigatedStep(), completion);
}

TEST_F(DispatchTest, ATimedPresentationStepAnimatesThroughTheHostAndCompletesWhenItEnds) {
  int animated = 0;
  bool done = false;
  const auto head = services::AsyncResult::Create();
  // Nothing plays until head starts. std::any keeps the exact type it is given, so the lambda is
  // wrapped as an Action first; bare, it would be stored under its own closure type.
  const auto presented = services::AsyncResult::ThenWith3(
      head, std::any(ui::framework::IPlatformHost::Action([&animated] { ++animated; })), std::any(), 0.25);
  presented->ChainAction([&done](const services::AsyncResult::Ptr&) { done = true; });
  // Records may already hold earlier animations, so the test counts the increase and not the
  // total.
  const auto animationsBefore = platform::ViewAnimation::Records().size();
  head->Start();
  harness_.Advance(std::chrono::milliseconds(1));
  EXPECT_EQ(animated, 1);
  ASSERT_EQ(platform::ViewAnimation::Records().size(), animationsBefore + 1);
  EXPECT_EQ(platform::ViewAnimation::Records().back().duration, 0.25);
  EXPECT_FALSE(done);
  // 1 + 248 = 249 ms, one short of the 0.25 s duration; the 2 ms that follow bring it to 251.
  harness_.Advance(std::chrono::milliseconds(248));
  EXPECT_FALSE(done);
  harness_.Advance(std::chrono::milliseconds(2));
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace hosttests
