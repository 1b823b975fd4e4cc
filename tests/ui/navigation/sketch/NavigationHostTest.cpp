// The navigation host on the virtual clock: the push steps in order, storing and the history,
// coalesced state notifications, the one-slot completion queue (at once after construction and
// after a route navigation), failed navigations, the command table, the current route, the
// route context and the history's moves re-navigating the host.
#include "ui/navigation/sketch/NavigationHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/WorkQueue.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "tests/ui/screens/routing/RoutingFakes.h"

namespace ui::navigation {
namespace {

using engine::records::DesignWithShape;
using engine::records::NavigationState;
using engine::records::ProjectDocument;
using screens::testing::CallLog;

// The revision goes into Text1, which the log lines, the history checks and the fake store all
// read. Id and title stay the same, so pages differ only where a test wants them to.
std::shared_ptr<const ProjectDocument> PageNamed(const std::string& revision) {
  auto page = std::make_shared<ProjectDocument>();
  page->Id = "P";
  page->Text1 = revision;
  page->Text3 = "Portal frame";
  return page;
}

// An empty array is not the same as null: pushing null keeps the designs already shown, pushing
// this replaces them. Each call makes a new object, so pointer comparisons can tell arrays apart.
engine::records::DesignWithShapeArray NoDesigns() { return std::make_shared<const std::vector<DesignWithShape>>(); }

// Stores a page as "stored:<revision>" (or nothing when told), and builds views of known revisions.
class FakeNavigationStore final : public INavigationStore {
 public:
  explicit FakeNavigationStore(CallLog log) : log_(std::move(log)) {}
  FramePage PutPage(std::string_view target, const FramePage& page, const services::DocumentKey&) override {
    log_->push_back("put " + std::string(target));
    // The call is logged before the refusal, so a refused put still leaves its line.
    if (refuse) return nullptr;
    // The given page is const and shared, so the stored one is a copy. Its new revision shows
    // which page a later step saw: "r1" becomes "stored:r1".
    auto stored = std::make_shared<ProjectDocument>(*page);
    stored->Text1 = "stored:" + page->Text1.value_or("");
    return stored;
  }
  FrameState BuildView(std::string_view, std::string_view argument, const std::optional<std::string>& revision,
                       const services::DocumentKey&) override {
    log_->push_back("view " + std::string(argument) + "@" + revision.value_or("-"));
    // A prefix test: any revision that starts with "missing" has no view, and the null result
    // makes the navigation fail. The request has been logged by then.
    if (revision && revision->rfind("missing", 0) == 0) return nullptr;
    auto state = std::make_shared<NavigationState>();
    state->Project = PageNamed(revision.value_or("current"));
    state->Items = NoDesigns();
    return state;
  }
  engine::project::DesignAndShape ProjectDesign(std::string_view, std::string_view,
                                                const services::DocumentKey&) override {
    // None of these tests draws a member, so an empty answer is enough.
    return {};
  }
  bool refuse = false;

 private:
  CallLog log_;
};

// A history page whose content and key are the same string object. The host asks the store for the
// view of that content, so a page made with "r5" leads to "view P@r5".
class RevisionPage final : public screens::HistoryPage {
 public:
  explicit RevisionPage(const std::string& revision) : revision_(std::make_shared<const std::string>(revision)) {}
  [[nodiscard]] screens::HistoryObject Argument() const override { return nullptr; }
  [[nodiscard]] screens::HistoryObject Content() const override { return revision_; }
  [[nodiscard]] screens::HistoryObject Key() const override { return revision_; }

