// Incoming application links: which links are applied to the design and how, what every link
// leaves in the usage events, the links' number format, and the failures that are reported
// instead of thrown.
#include "services/links/LinkHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/records/MemberSummary.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "platform/kit/Url.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/app/ApplicationContext.h"
#include "services/core/Log.h"
#include "services/guard/Exceptions.h"
#include "services/links/IDesignTarget.h"
#include "services/usage/EventTracker.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/services/usage/UsageFakes.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestSupport.h"
#include "util/base/JsonText.h"
#include "util/core/FrameworkOptions.h"
#include "util/styles/TextOption.h"

namespace services {
namespace {

using std::chrono::milliseconds;
using testsupport::Recorded;
using testsupport::Reply;

// Metres in one inch. Areas use its square and second moments its fourth power.
constexpr double kInch = 0.0254;

// A design that knows one parametric shape, "I-section" (the W18X50 row), and records what it is
// given.
class RecordingDesign : public IDesignTarget {
 public:
  // Any other key gives null, which is how the tests get an unknown shape such as "Z-section".
  [[nodiscard]] std::shared_ptr<const engine::codes::PropertySet> FindParametricShape(
      std::string_view key) const override {
    return key == "I-section" ? assemblydata::Row("W18X50") : nullptr;
  }
  void TakeSummary(const engine::records::MemberSummary& summary) override { summaries.push_back(summary); }
  void AddQuantityItem(const numeric::Quantity& quantity) override { quantities.push_back(quantity); }

  std::vector<engine::records::MemberSummary> summaries;
  std::vector<numeric::Quantity> quantities;
};

// A published usage tracker that sends to a loopback server, a published application context
// with its own settings, and the log lines of the guarded runs; all put back afterwards.
class LinkHandlerTest : public ::testing::Test {
 protected:
  // Runs after all members are initialised. By then previousContext_, previousLog_ and fakes_ hold
  // the earlier state, so everything replaced here can be put back.
  LinkHandlerTest() {
    util::FrameworkOptions::SetUsageServerAddress(server_.Url(""));
    EventTracker::SetCurrent(tracker_);
    ApplicationContext::Publish(std::make_shared<ApplicationContext>(settings_));
    // Each log line is one JSON document. The callback refers to this fixture, so the destructor
    // must replace it before the members are gone.
    Log::SetOutput([this](std::string_view line) {
      const std::lock_guard hold(mutex_);
      lines_.push_back(util::JsonValue::parse(line));
    });
  }
  ~LinkHandlerTest() override {
    // The server, the tracker and the clock are still alive in the destructor's body, so events
    // that are still queued can be sent here.
    clock_.AdvanceBy(milliseconds(60000));  // nothing may stay queued for the next test
    Log::SetOutput(previousLog_);
    ApplicationContext::SetCurrent(previousContext_);
  }

  // The link events sent so far: (link text, parameters) as JSON. The tracker sends one queued
  // event per flush (every 300 ms).
  std::vector<util::JsonValue> SentLinks() {
    // Ten seconds leave room for about 33 flushes. The longest table in this file has 17 links,
    // which need 17 × 300 ms = 5100 ms.
    clock_.AdvanceBy(milliseconds(10000));
    std::vector<util::JsonValue> links;
    for (const Recorded& request : server_.Requests()) {
      const auto body = util::JsonValue::parse(request.body);
      // Requests for other events, or without a name, are passed over.
      if (body.value("name", "") == "link") links.push_back(body["payload"]);
    }
    return links;
  }

  // The failure messages the guarded runs logged.
  std::vector<std::string> LoggedFailures() {
    const std::lock_guard hold(mutex_);
    std::vector<std::string> messages;
    for (const auto& line : lines_) {
      // Lines without this field are ordinary log output and do not count as failures.
      if (line.contains("exceptionMessage")) messages.push_back(line["exceptionMessage"].get<std::string>());
    }
    return messages;
  }

