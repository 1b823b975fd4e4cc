// The page controller's navigation: the two controller histories (a move that went nowhere
// changes nothing), the command handler's order, the own and the shared keypad, the route context
// over the bound design and navigating by route.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/records/DesignInput.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "tests/ui/screens/routing/RoutingFakes.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/navigation/binding/NavigationCommandHandler.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/binding/PageHistories.h"
#include "ui/navigation/binding/PageRouteContext.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/screens/services/DesignSource.h"
#include "services/guard/Guard.h"
#include "ui/sketch/values/KeypadView.h"

namespace ui::navigation {
namespace {

using framework::KeyKind;
using screens::HistoryEntry;
using screens::HistoryObject;
using screens::KeyCommand;
using screens::testing::FakeHistoryStore;
using screens::testing::TestPage;
using Lines = std::vector<std::string>;

// A design that is both the page's source and the stored record.
class RecordSource : public screens::DesignSource, public engine::records::DesignInput {
 public:
  // Both accessors work on the one inherited Summary, so a summary set through the source
  // interface is what the next read returns.
  [[nodiscard]] std::shared_ptr<const engine::records::MemberSummary> GetMemberSummary() const override {
    return Summary;
  }
  void SetMemberSummary(std::shared_ptr<const engine::records::MemberSummary> summary) override {
    Summary = std::move(summary);
  }
};

// An editor that answers commit (0, 1) and next (5) as the symbol editor does, and logs them.
class CommandEditor : public testing::RecordingEditor {
 public:
  // The log is borrowed, not owned: the list passed in must outlive the editor.
  explicit CommandEditor(Lines& log) : log_(&log) {}
  bool HandleCommand(std::optional<KeyKind> command) override {
    // The entry is written before the answer is decided, so a command the editor refuses still
    // shows in the log. LeftArrow, for example, logs "editor 2" and then returns false.
    log_->push_back(command ? "editor " + std::to_string(static_cast<int>(*command)) : "editor none");
    if (!command) return false;
    const auto code = static_cast<int>(*command);
    return code == 0 || code == 1 || code == 5;
  }

 private:
  Lines* log_;
};

// A document view of entries by identifier; empty when asked so.
class FakeDocumentView : public DocumentView {
 public:
  bool empty = false;
  // Pairs of identifier and source. The order counts, because the lookup stops at the first match.
  std::vector<std::pair<std::shared_ptr<const void>, std::shared_ptr<const void>>> entries;
  [[nodiscard]] bool IsEmpty() const override { return empty; }
  [[nodiscard]] std::shared_ptr<const SelectionDocument> Document() const override { return nullptr; }
  // Identifiers are compared by pointer, not by the value behind them. Null is the answer both for
  // an unknown identifier and for an entry stored with a null source.
  [[nodiscard]] std::shared_ptr<const void> EntrySource(const std::shared_ptr<const void>& id) const override {
    for (const auto& [entryId, source] : entries) {
      if (entryId == id) return source;
    }
    return nullptr;
  }
};

// Collects the guard's reports and clears the soft guard's throw flag for the life of the object.
class ReportedFailures : public services::IFailureReporter {
 public:
  // Only remembers the guard's current reporter and throw flag. Construct it before either is
  // changed, or Restore would put the changed values back.
  ReportedFailures() : previous_(services::Guard::Soft().Reporter()), threw_(services::Guard::Soft().ThrowFlag()) {}
  // Destruction does not put the guard back; whoever installs the reporter has to call Restore.
  ~ReportedFailures() override = default;
  void Report(std::string_view message, std::string_view, const std::exception_ptr&, const std::optional<std::string>&,
              int) override {
    // Stores a copy of the text, since a string_view does not keep its characters alive after the
    // call.
    messages.emplace_back(message);
  }
  // Puts back both values taken at construction. Calling it twice is harmless, as it writes the
  // same two values again.
  void Restore() {
    services::Guard::Soft().SetReporter(previous_);
    services::Guard::Soft().SetThrowFlag(threw_);
  }
  Lines messages;

