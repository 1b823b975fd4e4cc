// Link events and the identifiers an outgoing application link carries.
#include "services/usage/LinkRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/guard/Guard.h"
#include "services/usage/EventTracker.h"
#include "tests/services/usage/UsageFakes.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageReporter.h"
#include "util/base/GuidText.h"
#include "util/base/JsonText.h"

namespace services {
namespace {

using std::chrono::milliseconds;
using testsupport::LoopbackServer;
using testsupport::Recorded;
using testsupport::Reply;

// A shape page as a link target that also offers its usage details.
class ShapePage : public ILinkTarget, public IUsageDetails {
 public:
  [[nodiscard]] std::optional<std::string> LinkText() const override { return "https://example.org"; }
  [[nodiscard]] UsageDetails Details() const override { return {{"W310x97", "rolled", std::nullopt, std::nullopt, "page"}}; }
};

// Offers no link text and no usage details, so a request aimed at it can't give its link a
// beginning.
class BareTarget : public ILinkTarget {
 public:
  [[nodiscard]] std::optional<std::string> LinkText() const override { return std::nullopt; }
};

// The value with spaces matters: it stays "310 x 97" in a JSON payload but becomes "310%20x%2097"
// in a link.
util::TextMap Parameters() {
  util::TextMap parameters;
  parameters.Set("shape", "W");
  parameters.Set("size", "310 x 97");
  return parameters;
}

// The order of the members is part of the setup. The server comes first and so is destroyed last,
// the fakes are published before the tracker is built, and the tracker is destroyed before the
// scope and clock it ran under.
class LinkEvents : public ::testing::Test {
 protected:
  LinkEvents() {
    // This body runs after the members are built, so fakes_ has already saved the earlier address
    // and will put it back.
    util::FrameworkOptions::SetUsageServerAddress(server_.Url(""));
    // With the flag cleared, a failed soft check leaves its message in reports_ and the code goes
    // on, which the test of the incomplete request relies on.
    Guard::Soft().SetThrowFlag(false);
    Guard::Soft().SetReporter(reports_);
  }
  ~LinkEvents() override {
    // The members still exist while this body runs, so work due within the next virtual minute
    // finishes with the server, scope and tracker in place. The guard is restored afterwards, so a
    // message from that work still goes to reports_.
    clock_.AdvanceBy(milliseconds(60000));
    Guard::Soft().SetReporter(previousReporter_);
    Guard::Soft().SetThrowFlag(previousThrow_);
  }

  // Events leave on virtual time, so the clock has to move before the server is asked; without
  // that step the list could be read too early. Only the bodies are kept, so a test that needs the
  // request path asks server_ itself.
  std::vector<util::JsonValue> Sent() {
    clock_.AdvanceBy(milliseconds(3000));
    std::vector<util::JsonValue> bodies;
    for (const Recorded& request : server_.Requests()) bodies.push_back(util::JsonValue::parse(request.body));
    return bodies;
  }

