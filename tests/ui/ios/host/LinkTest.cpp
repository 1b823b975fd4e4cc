// The host's links built from requests (percent-encoded query items, probed base links, the
// descriptor check) and its deferred action.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/kit/Application.h"
#include "platform/kit/AppBundle.h"
#include "platform/kit/Url.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/app/UserState.h"
#include "services/app/UserStateHolder.h"
#include "services/guard/Exceptions.h"
#include "services/store/DocumentStoreService.h"
#include "services/usage/EventTracker.h"
#include "services/usage/LinkRequest.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "ui/ios/host/Links.h"
#include "util/base/GuidText.h"
#include "util/base/TextMap.h"

namespace hosttests {
namespace {

using ui::ios::IosPlatformHost;
using ui::ios::LinkDescriptor;

// A target that is not a LinkDescriptor. OpenLink must refuse it, while TryOpenUrl takes its text
// as the base link; nullopt stands for a target that has no text.
class LinkTarget : public services::ILinkTarget {
 public:
  explicit LinkTarget(std::optional<std::string> text) : text_(std::move(text)) {}
  [[nodiscard]] std::optional<std::string> LinkText() const override { return text_; }

 private:
  std::optional<std::string> text_;
};

// Parses a link back into its query items. The check is an EXPECT because gtest's ASSERT macros
// work only in functions returning void; a link that does not parse yields an empty list, so the
// caller's comparison fails as well.
std::vector<platform::QueryItem> ItemsOf(const std::string& link) {
  const auto url = platform::Url::Parse(link);
  EXPECT_TRUE(url.has_value()) << link;
  return url ? url->QueryItems() : std::vector<platform::QueryItem>{};
}

class LinkTest : public HostFixture {
 protected:
  LinkTest() {
    // Host() dereferences platform_, which is null until Boot has run.
    Boot();
    harness_.SetAllowedSchemes({"https", "tovmar"});
  }
  // Links opened so far by the shared application. Tests compare its size before and after a call
  // to see whether something was opened.
  [[nodiscard]] static const std::vector<platform::Url>& Opened() { return platform::Application::Shared().OpenedUrls(); }
};

TEST_F(LinkTest, BuiltLinksCarryEveryValueAsOneQueryItemThatParsesBack) {
  const LinkDescriptor descriptor("https://example.org", "members/open");
  // Each value would end its entry, start another, cut the query or break the link if it went
  // in as it stands.
  for (const std::string value : {"plain", "a&b=c", "x=1&source=evil", "two words", "W 310×97 – Stahl",
                                  "100%", "a+b", "#frag", "?q", ""}) {
    SCOPED_TRACE(value);
    const auto link = IosPlatformHost::BuildLink(descriptor, value);
    // rfind with position 0 can match only at the start, so this is a "starts with" check.
    EXPECT_EQ(link.rfind("https://example.org/members/open?", 0), 0U) << link;
    // For "x=1&source=evil" an unescaped value would parse into five items, with a second source
    // entry, instead of these four. The empty value must still appear as an item.
    const std::vector<platform::QueryItem> expected = {
        {"source", "app"}, {"medium", "link"}, {"format", "1"}, {"value", value}};
    EXPECT_EQ(ItemsOf(link), expected) << link;
  }
}

TEST_F(LinkTest, WithQueryJoinsAnExistingQueryAndKeepsTheFragmentLast) {
  util::TextMap query;
  query.Set("k", "v w");
  struct Case {
    const char* link;
    const char* expected;
  };
  // The joining sign depends on the link: "?" when there is no query, "&" after an existing one,
  // and nothing more when the link already ends in "?". With a fragment, the query goes in before
  // the "#".
  const Case cases[] = {
      {"https://e.org/p", "https://e.org/p?k=v%20w"},
      {"https://e.org/p?a=1", "https://e.org/p?a=1&k=v%20w"},
      {"https://e.org/p?", "https://e.org/p?k=v%20w"},
      {"https://e.org/p#top", "https://e.org/p?k=v%20w#top"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(ui::ios::WithQuery(c.link, query), c.expected);
  }
  // With nothing to add, the link stays as it is, without a trailing "?".
  EXPECT_EQ(ui::ios::WithQuery("https://e.org/p", util::TextMap()), "https://e.org/p");
}

TEST_F(LinkTest, OpenLinkOpensTheBuiltLinkOfADescriptorOnly) {
  services::LinkRequest request;
  request.Target = std::make_shared<LinkDescriptor>("tovmar://app", "section");
  // The request's path becomes the link's value item. Its "&" and "=" would add an item of their
  // own if they were not encoded.
  request.Path = "W 8×31&x=1";
  Host().OpenLink(request);
  ASSERT_EQ(Opened().size(), 1U);
  EXPECT_EQ(Opened().back().Text(), IosPlatformHost::BuildLink(LinkDescriptor("tovmar://app", "section"), "W 8×31&x=1"));

  request.Target = std::make_shared<LinkTarget>("https://example.org");
  testsupport::ExpectFailure<services::InvalidCastError>([&] { Host().OpenLink(request); },
                                                         "a link to open needs a LinkDescriptor as its target");
  // The descriptor is made outside the EXPECT_THROW, so making it must succeed and the refusal of
  // this scheme has to come from OpenLink.
  request.Target = std::make_shared<LinkDescriptor>("javascript:alert(1)//", "x");
  EXPECT_THROW(Host().OpenLink(request), std::invalid_argument);
  // Still the one link from the first call: neither refused request opened anything.
  EXPECT_EQ(Opened().size(), 1U);
}

TEST_F(LinkTest, TryOpenUrlOpensTheProbedLinkWithTheRequestsLinkTextOnlyWhenItCan) {
  struct Case {
    const char* name;
    std::optional<std::string> target;  // none: the request has no target at all
    bool hasTarget;
    std::vector<std::string> platformOpens;
    bool opened;
  };
  // A link opens only when both sides agree. The platform allows http but the host does not; the
  // host accepts tovmar, but the platform refuses it in the row that allows https alone.
  const Case cases[] = {
      {"no target", std::nullopt, false, {"https"}, false},
      {"no base text", std::nullopt, true, {"https"}, false},
      {"an empty base text", std::string(), true, {"https"}, false},
      {"a scheme this host never opens", std::string("http://example.org"), true, {"https", "http"}, false},
      {"a scheme the platform cannot open", std::string("tovmar://app"), true, {"https"}, false},
      {"an https base", std::string("https://example.org/share"), true, {"https"}, true},
      {"the application's own base", std::string("tovmar://app"), true, {"tovmar"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the schemes set by the fixture, so each row decides for itself what the platform
    // can open.
    harness_.SetAllowedSchemes(c.platformOpens);
    services::LinkRequest request;
    if (c.hasTarget) request.Target = std::make_shared<LinkTarget>(c.target);
    request.Path = "member";
    util::TextMap parameters;
    parameters.Set("span", "6 m&more");
    request.Parameters = parameters;
    // Links opened by earlier rows stay in the list, so each row counts from here: the https row
    // goes from 0 to 1, the last row from 1 to 2.
    const auto before = Opened().size();
    EXPECT_EQ(Host().TryOpenUrl(request), c.opened);
    ASSERT_EQ(Opened().size(), before + (c.opened ? 1 : 0));
    // Rows that open nothing have no new link to inspect, and some have no target text, which the
    // next check dereferences.
    if (!c.opened) continue;
    const auto& link = Opened().back();
    EXPECT_EQ(link.Text().rfind(*c.target + std::string(IosPlatformHost::kProbeSuffix) + "?", 0), 0U) << link.Text();
    // The request travels as a single item holding its recorded detail, so the "&" in the span
    // parameter must not split it.
    const std::vector<platform::QueryItem> expected = {
        {std::string(IosPlatformHost::kRequestKey), services::EventTracker::RecordDetail(request)}};
    EXPECT_EQ(link.QueryItems(), expected);
  }
}

// The deferred action runs through the prompt check, which needs the user's state, the run and a
// tracker; a state never prompted before (prompt time 0) lets it run.
class PauseTest : public HostFixture {
 protected:
  PauseTest() {
    harness_.SetBundleTexts({{std::string(platform::AppBundle::kVersionKey), "3.1"}});
    Boot();
    // The subscriber and PauseLines share lines_, so both take the mutex.
    services::Log::SetOutput([this](std::string_view line) {
      std::lock_guard hold(mutex_);
      lines_.emplace_back(line);
    });
    auto runInfo = std::make_shared<services::RunInfo>();
    // Needs the settings store that Boot publishes, so it cannot move ahead of Boot.
    runInfo->Prepare(*util::SettingsStore::Current(), root_);
    auto context = std::make_shared<services::ApplicationContext>();
    context->SetRunInfo(runInfo);
    services::ApplicationContext::SetCurrent(context);
    services::EventTracker::SetCurrent(std::make_shared<services::EventTracker>());
    auto holder = std::make_shared<services::UserStateHolder>(std::make_shared<services::DocumentStoreService>(root_));
    holder->SetState(services::UserState{});
    services::UserStateHolder::CurrentSlot().Store(holder);
  }
  ~PauseTest() override {
    // Work still queued runs first, while the user state, the tracker and the context it may use
    // are still published.
    harness_.RunUntilIdle();
    services::UserStateHolder::CurrentSlot().Store(nullptr);
    services::EventTracker::SetCurrent(nullptr);
    services::ApplicationContext::SetCurrent(nullptr);
    // The overload taking an error code does not throw when removal fails; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  int PauseLines() {
    std::lock_guard hold(mutex_);
    int count = 0;
    for (const auto& line : lines_) count += line.find(IosPlatformHost::kPauseActionLine) != std::string::npos ? 1 : 0;
    return count;
  }

  // A new id in the name keeps runs at the same time out of each other's folder. As a member
  // initializer it is ready before the constructor body passes it on.
  std::filesystem::path root_ =
      std::filesystem::temp_directory_path() / ("pause-test-" + util::GuidText::ToShortId(util::GuidText::NewGuid()));
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

TEST_F(PauseTest, TheDeferredActionRunsTwoSecondsLaterOnce) {
  Host().RunAfterPause();
  // 1999 ms is one short of the pause and the next step makes exactly 2000, so the two checks pin
  // the delay to the millisecond.
  harness_.Advance(std::chrono::milliseconds(1999));
  EXPECT_EQ(PauseLines(), 0);
  harness_.Advance(std::chrono::milliseconds(1));
  EXPECT_EQ(PauseLines(), 1);
  // The run leaves the version text in the user's state; the second request below finds the same
  // text there and does not run.
  EXPECT_EQ(services::UserStateHolder::Current()->State()->PromptText, std::optional<std::string>("3.1"));
  // Asked again for the same version text, it does not run again.
  Host().RunAfterPause();
  // Again a full pause, so a second run would have had time to log its line.
  harness_.Advance(std::chrono::milliseconds(2000));
  EXPECT_EQ(PauseLines(), 1);
}

}  // namespace
}  // namespace hosttests
