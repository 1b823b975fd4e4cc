// The screens' usage reports: what reaches the event tracker, with which options and payload.
#include "services/usage/UsageTracker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/usage/EventSender.h"
#include "services/usage/EventTracker.h"
#include "services/usage/UsageTexts.h"
#include "tests/services/usage/UsageFakes.h"
#include "tests/support/LoopbackServer.h"
#include "util/base/JsonText.h"

namespace services {
namespace {

using std::chrono::milliseconds;
using testsupport::LoopbackServer;
using testsupport::Recorded;
using testsupport::Reply;

// A section of the screens as it offers itself to usage reports.
class Section : public IUsageDetails {
 public:
  // The first four values are filled and the fifth is absent, so the expected records below have
  // four members and no "detail".
  [[nodiscard]] UsageDetails Details() const override { return {{"W310x97", "rolled", "W", "catalogue", std::nullopt}}; }
};

// Something the screens report that offers nothing.
class Plain {
 public:
  // The virtual destructor makes the class polymorphic, so its dynamic type can be examined even
  // though it has no usage interface.
  virtual ~Plain() = default;
};

// The header is empty when the request had no identity header, which is how the tests tell a
// report without context from one with it.
struct Sent {
  std::string name;
  util::JsonValue body;
  std::optional<std::string> header;
};

// The service set's tracker published over the loopback server on a virtual clock.
class UsageTrackerTest : public ::testing::Test {
 protected:
  // Reports from the screens find their tracker through EventTracker::Current(), so it has to be
  // published and not just built. The fakes_ member was initialised earlier and has saved the
  // previous tracker and address.
  UsageTrackerTest() {
    util::FrameworkOptions::SetUsageServerAddress(server_.Url(""));
    EventTracker::SetCurrent(tracker_);
  }
  // Lets remaining work run while the server and the scope still exist, because the members are
  // destroyed only after this body.
  ~UsageTrackerTest() override { clock_.AdvanceBy(milliseconds(60000)); }

  // Sends what was reported and answers what reached the server.
  std::vector<Sent> Flush() {
    // Comes to 9000 ms of virtual time, which costs no real waiting and is enough for the seven
    // reports of the table test.
    clock_.AdvanceBy(milliseconds(30 * 300));
    std::vector<Sent> sent;
    for (const Recorded& request : server_.Requests()) {
      auto body = util::JsonValue::parse(request.body);
      // Assumes each body has a name, which holds for the events reported here.
      sent.push_back({body["name"], body, request.Header(UsageTexts::kIdentityHeader)});
    }
    return sent;
  }

