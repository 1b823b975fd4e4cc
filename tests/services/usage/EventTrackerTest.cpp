// The event tracker against the loopback server: what is queued, what each record carries, where
// it goes, what a failure does, and the wait for pending events.
#include "services/usage/EventTracker.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/DiagnosticsReporter.h"
#include "services/core/ErrorSink.h"
#include "services/core/IEventTracker.h"
#include "services/usage/EventSender.h"
#include "services/usage/UsageTexts.h"
#include "tests/services/usage/UsageFakes.h"
#include "tests/support/LoopbackServer.h"
#include "util/base/JsonText.h"
#include "util/core/DataRecords.h"

namespace services {
namespace {

using std::chrono::milliseconds;
using testsupport::LoopbackServer;
using testsupport::Recorded;
using testsupport::Reply;

// Follows events from the tracker's calls through its queue and sender to the HTTP requests that a
// loopback server records. The fixture supplies a virtual clock, a fixed time and fixed ids, so
// bodies can be compared as exact text and each flush happens when a test advances 300 ms. A
// second, recording tracker collects the reports of failed sends, which keeps them apart from the
// events under test. Run information, the server address and the sequence are process-wide, so
// tests set or read them before they track.
constexpr const char* kEventId = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* kRunId = "11111111-2222-4333-8444-555555555555";
constexpr const char* kUserId = "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee";
constexpr const char* kInstallationId = "99999999-8888-4777-8666-555555555555";
// 2024-03-05 14:30:00.250 UTC, read on a clock at +05:30.
constexpr std::int64_t kNowMs = 1709649000250;

// The ids and dates that records must show when run information is available. The tests compare
// against the same constants.
RunIdentifiers FixedRun() {
  RunIdentifiers run;
  run.RunId = util::Guid::Parse(kRunId);
  run.UserId = util::Guid::Parse(kUserId);
  run.InstallationId = util::Guid::Parse(kInstallationId);
  // 22:13:20 UTC with an offset of 3600 s, so records show it as 2023-11-14T23:13:20.000+01:00.
  run.StorageDate = util::DateWithOffset{util::DateTimeText::FromUnixMs(1700000000000), 3600};
  // 1250 ms before kNowMs. Records show it in UTC as 14:29:59.000.
  run.ProcessStartMs = 1709648999000;
  return run;
}

// Replaces the sender's clock and its id generator. The offset of 19800 s is 5.5 hours, the value
// expected in the start record.
std::shared_ptr<const EventSender> FixedSender() {
  return std::make_shared<const EventSender>(
      [] { return util::DateWithOffset{util::DateTimeText::FromUnixMs(kNowMs), 19800}; },
      [] { return *util::Guid::Parse(kEventId); });
}

// Remembers the events the diagnostics' reporters hand over.
class RecordingTracker : public IEventTracker {
 public:
  void Track(std::string_view eventName, const std::string& payloadJson) override {
    const std::lock_guard hold(mutex_);
    events_.emplace_back(std::string(eventName), payloadJson);
  }
  // Events are stored as soon as they are handed over, so there is never anything to flush.
  bool WaitForFlush(milliseconds) override { return true; }
  // Returns a copy made under the lock, so a caller can walk through it while further reports
  // arrive.
  std::vector<std::pair<std::string, std::string>> Events() {
    const std::lock_guard hold(mutex_);
    return events_;
  }

 private:
  std::mutex mutex_;  // guards events_
  std::vector<std::pair<std::string, std::string>> events_;
};

// A tracker with a fixed clock and fixed ids sending to the loopback server on a virtual clock;
// the reports of the default error sink go to a recording tracker.
class EventTrackerTest : public ::testing::Test {
 protected:
  // Runs after previousReports_ has been initialized, so the tracker being replaced here is
  // already saved.
  EventTrackerTest() {
    util::FrameworkOptions::SetUsageServerAddress(server_.Url(""));
    DiagnosticsReporter::SetSharedTracker(reports_);
  }
  ~EventTrackerTest() override {
    clock_.AdvanceBy(milliseconds(60000));  // nothing may stay queued for the next test
    DiagnosticsReporter::SetSharedTracker(previousReports_);
  }

