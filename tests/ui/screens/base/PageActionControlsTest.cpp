// The page action controls as the header runs them: the report of a stored design shows the
// upload's outcome in a message and reports usage event 5 with the page's document key; the
// share of a stored project shares the service's answer as a JSON file named from the page's
// cleaned name and reports event 6; a subject of an unknown kind shows the failure message when
// the owner set a handler, and nothing otherwise. Every run's task completes normally. The upload
// and usage services are a loopback server that records what it is sent.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/project/documents/DesignUpload.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DesignInput.h"
#include "platform/controllers/ActivitySheet.h"
#include "platform/controllers/AlertBox.h"
#include "services/app/ApplicationContext.h"
#include "services/store/DocumentStoreService.h"
#include "services/usage/EventTracker.h"
#include "services/usage/UsageTexts.h"
#include "tests/engine/project/documents/DocumentTestData.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/screens/base/ScreenBaseFixture.h"
#include "ui/navigation/binding/PageActions.h"
#include "ui/screens/base/PageActionControls.h"
#include "ui/screens/routing/RouteExport.h"
#include "util/base/GuidText.h"
#include "util/base/JsonText.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/TextRegistry.h"
#include "util/styles/TextOption.h"

namespace screenbasetests {
namespace {

namespace fs = std::filesystem;
using engine::project::DocumentCollections;
using testsupport::Recorded;
using testsupport::Reply;
using ui::navigation::PageActions;
using ui::screens::PageActionControl;
using ui::screens::PageActionControlB;
using ui::screens::PageAddress;

// Uploads are answered with their id, answers with a small JSON document, usage events with OK.
Reply Serve(const Recorded& request) {
  // The answer repeats the requested target, which lets a test read from the shared content which
  // address was asked for. Other requests get 200 for a GET and 201 for the rest.
  if (request.target.rfind("/service/", 0) == 0) return Reply{200, {}, R"({"answer": ")" + request.target + R"("})"};
  return Reply{request.method == "GET" ? 200 : 201, {}, "ok"};
}

// Much of what this fixture sets is shared by the whole process: the store, the application
// context, the upload and usage addresses, the tracker and the cache variable. The constructor
// points them at the test's own folder and server, and the destructor must undo each one, or later
// tests would write to a removed folder or call a stopped server.
class PageActionControlsTest : public ScreenBaseTest {
 protected:
  PageActionControlsTest() {
    // The texts go into the process-wide registry, so a function-local static loads them once, for
    // the first test. Later tests only check the count kept from that load.
    static const int loaded =
        util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
    EXPECT_GT(loaded, 0);
    folder_ = testsupport::FreshTestFolder("page-actions-");
    // The cache lies inside the test folder, so removing the folder at the end takes the shared
    // files with it.
    scratch_ = folder_ / "cache";
    fs::create_directories(scratch_);
    ::setenv("XDG_CACHE_HOME", scratch_.c_str(), 1);
    services::DocumentStoreService::SetCurrent(std::make_shared<services::DocumentStoreService>(folder_ / "store"));
    services::ApplicationContext::Publish(
        std::make_shared<services::ApplicationContext>(std::make_shared<util::UserSettings>()));
    // Uploads and answers go to the same server under different paths, and the path prefix is what
    // tells the kinds of request apart in Serve and in UsageSent.
    engine::project::DesignUpload::Configure({server_.Url("/up"), server_.Url("/service")});
    // The old address and the old tracker are read before they are replaced, because the
    // destructor puts them back.
    previousUsage_ = util::FrameworkOptions::UsageServerAddress();
    util::FrameworkOptions::SetUsageServerAddress(server_.Url("/usage"));
    previousTracker_ = services::EventTracker::Current();
    services::EventTracker::SetCurrent(std::make_shared<services::EventTracker>());
    // This is the value the report test expects in the identity header of its usage event.
    key_.Reference4 = "document-key-4";
  }
  ~PageActionControlsTest() override {
    // Time is moved on first, while the tracker, its address and the server are still in place, so
    // that events still waiting for their flush delay go to this server and not to the restored
    // address.
    harness_.Advance(std::chrono::milliseconds(30 * services::EventTracker::kFlushDelayMs));
    services::EventTracker::SetCurrent(previousTracker_);
    util::FrameworkOptions::SetUsageServerAddress(previousUsage_);
    engine::project::DesignUpload::Configure({});
    services::ApplicationContext::Publish(nullptr);
    services::DocumentStoreService::SetCurrent(nullptr);
    ::unsetenv("XDG_CACHE_HOME");
    // The overload with an error code does not report a failed removal by throwing. An exception
    // leaving a destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // A stored design (without a custom shape); gives its id.
  std::string StoreDesign() {
    auto design = std::make_shared<engine::records::DesignInput>(engine::project::testdata::FullDesign());
    design->Id = util::GuidText::NewShortId();
    auto summary = std::make_shared<engine::records::MemberSummary>(*design->Summary);
    summary->Section->Reference2.reset();
    summary->Section->Reference3.reset();
    design->Summary = summary;
    // The stamp is refreshed after the last change, so the design is saved exactly as it was
    // stamped. The id has to be set before this, as the caller finds the design by it.
    engine::project::DocumentStamping::Refresh(*design);
    engine::project::DesignStore::SaveChecked(DocumentCollections::Designs, *design, key_);
    return *design->Id;
  }
  // A stored project without members; gives its id.
  std::string StoreProject() {
    auto project = engine::project::ProjectDocumentOps::CreateNew();
    project->Id = util::GuidText::NewShortId();
    engine::project::DocumentStamping::Refresh(*project);
    (void)engine::project::DocumentStore::Put(DocumentCollections::Projects,
                                              std::shared_ptr<const engine::records::ProjectDocument>(project), key_,
                                              true);
    return *project->Id;
  }

  template <class T>
  [[nodiscard]] std::shared_ptr<T> Shown() const {
    // Follows the chain of presented controllers to the topmost one. The result is null when
    // nothing is presented and also when the topmost controller is of another type, so callers
    // assert it before use.
    auto shown = stack_->PresentedController();
    while (shown && shown->PresentedController()) shown = shown->PresentedController();
    return std::dynamic_pointer_cast<T>(shown);
  }

  // The usage events that reached the server: (name, identity header).
  std::vector<std::pair<std::string, std::string>> UsageSent() {
    // Events are sent only after a delay, so the clock is moved on by thirty flush delays before
    // the requests are read. Without this an empty list could merely mean that nothing had been
    // flushed yet.
    harness_.Advance(std::chrono::milliseconds(30 * services::EventTracker::kFlushDelayMs));
    std::vector<std::pair<std::string, std::string>> sent;
    for (const Recorded& request : server_.Requests()) {
      if (request.target.rfind("/usage", 0) != 0) continue;
      const auto body = util::JsonValue::parse(request.body);
      // A missing identity header becomes an empty string, so it shows up as a failed comparison
      // in the test and not as an exception here.
      sent.emplace_back(body["name"].get<std::string>(),
                        request.Header(services::UsageTexts::kIdentityHeader).value_or(std::string()));
    }
    return sent;
  }

  // Prepares a control and shows it at 44 by 44 points with the document key already set. Nothing
  // is tapped: the tests call RunAsync themselves, so they hold the task and can check when it
  // completes.
  template <class TControl>
  std::shared_ptr<TControl> ShownControl() {
    auto control = std::make_shared<TControl>();
    control->Setup();
    control->ApplyStyle();
    control->SetDocumentKey(key_);
    ShowAt(control, 44.0, 44.0);
    return control;
  }

  // Member initialisers run before the constructor's body, so the server can already be asked for
  // its addresses there. It is destroyed only after the destructor's body, which still flushes
  // events to it.
  testsupport::LoopbackServer server_{Serve};
  services::DocumentKey key_;
  fs::path folder_;
  fs::path scratch_;
  std::string previousUsage_;
  std::shared_ptr<services::EventTracker> previousTracker_;
  // Title and message of each reported failure, in the order the handlers were called.
  std::vector<std::pair<std::string, std::string>> failures_;
};

TEST_F(PageActionControlsTest, ReportingADesignShowsTheUploadInAMessageAndReportsEvent5WithTheKey) {
  const std::string id = StoreDesign();
  const auto control = ShownControl<PageActionControl>();
  // The handler is set although the upload succeeds, so that the empty list checked at the end
  // proves no failure was reported.
  control->SetFailureHandler([this](const std::string& t, const std::string& m) { failures_.emplace_back(t, m); });
  auto run = control->RunAsync(PageAddress{std::string(DocumentCollections::Designs), id, std::nullopt, "Roof beam"},
                               control->NativePeer());
  harness_.RunUntilIdle();
  const auto box = Shown<platform::AlertBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Title(), util::TextRegistry::Default().GetText(std::string(PageActions::kReportTitleKey)));
  EXPECT_EQ(box->Message(), "Design \u201cRoof beam\u201d uploaded as " + id);
  EXPECT_FALSE(run.IsCompleted());  // until the message is answered
  harness_.ClickAlertButton(0);
  harness_.RunUntilIdle();
  // The completion is asserted first, so the result is read only from a finished run. Reading it
  // would rethrow an error the run had ended with.
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_NO_THROW(run.Result());
  EXPECT_TRUE(failures_.empty());
  const auto usage = UsageSent();
  ASSERT_EQ(usage.size(), 1U);
  EXPECT_EQ(usage[0].first, services::UsageTexts::kUsageEvents[5]);
  EXPECT_EQ(usage[0].second, "document-key-4");
}

TEST_F(PageActionControlsTest, SharingAProjectSharesTheAnswerAsAJsonFileNamedFromTheCleanedNameAndReportsEvent6) {
  const std::string id = StoreProject();
  const auto control = ShownControl<PageActionControlB>();
  auto run = control->RunAsync(PageAddress{std::string(DocumentCollections::Projects), id, std::nullopt, "Hall/Frame 2"});
  harness_.RunUntilIdle();
  const auto sheet = Shown<platform::ActivitySheet>();
  ASSERT_NE(sheet, nullptr);
  const auto content = sheet->ContentFor("mail");
  ASSERT_EQ(content.items.size(), 1U);
  // The shared item has to be a file address: std::get throws when the item holds another
  // alternative, which fails the test.
  const auto path = std::get<platform::Url>(content.items[0]).FilePath();
  ASSERT_TRUE(path.has_value());
  // The '/' the name held is no separator of the file's name.
  EXPECT_EQ(fs::path(*path).filename(), "Hall_Frame 2.json");
  std::ifstream in(*path, std::ios::binary);
  // The file is read as raw bytes and must equal what Serve sent. For an id "abc" that is
  // {"answer": "/service/answers/abc"}, so the check covers both the address asked for and the
  // unchanged content.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"answer": "/service/answers/)" + id + R"("})");
  EXPECT_EQ(content.subject, util::TextRegistry::Default().GetText(std::string(PageActions::kShareTitleKey)));
  // The run stays open while the sheet is up, and dismissing the sheet lets it finish.
  harness_.DismissActivitySheet();
  harness_.RunUntilIdle();
  ASSERT_TRUE(run.IsCompleted());
  EXPECT_NO_THROW(run.Result());
  const auto usage = UsageSent();
  ASSERT_EQ(usage.size(), 1U);
  EXPECT_EQ(usage[0].first, services::UsageTexts::kUsageEvents[6]);
}

TEST_F(PageActionControlsTest, AnUnknownSubjectShowsTheFailureMessageOnlyWithAHandlerAndEveryRunCompletes) {
  const PageAddress unknown{"shapes", std::string("x"), std::nullopt, std::nullopt};
  const auto report = ShownControl<PageActionControl>();
  const auto share = ShownControl<PageActionControlB>();
  // These first two runs have no failure handler, so the unknown kind must end quietly in both
  // controls.
  auto silent = report->RunAsync(unknown, nullptr);
  auto silentShare = share->RunAsync(unknown);
  harness_.RunUntilIdle();
  ASSERT_TRUE(silent.IsCompleted());
  ASSERT_TRUE(silentShare.IsCompleted());
  EXPECT_NO_THROW(silent.Result());
  EXPECT_NO_THROW(silentShare.Result());

  // The same two controls get a handler and run again with the same subject, so the handler is the
  // only difference between the silent and the reported failure.
  report->SetFailureHandler([this](const std::string& t, const std::string& m) { failures_.emplace_back(t, m); });
  share->SetFailureHandler([this](const std::string& t, const std::string& m) { failures_.emplace_back(t, m); });
  auto shown = report->RunAsync(unknown, nullptr);
  auto shownShare = share->RunAsync(unknown);
  harness_.RunUntilIdle();
  EXPECT_NO_THROW(shown.Result());
  EXPECT_NO_THROW(shownShare.Result());
  const auto& texts = util::TextRegistry::Default();
  const std::pair<std::string, std::string> expected{texts.GetText("ErrorTitle"), texts.GetText("ErrorMessage")};
  // One entry from each control, both with the same general texts. The silent runs added nothing.
  EXPECT_EQ(failures_, (std::vector<std::pair<std::string, std::string>>{expected, expected}));
  // None of the four runs counts as a use, so no event is sent.
  EXPECT_TRUE(UsageSent().empty());
  // Asked directly, the kind lookup throws for this subject, while the runs above complete without
  // passing an error on.
  EXPECT_THROW((void)PageActions::KindOf("shapes"), services::InvalidOperationError);
}

TEST(PageActionsFileName, TheShareNameIsCleanedAndCutToOneSafeComponent) {
  struct Case {
    const char* source;
    std::optional<std::string> name;
    std::string expected;
  };
  // In the second case the three slashes become three underscores and the four dots disappear, so
  // "../../etc/passwd" ends as "__etc_passwd". Spaces alone still leave an underscore, while dots
  // alone leave nothing to use and so fall back to the export's fixed name. A missing name is a
  // different case from an unusable one and has its own default.
  const Case cases[] = {
      {"a plain name stays", std::string("Portal frame"), "Portal frame"},
      {"separators are no path and dots no parent", std::string("../../etc/passwd"), "__etc_passwd"},
      {"no name: the cleaned default", std::nullopt, std::string(PageActions::kDefaultShareName)},
      {"only spaces: what cleaning leaves", std::string("   "), "_"},
      {"only dots: the export's fixed name", std::string("...."),
       std::string(ui::screens::RouteExport::kDefaultFileName)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(PageActions::ShareFileName(c.name), c.expected);
  }
}

}  // namespace
}  // namespace screenbasetests