  LoopbackServer server_{[](const Recorded&) { return Reply{200, {}, "ok"}; }};
  usagetest::PublishedFakes fakes_;
  // This and the flag below are read while the members are initialised, before the constructor
  // body replaces both settings.
  std::shared_ptr<IFailureReporter> previousReporter_ = Guard::Soft().Reporter();
  bool previousThrow_ = Guard::Soft().ThrowFlag();
  std::shared_ptr<testsupport::MessageReporter> reports_ = std::make_shared<testsupport::MessageReporter>();
  platform::VirtualClock clock_;
  // Takes the pool and main executors of clock_, so it must stay declared after the clock and
  // before the tracker.
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  EventTracker tracker_;
};

TEST_F(LinkEvents, ALinkEventCarriesTheLinkAndItsParametersInOrder) {
  tracker_.TrackLink("app://open/shape", Parameters());
  const auto sent = Sent();
  ASSERT_EQ(1U, sent.size());
  EXPECT_EQ("link", sent[0]["name"]);
  // Comparing the dumped text also fixes the order of the members and rules out extra ones.
  EXPECT_EQ(R"({"link":"app://open/shape","parameters":{"shape":"W","size":"310 x 97"}})", sent[0]["payload"].dump());
}

TEST_F(LinkEvents, ALinkRequestEventCarriesItsSevenFields) {
  LinkRequest request;
  // One class serves both roles: as target it gives the link its beginning, and as target and
  // source it gives the payload a details record.
  request.Target = std::make_shared<ShapePage>();
  request.Source = std::make_shared<ShapePage>();
  request.Path = "shapes";
  request.Parameters = Parameters();
  request.Reference5 = "five";
  request.Reference6 = "six";
  // The link is the target text, "/", the path, "?" and the parameters joined by "&".
  EXPECT_EQ("https://example.org/shapes?shape=W&size=310%20x%2097", EventTracker::RecordDetail(request));
  tracker_.TrackRecord(request);
  const auto sent = Sent();
  ASSERT_EQ(1U, sent.size());
  EXPECT_EQ("link-request", sent[0]["name"]);
  // The expected order isn't alphabetical, so it must come from the code that builds the payload.
  // The group and source that the page leaves empty are missing from both records rather than
  // null.
  EXPECT_EQ(R"({"reference5":"five","source":{"name":"W310x97","kind":"rolled","detail":"page"},)"
            R"("target":{"name":"W310x97","kind":"rolled","detail":"page"},"parameters":{"shape":"W",)"
            R"("size":"310 x 97"},"reference6":"six","path":"shapes",)"
            R"("link":"https://example.org/shapes?shape=W&size=310%20x%2097"})",
            sent[0]["payload"].dump());
  EXPECT_TRUE(reports_->messages.empty());
}

// The target has no text, the path is empty and the parameters are untouched, so only the
// separators "/" and "?" remain. The unset source and references cause no message.
TEST_F(LinkEvents, AnIncompleteRequestIsReportedPartByPartAndStillMakesALink) {
  LinkRequest request;
  request.Target = std::make_shared<BareTarget>();
  request.Path = "";
  EXPECT_EQ("/?", EventTracker::RecordDetail(request));
  EXPECT_EQ((std::vector<std::string>{"a link request needs a target text", "a link request needs a path",
                                      "a link request needs its parameters"}),
            reports_->messages);
}

TEST_F(LinkEvents, AnApplicationLinkCarriesTheProductAndTheRunsShortIds) {
  const auto run = util::Guid::Parse("11111111-2222-4333-8444-555555555555");
  const auto user = util::Guid::Parse("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee");
  const auto installation = util::Guid::Parse("99999999-8888-4777-8666-555555555555");
  ApplicationLink bare;
  // This check has to come before the run information source is set below. With neither product
  // nor source, only the fixed last parameter is added.
  EXPECT_EQ("source=app", EventProperties::AddIds(bare).Parameters.ToText());

  EventTracker::SetRunInfoSource([&] {
    RunIdentifiers ids;
    ids.RunId = run;
    ids.UserId = user;
    ids.InstallationId = installation;
    return std::optional<RunIdentifiers>(ids);
  });
  ApplicationLink link;
  link.Product = util::ProductDescriptor::Current();
  link.Parameters.Set("shape", "W");
  // The returned value can be ignored because AddIds changes the link it is given, as the check
  // below on the same object shows.
  EventProperties::AddIds(link);
  // The link's own parameter stays in front, and the added ones follow in a fixed order with
  // source last.
  EXPECT_EQ("shape=W&product=steel-app&run=" + util::GuidText::ToShortId(*run) +
                "&user=" + util::GuidText::ToShortId(*user) + "&installation=" +
                util::GuidText::ToShortId(*installation) + "&source=app",
            link.Parameters.ToText());
}

TEST_F(LinkEvents, TheFixedEventsAndTheLaunchGoOutUnderTheirNames) {
  tracker_.TrackNamedA();
  tracker_.TrackNamedB();
  tracker_.TrackNamedC();
  tracker_.TrackNamedD();
  tracker_.TrackLaunch();
  // The comma makes Sent() run first for its clock step. Its bodies are dropped because the
  // request targets are needed too.
  const auto requests = (Sent(), server_.Requests());
  std::vector<std::string> sent;
  for (const Recorded& request : requests) {
    const auto body = util::JsonValue::parse(request.body);
    // The start request has no name in its body, hence the check before the lookup and the
    // expected entry that ends in a space.
    sent.push_back(request.target + " " + (body.contains("name") ? body["name"].get<std::string>() : ""));
  }
  // Five calls give six requests, since a launch sends a start request and then its own event.
  EXPECT_EQ((std::vector<std::string>{"/usage/events first-run", "/usage/events other-settings",
                                      "/usage/events prompt-shown", "/usage/events lifecycle", "/usage/starts/Touch ",
                                      "/usage/events launch"}),
            sent);
}

}  // namespace
}  // namespace services