  // Parses the recorded bodies in the server's order, for tests that look at single members and
  // not at the exact text.
  std::vector<util::JsonValue> Bodies() {
    std::vector<util::JsonValue> bodies;
    for (const Recorded& request : server_.Requests()) bodies.push_back(util::JsonValue::parse(request.body));
    return bodies;
  }

  // Read anew for each request, so a test can change the answer between sends. It is atomic
  // because the handler need not run on the test's thread, and it comes before server_, whose
  // handler uses it.
  std::atomic<int> status_{200};
  LoopbackServer server_{[this](const Recorded&) { return Reply{status_.load(), {}, "ok"}; }};
  usagetest::PublishedFakes fakes_;
  std::shared_ptr<IEventTracker> previousReports_ = DiagnosticsReporter::SharedTracker();
  std::shared_ptr<RecordingTracker> reports_ = std::make_shared<RecordingTracker>();
  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  // Declared last and so destroyed first, while the runtime scope, the clock, the fakes and the
  // server still exist.
  EventTracker tracker_{FixedSender()};
};

TEST_F(EventTrackerTest, WhileDisabledNothingIsQueuedAndTheSequenceStays) {
  tracker_.Track("queued-before", nullptr, std::nullopt);
  EventTracker::SetDisabled(true);
  // The first event is queued but has no number yet: numbers are taken when the record is built at
  // the flush. That is why this value equals the number the event is sent with.
  const std::int32_t sequence = EventTracker::SequenceNumber();
  tracker_.Track("dropped", nullptr, std::nullopt);
  tracker_.TrackStart(std::nullopt);
  tracker_.TrackCustom(util::DataRecordE{});
  tracker_.TrackNamedA();
  EXPECT_EQ(1, tracker_.PendingCount());
  // Enough for ten flushes, so any of the four later calls would show up if it had been queued.
  clock_.AdvanceBy(milliseconds(3000));
  // An item queued before the switch is still sent; and it took the sequence's one number.
  const auto bodies = Bodies();
  ASSERT_EQ(1U, bodies.size());
  EXPECT_EQ("queued-before", bodies[0]["name"]);
  EXPECT_EQ(sequence, EventTracker::SequenceNumber() - 1);
  EXPECT_EQ(sequence, bodies[0]["sequence"]);
}

TEST_F(EventTrackerTest, IdentifiersComeFromTheOptionsOrTheRunInformation) {
  struct Case {
    const char* name;
    bool source;
    std::optional<EventOptions> options;
    // In these three expectations nullopt means that the member or the header must be missing, not
    // present and empty.
    std::optional<std::string> userId;
    std::optional<std::string> runId;
    std::optional<std::string> header;
  };
  const Case cases[] = {
      {"before any context: absent ids, no header", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"the run information's ids", true, std::nullopt, kUserId, kRunId, std::nullopt},
      {"options with ids and a header value", true, EventOptions{"short", "user-text", "run-text", "key-1", 5},
       "user-text", "run-text", "key-1"},
      {"options without ids keep the run's", true, EventOptions{"short", std::nullopt, std::nullopt, "key-2", 0},
       kUserId, kRunId, "key-2"},
      {"options without a header value send none", false, EventOptions{std::nullopt, std::nullopt, "run-text",
       std::nullopt, 0}, std::nullopt, "run-text", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty RunInfoSource stands for a process without run information. It is set for each case
    // because the source is static and would carry over from the case before.
    EventTracker::SetRunInfoSource(c.source ? RunInfoSource([] { return FixedRun(); }) : RunInfoSource());
    // The server keeps the requests of earlier cases, so each case counts from here and looks at
    // the last one.
    const std::size_t before = server_.Requests().size();
    tracker_.Track("opened", nullptr, c.options);
    clock_.AdvanceBy(milliseconds(300));
    const auto requests = server_.Requests();
    ASSERT_EQ(before + 1, requests.size());
    const auto body = util::JsonValue::parse(requests.back().body);
    // Presence is checked on its own, so that an unexpected id fails as well as a missing one. The
    // values are compared only where both exist.
    EXPECT_EQ(c.userId.has_value(), body.contains("userId"));
    EXPECT_EQ(c.runId.has_value(), body.contains("runId"));
    if (c.userId && body.contains("userId")) {
      EXPECT_EQ(*c.userId, body["userId"]);
    }
    if (c.runId && body.contains("runId")) {
      EXPECT_EQ(*c.runId, body["runId"]);
    }
    EXPECT_EQ(c.header, requests.back().Header(UsageTexts::kIdentityHeader));
  }
}

TEST_F(EventTrackerTest, ThirtyOneEventsWithinOneDelaySendAtMostThirtyAndAlwaysTheLast) {
  // The clock does not move during the loop, so no flush can make room between the calls.
  for (int i = 1; i <= 31; ++i) tracker_.Track("event-" + std::to_string(i), nullptr, std::nullopt);
  // The queue holds at most 30 items. When it is full, a new event replaces the newest one, not
  // the oldest, so events 1 to 29 keep their places.
  EXPECT_EQ(30, tracker_.PendingCount());  // the 30th gave way to the 31st
  clock_.AdvanceBy(milliseconds(299));
  EXPECT_TRUE(server_.Requests().empty());
  clock_.AdvanceBy(milliseconds(1));
  EXPECT_EQ(1U, server_.Requests().size());  // one per flush
  // One event leaves per 300 ms, so the remaining 29 need 8700 ms. The 9000 ms leave one interval
  // spare, in which an extra event would show.
  clock_.AdvanceBy(milliseconds(30 * 300));
  std::vector<std::string> names;
  for (const auto& body : Bodies()) names.push_back(body["name"]);
  std::vector<std::string> expected;
  for (int i = 1; i <= 29; ++i) expected.push_back("event-" + std::to_string(i));
  expected.emplace_back("event-31");
  EXPECT_EQ(expected, names);
}

TEST_F(EventTrackerTest, RecordsCarryTheirFieldsInOrder) {
  EventTracker::SetRunInfoSource([] { return FixedRun(); });
  // Device values that the start record must pick up. VendorIdText also has to appear in the
  // custom record as its platform information.
  fakes_.platform->metrics->info.VendorIdText = "vendor";
  fakes_.platform->metrics->info.DeviceText1 = "model";
  fakes_.platform->metrics->info.DeviceText2 = "system";
  fakes_.platform->metrics->info.DeviceText3 = "17.0";
  fakes_.platform->metrics->info.VendorId = util::Guid::Parse(kInstallationId);

  const std::int32_t sequence = EventTracker::SequenceNumber();
  tracker_.Track("opened", JsonPayload(R"({"page":"loads","count":2})"), std::nullopt);
  tracker_.TrackStart(std::nullopt);
  util::DataRecordE custom;
  // The sender must replace this kind, the two ids and the platform information with its own
  // values. The subject, code, text and last value belong to the caller and must come through
  // unchanged.
  custom.Kind = 99;
  custom.Subject = "caller's subject";
  custom.RunId = "stale";
  custom.UserId = "stale";
  custom.PlatformInfo = "stale";
  custom.Code = 4;
  custom.Text1 = "caller's text";
  custom.Value3 = 77;
  tracker_.TrackCustom(custom);
  // Three flushes of 300 ms with one record each, so the requests arrive in the order of the
  // calls.
  clock_.AdvanceBy(milliseconds(900));

  const auto requests = server_.Requests();
  ASSERT_EQ(3U, requests.size());
  // Compared as raw text, because parsing would hide a change in the order of the members. The
  // payload must be embedded as JSON, not as a quoted string.
  EXPECT_EQ(std::string(R"({"kind":6,"eventId":")") + kEventId +
                R"(","product":"steel-app","bundle":"4.2.1","name":"opened","userId":")" + kUserId +
                R"(","runId":")" + kRunId + R"(","sequence":)" + std::to_string(sequence) +
                R"(,"time":1709649000250,"payload":{"page":"loads","count":2}})",
            requests[0].body);
  // Fields 8 (the flag, false) and 12, 13 (no display numbers on this platform) are absent.
  EXPECT_EQ(std::string(R"({"kind":6,"runId":")") + kRunId + R"(","installationId":")" + kInstallationId +
                R"(","userId":")" + kUserId + R"(","platform1":"vendor","platform5":")" + kInstallationId +
                R"(","processStart":"2024-03-05T14:29:59.000+00:00","storageDate":"2023-11-14T23:13:20.000+01:00",)"
                R"("product":"steel-app","bundle":"4.2.1","valueCode":"3?7","size1":390,"size2":844,"scale":3.0,)"
                R"("offsetHours":5.5,"platform2":"model","platform3":"system","kindText":"Touch","platform4":"17.0",)"
                R"("language":"de-AT","darkStyle":true})",
            requests[1].body);
  // Unlike the start record, this one writes its false flag, and the untouched value1 and value2
  // appear as zeros.
  EXPECT_EQ(std::string(R"({"kind":6,"flag":false,"subject":"caller's subject","runId":")") + kRunId +
                R"(","userId":")" + kUserId + R"(","platformInfo":"vendor","code":4,"value1":0,)"
                R"("text1":"caller's text","value2":0,"value3":77})",
            requests[2].body);
}

TEST_F(EventTrackerTest, WithoutRunInformationTheRecordsCarryNoIdsAndTheZeroDates) {
  struct Case {
    const char* name;
    RunInfoSource source;
    const char* storageDate;
    bool ids;
  };
  // A missing source and a source that returns nothing must give the same result. The third case
  // shows that the ids do appear once the source has them.
  const Case cases[] = {
      {"no source installed", RunInfoSource(), "0001-01-01T00:00:00.000+00:00", false},
      {"a source without a context yet", [] { return std::optional<RunIdentifiers>(); },
       "0001-01-01T00:00:00.000+00:00", false},
      {"a source with the run's ids", [] { return std::optional<RunIdentifiers>(FixedRun()); },
       "2023-11-14T23:13:20.000+01:00", true},
  };
  // Uses the default clock and ids, so only members that come from the run information are
  // checked. The records are built directly, which needs neither the server nor a flush.
  const EventSender sender;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventTracker::SetRunInfoSource(c.source);
    const auto start = util::JsonValue::parse(sender.BuildStart(std::nullopt).ToJson());
    const auto event = util::JsonValue::parse(sender.BuildEvent(nullptr, "x", std::nullopt).ToJson());
    // Without run information the ids are left out of the JSON, whereas the dates below are still
    // written with their zero value.
    for (const char* member : {"runId", "userId", "installationId"}) {
      EXPECT_EQ(c.ids, start.contains(member)) << member;
    }
    EXPECT_EQ(c.ids, event.contains("runId"));
    EXPECT_EQ(c.ids, event.contains("userId"));
    EXPECT_EQ(c.storageDate, start["storageDate"]);
    if (!c.ids) {
      EXPECT_EQ("0001-01-01T00:00:00.000+00:00", start["processStart"]);
    }
  }
}

