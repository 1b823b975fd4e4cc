// The launch's usage events: the launch tracked once at launch, and on each lifecycle change the
// lifecycle event tracked on the main thread while the two trackers' waits run on a worker.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "services/core/Diagnostics.h"
#include "services/core/IEventTracker.h"
#include "services/guard/Exceptions.h"
#include "services/usage/EventTracker.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "ui/ios/host/LaunchDiagnostics.h"
#include "util/base/JsonText.h"
#include "util/core/FrameworkOptions.h"

namespace hosttests {
namespace {

using std::chrono::milliseconds;
using testsupport::Recorded;
using testsupport::Reply;

// Where a wait ran, and how long it might take.
struct Wait {
  bool onMain;
  milliseconds limit;
};

// The error tracker: records its waits.
class RecordingErrorTracker : public services::IEventTracker {
 public:
  void Track(std::string_view /*eventName*/, const std::string& /*payloadJson*/) override {}
  bool WaitForFlush(milliseconds limit) override {
    waits.push_back({platform::Runtime::IsMainThread(), limit});
    return true;
  }
  std::vector<Wait> waits;
};

// The platform's settings store with a timed wait that records where it ran and answers at once:
// on the virtual clock the worker is the driving thread, and the flush it would wait for runs
// only when the test drives the clock again.
class AnsweringStore : public util::SettingsStore {
 public:
  explicit AnsweringStore(std::shared_ptr<util::SettingsStore> inner) : inner_(std::move(inner)) {}
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view key) const override { return inner_->ReadText(key); }
  void WriteText(std::string_view key, std::string text) override { inner_->WriteText(key, std::move(text)); }
  [[nodiscard]] std::optional<std::string> ReadObject(std::string_view key) const override { return inner_->ReadObject(key); }
  void WriteObject(std::string_view key, std::string json) override { inner_->WriteObject(key, std::move(json)); }
  [[nodiscard]] std::vector<std::string> StoredKeys() const override { return inner_->StoredKeys(); }
  bool WaitUntil(std::condition_variable& /*signal*/, std::unique_lock<std::mutex>& /*lock*/,
                 const std::function<bool()>& done, milliseconds limit) override {
    waits.push_back({platform::Runtime::IsMainThread(), limit});
    return done();
  }
  std::vector<Wait> waits;

 private:
  std::shared_ptr<util::SettingsStore> inner_;
};

class LaunchDiagnosticsTest : public HostFixture {
 protected:
  LaunchDiagnosticsTest() {
    util::FrameworkOptions::SetUsageServerAddress(server_.Url(""));
    services::Diagnostics::SetErrorTracker(errors_);
  }
  ~LaunchDiagnosticsTest() override {
    harness_.RunUntilIdle();
    services::Diagnostics::SetErrorTracker(previousErrors_);
    services::EventTracker::SetCurrent(nullptr);
    util::FrameworkOptions::SetUsageServerAddress("");
  }

  // The platform, the usage tracker and the answering store published.
  void Publish() {
    Boot();
    services::EventTracker::SetCurrent(tracker_);
    store_ = std::make_shared<AnsweringStore>(util::SettingsStore::Current());
    util::SettingsStore::SetCurrent(store_);
  }

  // Lets the usage tracker's queue send everything it holds.
  void Drain() { harness_.Advance(milliseconds(3000)); }

  // The events the server received: "start" for the start record, else the event's name.
  std::vector<std::string> Received() {
    std::vector<std::string> names;
    for (const Recorded& request : server_.Requests()) {
      if (request.target.starts_with("/usage/starts/")) {
        names.emplace_back("start");
        continue;
      }
      const auto body = util::JsonValue::parse(request.body);
      names.push_back(body.value("name", std::string("?")));
    }
    return names;
  }

  testsupport::LoopbackServer server_{[](const Recorded&) { return Reply{200, {}, "ok"}; }};
  std::shared_ptr<services::IEventTracker> previousErrors_ = services::Diagnostics::ErrorTracker();
  std::shared_ptr<RecordingErrorTracker> errors_ = std::make_shared<RecordingErrorTracker>();
  std::shared_ptr<services::EventTracker> tracker_ = std::make_shared<services::EventTracker>();
  std::shared_ptr<AnsweringStore> store_;
};

TEST_F(LaunchDiagnosticsTest, TheLaunchIsTrackedOnceAndEachLifecycleChangeFlushesOnAWorker) {
  Publish();
  ui::ios::LaunchDiagnostics::OnLaunch();
  Drain();
  EXPECT_EQ(Received(), (std::vector<std::string>{"start", "launch"}));

  // Two lifecycle events (resign active, background): the handler was registered once, so one
  // lifecycle event each. The main thread returns before anything waits.
  harness_.SendToBackground();
  EXPECT_TRUE(errors_->waits.empty());
  EXPECT_TRUE(store_->waits.empty());
  EXPECT_EQ(tracker_->PendingCount(), 2);

  harness_.RunUntilIdle();
  ASSERT_EQ(errors_->waits.size(), 2U);
  ASSERT_EQ(store_->waits.size(), 2U);  // the usage tracker's own waits, with events still queued
  for (const auto& waits : {errors_->waits, store_->waits}) {
    for (const Wait& wait : waits) {
      EXPECT_FALSE(wait.onMain);
    }
  }
  for (const Wait& wait : errors_->waits) EXPECT_EQ(wait.limit, ui::ios::LaunchDiagnostics::kFlushLimit);

  Drain();
  EXPECT_EQ(Received(), (std::vector<std::string>{"start", "launch", "lifecycle", "lifecycle"}));
}

TEST_F(LaunchDiagnosticsTest, WithoutAPlatformOrATrackerTheLaunchFails) {
  testsupport::ExpectFailure<services::NullReferenceError>([] { ui::ios::LaunchDiagnostics::OnLaunch(); },
                                                           "Platform::Current: no platform is published");
  Boot();
  testsupport::ExpectFailure<services::NullReferenceError>([] { ui::ios::LaunchDiagnostics::OnLaunch(); },
                                                           "no usage tracker is published");
}

}  // namespace
}  // namespace hosttests