 private:
  std::shared_ptr<services::IFailureReporter> previous_;
  bool threw_;
};

// The host logs into the same list as the editor and the loader.
class LoggedHost : public testing::FakeHost {
 public:
  explicit LoggedHost(Lines& log) : log_(&log) {}
  void CloseContent() override {
    // Logged ahead of the base call, so the entry stands before whatever the closing itself sets
    // off.
    log_->push_back("close content");
    FakeHost::CloseContent();
  }

 private:
  Lines* log_;
};

// Wires a controller to fakes that share one log, so a test can check the order of calls across
// host, editor, loader and view builder by comparing a single list. Members are initialised in
// declaration order: log has to precede host, which keeps a pointer to it, and controller has to
// stay last because its services are assembled from the members above it. It is also destroyed
// first, while those members still exist.
struct NavigationFixture : ::testing::Test {
  // With the default null the controller ends up with its own keypad; a presenter passed here
  // becomes the shared, external one.
  explicit NavigationFixture(std::shared_ptr<screens::KeypadPresenter> shared = nullptr)
      : host(std::make_shared<LoggedHost>(log)),
        controller(PageControllerOptions{},
                   [&] {
                     PageControllerServices services{display,
                                                     [this](const PageEditorOptions&) {
                                                       return std::make_unique<CommandEditor>(log);
                                                     },
                                                     host,
                                                     {},
                                                     documents};
                     // Moving out of the constructor parameter is fine because this lambda is
                     // invoked once, on the spot.
                     services.Keypad = std::move(shared);
                     services.HistoryStore = store;
                     // The log line spells out what the loader was asked: " or create" when
                     // creation is allowed, then " page" or " other" for the content, then nothing
                     // if the argument is the fixture's context. So "load page" means no creation,
                     // the page's content and the context as argument, while "load or create page
                     // page argument" means creation allowed and the page's own argument.
                     services.LoadDesign = [this](const services::DocumentKey&, const std::shared_ptr<const void>&,
                                                  const std::shared_ptr<const void>& argument,
                                                  const std::shared_ptr<const void>& content, bool create) {
                       log.push_back(std::string("load") + (create ? " or create" : "") +
                                     (content == page->Content() ? " page" : " other") +
                                     (argument == context ? "" : argument == page->Argument() ? " page argument" : " wrong argument"));
                       // With stored set to false the design is null but the companion is still
                       // handed over, so a missing design has to be recognised by the design
                       // pointer itself.
                       return SavedDesign{stored ? loaded : nullptr, companion};
                     };
                     services.BuildView = [this](const DocumentViewRequest& request, const services::DocumentKey&) {
                       log.push_back("view");
                       viewRequests.push_back(request);
                       return view;
                     };
                     return services;
                   }()) {}

  // Opens a controller history over child -> middle -> page, current at the middle entry.
  std::shared_ptr<ControllerPageHistory> OpenControllerHistory() {
    auto history = std::make_shared<ControllerPageHistory>(store, host);
    // Link takes the later entry first: going forward from the page reaches middle, and going back
    // from middle reaches the page.
    store->Link(child, middle);
    store->Link(middle, page->Entry());
    store->openPage = page;
    store->openEntry = child;
    history->OpenRoute({}, kind, context, nullptr);
    // The history is given to the controller without an owner. A test that wants moves to load and
    // re-bind designs calls SetOwner itself.
    controller.SetHistory(history);
    return history;
  }

