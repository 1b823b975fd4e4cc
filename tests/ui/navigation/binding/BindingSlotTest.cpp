// Storing a page's design under the controller's gate: what the store gives back replaces the
// bound parts, and the page hears of a stored design only after the gate is released.
#include "ui/navigation/binding/BindingSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "tests/ui/screens/routing/RoutingFakes.h"
#include "ui/screens/routing/PageHistory.h"

namespace ui::navigation {
namespace {

using testing::ControllerFixture;
using testing::FakeSource;
using testing::Metres;

// A controller with a bound design and companion whose callbacks G, J and E write to one log.
struct SlotFixture : ControllerFixture {
  // The members declared below get their default initialisers before this body runs, so kind,
  // source and companion already exist when the lambda reads them. The callbacks capture this, so
  // a fixture has to stay where it was built: a copy or a move would leave them writing to the old
  // object's log.
  explicit SlotFixture(PageControllerOptions options = {})
      : ControllerFixture(std::make_shared<testing::FakeDisplay>(1, false), options) {
    // All three parts go in under a single hold of the gate and directly through the presenter.
    // The logging callbacks are set only afterwards, so the log starts empty whatever the binding
    // itself reports.
    controller.Gate().Run([&] {
      controller.Presenter().SetKind(kind);
      controller.Presenter().SetSource(source);
      controller.Presenter().SetCompanion(companion);
    });
    controller.SetCallbackG([this] { log.push_back("G"); });
    controller.SetCallbackJ([this](std::shared_ptr<screens::DesignSource> s, std::shared_ptr<const engine::records::ShapeModel> c) {
      log.push_back("J");
      told = {s, c};
    });
    controller.SetCallbackE([this] { log.push_back("E"); });
  }