 private:
  screens::HistoryObject revision_;
};

// Fixture for a host on a clock that moves only when a test moves it. The fakes and the host's
// callbacks write to one shared log, so a single comparison checks the order of steps across all
// of them, and the times in the lines are exact.
class NavigationHostTest : public ::testing::Test {
 protected:
  NavigationHostTest() {
    NavigationHostParts parts;
    parts.Store = store;
    parts.HistoryStore = historyStore;
    parts.PlatformHost = platformHost;
    // The shared guard whose throw flag the failed-navigation test switches; the host must use
    // this one for the switch to reach it.
    parts.Guard = &services::Guard::Soft();
    host = std::make_unique<NavigationHost>(std::move(parts));
    host->SetTarget("projects");
    host->SetNavigated([this](const NavigationHost::State& s) { log->push_back("navigated " + Revision(s)); });
    host->SetAfterPush([this] { log->push_back("after-push"); });
    // A completion off the main thread is marked with "!".
    host->SetCompletionStep([this] {
      log->push_back("completion@" + std::to_string(clock.Now().count()) +
                     (platform::Runtime::IsMainThread() ? "" : "!"));
    });
    host->StateChanged().SetHandler([this](const NavigationHost::State& s) {
      log->push_back("state-changed " + Revision(s) + "@" + std::to_string(clock.Now().count()));
    });
  }

  // Reads through Project without a check, so it is only for states that have a page.
  static std::string Revision(const NavigationHost::State& s) { return s->Project->Text1.value_or("-"); }
  // Takes a time, not a duration: At(40) when the clock stands at 20 advances it by 20.
  void At(int ms) { clock.AdvanceBy(std::chrono::milliseconds(ms) - clock.Now()); }
  // Hands over the log and empties it, so each check covers only what happened since the last
  // Take. A call whose result is ignored throws those lines away.
  std::vector<std::string> Take() { return std::exchange(*log, {}); }

