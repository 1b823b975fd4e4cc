// The scheduler: where posted and delayed work runs, and that no failure escapes any road.
#include "services/Scheduler.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/VirtualClock.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "tests/platform/FailureRecorder.h"

namespace services {
namespace {

using std::chrono::milliseconds;

// Records the failures that reach the process-wide reporter.
class ReportRecorder : public IFailureReporter {
 public:
  ReportRecorder() = default;
  void Report(std::string_view, std::string_view, const std::exception_ptr& failure, const std::optional<std::string>&,
              int) override {
    std::lock_guard hold(mutex_);
    // Keeps just the failure's message, so the tests compare plain texts in the order the reports
    // came in.
    messages_.push_back(platform::UnhandledFailure::MessageOf(failure));
  }
  std::vector<std::string> Messages() {
    std::lock_guard hold(mutex_);
    return messages_;
  }

 private:
  std::mutex mutex_;  // guards messages_
  std::vector<std::string> messages_;
};

// Runs each test on a virtual clock whose pool and main thread take the platform's place, with the
// default reporter swapped for a recorder. Posted work waits until the test advances the clock.
class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override { Guard::SetDefaultReporter(reports_); }
  // Takes the recorder out again, so that a later test does not report into this one's.
  void TearDown() override { Guard::SetDefaultReporter(nullptr); }

  std::shared_ptr<ReportRecorder> reports_ = std::make_shared<ReportRecorder>();
  platform::testing::FailureRecorder unhandled_;
  platform::VirtualClock clock_;
  // Declared after clock_, because it is built from the clock's pool and main thread and must be
  // gone before the clock is destroyed.
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
};

TEST_F(SchedulerTest, PostedAndDelayedWorkRunLaterOnAWorker) {
  std::vector<std::string> runs;
  auto main = clock_.Main();
  auto record = [&](std::string label) {
    // The label is copied because the inner lambda runs after this call has returned. An entry is
    // label, virtual time in milliseconds and " main" when run on the main thread, so a plain
    // "later@25" shows a worker at 25 ms.
    return [&, label] { runs.push_back(label + "@" + std::to_string(clock_.Now().count()) + (main->IsMainThread() ? " main" : "")); };
  };
  Scheduler::Post(record("posted"));
  Scheduler::RunAfterDelay(0, record("zero"));
  Scheduler::RunAfterDelay(25, record("later"));
  EXPECT_TRUE(runs.empty()) << "nothing runs on the calling thread";
  // One millisecond short of the delay of 25: the posted and the zero-delay work run, the last one
  // must still wait.
  clock_.AdvanceBy(milliseconds(24));
  EXPECT_EQ((std::vector<std::string>{"posted@0", "zero@0"}), runs);
  clock_.AdvanceBy(milliseconds(1));
  EXPECT_EQ((std::vector<std::string>{"posted@0", "zero@0", "later@25"}), runs);
}

// A failure on each road is reported once, never reaches the platform's unhandled handler, and
// the task ends normally.
TEST_F(SchedulerTest, FailuresOfPostedAndDelayedWorkAreReportedAndSwallowed) {
  auto posted = Scheduler::Post([] { throw std::runtime_error("posted failed"); });
  auto delayed = Scheduler::RunAfterDelay(10, [] { throw std::invalid_argument("delayed failed"); });
  // An empty action is a failure too. It is met at time 0, before the delayed one at 10 ms, which
  // gives the order of the messages below.
  auto empty = Scheduler::Post(nullptr);
  clock_.AdvanceBy(milliseconds(10));
  EXPECT_EQ(platform::TaskStatus::RanToCompletion, posted.Status());
  EXPECT_EQ(platform::TaskStatus::RanToCompletion, delayed.Status());
  EXPECT_EQ(platform::TaskStatus::RanToCompletion, empty.Status());
  EXPECT_EQ((std::vector<std::string>{"posted failed", "the action is empty", "delayed failed"}), reports_->Messages());
  EXPECT_TRUE(unhandled_.Entries().empty());
}

TEST_F(SchedulerTest, InvokeReportedNeverThrowsAndOnlyTheLoudFormWritesToTheConsole) {
  struct Case {
    const char* name;
    bool quiet;
    std::string console;
  };
  const Case cases[] = {
      {"quiet", true, ""},
      {"loud", false, "width out of range\nwidth out of range\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::testing::internal::CaptureStdout();
    // The loud form prints the message twice but reports it once, so the two rounds leave two
    // messages in the recorder.
    Scheduler::InvokeReported([] { throw std::out_of_range("width out of range"); }, c.quiet);
    EXPECT_EQ(c.console, ::testing::internal::GetCapturedStdout());
  }
  EXPECT_EQ((std::vector<std::string>{"width out of range", "width out of range"}), reports_->Messages());
  int ran = 0;
  Scheduler::InvokeQuiet([&] { ++ran; });
  EXPECT_EQ(1, ran);
  EXPECT_EQ(2u, reports_->Messages().size()) << "a normal return reports nothing";
}

}  // namespace
}  // namespace services