  std::shared_ptr<const screens::PageSubject> kind = std::make_shared<screens::PageSubject>(screens::PageSubject::Beam());
  std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
  std::shared_ptr<const engine::records::ShapeModel> companion = testing::MakeShape();
  std::vector<std::string> log;
  std::pair<std::shared_ptr<screens::DesignSource>, std::shared_ptr<const engine::records::ShapeModel>> told;
};

TEST(BindingSlot, WhatTheStoreGivesBackReplacesTheBoundParts) {
  // Shared pointers compare by address, so these two fresh objects can't be mistaken for the
  // fixture's own source and companion. They are built once, outside the loop, because the table
  // below refers to them.
  const auto storedSource = std::make_shared<FakeSource>();
  const auto storedCompanion = testing::MakeShape();
  struct Case {
    const char* name;
    SavedDesign saved;
    bool sourceReplaced, companionReplaced;
    std::vector<std::string> log;
  };
  // The design half decides whether the page is told: with a stored design G, J and E run in that
  // order, while a stored companion on its own is bound without a single callback. An empty
  // SavedDesign leaves both bound parts as they were.
  const Case cases[] = {
      {"design and companion", {storedSource, storedCompanion}, true, true, {"G", "J", "E"}},
      {"design only", {storedSource, nullptr}, true, false, {"G", "J", "E"}},
      {"companion only", {nullptr, storedCompanion}, false, true, {}},
      {"nothing", {}, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SlotFixture f;
    f.documents->nextSave = c.saved;
    auto history = std::make_shared<screens::PageHistory>(
        std::make_shared<screens::testing::FakeHistoryStore>(std::make_shared<std::vector<std::string>>()), f.host);
    const screens::HistoryEntry before{std::make_shared<int>(1), std::make_shared<int>(2)};
    history->BuildForwardPath(nullptr, before.content, before.key);  // an entry to go forward to
    f.controller.SetHistory(history);
    // Taken before the store so that both outcomes can be compared with it: recording a stored
    // design drops the forward entries to 0, and a store that gives no design back must leave this
    // count alone.
    const auto forward = history->ForwardCount();
    f.controller.Binding().RunUnderLock();
    if (c.sourceReplaced) {
      EXPECT_EQ(history->Current(), (screens::HistoryEntry{storedSource, storedSource})) << "the stored design recorded";
      EXPECT_EQ(history->ForwardCount(), 0u);
    } else {
      EXPECT_EQ(history->Current(), screens::HistoryEntry{}) << "nothing recorded without a stored design";
      EXPECT_EQ(history->ForwardCount(), forward);
    }
    ASSERT_EQ(1u, f.documents->saves.size());
    EXPECT_EQ(f.kind, f.documents->saves[0].kind);
    EXPECT_EQ(f.source, f.documents->saves[0].source);
    EXPECT_EQ(f.companion, f.documents->saves[0].companion);
    const auto& presenter = f.controller.Presenter();
    // Each half is replaced on its own. In the "design only" row the presenter ends with
    // storedSource beside the fixture's old companion, so a null half means keep and not clear.
    EXPECT_EQ(c.sourceReplaced ? storedSource : f.source, presenter.Source());
    EXPECT_EQ(c.companionReplaced ? storedCompanion : f.companion, presenter.Companion());
    EXPECT_EQ(c.log, f.log);
    if (!c.log.empty()) {
      EXPECT_EQ(presenter.Source(), f.told.first);  // CallbackJ gets what is bound now
      EXPECT_EQ(presenter.Companion(), f.told.second);
    }
  }
}

// The page's callbacks run with the gate free: a handler that stores again and schedules a
// run-now update (which snapshots inside the gate) completes instead of waiting forever.
TEST(BindingSlot, CallbacksRunAfterTheGateIsReleased) {
  // The clock and the runtime scope are declared before the fixture and so destroyed after it,
  // which keeps what they supply in place for as long as the controller may use it.
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  SlotFixture f(PageControllerOptions{.SelfUpdating = true});
  f.documents->nextSave = {std::make_shared<FakeSource>(), nullptr};
  int again = 0;
  f.controller.SetCallbackJ([&](std::shared_ptr<screens::DesignSource>, std::shared_ptr<const void>) {
    EXPECT_FALSE(f.controller.Gate().HeldByCurrentThread());
    f.controller.Refresh(/*runNow=*/true);
    // The post-increment limits the nesting to one level. The outer J sees 0, raises again to 1
    // and stores once more; the J of that inner store sees 1, raises it to 2 and stops. That gives
    // the two calls and two saves expected below.
    if (again++ == 0) f.controller.Binding().RunUnderLock();
  });
  f.controller.Binding().RunUnderLock();
  EXPECT_EQ(2, again);
  EXPECT_EQ(2u, f.documents->saves.size());
  EXPECT_TRUE(f.controller.Presentation());  // the run-now update ran
}

TEST(BindingSlot, AFailingStoreReleasesTheGateAndTellsNoOne) {
  SlotFixture f;
  f.documents->failSave = true;
  testsupport::ExpectFailures({
      {"store fails", [&] { f.controller.Binding().RunUnderLock(); },
       testsupport::FailsWith<std::runtime_error>, "store unavailable"},
  });
  EXPECT_TRUE(f.log.empty());
  EXPECT_FALSE(f.controller.Gate().HeldByCurrentThread());
  // The same controller is used again, because a gate left held would show in the next store. Its
  // full G, J, E log shows the slot working normally after the failure.
  f.documents->failSave = false;
  f.documents->nextSave = {std::make_shared<FakeSource>(), nullptr};
  f.controller.Binding().RunUnderLock();  // the gate lets the next one in
  EXPECT_EQ((std::vector<std::string>{"G", "J", "E"}), f.log);

  // The last service is the design store, and it's null here. The call therefore fails with a null
  // reference error instead of a store's own error, and the gate must be free after this kind of
  // failure as well.
  PageController bare({}, {std::make_shared<testing::FakeDisplay>(1, false),
                           [](const PageEditorOptions&) { return std::make_unique<testing::RecordingEditor>(); },
                           std::make_shared<testing::FakeHost>(), nullptr, nullptr});
  testsupport::ExpectFailures({
      {"no store", [&] { bare.Binding().RunUnderLock(); }, testsupport::FailsWith<services::NullReferenceError>,
       "the page has no design store"},
  });
  EXPECT_FALSE(bare.Gate().HeldByCurrentThread());
}

// Binding a design: what changes inside the gate and what the page hears after, page-driven
// against self-updating. Handlers of different channels are checked for what they received, not
// for the order in which they arrive.
TEST(BindingSlot, ApplyBindsTheDesignAndTellsThePageByMode) {
  struct Case {
    const char* name;
    bool selfUpdating;
    std::vector<std::string> callbacks;
    std::vector<std::string> channels;  // sorted
  };
  const Case cases[] = {
      {"page-driven", false, {"D"}, {"N"}},
      {"self-updating", true, {"B", "F", "E", "D"}, {"H", "I", "N"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::VirtualClock clock;
    platform::Runtime::Scope scope(clock.Pool(), clock.Main());
    ControllerFixture f(std::make_shared<testing::FakeDisplay>(1, false), {.SelfUpdating = c.selfUpdating});
    auto& controller = f.controller;
    auto feet = numeric::UnitPreferences::Create();
    feet.SetUnit(numeric::QuantityKindTags::Length, numeric::UnitDefinitions::Foot().Key);
    auto settings = engine::records::DesignSettingsBlock{};
    settings.Units = feet.Map();
    const auto kind = std::make_shared<screens::PageSubject>(screens::PageSubject::Column());
    controller.Gate().Run([&] {
      controller.Presenter().SetKind(kind);
      controller.Presenter().SetUnitSettings(settings);
    });
    // A presentation and a primary position of 2 m are put in place first, because the checks at
    // the end look for them being cleared or reset and would show little on a page that had
    // neither.
    controller.SetPresentation(SectionPresentation{});
    controller.SetPrimaryQuantity(Metres(2.0));
    // 6.0 comes before 0.5, so the editor's reset further down also shows that the pair is passed
    // on in the order given, unsorted.
    f.documents->ends = {Metres(6.0), Metres(0.5)};

    std::vector<std::string> callbacks, channels;
    controller.SetCallbackB([&](std::shared_ptr<const PresentationResult> r) {
      EXPECT_EQ(nullptr, r);
      callbacks.push_back("B");
    });
    controller.SetCallbackD([&] { callbacks.push_back("D"); });
    controller.SetCallbackE([&] { callbacks.push_back("E"); });
    controller.SetCallbackF([&] {
      EXPECT_FALSE(controller.Gate().HeldByCurrentThread());
      callbacks.push_back("F");
    });
    const auto source = std::make_shared<FakeSource>();
    controller.NotifyN.SetHandler([&](UpdateRequest r) {
      EXPECT_EQ(nullptr, r.Argument);
      EXPECT_EQ(source, r.Source);
      channels.push_back("N");
    });
    controller.NotifyH.SetHandler([&](const ChannelValue&) { channels.push_back("H"); });
    controller.NotifyI.SetHandler([&](const ChannelValue&) { channels.push_back("I"); });

    controller.Binding().Apply(source);
    // Compared before the clock moves, so the callbacks must have run inside Apply itself. The
    // channels get 1000 ms of virtual time before they're read.
    EXPECT_EQ(c.callbacks, callbacks);
    clock.AdvanceBy(std::chrono::milliseconds(1000));
    // Sorting removes the order of arrival, leaving only which channels fired and how often: a
    // channel that fired twice would still appear twice and fail the comparison.
    std::sort(channels.begin(), channels.end());
    EXPECT_EQ(c.channels, channels);

    EXPECT_FALSE(controller.Presentation());  // the result state is cleared
    EXPECT_EQ(source, controller.Presenter().Source());
    EXPECT_EQ(f.documents->companion, controller.Presenter().Companion());
    ASSERT_EQ(1u, f.documents->companionRequests.size());
    EXPECT_EQ(kind, f.documents->companionRequests[0].kind);
    EXPECT_EQ(source, f.documents->companionRequests[0].source);
    EXPECT_EQ(feet.Map(), controller.PageUnits().Map());  // the unit context is applied
    if (c.selfUpdating) {
      ASSERT_EQ(1u, f.editor->resets.size());
      EXPECT_EQ(source, f.editor->resets[0].design);
      EXPECT_EQ(6.0, f.editor->resets[0].first->BaseValue());
      EXPECT_EQ(0.5, f.editor->resets[0].second->BaseValue());
      // 0 in the user's length unit.
      ASSERT_TRUE(controller.PrimaryQuantity());
      EXPECT_EQ(0.0, controller.PrimaryQuantity()->Value());
      EXPECT_EQ(numeric::UnitDefinitions::Foot().Key, controller.PrimaryQuantity()->Unit());
      ASSERT_TRUE(controller.SecondaryQuantity());
      EXPECT_EQ(0.0, controller.SecondaryQuantity()->Value());
    } else {
      EXPECT_TRUE(f.editor->resets.empty());
      EXPECT_EQ(2.0, controller.PrimaryQuantity()->BaseValue());  // untouched
      EXPECT_TRUE(f.documents->endRequests.empty());
    }
  }
}

// The member's ends come from the selection only when it holds something.
TEST(BindingSlot, ApplyAsksForTheEndsWithASelectionThatIsNotEmpty) {
  struct Case {
    const char* name;
    std::shared_ptr<const PageSelection> selection;
    bool passed;
  };
  const Case cases[] = {
      {"no selection", nullptr, false},
      {"an empty selection", std::make_shared<testing::FakeSelection>(nullptr, /*empty=*/true), false},
      {"a selection", std::make_shared<testing::FakeSelection>(nullptr), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Self-updating is needed because a page-driven Apply doesn't ask for the ends at all, as the
    // test above shows.
    ControllerFixture f(std::make_shared<testing::FakeDisplay>(1, false), {.SelfUpdating = true});
    f.controller.Gate().Run([&] { f.controller.Presenter().SetSelection(c.selection); });
    f.controller.Binding().Apply(std::make_shared<FakeSource>());
    // The request is made once in each case. A null selection and an empty one both arrive as
    // null, so the store doesn't have to tell them apart.
    ASSERT_EQ(1u, f.documents->endRequests.size());
    EXPECT_EQ(c.passed ? c.selection : nullptr, f.documents->endRequests[0]);
  }
}

// The navigation's parts reach the presenter, the design is bound, and the update that follows
// fills the result state the binding cleared.
TEST(PageController, SetNavigationStateBindsTheDesignAndRefreshesAtOnce) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  ControllerFixture f(std::make_shared<testing::FakeDisplay>(1, false), {.SelfUpdating = true});
  auto& controller = f.controller;
  const auto kind = std::make_shared<screens::PageSubject>(screens::PageSubject::Beam());
  const auto owner = std::make_shared<int>(7);
  const auto selection = std::make_shared<testing::FakeSelection>(nullptr);
  const auto source = std::make_shared<FakeSource>();
  engine::records::DesignSettingsBlock settings;
  settings.Text = "kip-ft";
  std::vector<std::string> log;
  // Told once the design is bound (the result state still cleared), then again by the refresh's
  // result copy.
  controller.SetCallbackD([&] { log.push_back(controller.Presentation() ? "D applied" : "D bound"); });

  controller.SetNavigationState(kind, source, PageController::SelectionPair{owner, selection}, settings);
  EXPECT_EQ((std::vector<std::string>{"D bound", "D applied"}), log);
  // A reference, so the checks after the second call below read the presenter's state at that time
  // and not a copy taken here.
  const auto& presenter = controller.Presenter();
  EXPECT_EQ(kind, presenter.Kind());
  EXPECT_EQ(owner, presenter.Owner());
  EXPECT_EQ(selection, presenter.Selection());
  EXPECT_EQ(std::optional<std::string>("kip-ft"), presenter.UnitSettings()->Text);
  EXPECT_EQ(source, presenter.Source());
  EXPECT_TRUE(controller.Presentation());  // Refresh(true) ran before returning

  // Absent values overwrite: owner, selection and unit settings from the first call are emptied,
  // not carried over to the next navigation.
  controller.SetNavigationState(kind, source, std::nullopt, std::nullopt);
  EXPECT_EQ(nullptr, presenter.Owner());
  EXPECT_EQ(nullptr, presenter.Selection());
  EXPECT_FALSE(presenter.UnitSettings());
}

TEST(PageController, ANewDesignIsADefaultBeamDesignBound) {
  ControllerFixture f;
  int applied = 0;
  f.controller.SetCallbackD([&] { ++applied; });
  f.controller.StartNewDesign();
  // The test holds no pointer to this kind, so it's compared by value; the source is the very
  // object the fake store offers as its default and is compared by address.
  EXPECT_EQ(screens::PageSubject::Beam(), *f.controller.Presenter().Kind());
  EXPECT_EQ(f.documents->defaultDesign, f.controller.Presenter().Source());
  ASSERT_EQ(1u, f.documents->companionRequests.size());
  EXPECT_EQ(screens::PageSubject::Beam(), *f.documents->companionRequests[0].kind);  // the kind is set first
  EXPECT_EQ(1, applied);
}

// Committing stores, then updates; an edit's end updates, stores and notifies NotifyK.
TEST(PageController, CommitAndGestureEndStoreTheDesign) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  SlotFixture f(PageControllerOptions{.SelfUpdating = true});
  // Giving back the source already bound is enough to run G, J and E: what counts is that a design
  // came back, not that it differs.
  f.documents->nextSave = {f.source, nullptr};
  int notified = 0;
  f.controller.NotifyK.SetHandler([&](const ChannelValue&) { ++notified; });
  f.controller.CommitAndRefresh();
  EXPECT_EQ(1u, f.documents->saves.size());
  EXPECT_EQ((std::vector<std::string>{"G", "J", "E"}), f.log);
  // Calls the handler held by the recording editor, which stands for the end of an edit. The save
  // count goes from 1 to 2 before the clock moves, so the store happens inside the call, while
  // NotifyK is checked only after 200 ms of virtual time.
  f.editor->gestureEnded();
  EXPECT_EQ(2u, f.documents->saves.size());
  clock.AdvanceBy(std::chrono::milliseconds(200));
  EXPECT_EQ(1, notified);
}

}  // namespace
}  // namespace ui::navigation