  platform::VirtualClock clock;
  // The scope is built from the clock's queues, so the clock has to be declared before it. The
  // fakes need the log in the same way.
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  CallLog log = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<FakeNavigationStore> store = std::make_shared<FakeNavigationStore>(log);
  std::shared_ptr<screens::testing::FakeHistoryStore> historyStore =
      std::make_shared<screens::testing::FakeHistoryStore>(log);
  std::shared_ptr<screens::testing::LoggingHost> platformHost = std::make_shared<screens::testing::LoggingHost>(log);
  // Declared last and so destroyed first, while the log, the clock and the runtime scope its
  // callbacks use still exist.
  std::unique_ptr<NavigationHost> host;
};

TEST_F(NavigationHostTest, APushRunsItsStepsInOrderAndOnlyAStoredPageEntersTheHistory) {
  EXPECT_TRUE(host->Pending());
  EXPECT_EQ(1, host->Completion()->Capacity());
  // The times expected in these tests follow from this delay: work posted at 10 runs at 60.
  EXPECT_EQ(50, host->Completion()->FlushDelay());
  const auto designs = NoDesigns();
  host->Push(PageNamed("r1"), designs, true);
  // The first completion after construction runs at once.
  EXPECT_EQ((std::vector<std::string>{"put projects", "navigated stored:r1", "after-push", "completion@0"}), Take());
  EXPECT_FALSE(host->Pending());
  EXPECT_EQ(designs, host->CurrentState()->Items);
  ASSERT_TRUE(host->History().Current().content);
  EXPECT_EQ("stored:r1", *std::static_pointer_cast<const std::string>(host->History().Current().content));
  At(10);
  host->Push(PageNamed("r2"), nullptr, false);  // no owner: the designs stay
  EXPECT_EQ(designs, host->CurrentState()->Items);
  // The unstored page is shown, but the history stays at the last stored revision.
  EXPECT_EQ("stored:r1", *std::static_pointer_cast<const std::string>(host->History().Current().content));
  EXPECT_EQ((std::vector<std::string>{"navigated r2", "after-push"}), Take());
  // Moves past both delays. The push at 0 set the state delivery for 50, and the push at 10
  // changed only which state it carries; that second push's completion is due at 10 + 50 = 60.
  At(500);
  // One state delivery for the burst, with the last state; the second completion 50 ms later.
  EXPECT_EQ((std::vector<std::string>{"state-changed r2@50", "completion@60"}), Take());
}

TEST_F(NavigationHostTest, AStoreThatKeepsNothingShowsTheGivenPageAndRecordsNothing) {
  store->refuse = true;
  const auto page = PageNamed("r1");
  host->Push(page, nullptr, true);
  // With nothing stored the host shows the given page object itself, and no revision is recorded
  // for it.
  EXPECT_EQ(page, host->CurrentState()->Project);
  EXPECT_FALSE(host->History().Current().content);
}

TEST_F(NavigationHostTest, ThreePushesWithinTheDelayDeliverTheLastStateOnce) {
  host->Push(PageNamed("a"), nullptr, false);
  At(20);
  host->Push(PageNamed("b"), nullptr, false);
  At(40);
  host->Push(PageNamed("c"), nullptr, false);
  // Drops the steps that ran at once, the first completion among them, so the counts below cover
  // only delayed work.
  Take();
  At(1000);
  const auto seen = Take();
  // The delay runs from the first push and is not restarted by later ones: pushes at 0, 20 and 40
  // give one delivery at 50, carrying "c".
  EXPECT_EQ(1, std::count(seen.begin(), seen.end(), "state-changed c@50"));
  EXPECT_EQ(1, std::count_if(seen.begin(), seen.end(),
                             [](const std::string& s) { return s.rfind("state-changed", 0) == 0; }));
  // The first completion ran at once; of the two posted later only the last one waits, and runs.
  EXPECT_EQ(1, std::count_if(seen.begin(), seen.end(),
                             [](const std::string& s) { return s.rfind("completion", 0) == 0; }));
}

TEST_F(NavigationHostTest, APushWithoutTheNavigatedCallbackFailsStrictlyAndChangesNothing) {
  host->SetNavigated(nullptr);
  const auto before = host->CurrentState();
  EXPECT_THROW(host->Push(PageNamed("r1"), nullptr, true), services::StrictGuardFailure);
  EXPECT_EQ(before, host->CurrentState());
  // Not even a put is logged although the push asked to store, so the callback is checked before
  // the store is called.
  EXPECT_EQ(std::vector<std::string>{}, Take());
}

TEST_F(NavigationHostTest, ANavigationThatCannotBeBuiltIsReportedAndAnswersFalse) {
  services::Guard& guard = services::Guard::Soft();
  // The guard is shared by the whole process, so its flag is saved here and put back before the
  // result is checked.
  const bool throwing = guard.ThrowFlag();
  guard.SetThrowFlag(false);
  const bool navigated = host->NavigateTo("projects", "P", std::string("missing"));
  guard.SetThrowFlag(throwing);
  EXPECT_FALSE(navigated);
  EXPECT_FALSE(host->CurrentState()->Project);
  // The failure ends the navigation at the view: no navigated call, after-push step or completion
  // follows.
  EXPECT_EQ(std::vector<std::string>{"view P@missing"}, Take());
  // With the guard throwing, the failure reaches the caller.
  EXPECT_THROW((void)host->NavigateTo("projects", "P", std::string("missing")), services::GuardFailure);
}

TEST_F(NavigationHostTest, ARouteNavigationOpensTheHistoryAndCompletesAtOnce) {
  host->Push(PageNamed("r0"), nullptr, false);  // uses up the first immediate completion
  At(100);
  Take();
  historyStore->openPage = std::make_shared<RevisionPage>("r5");
  // The entry uses the page's own content and key objects, so both describe the same revision.
  historyStore->openEntry = screens::HistoryEntry{historyStore->openPage->Content(), historyStore->openPage->Key()};
  const auto routeTarget = std::make_shared<const std::string>("a route target");
  EXPECT_TRUE(host->NavigateByRoute("designs", "P", screens::RouteTarget{routeTarget, nullptr, {}}));
  EXPECT_EQ("designs", host->Target());
  EXPECT_EQ(routeTarget, host->Route().Target());
  // The completion runs at 100 without the 50 ms wait, although the first push had already used up
  // the immediate one.
  EXPECT_EQ((std::vector<std::string>{"open", "view P@r5", "navigated r5", "after-push", "completion@100"}), Take());
  host->Push(PageNamed("r6"), nullptr, false);
  // One millisecond before the delay ends, nothing posted at 100 has run yet.
  At(149);
  EXPECT_EQ((std::vector<std::string>{"navigated r6", "after-push"}), Take());
  At(150);
  // The navigation and the push both happened at 100, so their state notifications merge into one
  // at 150 that carries "r6".
  EXPECT_EQ((std::vector<std::string>{"state-changed r6@150", "completion@150"}), Take());
}

TEST_F(NavigationHostTest, AMoveBackReNavigatesTheHostToTheParentRevision) {
  historyStore->openPage = std::make_shared<RevisionPage>("r2");
  historyStore->openEntry = screens::HistoryEntry{historyStore->openPage->Content(), historyStore->openPage->Key()};
  // Makes "r1" the parent of the opened entry, which is where GoBack leads.
  historyStore->Link(*historyStore->openEntry, {std::make_shared<const std::string>("r1"),
                                                std::make_shared<const std::string>("r1")});
  ASSERT_TRUE(host->NavigateByRoute("projects", "P"));
  Take();
  const auto content = host->GoBack();
  ASSERT_TRUE(content);
  EXPECT_EQ("r1", Revision(host->CurrentState()));
  const auto seen = Take();
  // The earlier page is built again through the store. Only this line is looked for, because the
  // history may log lines of its own around it.
  EXPECT_NE(seen.end(), std::find(seen.begin(), seen.end(), "view P@r1"));
}

TEST_F(NavigationHostTest, CommandsFollowTheirTable) {
  using framework::KeyKind;
  int fallbacks = 0;
  struct Case {
    const char* Name;
    std::optional<KeyKind> Kind;
    bool Handled;
    const char* Seen;  // what the host or the fallback saw
  };
  const Case cases[] = {
      {"no kind", std::nullopt, false, ""},
      {"code 0 with the default fallback", KeyKind::Backspace, false, ""},
      {"code 2", KeyKind::LeftArrow, false, ""},
      {"code 3", KeyKind::RightArrow, false, ""},
      {"code 5", KeyKind::Tab, false, ""},
      {"code 4 closes", KeyKind::Escape, true, "close"},
      {"code 6 closes", KeyKind::Return, true, "close"},
      {"code 7 not a history key", KeyKind::Command, false, ""},
      {"code 9", static_cast<KeyKind>(9), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Take();
    // The text "x" is no history key, so the kind alone decides the outcome.
    EXPECT_EQ(c.Handled, host->HandleCommand({"x", c.Kind}));
    const auto seen = Take();
    // Only the first line logged is compared; an empty text means that nothing was logged.
    EXPECT_EQ(std::string(c.Seen), seen.empty() ? "" : seen.front());
  }
  EXPECT_EQ(0, fallbacks);
  // Counts its calls and answers true each time, so the results below show whether the fallback
  // was asked.
  host->SetFallbackCommand([&] { return ++fallbacks > 0; });
  EXPECT_TRUE(host->HandleCommand({"x", static_cast<KeyKind>(1)}));
  EXPECT_TRUE(host->HandleCommand({"x", KeyKind::Backspace}));
  // Code 9 is refused without asking the fallback, which leaves the count at 2 from codes 1 and 0.
  EXPECT_FALSE(host->HandleCommand({"x", static_cast<KeyKind>(9)}));
  EXPECT_EQ(2, fallbacks);
  // The history comes first: its back key is handled there, and before any route it goes nowhere.
  Take();
  // The same kind went unhandled in the table above; here the text makes it the history's back
  // key.
  EXPECT_TRUE(host->HandleCommand({std::string(screens::PageHistory::kBackKeyText), KeyKind::Command}));
  EXPECT_EQ(std::vector<std::string>{"close"}, Take());
  EXPECT_EQ(0, fallbacks - 2);
}

TEST_F(NavigationHostTest, TheCurrentRouteAndTheRouteContextReadTheCurrentPage) {
  // Without a page the route cannot be read and throws, while the route context answers with empty
  // values.
  EXPECT_THROW((void)host->GetCurrentRoute(), services::NullReferenceError);
  EXPECT_TRUE(screens::IsEmpty(host->Route().SaveValue()));
  EXPECT_FALSE(host->Route().SaveName());
  const auto page = PageNamed("r1");
  host->Push(page, nullptr, false);
  EXPECT_EQ((HostPageAddress{"projects", "P", "r1", "Portal frame"}), host->GetCurrentRoute());
  EXPECT_EQ(page, std::get<std::shared_ptr<const ProjectDocument>>(host->Route().SaveValue()));
  EXPECT_EQ("Portal frame", host->Route().SaveName());
  const auto snapshot = host->Route().Snapshot();
  auto edited = std::make_shared<ProjectDocument>(*page);
  edited->Text3 = "Portal frame 2";
  // Only the title differs; the revision is still "r1", which is why the notification at the end
  // names it.
  host->Push(edited, nullptr, false);
  // The snapshot is a copy of the page, equal to it until the page changes.
  EXPECT_TRUE(screens::SameDocument(snapshot, screens::RouteDocument(page)));
  EXPECT_FALSE(screens::SameDocument(snapshot, host->Route().Snapshot()));
  At(100);
  Take();
  // Posts a state notification without a push: it is due at 100 + 50 = 150, and no navigated or
  // after-push line comes with it.
  host->Route().AfterSaveAsync();
  At(200);
  EXPECT_EQ(std::vector<std::string>{"state-changed r1@150"}, Take());
}

TEST_F(NavigationHostTest, PassedItemsAndTheSetUpGoToTheirCallbacks) {
  std::vector<std::string> items;
  host->ItemPassed().SetHandler([&](const std::optional<std::string>& item) { items.push_back(item.value_or("-")); });
  host->PassItem(std::string("m1"));
  // Passed before the delay ends, this takes the place of "m1" in the queue, so the handler runs
  // once and sees only the empty item.
  host->PassItem(std::nullopt);
  At(100);
  EXPECT_EQ(std::vector<std::string>{"-"}, items);
  // This host was given neither an initialiser nor a set-up callback, so there is no set-up to
  // create.
  EXPECT_FALSE(host->CreateSetup().has_value());
}

// Builds a host of its own because the initialiser is one of the parts given at construction, and
// the fixture's host has none.
TEST(NavigationHostSetup, TheSetUpOfTheCurrentPageGoesThroughTheSetUpCallback) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  const CallLog log = std::make_shared<std::vector<std::string>>();
  NavigationHostParts parts;
  parts.Store = std::make_shared<FakeNavigationStore>(log);
  parts.HistoryStore = std::make_shared<screens::testing::FakeHistoryStore>(log);
  parts.PlatformHost = std::make_shared<screens::testing::LoggingHost>(log);
  parts.SetupInitialiser = [](const FramePage& page, const engine::records::DesignWithShapeArray&) {
    // Both branches put a std::string into the any, the exact type the casts below ask for.
    return std::any(page ? *page->Text1 : std::string("none"));
  };
  NavigationHost host(std::move(parts));
  // A push fails without this callback, so an empty one is set.
  host.SetNavigated([](const NavigationHost::State&) {});
  host.Push(PageNamed("r1"), nullptr, false);
  EXPECT_FALSE(host.CreateSetup().has_value());  // no set-up callback
  // Receives what the initialiser made from the current page, "r1", and its answer "ready r1" is
  // what CreateSetup returns.
  host.SetSetupReady([](const std::any& setup) { return std::any("ready " + std::any_cast<std::string>(setup)); });
  EXPECT_EQ("ready r1", std::any_cast<std::string>(host.CreateSetup()));
}

}  // namespace
}  // namespace ui::navigation