  // Declared ahead of store, whose initialiser passes it on.
  screens::testing::CallLog storeLog = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<FakeHistoryStore> store = std::make_shared<FakeHistoryStore>(storeLog);
  std::shared_ptr<TestPage> page = std::make_shared<TestPage>();
  HistoryEntry child = screens::testing::NewEntry();
  HistoryEntry middle = screens::testing::NewEntry();
  std::shared_ptr<const screens::PageSubject> kind = std::make_shared<screens::PageSubject>();
  // The number is irrelevant; the tests and the loader compare this object by pointer.
  std::shared_ptr<const void> context = std::make_shared<int>(9);
  std::shared_ptr<RecordSource> loaded = std::make_shared<RecordSource>();
  std::shared_ptr<const engine::records::ShapeModel> companion = testing::MakeShape();
  Lines log;
  // Whether the loader finds a stored design.
  bool stored = true;
  std::shared_ptr<FakeDocumentView> view = std::make_shared<FakeDocumentView>();
  std::vector<DocumentViewRequest> viewRequests;
  std::shared_ptr<testing::FakeDisplay> display = std::make_shared<testing::FakeDisplay>(1, false);
  std::shared_ptr<LoggedHost> host;
  std::shared_ptr<testing::FakeDocuments> documents = std::make_shared<testing::FakeDocuments>();
  // Keep this the last member: its constructor call reads display, host, store and documents.
  PageController controller;
};

// Binds an owner and a selection first, then moves back and checks that the design, the kind and
// both of these are in place afterwards.
TEST_F(NavigationFixture, BackFromAMiddleEntryRebindsTheLoadedDesignWithThePagesOwnerAndSelection) {
  auto history = OpenControllerHistory();
  // This step puts the history on the middle entry, so that the GoBack below has somewhere to go.
  ASSERT_EQ(history->GoForward(), middle.content);  // without an owner: moves, loads nothing
  const auto owner = std::make_shared<int>(3);
  const auto selection = std::make_shared<testing::FakeSelection>(nullptr, false);
  controller.SetNavigationState(kind, std::make_shared<RecordSource>(), PageController::SelectionPair(owner, selection),
                                std::nullopt);
  history->SetOwner(&controller);
  // The callback records whether the presenter already holds the loaded design. The expected line
  // lacks " already bound", which pins that the callback runs before the design is bound.
  controller.SetCallbackJ([this](std::shared_ptr<screens::DesignSource> design, std::shared_ptr<const engine::records::ShapeModel> c) {
    log.push_back(std::string("J") + (design == loaded ? " loaded" : "") + (c == companion ? " companion" : "") +
                  (controller.Presenter().Source() == loaded ? " already bound" : ""));
  });
  log.clear();

  EXPECT_EQ(history->GoBack(), page->Content());
  // The history's subject argument is the opened page's own.
  EXPECT_EQ(log, (Lines{"close content", "load or create page page argument", "J loaded companion"}));
  EXPECT_EQ(controller.Presenter().Source(), loaded);
  EXPECT_EQ(controller.Presenter().Kind(), kind);
  EXPECT_EQ(controller.Presenter().Owner(), owner);
  EXPECT_EQ(controller.Presenter().Selection(), selection);

  // At the first entry nothing loads and nothing is re-bound: the page keeps its design.
  const auto kept = std::make_shared<RecordSource>();
  // A fresh record is bound because loaded already is the source; without it, an unwanted
  // re-binding to loaded would go unnoticed.
  controller.SetNavigationState(kind, kept, std::nullopt, std::nullopt);
  log.clear();
  // The host is asked to close its content even though the move then finds no earlier entry and
  // returns null.
  EXPECT_EQ(history->GoBack(), nullptr);
  EXPECT_EQ(log, (Lines{"close content"}));
  EXPECT_EQ(controller.Presenter().Source(), kept);
}

// Uses the history that reports through a callback instead of re-binding a controller, and
// collects each delivery to check when it happens and what it carries.
TEST_F(NavigationFixture, TheCallbackHistoryHandsTheTargetAndTheLoadedDesignOnlyAfterAMove) {
  std::vector<std::pair<HistoryObject, std::shared_ptr<screens::DesignSource>>> delivered;
  CallbackPageHistory history(store, host,
                              [this](const services::DocumentKey&, const HistoryObject&, const HistoryObject&,
                                     const HistoryObject& content) -> std::shared_ptr<screens::DesignSource> {
                                // Only the page's content has a stored design, so the move to
                                // child delivers null and the move back to the page delivers
                                // loaded.
                                return content == page->Content() ? loaded : nullptr;
                              });
  history.SetLoaded([&](const HistoryObject& target, std::shared_ptr<screens::DesignSource> design) {
    delivered.emplace_back(target, std::move(design));
  });
  store->Link(child, page->Entry());
  store->openPage = page;
  store->openEntry = child;
  history.OpenRoute({}, kind, context, nullptr);
  // The history has just been opened on the page's entry, so there is nothing before it and the
  // loaded callback must stay silent.
  EXPECT_EQ(history.GoBack(), nullptr);
  EXPECT_TRUE(delivered.empty()) << "no move, no design";
  EXPECT_EQ(history.GoForward(), child.content);
  EXPECT_EQ(history.GoBack(), page->Content());
  // Stops the test here if the count is wrong, since the lines below index both elements.
  ASSERT_EQ(delivered.size(), 2u);
  // The target handed over is the kind given to OpenRoute, not the entry that was reached.
  EXPECT_EQ(delivered[0].first, kind);
  EXPECT_EQ(delivered[0].second, nullptr) << "a moved entry with nothing stored is told as none";
  EXPECT_EQ(delivered[1].second, loaded);
}

// Runs the same commands without and then with a history. An empty or missing "editor" line in the
// log shows that the command was taken before the editor was asked; the number in such a line is
// the integer value of the KeyKind.
TEST_F(NavigationFixture, CommandsGoToTheHistoryThenCloseContentThenTheEditor) {
  struct Case {
    const char* what;
    KeyCommand command;
    bool handled;
    Lines log;
  };
  const Case cases[] = {
      {"back without a history move", {"[", KeyKind::Command}, true, {}},
      {"escape", {"", KeyKind::Escape}, true, {"close content"}},
      {"return", {"", KeyKind::Return}, true, {"close content"}},
      {"no kind", {"x", std::nullopt}, false, {"editor none"}},
      {"backspace commits", {"", KeyKind::Backspace}, true, {"editor 0"}},
      {"tab selects the next", {"", KeyKind::Tab}, true, {"editor 5"}},
      {"an arrow", {"", KeyKind::LeftArrow}, false, {"editor 2"}},
  };
  // The round without a history has to come first, because the controller is reused and keeps the
  // history once it is set.
  for (const bool withHistory : {false, true}) {
    if (withHistory) OpenControllerHistory();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (withHistory ? " with a history" : ""));
      log.clear();
      const bool handled = controller.Commands().HandleCommand(c.command);
      // Without a history the back command is a command key the editor is asked about.
      if (!withHistory && c.command.kind == KeyKind::Command) {
        EXPECT_EQ(log, (Lines{"editor 7"}));
        EXPECT_FALSE(handled);
        continue;
      }
      // With a history, the back command closes the content and counts as handled even though no
      // move is possible. The other commands are expected to behave as they do without a history.
      const Lines expected = withHistory && c.command.kind == KeyKind::Command ? Lines{"close content"} : c.log;
      EXPECT_EQ(log, expected);
      EXPECT_EQ(handled, c.handled);
    }
  }
}