TEST_F(EventTrackerTest, EachRecordGoesToTheBaseAddressPlusItsPath) {
  // The base address has a path of its own, which must stay in front of each record's path.
  util::FrameworkOptions::SetUsageServerAddress(server_.Url("/api"));
  // The platform kind ends the paths of the start and the custom record but is not part of the
  // event path.
  fakes_.platform->metrics->kind = util::PlatformKind::Desktop;
  tracker_.Track("opened", nullptr, std::nullopt);
  tracker_.TrackStart(std::nullopt);
  tracker_.TrackCustom(util::DataRecordE{});
  clock_.AdvanceBy(milliseconds(900));
  std::vector<std::string> targets;
  for (const Recorded& request : server_.Requests()) {
    EXPECT_EQ("POST", request.method);
    EXPECT_EQ("application/json", request.Header("Content-Type"));
    targets.push_back(request.target);
  }
  EXPECT_EQ((std::vector<std::string>{"/api/usage/events", "/api/usage/starts/Desktop", "/api/usage/records/Desktop"}),
            targets);
}

TEST_F(EventTrackerTest, WithoutAServerAddressRecordsAreBuiltAndNothingIsSent) {
  util::FrameworkOptions::SetUsageServerAddress("");
  const std::int32_t sequence = EventTracker::SequenceNumber();
  tracker_.Track("opened", nullptr, std::nullopt);
  tracker_.TrackStart(std::nullopt);
  // Two flushes, one for each queued record.
  clock_.AdvanceBy(milliseconds(600));
  EXPECT_TRUE(server_.Requests().empty());
  // The event used up a number although it was never sent, and the start record took none.
  EXPECT_EQ(sequence + 1, EventTracker::SequenceNumber());
  // Having no address is not treated as a failure, so even the start record, whose failed sends
  // are reported, leaves no report.
  EXPECT_TRUE(reports_->Events().empty());
}