  // Declared first so that it outlives the tracker and anything still being sent during teardown.
  LoopbackServer server_{[](const Recorded&) { return Reply{200, {}, "ok"}; }};
  usagetest::PublishedFakes fakes_;
  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  std::shared_ptr<EventTracker> tracker_ = std::make_shared<EventTracker>();
  // The second, third and fourth values return in the first test as userId, runId and the identity
  // header, so each has a text that shows where it belongs.
  UsageTracker screen_{util::FiveFieldRecord{"screen", "user-of-screen", "run-of-screen", "screen-key", 7}};
};

TEST_F(UsageTrackerTest, AReportReachesTheTrackerOnceWithItsNameAndTheContext) {
  screen_.ReportEvent04();
  const auto sent = Flush();
  ASSERT_EQ(1U, sent.size());
  EXPECT_EQ(UsageTexts::kUsageEvents[4], sent[0].name);
  EXPECT_EQ("user-of-screen", sent[0].body["userId"]);
  EXPECT_EQ("run-of-screen", sent[0].body["runId"]);
  EXPECT_EQ("screen-key", sent[0].header);
  // A report without data leaves the member out altogether rather than sending null.
  EXPECT_FALSE(sent[0].body.contains("payload"));
}

// The context belongs to the UsageTracker object. These calls go through the class, so they have
// none to send, although screen_ exists and holds one.
TEST_F(UsageTrackerTest, ReportsWithoutATrackerCarryNoContextEvenWhenTheScreensHasOne) {
  const Section section;
  UsageTracker::ReportEvent18();
  // The same section is passed twice to show the two forms: the first becomes a full record, the
  // second is reduced to its name.
  UsageTracker::ReportEvent17(&section, &section);
  UsageTracker::ReportEvent12(&section);
  const auto sent = Flush();
  ASSERT_EQ(3U, sent.size());
  for (const Sent& s : sent) {
    SCOPED_TRACE(s.name);
    EXPECT_FALSE(s.header.has_value());
    EXPECT_FALSE(s.body.contains("userId") || s.body.contains("runId"));
  }
  // The events are expected in the order of the calls, 18, 17 and 12, and not by number.
  EXPECT_EQ(UsageTexts::kUsageEvents[18], sent[0].name);
  EXPECT_FALSE(sent[0].body.contains("payload"));
  EXPECT_EQ(R"({"first":{"name":"W310x97","kind":"rolled","group":"W","source":"catalogue"},"second":"W310x97"})",
            sent[1].body["payload"].dump());
  EXPECT_EQ(R"({"name":"W310x97","kind":"rolled","group":"W","source":"catalogue"})", sent[2].body["payload"].dump());
}

TEST_F(UsageTrackerTest, EachOperationSendsItsPayload) {
  const Section section;
  const Plain plain;
  // The event number is an index into kUsageEvents, and the payload is the exact JSON text
  // expected.
  struct Case {
    const char* source;
    std::function<void()> report;
    int event;
    const char* payload;  // "" when none
  };
  // Similar reports differ in shape: 15 puts the record under "item" while 16 sends it bare, and
  // 19 and 21 send a plain JSON number and flag. For an object that offers nothing, 20 sends an
  // empty record but 13 sends no payload.
  const Case cases[] = {
      {"15: a record of the object", [&] { screen_.ReportEvent15(&section); }, 15,
       R"({"item":{"name":"W310x97","kind":"rolled","group":"W","source":"catalogue"}})"},
      {"16: the object", [&] { screen_.ReportEvent16(&section); }, 16,
       R"({"name":"W310x97","kind":"rolled","group":"W","source":"catalogue"})"},
      {"19: the integer", [&] { screen_.ReportEvent19(-3); }, 19, "-3"},
      {"21: the flag", [&] { screen_.ReportEvent21(true); }, 21, "true"},
      {"20: an object that offers nothing reports an empty record",
       [&] { screen_.ReportEvent20(UsageTracker::DetailsOf(plain)); }, 20, "{}"},
      {"13: details of an object that offers nothing", [&] { UsageTracker::ReportEvent13(UsageTracker::DetailsOf(plain)); },
       13, ""},
      {"05: no payload", [&] { screen_.ReportEvent05(); }, 5, ""},
  };
  // All reports are made before the one flush, so the loop below pairs them by position and
  // depends on events arriving in the order they were reported.
  for (const Case& c : cases) c.report();
  const auto sent = Flush();
  // Stops the test on a different count, since the loop uses the index of a sent event to read the
  // cases.
  ASSERT_EQ(std::size(cases), sent.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(cases[i].source);
    EXPECT_EQ(UsageTexts::kUsageEvents[static_cast<std::size_t>(cases[i].event)], sent[i].name);
    // Dumped JSON is not empty text, even for an empty string, so "" can only mean that the
    // payload was absent.
    EXPECT_EQ(std::string(cases[i].payload), sent[i].body.contains("payload") ? sent[i].body["payload"].dump() : "");
  }
}

// The event name is the caller's own text and not one from the table. The three absent parts are
// left out, but the "item" around them stays.
TEST_F(UsageTrackerTest, AnAbsentQuantityReportsThreeEmptyParts) {
  screen_.ReportQuantity("sketch-value", std::nullopt);
  const auto sent = Flush();
  ASSERT_EQ(1U, sent.size());
  EXPECT_EQ("sketch-value", sent[0].name);
  EXPECT_EQ(R"({"item":{}})", sent[0].body["payload"].dump());
}

TEST_F(UsageTrackerTest, NothingIsReportedWithoutAPublishedTrackerOrWhileTrackingIsOff) {
  EventTracker::SetCurrent(nullptr);
  screen_.ReportEvent04();
  // The tracker has to be back before the second report, or the missing tracker would hide whether
  // the switch works. The fakes put the switch back after the test.
  EventTracker::SetCurrent(tracker_);
  EventTracker::SetDisabled(true);
  screen_.ReportEvent04();
  EXPECT_TRUE(Flush().empty());
}

// Needs no fixture, because DescribeQuantity only computes a result and sends nothing.
TEST(UsageTrackerQuantities, DescribeQuantityConvertsIntoTheDisplayUnit) {
  // 1 kip·ft = 1000 × 0.45359237 kg × 9.80665 m/s² × 0.3048 m = 1355.8179483314004 N·m, exactly
  // to the double (the exact chain of the unit catalogue).
  using numeric::UnitDefinitions;
  // Ten kip·ft are 13558.179483314004 N·m, the base value. Divided by 1000 they give
  // 13.558179483314004 kN·m, the display value.
  const numeric::Quantity moment(UnitDefinitions::KipFoot().Key, UnitDefinitions::KilonewtonMetre().Key, 10.0);
  const QuantityUsage usage = UsageTracker::DescribeQuantity(moment);
  EXPECT_EQ(13.558179483314004, usage.DisplayValue);
  EXPECT_EQ(UnitDefinitions::KilonewtonMetre().Symbol, usage.UnitSymbol);
  EXPECT_EQ(13558.179483314004, usage.BaseValue);

  // Without a separate display unit the quantity is shown in its own unit. The metre is also the
  // base unit here, so both values stay 2.5.
  const numeric::Quantity plain(UnitDefinitions::Metre().Key, 2.5);
  const QuantityUsage metres = UsageTracker::DescribeQuantity(plain);
  EXPECT_EQ(2.5, metres.DisplayValue);
  EXPECT_EQ(UnitDefinitions::Metre().Symbol, metres.UnitSymbol);
  EXPECT_EQ(2.5, metres.BaseValue);

  // An absent quantity gives a default record, in line with the empty "item" that ReportQuantity
  // sends for it.
  EXPECT_EQ(QuantityUsage{}, UsageTracker::DescribeQuantity(std::nullopt));
}

}  // namespace
}  // namespace services