// A keypad presenter over a keypad view that is open for no target: enough to see who is asked.
std::shared_ptr<screens::KeypadPresenter> OpenPresenter(const std::shared_ptr<testing::FakeDisplay>& display) {
  // The presenter gets a display of its own from the caller, apart from the one the fixture's
  // controller uses.
  auto presenter = std::make_shared<screens::KeypadPresenter>(display);
  presenter->SetView(std::make_shared<sketch::KeypadView>());
  presenter->SetIsOpen(true);
  return presenter;
}

// Covers the keypad the controller makes when none is passed in: page units and number format
// reach it, and while open it gets commands ahead of the rest of the page.
TEST_F(NavigationFixture, AnOwnKeypadIsAskedFirstAndItsUnitsAreThePages) {
  // Has to be in place before the KeypadView further down is created.
  const scenetest::ThemeScope theme(false);
  EXPECT_FALSE(controller.HasExternalKeypad());
  numeric::UnitPreferences units;
  units.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Foot().Key);
  controller.SetPageUnits(units);
  controller.SetPageUnitContext({"Significant", 4});
  EXPECT_EQ(controller.Keypad().Preferences().GetUnit(numeric::QuantityKindTags::Length),
            numeric::UnitDefinitions::Foot().Key);
  EXPECT_EQ(controller.Keypad().NumberFormat(), services::TextRecord("Significant", 4));

  controller.Keypad().SetView(std::make_shared<sketch::KeypadView>());
  controller.Keypad().SetIsOpen(true);
  // The first Return closes the keypad and goes no further, hence the empty log. The second finds
  // it closed and travels on to the host.
  EXPECT_TRUE(controller.HandleCommand({"", KeyKind::Return}));
  EXPECT_TRUE(log.empty()) << "the keypad took it";
  EXPECT_FALSE(controller.Keypad().IsOpen());
  EXPECT_TRUE(controller.HandleCommand({"", KeyKind::Return}));
  EXPECT_EQ(log, (Lines{"close content"})) << "a closed keypad passes it on";
}