  // Answers every request with 200. It is declared first because the constructor needs its
  // address, and members are destroyed in reverse order, so it outlives the tracker that sends to
  // it.
  testsupport::LoopbackServer server_{[](const Recorded&) { return Reply{200, {}, "ok"}; }};
  usagetest::PublishedFakes fakes_;  // also puts back the tracker and the server address
  // Read before the constructor's body publishes its own context; a later read would save the
  // wrong one.
  ApplicationContext::Pointer previousContext_ = ApplicationContext::Current();
  Log::LineSubscriber previousLog_ = Log::Subscriber();
  std::shared_ptr<util::TextOption> settings_ = std::make_shared<util::TextOption>();
  std::shared_ptr<RecordingDesign> design_ = std::make_shared<RecordingDesign>();
  std::mutex mutex_;  // guards lines_
  std::vector<util::JsonValue> lines_;
  platform::VirtualClock clock_;
  // Makes the virtual clock's pool and main queue current. It has to come after clock_, and before
  // tracker_ so that the tracker is created under the virtual clock.
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  std::shared_ptr<EventTracker> tracker_ = std::make_shared<EventTracker>();
};

TEST_F(LinkHandlerTest, OnlyALinkOfTheApplicationsFormWithAUsableValueChangesTheDesign) {
  struct Case {
    const char* link;
    LinkAction action;
    double quantity;     // base value of the added quantity (m⁴), when one is added
    const char* reason;  // when nothing is applied
  };
  const Case cases[] = {
      {"tovmar:design/value", LinkAction::None, 0,
       "the link carries neither a \"shape\" nor a \"number\" parameter"},
      {"tovmar:design/value?shape=Z-section&number=0.5", LinkAction::AddedQuantity, 0.5, ""},
      {"tovmar:design/value?shape=I-section&number=0.5", LinkAction::OpenedShape, 0, ""},
      {"tovmar:design/value?number=1e-3", LinkAction::AddedQuantity, 0.001, ""},
      {"tovmar:///design/value?number=%20%2B2.5%09", LinkAction::AddedQuantity, 2.5, ""},
      {"TOVMAR:design/value?number=4", LinkAction::AddedQuantity, 4, ""},  // a scheme has no case
      {"tovmar:design/value?number=0", LinkAction::None, 0, "the number \"0\" is not a positive finite number"},
      {"tovmar:design/value?number=-5", LinkAction::None, 0, "the number \"-5\" is not a positive finite number"},
      {"tovmar:design/value?number=%20%20", LinkAction::None, 0, "the number \"  \" is not a positive finite number"},
      {"tovmar:design/value?number=1e999", LinkAction::None, 0,
       "the number \"1e999\" is not a positive finite number"},
      {"tovmar:design/value?shape=Z-section&number=abc", LinkAction::None, 0,
       "the shape key \"Z-section\" names no shape; the number \"abc\" is not a positive finite number"},
      {"tovmar:design/value?shape=Z-section", LinkAction::None, 0, "the shape key \"Z-section\" names no shape"},
      {"https:design/value?number=1", LinkAction::None, 0, "the link kind \"https\" is not \"tovmar\""},
      {"tovmar://design/value?number=1", LinkAction::None, 0,
       "the link names the host \"design\"; an application link names none"},
      {"tovmar:design/other?number=1", LinkAction::None, 0,
       "the link path \"design/other\" is not \"design/value\""},
      {"tovmar:design?number=1", LinkAction::None, 0, "the link path \"design\" is not \"design/value\""},
      {"tovmar:design/value/more?number=1", LinkAction::None, 0,
       "the link path \"design/value/more\" is not \"design/value\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // A new design for each link, so the counts below belong to this link alone.
    auto design = std::make_shared<RecordingDesign>();
    const auto outcome = LinkHandler::HandleGuarded(design, std::string_view(c.link));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(c.action, outcome->Action);
    EXPECT_EQ(c.reason, outcome->Reason);
    EXPECT_EQ(c.action == LinkAction::OpenedShape ? 1U : 0U, design->summaries.size());
    if (c.action == LinkAction::AddedQuantity) {
      ASSERT_EQ(1U, design->quantities.size());
      // Compared exactly, since the number in a link is already in the base unit and must not pass
      // through a conversion.
      EXPECT_EQ(c.quantity, design->quantities[0].Value());
      EXPECT_EQ(numeric::UnitDefinitions::QuarticMetre().Key, design->quantities[0].Unit());
    } else {
      EXPECT_TRUE(design->quantities.empty());
    }
  }
  // Every link was tracked, also those not applied.
  EXPECT_EQ(std::size(cases), SentLinks().size());
  // A link that is not applied is a normal outcome with a reason, not a failure, so nothing may be
  // logged for it.
  EXPECT_TRUE(LoggedFailures().empty());
}

TEST_F(LinkHandlerTest, AnOpenedShapeIsSummarisedInTheUsersUnits) {
  // W18X50 about its major axis: I = 800 in⁴, A = 14.7 in² (AISC shape table).
  ApplicationContext::Current()->GetUnitPreferences().SetUnit(numeric::QuantityKindTags::SecondMoment,
                                                              numeric::UnitDefinitions::QuarticInch().Key);
  ASSERT_EQ(LinkAction::OpenedShape,
            LinkHandler::Handle(platform::Url::Parse("tovmar:design/value?shape=I-section").value(), design_).Action);
  ASSERT_EQ(1U, design_->summaries.size());
  const engine::records::MemberSummary& summary = design_->summaries[0];
  // 800 in⁴ is 800 × 0.0254⁴, about 3.33e-4 m⁴. The tolerance is relative, one part in a million,
  // because a fixed one could be larger than the value itself.
  EXPECT_NEAR(800 * std::pow(kInch, 4), summary.SecondMoment.BaseValue(), 1e-6 * 800 * std::pow(kInch, 4));
  // The user's unit changes only how the value is shown. The base value checked above stays in
  // metres.
  EXPECT_EQ(numeric::UnitDefinitions::QuarticInch().Key, summary.SecondMoment.EffectiveDisplayUnit());
  // 14.7 in² is about 9.48e-3 m², checked here to one part in a thousand.
  EXPECT_NEAR(14.7 * kInch * kInch, summary.Area.BaseValue(), 1e-3 * 14.7 * kInch * kInch);
  ASSERT_TRUE(summary.Section.has_value());
  EXPECT_EQ(0, summary.Section->RotationAngle);
}

// The scheme "other" keeps the link from being applied, yet it is tracked. Link text and parameter
// values are each cut to 256 characters. The text before the number takes 39 characters, so 217 of
// the 300 sevens remain in the link text and the shape falls beyond the cut. It still arrives
// among the parameters, which shows that they are not read from the shortened text.
TEST_F(LinkHandlerTest, ATrackedLinkIsCutAndCarriesOnlyTheTwoKnownParameters) {
  const std::string longNumber(300, '7');
  const std::string link = "other:design/value?token=secret&number=" + longNumber + "&shape=I-section";
  ASSERT_EQ(LinkAction::None, LinkHandler::Handle(platform::Url::Parse(link).value(), design_).Action);
  const auto sent = SentLinks();
  ASSERT_EQ(1U, sent.size());
  EXPECT_EQ(link.substr(0, 256), sent[0]["link"]);
  const util::JsonValue parameters = sent[0]["parameters"];
  EXPECT_EQ(2U, parameters.size());
  EXPECT_EQ("I-section", parameters["shape"]);
  EXPECT_EQ(longNumber.substr(0, 256), parameters["number"]);
  EXPECT_TRUE(design_->summaries.empty());
}

TEST_F(LinkHandlerTest, ALinkThatCannotBeHandledIsReportedNeverThrown) {
  struct Case {
    const char* source;
    std::function<void()> arrange;
    std::shared_ptr<IDesignTarget> target;
    const char* link;
    std::string message;
  };
  // The cases build on each other: what an arrange step takes away stays away for the cases after
  // it and for the calls after the loop. Keep this in mind when adding or reordering rows.
  const Case cases[] = {
      {"no design", [] {}, nullptr, "tovmar:design/value?number=1",
       "an incoming link needs a design to apply to; there is none"},
      {"no link", [] {}, design_, "design value 1", "the incoming link \"design value 1\" is no URL"},
      {"no context", [] { ApplicationContext::SetCurrent(nullptr); }, design_, "tovmar:design/value?shape=I-section",
       "a shape opened by a link takes the user's units from the application context; none is installed"},
      {"no tracker", [] { EventTracker::SetCurrent(nullptr); }, design_, "tovmar:design/value?number=1",
       "an incoming link is tracked by the published usage tracker; there is none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    c.arrange();
    std::optional<LinkOutcome> outcome;
    // HandleGuarded logs the failure and returns no outcome, so the optional stays empty.
    EXPECT_NO_THROW(outcome = LinkHandler::HandleGuarded(c.target, std::string_view(c.link)));
    EXPECT_FALSE(outcome.has_value());
    const auto failures = LoggedFailures();
    ASSERT_FALSE(failures.empty());
    // The log grows from case to case, so the newest entry is the one that belongs to this case.
    EXPECT_EQ(c.message, failures.back());
  }
  EXPECT_TRUE(design_->summaries.empty());
  EXPECT_TRUE(design_->quantities.empty());
  // Handle itself throws them, with their kinds.
  testsupport::ExpectFailure<std::invalid_argument>([] { (void)LinkHandler::ReadLink("a b"); },
                                                    "the incoming link \"a b\" is no URL");
  // Relies on the last case having removed the tracker. The link itself is well formed, so
  // ReadLink succeeds and Handle is the one that throws.
  testsupport::ExpectFailure<NullReferenceError>(
      [this] { (void)LinkHandler::Handle(LinkHandler::ReadLink("tovmar:design/value"), design_); },
      "an incoming link is tracked by the published usage tracker; there is none");
}

TEST(LinkNumbers, ReadInTheLinksFormatOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Blanks around the number and one leading sign are accepted. A decimal comma, hexadecimal
  // digits, the words "inf" and "nan", an unfinished exponent and an overflow such as "1e999" give
  // no value. "-5" is read as a number here; that a quantity must be positive is decided when the
  // link is handled.
  const Case cases[] = {
      {"1e-3", 0.001}, {" +2.5\t", 2.5}, {"-5", -5}, {".5", 0.5},      {"5.", 5},           {"2E3", 2000},
      {"", {}},        {"  ", {}},       {"abc", {}}, {"1,5", {}},     {"0x10", {}},        {"inf", {}},
      {"nan", {}},     {"+-5", {}},      {"--5", {}}, {"1e999", {}},   {"5e", {}},          {"1 000", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.value, LinkHandler::ReadNumber(c.text));
  }
}

TEST_F(LinkHandlerTest, ABuiltLinkCarriesItsNumberBackUnchanged) {
  // Written numbers with exponents ("1e+300") and a shape key that needs escaping still arrive
  // exactly.
  for (const double value : {0.1, 1e-300, 1e300, 123456.789, 1.7976931348623157e308}) {
    SCOPED_TRACE(value);
    auto design = std::make_shared<RecordingDesign>();
    // The design does not know this shape key, so the number is what gets applied. Left unescaped,
    // the "&" would end the shape parameter early.
    const std::string link = LinkHandler::BuildLink("Z section & more", value);
    ASSERT_EQ(LinkAction::AddedQuantity, LinkHandler::Handle(LinkHandler::ReadLink(link), design).Action);
    ASSERT_EQ(1U, design->quantities.size());
    // Exact equality: the text in the link must carry enough digits to give back the same double,
    // up to the largest one.
    EXPECT_EQ(value, design->quantities[0].Value());
  }
  const auto sent = SentLinks();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ("Z section & more", sent[0]["parameters"]["shape"]);
  // With neither part given, the link has no query and not even a "?".
  EXPECT_EQ("tovmar:design/value", LinkHandler::BuildLink(std::nullopt, std::nullopt));
}

}  // namespace
}  // namespace services
