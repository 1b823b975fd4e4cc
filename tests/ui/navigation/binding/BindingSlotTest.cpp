// Storing a page's design under the controller's gate: what the store gives back replaces the
// bound parts, and the page hears of a stored design only after the gate is released.
#include "ui/navigation/binding/BindingSlot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/navigation/binding/BindingFakes.h"

namespace ui::navigation {
namespace {

using testing::ControllerFixture;
using testing::FakeSource;

// A controller with a bound design and companion whose callbacks G, J and E write to one log.
struct SlotFixture : ControllerFixture {
  explicit SlotFixture(PageControllerOptions options = {})
      : ControllerFixture(std::make_shared<testing::FakeDisplay>(1, false), options) {
    controller.Gate().Run([&] {
      controller.Presenter().SetKind(kind);
      controller.Presenter().SetSource(source);
      controller.Presenter().SetCompanion(companion);
    });
    controller.SetCallbackG([this] { log.push_back("G"); });
    controller.SetCallbackJ([this](std::shared_ptr<screens::DesignSource> s, std::shared_ptr<const void> c) {
      log.push_back("J");
      told = {s, c};
    });
    controller.SetCallbackE([this] { log.push_back("E"); });
  }

  std::shared_ptr<const screens::PageSubject> kind = std::make_shared<screens::PageSubject>(screens::PageSubject::Beam());
  std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
  std::shared_ptr<const void> companion = std::make_shared<int>(1);
  std::vector<std::string> log;
  std::pair<std::shared_ptr<screens::DesignSource>, std::shared_ptr<const void>> told;
};

TEST(BindingSlot, WhatTheStoreGivesBackReplacesTheBoundParts) {
  const auto storedSource = std::make_shared<FakeSource>();
  const auto storedCompanion = std::make_shared<int>(2);
  struct Case {
    const char* name;
    SavedDesign saved;
    bool sourceReplaced, companionReplaced;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"design and companion", {storedSource, storedCompanion}, true, true, {"G", "J", "E"}},
      {"design only", {storedSource, nullptr}, true, false, {"G", "J", "E"}},
      {"companion only", {nullptr, storedCompanion}, false, true, {}},
      {"nothing", {}, false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SlotFixture f;
    f.nextSave = c.saved;
    f.controller.Binding().RunUnderLock();
    ASSERT_EQ(1u, f.saves.size());
    EXPECT_EQ(f.kind, f.saves[0].kind);
    EXPECT_EQ(f.source, f.saves[0].source);
    EXPECT_EQ(f.companion, f.saves[0].companion);
    const auto& presenter = f.controller.Presenter();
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
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  SlotFixture f(PageControllerOptions{.SelfUpdating = true});
  f.nextSave = {std::make_shared<FakeSource>(), nullptr};
  int again = 0;
  f.controller.SetCallbackJ([&](std::shared_ptr<screens::DesignSource>, std::shared_ptr<const void>) {
    EXPECT_FALSE(f.controller.Gate().HeldByCurrentThread());
    f.controller.Refresh(/*runNow=*/true);
    if (again++ == 0) f.controller.Binding().RunUnderLock();
  });
  f.controller.Binding().RunUnderLock();
  EXPECT_EQ(2, again);
  EXPECT_EQ(2u, f.saves.size());
  EXPECT_TRUE(f.controller.Presentation());  // the run-now update ran
}

TEST(BindingSlot, AFailingStoreReleasesTheGateAndTellsNoOne) {
  SlotFixture f;
  f.failSave = true;
  testsupport::ExpectFailures({
      {"store fails", [&] { f.controller.Binding().RunUnderLock(); },
       testsupport::FailsWith<std::runtime_error>, "store unavailable"},
  });
  EXPECT_TRUE(f.log.empty());
  EXPECT_FALSE(f.controller.Gate().HeldByCurrentThread());
  f.failSave = false;
  f.nextSave = {std::make_shared<FakeSource>(), nullptr};
  f.controller.Binding().RunUnderLock();  // the gate lets the next one in
  EXPECT_EQ((std::vector<std::string>{"G", "J", "E"}), f.log);

  PageController bare({}, {std::make_shared<testing::FakeDisplay>(1, false),
                           [](const PageEditorOptions&) { return std::make_unique<testing::RecordingEditor>(); },
                           std::make_shared<testing::FakeHost>(), nullptr, nullptr});
  testsupport::ExpectFailures({
      {"no store", [&] { bare.Binding().RunUnderLock(); }, testsupport::FailsWith<services::NullReferenceError>,
       "the page has no design store"},
  });
  EXPECT_FALSE(bare.Gate().HeldByCurrentThread());
}

// Committing stores, then updates; an edit's end updates, stores and notifies NotifyK.
TEST(PageController, CommitAndGestureEndStoreTheDesign) {
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  SlotFixture f(PageControllerOptions{.SelfUpdating = true});
  f.nextSave = {f.source, nullptr};
  int notified = 0;
  f.controller.NotifyK.SetHandler([&](const ChannelValue&) { ++notified; });
  f.controller.CommitAndRefresh();
  EXPECT_EQ(1u, f.saves.size());
  EXPECT_EQ((std::vector<std::string>{"G", "J", "E"}), f.log);
  f.editor->gestureEnded();
  EXPECT_EQ(2u, f.saves.size());
  clock.AdvanceBy(std::chrono::milliseconds(200));
  EXPECT_EQ(1, notified);
}

}  // namespace
}  // namespace ui::navigation