// The keypad view needs a theme before the controller is made.
struct ThemeFirst {
  const scenetest::ThemeScope theme{false};
};

// The base order matters: ThemeFirst is constructed before NavigationFixture, so the theme exists
// when OpenPresenter builds the keypad view, and it is destroyed after the controller is gone.
struct SharedKeypadFixture : ThemeFirst, NavigationFixture {
  SharedKeypadFixture() : NavigationFixture(OpenPresenter(std::make_shared<testing::FakeDisplay>(1, false))) {}
  // Initialised once the base fixture is complete, so it can be read back from the controller; it
  // is the presenter the constructor passed in.
  std::shared_ptr<screens::KeypadPresenter> presenter = controller.SharedKeypad();
};

// The shared keypad is open, yet Escape goes to the host and leaves it open. An own keypad in the
// same state would have taken the command.
TEST_F(SharedKeypadFixture, ASharedKeypadIsNeverAskedByTheController) {
  EXPECT_TRUE(controller.HasExternalKeypad());
  EXPECT_TRUE(controller.HandleCommand({"", KeyKind::Escape}));
  EXPECT_EQ(log, (Lines{"close content"}));
  EXPECT_TRUE(presenter->IsOpen());
}

TEST_F(NavigationFixture, TheRouteCountsAnEditOfTheBoundDesignAsUnsaved) {
  auto design = std::make_shared<RecordSource>();
  design->Text1 = "Beam B-17";
  controller.SetNavigationState(kind, design, std::nullopt, std::nullopt);
  const auto target = std::make_shared<int>(1);
  // The route gets a copy of the record as its saved state. Passing the bound object itself would
  // let the edit below change both sides, and no difference could show.
  controller.Route()->Assign(screens::RouteTarget{target, context, std::make_shared<const engine::records::DesignInput>(*design)});
  EXPECT_FALSE(controller.Route()->TryResolveTarget());
  // Flipping the flag guarantees a difference from the copy whatever its default is, so the answer
  // turns from false to true.
  design->IncludeSelfWeight = !design->IncludeSelfWeight;  // the bound record edited
  EXPECT_TRUE(controller.Route()->TryResolveTarget());
  EXPECT_EQ(controller.Route()->Argument(), context);

  controller.SetNavigationState(kind, std::make_shared<testing::FakeSource>(), std::nullopt, std::nullopt);
  EXPECT_FALSE(controller.Route()->TryResolveTarget()) << "a design that is no record has no state";
}

// Checks that the store is opened once, the design is loaded with the context as argument and the
// result is bound.
TEST_F(NavigationFixture, NavigatingByRouteOpensTheKeyAssignsTheRouteAndBindsTheLoadedDesign) {
  store->openPage = page;
  store->openEntry = page->Entry();
  const auto target = std::make_shared<int>(2);
  controller.NavigateByRoute(kind, context, screens::RouteTarget{target, context, {}});
  EXPECT_EQ(*storeLog, (Lines{"open"}));
  // No " or create" here: navigating by route asks the loader for an existing design, unlike the
  // history move back, which allows creating one.
  EXPECT_EQ(log, (Lines{"load page"}));
  EXPECT_EQ(controller.Route()->Target(), target);
  EXPECT_EQ(controller.Presenter().Source(), loaded);
  EXPECT_EQ(controller.Presenter().Kind(), kind);
  // The cast checks the kind of history left on the controller: the one that delivers through a
  // callback, not the one with an owner.
  EXPECT_NE(std::dynamic_pointer_cast<CallbackPageHistory>(controller.History()), nullptr);
}

