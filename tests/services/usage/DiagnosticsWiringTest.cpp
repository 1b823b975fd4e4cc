// The event tracker as the diagnostics' tracker: failures reported through the guards and the
// exception reporting leave as usage events.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/UnhandledFailure.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/Diagnostics.h"
#include "services/core/DiagnosticsReporter.h"
#include "services/core/DiagnosticsSetup.h"
#include "services/guard/Guard.h"
#include "services/guard/LogSeam.h"
#include "services/usage/EventTracker.h"
#include "tests/services/usage/UsageFakes.h"
#include "tests/support/LoopbackServer.h"
#include "util/base/JsonText.h"

namespace services {
namespace {

using std::chrono::milliseconds;
using testsupport::LoopbackServer;
using testsupport::Recorded;
using testsupport::Reply;

// Start-up's wiring of the failure contract, with an event tracker as both the reporters' and
// the exception reporting's tracker; everything process-wide is put back afterwards.
class DiagnosticsWiring : public ::testing::Test {
 protected:
  // The body runs after the member initializers, so the previous hooks, reporters, flags and
  // trackers are already saved when the wiring replaces them.
  DiagnosticsWiring() {
    util::FrameworkOptions::SetUsageServerAddress(server_.Url(""));
    DiagnosticsSetup::Install();
    DiagnosticsReporter::SetSharedTracker(tracker_);
    Diagnostics::SetErrorTracker(tracker_);
  }
  ~DiagnosticsWiring() override {
    // Runs whatever is still delayed while the server, the fakes and this wiring exist. Restoring
    // first would let late reports reach the previous trackers.
    clock_.AdvanceBy(milliseconds(60000));
    LogSeam::Install(failureHook_, messageHook_);
    // The order must match the initializers of reporters_ and throwFlags_: strict, soft, soft
    // analysis. Otherwise a guard would get another guard's settings back.
    Guard* guards[3] = {&Guard::Strict(), &Guard::Soft(), &Guard::SoftAnalysis()};
    for (int i = 0; i < 3; ++i) {
      guards[i]->SetReporter(reporters_[i]);
      guards[i]->SetThrowFlag(throwFlags_[i]);
    }
    platform::UnhandledFailure::SetHandler(unhandled_);
    DiagnosticsReporter::SetSharedTracker(sharedTracker_);
    Diagnostics::SetErrorTracker(errorTracker_);
  }

  // Gives the event names in the order in which the server lists its requests.
  std::vector<std::string> SentNames() {
    std::vector<std::string> names;
    for (const Recorded& request : server_.Requests()) names.push_back(util::JsonValue::parse(request.body)["name"]);
    return names;
  }

  // These saved values rely on default member initializers, which take the state in force before
  // the constructor body changes it.
  LogSeam::FailureHook failureHook_ = LogSeam::InstalledFailureHook();
  LogSeam::MessageHook messageHook_ = LogSeam::InstalledMessageHook();
  std::shared_ptr<IFailureReporter> reporters_[3] = {Guard::Strict().Reporter(), Guard::Soft().Reporter(),
                                                     Guard::SoftAnalysis().Reporter()};
  bool throwFlags_[3] = {Guard::Strict().ThrowFlag(), Guard::Soft().ThrowFlag(), Guard::SoftAnalysis().ThrowFlag()};
  platform::UnhandledFailure::Handler unhandled_ = platform::UnhandledFailure::CurrentHandler();
  std::shared_ptr<IEventTracker> sharedTracker_ = DiagnosticsReporter::SharedTracker();
  std::shared_ptr<IEventTracker> errorTracker_ = Diagnostics::ErrorTracker();

  LoopbackServer server_{[](const Recorded&) { return Reply{200, {}, "ok"}; }};
  usagetest::PublishedFakes fakes_;
  platform::VirtualClock clock_;
  // Built from clock_, so it must be declared after it. Delayed work then runs only when a test
  // advances the clock.
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  // Declared after the server, the fakes and the scope, so they are in place when the tracker is
  // created.
  std::shared_ptr<EventTracker> tracker_ = std::make_shared<EventTracker>();
};

TEST_F(DiagnosticsWiring, ASoftGuardFailureLeavesAsOneEventAfterTheReportersDelay) {
  const std::shared_ptr<int> none;
  // The soft guard hands the null back to the caller instead of throwing, and the report is only
  // scheduled.
  EXPECT_EQ(nullptr, Guard::NotNull(Guard::Soft(), none, "section required"));
  // The reporter waits 5000 ms, then the tracker its 300 ms.
  clock_.AdvanceBy(milliseconds(5299));
  // 5000 + 300 = 5300 ms, so at 5299 ms the event is still one millisecond short.
  EXPECT_TRUE(server_.Requests().empty());
  clock_.AdvanceBy(milliseconds(1));
  const auto requests = server_.Requests();
  ASSERT_EQ(1U, requests.size());
  const auto body = util::JsonValue::parse(requests[0].body);
  EXPECT_EQ(Guard::kReportedEventName, body["name"]);
  EXPECT_EQ("section required", body["payload"]["message"]);
  // Long enough for both delays to pass once more, so a second report of the same failure would
  // show up.
  clock_.AdvanceBy(milliseconds(10000));
  EXPECT_EQ(1U, server_.Requests().size());
}

TEST_F(DiagnosticsWiring, TheErrorTrackerSendsReportedExceptionsAndNeverBlocksTheMainThread) {
  Diagnostics::ReportException(std::make_exception_ptr(std::runtime_error("beam lost")), "calculation-failed");
  // A reported exception reaches the tracker's queue at once, without the 5000 ms that a guard
  // failure waits in its reporter.
  EXPECT_EQ(1, tracker_->PendingCount());
  EXPECT_FALSE(tracker_->WaitForFlush(milliseconds(2500)));  // the test's thread is the main thread
  // A count of zero shows that the refusal came before any blocking wait, not from a wait that
  // timed out.
  EXPECT_EQ(0, fakes_.platform->store->waits.load());
  clock_.AdvanceBy(milliseconds(300));
  EXPECT_EQ((std::vector<std::string>{"calculation-failed"}), SentNames());
  const auto body = util::JsonValue::parse(server_.Requests()[0].body);
  EXPECT_EQ("beam lost", body["payload"]["exception"]["message"]);
  // With the queue drained there is nothing to wait for, so even the main thread gets true.
  EXPECT_TRUE(tracker_->WaitForFlush(milliseconds(2500)));
}

}  // namespace
}  // namespace services