TEST_F(EventTrackerTest, AFailedEventIsSwallowedAndAFailedStartOrCustomRecordIsReported) {
  struct Case {
    const char* name;
    int status;
    std::string address;
    std::size_t reports;  // of the start and the custom record
  };
  // A 404 must count as a failure just like a 500. In the last case the server would answer 200,
  // so the reports can only come from the address itself.
  const Case cases[] = {
      {"success", 200, server_.Url(""), 0},
      {"a server failure", 500, server_.Url(""), 2},
      {"an answer outside 2xx", 404, server_.Url(""), 2},
      {"an address that is not https", 200, "http://example.com", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    status_ = c.status;
    util::FrameworkOptions::SetUsageServerAddress(c.address);
    // Reports pile up over the cases, so each case measures only what it adds.
    const std::size_t before = reports_->Events().size();
    tracker_.Track("opened", nullptr, std::nullopt);
    // The event is flushed alone before the others are queued, so a report at this point could
    // only be its own.
    clock_.AdvanceBy(milliseconds(300));
    EXPECT_EQ(before, reports_->Events().size()) << "an event's failure is not reported";
    tracker_.TrackStart(std::nullopt);
    tracker_.TrackCustom(util::DataRecordE{});
    clock_.AdvanceBy(milliseconds(600));
    const auto events = reports_->Events();
    ASSERT_EQ(before + c.reports, events.size());
    // The reports carry the name the error sink gives to caught failures, not the name of the
    // record that failed.
    for (std::size_t i = before; i < events.size(); ++i) EXPECT_EQ(SafeInvoke::kCaughtEventName, events[i].first);
  }
}

TEST_F(EventTrackerTest, WaitForPendingReturnsAtOnceWhenEmptyOrOnTheMainThread) {
  auto& store = *fakes_.platform->store;
  // The empty queue is checked before the thread, so even the main thread gets true here.
  EXPECT_TRUE(tracker_.WaitForPending());
  EXPECT_EQ(0, store.waits.load());
  tracker_.Track("opened", nullptr, std::nullopt);
  // The test's thread drives the virtual clock: it is the main thread, which never blocks (a
  // wait would have gone through the store's).
  EXPECT_FALSE(tracker_.WaitForPending());
  EXPECT_EQ(0, store.waits.load());
  // The refused wait neither sends nor drops the event.
  EXPECT_EQ(1, tracker_.PendingCount());
}

TEST_F(EventTrackerTest, WaitForPendingOffTheMainThreadEndsWhenTheQueueDrains) {
  auto& store = *fakes_.platform->store;
  tracker_.Track("opened", nullptr, std::nullopt);
  std::promise<void> waiting;
  // The hook tells the test that the worker has reached the wait. A promise can be set only once,
  // so this allows for a single wait.
  store.onWait = [&waiting] { waiting.set_value(); };
  // The async policy forces a new thread. A deferred call would run inside get() on the test's
  // thread, which may not wait.
  std::future<bool> drained = std::async(std::launch::async, [this] { return tracker_.WaitForPending(); });
  waiting.get_future().wait();  // the worker is inside the store's wait
  // Must come after the worker has started to wait. If the queue drained earlier, WaitForPending
  // would return at once and the store would count no wait.
  clock_.AdvanceBy(milliseconds(300));
  EXPECT_TRUE(drained.get());
  EXPECT_EQ(1, store.waits.load());
  EXPECT_EQ(0, tracker_.PendingCount());
  EXPECT_EQ(1U, server_.Requests().size());
  // The hook refers to the local promise, so it must not outlive this test body.
  store.onWait = nullptr;
}

TEST(EventTrackerTime, OffsetHoursIsLocalMinusUtcRoundedToFiveDecimals) {
  struct Case {
    std::int32_t offsetSeconds;
    double hours;
  };
  // One second is 1/3600 = 0.000277... hours, which rounds to 0.00028, while -45 s is exactly
  // -0.0125. Zones west of UTC give negative hours.
  const Case cases[] = {{0, 0.0}, {19800, 5.5}, {-18000, -5.0}, {20700, 5.75}, {1, 0.00028}, {-45, -0.0125}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offsetSeconds);
    EXPECT_EQ(c.hours, EventTracker::OffsetHours(util::DateWithOffset{util::DateTimeText::FromUnixMs(0), c.offsetSeconds}));
  }
  // Ticks to milliseconds truncate toward zero, also before 1970.
  EXPECT_EQ(0, EventTracker::UnixMsOf(util::DateWithOffset{util::DateTimeText::kEpoch - util::Ticks(9999), 0}));
  // A millisecond has 10000 ticks. One tick less before the epoch gives 0 and the full 10000 give
  // -1, whereas rounding down would give -1 for both.
  EXPECT_EQ(-1, EventTracker::UnixMsOf(util::DateWithOffset{util::DateTimeText::kEpoch - util::Ticks(10000), 0}));
}

TEST(EventTrackerTime, TheStartRecordReadsTheLocalZonesOffset) {
  usagetest::PublishedFakes fakes;
  struct Case {
    const char* zone;
    double hours;
  };
  // In TZ strings the sign is reversed: the offset is what must be added to local time to get UTC.
  // So IST-5:30 lies east of UTC and yields +5.5.
  const Case cases[] = {{"IST-5:30", 5.5}, {"UTC0", 0.0}};
  const char* previous = std::getenv("TZ");
  // Copied because the pointer from getenv may become invalid once setenv changes the variable.
  // nullopt records that it was not set at all.
  const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
  const EventSender sender;  // the system clock
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    setenv("TZ", c.zone, 1);
    // Makes the C library read TZ again, so that the record built next uses the zone of this case.
    tzset();
    EXPECT_EQ(c.hours, sender.BuildStart(std::nullopt).OffsetHours);
  }
  if (saved) {
    setenv("TZ", saved->c_str(), 1);
  } else {
    // A variable that was unset must be removed again, since setting it to some text would not
    // restore the same state.
    unsetenv("TZ");
  }
  // Restoring the variable is not enough: the C library still holds the last case's zone until it
  // reads TZ again.
  tzset();
}

}  // namespace
}  // namespace services