// The view is built first because it supplies the entry source for the context, which is then used
// as the content to load.
TEST_F(NavigationFixture, NavigatingToADocumentLoadsTheContextsEntryAndBindsItWithTheView) {
  const auto documentSource = std::make_shared<int>(3);
  const auto options = std::make_shared<int>(4);
  const auto entrySource = page->Content();
  // The first entry is a decoy with a null source. Taking it instead of matching the context would
  // log "load other" rather than "load page".
  view->entries = {{std::make_shared<int>(0), nullptr}, {context, entrySource}};
  store->openPage = page;
  store->openEntry = page->Entry();
  controller.NavigateToDocument(kind, context, documentSource, options);
  EXPECT_EQ(log, (Lines{"view", "load page"})) << "the context's entry source is loaded";
  ASSERT_EQ(viewRequests.size(), 1u);
  EXPECT_EQ(viewRequests[0].Document, documentSource);
  EXPECT_EQ(viewRequests[0].Options, options);
  EXPECT_EQ(*storeLog, (Lines{"open"}));
  const auto history = std::dynamic_pointer_cast<ControllerPageHistory>(controller.History());
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->Owner(), &controller);
  EXPECT_EQ(controller.Presenter().Source(), loaded);
  // The document source becomes the owner and the view built for it becomes the selection, so the
  // two are bound as a pair.
  EXPECT_EQ(controller.Presenter().Owner(), documentSource);
  EXPECT_EQ(controller.Presenter().Selection(), view);
}

// A missing design is a soft failure here: one message is reported, and the view, kind, owner and
// selection are still set, with a null source.
TEST_F(NavigationFixture, NavigatingToAnEntryWithNothingStoredReportsItAndGoesOnWithoutADesign) {
  // Created before the two guard calls below, since its constructor captures the state to go back
  // to.
  auto failures = std::make_shared<ReportedFailures>();
  services::Guard::Soft().SetReporter(failures);
  // With the flag off the failure is reported and the navigation continues, which is what the
  // remaining checks depend on.
  services::Guard::Soft().SetThrowFlag(false);
  // Put the guard back even when the navigation throws, so later tests see it as it was.
  struct RestoreOnExit {
    // A reference is enough, because failures is declared earlier in the test and is destroyed
    // after this object.
    ReportedFailures& failures;
    ~RestoreOnExit() { failures.Restore(); }
  } restoreOnExit{*failures};
  stored = false;
  const auto document = std::make_shared<int>(5);
  controller.NavigateToEntry(kind, context, nullptr, DocumentViewRequest{document, nullptr, nullptr});
  // Restored early so that the checks below run with the usual guard; the exit object then repeats
  // it without effect.
  failures->Restore();
  EXPECT_EQ(failures->messages, (Lines{std::string(PageController::kNothingStoredMessage)}));
  // Here the design is loaded before the view is built, the reverse of navigating to a document.
  // The content passed is null, so the loader logs " other".
  EXPECT_EQ(log, (Lines{"load other", "view"}));
  EXPECT_EQ(controller.Presenter().Source(), nullptr);
  EXPECT_EQ(controller.Presenter().Kind(), kind);
  EXPECT_EQ(controller.Presenter().Owner(), document);
  EXPECT_EQ(controller.Presenter().Selection(), view);
  EXPECT_EQ(controller.History(), nullptr) << "an entry is opened without a history";
}

// An empty view drops the whole pair: the owner is null too, although a document was given in the
// request.
TEST_F(NavigationFixture, NavigatingToAnEntryWhoseViewIsEmptyBindsWithoutASelection) {
  view->empty = true;
  controller.NavigateToEntry(kind, context, nullptr, DocumentViewRequest{std::make_shared<int>(5), nullptr, nullptr});
  EXPECT_EQ(controller.Presenter().Source(), loaded);
  EXPECT_EQ(controller.Presenter().Selection(), nullptr);
  EXPECT_EQ(controller.Presenter().Owner(), nullptr);
  // Without an entry no view is built.
  log.clear();
  controller.NavigateToEntry(kind, context, nullptr, std::nullopt);
  EXPECT_EQ(log, (Lines{"load other"}));
}

// Checks that the controller has connected the editor it created to its keypad.
TEST_F(NavigationFixture, TheEditorReadsTheTypedValueFromThePagesKeypad) {
  const auto& editor = dynamic_cast<testing::RecordingEditor&>(controller.Editor());
  // Asserted rather than expected, because the next line calls it.
  ASSERT_TRUE(editor.valueSource);
  EXPECT_EQ(editor.valueSource(), std::nullopt) << "no keypad edit is open";
}

}  // namespace
}  // namespace ui::navigation
