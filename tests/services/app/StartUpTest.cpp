// The start-up of the service root: Install's order, the services and statics it leaves
// published, the launch count across start-ups and the deferred prompt check.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numeric/UnitDefinitions.h"
#include "numeric/UnitKey.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/app/ApplicationContext.h"
#include "services/app/LogWriter.h"
#include "services/app/PromptCheck.h"
#include "services/app/RunInfo.h"
#include "services/app/ServiceRoot.h"
#include "services/app/ServiceSet.h"
#include "services/app/UserSettings.h"
#include "services/app/UserStateHolder.h"
#include "services/core/AnimationSettings.h"
#include "services/core/Animator.h"
#include "services/core/Diagnostics.h"
#include "services/core/DiagnosticsReporter.h"
#include "services/core/FrameTicker.h"
#include "services/core/Scheduler.h"
#include "services/guard/Exceptions.h"
#include "services/store/DocumentStoreService.h"
#include "services/usage/EventTracker.h"
#include "tests/services/app/AppFakes.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"
#include "util/base/Language.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/LocalizedText.h"
#include "util/core/ProductDescriptor.h"
#include "util/core/TextRegistry.h"
#include "util/launch/LaunchOptions.h"

namespace services {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

std::vector<std::string>* g_log = nullptr;  // the running test's call log

void Record(std::string entry) {
  if (g_log != nullptr) g_log->push_back(std::move(entry));
}

// The settings store's calls that mark the run information's steps.
class RecordingSettingsStore : public apptest::FakeSettingsStore {
 public:
  [[nodiscard]] std::optional<std::string> ReadText(std::string_view key) const override {
    if (key == RunInfo::kInstallationIdKey) Record("Prepare");
    return FakeSettingsStore::ReadText(key);
  }
  [[nodiscard]] std::vector<std::string> StoredKeys() const override {
    Record("TrackInstallState");
    return FakeSettingsStore::StoredKeys();
  }
  void WriteObject(std::string_view key, std::string json) override {
    Record("SaveSettingsGuarded");
    FakeSettingsStore::WriteObject(key, std::move(json));
  }
};

// A root that records its configuration steps, and can give no context at one of them.
class RecordingRoot : public ServiceRoot {
 public:
  using ServiceRoot::ServiceRoot;
  std::string failAt;

  Pointer UseTexts() override { return Step("UseTexts", [this] { return ServiceRoot::UseTexts(); }); }
  Pointer UseHost() override { return Step("UseHost", [this] { return ServiceRoot::UseHost(); }); }
  Pointer UseServices() override { return Step("UseServices", [this] { return ServiceRoot::UseServices(); }); }
  Pointer Start() override {
    Record(Current().get() == this ? "SetCurrent" : "not current at Start");
    return Step("Start", [this] { return ServiceRoot::Start(); });
  }

 private:
  template <class F>
  Pointer Step(const std::string& name, F base) {
    Record(name);
    Pointer next = base();
    return name == failAt ? nullptr : next;
  }
};

// Publishes the fake platform, its settings store and the built-in texts; puts the process back
// as it was.
class StartUpFixture : public ::testing::Test {
 protected:
  StartUpFixture() {
    g_log = &log_;
    platform_->store = std::make_shared<RecordingSettingsStore>();
    util::Platform::SetCurrent(platform_);
    util::SettingsStore::SetCurrent(platform_->store);
    util::ProductDescriptor::SetCurrent(std::make_shared<util::ProductDescriptor>(util::ProductDescriptor{"steel-app"}));
    const char* source = std::getenv("PROJECT_SOURCE_DIR");
    util::ContentSource::SetResourceRootSetting(fs::path(source != nullptr ? source : ".") / "resources");
    util::ContentSource::SetCurrent(nullptr);
    util::LocalizedText::SetPreferences({0});
  }
  ~StartUpFixture() override {
    StopTicker();
    FrameTicker::SetShared(nullptr);
    LockedMap::SetShared(nullptr);
    EventTracker::SetCurrent(nullptr);
    EventTracker::SetRunInfoSource(nullptr);
    ApplicationContext::SetCurrent(nullptr);
    DocumentStoreService::SetCurrent(nullptr);
    UserStateHolder::CurrentSlot().Store(nullptr);
    LogWriter::SetDefault(nullptr);
    LogContext::SetCurrent(nullptr);
    util::FrameworkOptions::SetUsageServerAddress("");
    util::Platform::SetCurrent(nullptr);
    util::SettingsStore::SetCurrent(nullptr);
    util::ContentSource::SetResourceRootSetting({});
    util::ContentSource::SetCurrent(nullptr);
    g_log = nullptr;
    fs::remove_all(folder_);
  }

  // Hooks that record their calls with what they saw of the statics.
  StartupHooks RecordingHooks() {
    StartupHooks hooks;
    hooks.CreateTheme = [this](const std::shared_ptr<util::IDisplayMetrics>& metrics) {
      themeMetrics_ = metrics;
      // The launch configuration is published before the theme is made.
      Record(util::QuantityKindList::Current() && util::ProductOptions::Current() ? "CreateTheme" : "theme too early");
    };
    hooks.LoadTexts = [] {
      // The texts come before the language list and before the log writer.
      const bool languagesSet = util::LocalizedText::Preferences() &&
                                util::LocalizedText::Preferences()->size() == 2;
      Record(LogWriter::Default() == nullptr && !languagesSet ? "LoadTexts" : "texts too late");
      StartupHooks::LoadBuiltInTexts();
    };
    hooks.RefilterMaterials = [] { Record("RefilterMaterials"); };
    hooks.StartWork = [this] { ++startWorkRuns_; };
    return hooks;
  }

  std::shared_ptr<RecordingRoot> MakeRoot() {
    auto options = util::LaunchOptions::Build();
    options.Framework->SetTransitionsEnabled(false);
    return std::make_shared<RecordingRoot>(std::move(options), RecordingHooks(), folder_ / "store");
  }

  // One launch: a new root over the same stores, installed.
  std::shared_ptr<RecordingRoot> Launch() {
    auto root = MakeRoot();
    ApplicationContext::Install(root);
    return root;
  }

  std::int32_t LaunchCount() const { return UserStateHolder::Current()->State()->LaunchCount; }
  static void StopTicker() {
    if (const auto ticker = FrameTicker::Shared()) ticker->Stop();
  }

  std::vector<std::string> log_;
  int startWorkRuns_ = 0;
  std::shared_ptr<util::IDisplayMetrics> themeMetrics_;
  fs::path folder_ = testsupport::FreshTestFolder("start-up-");
  std::shared_ptr<apptest::FakePlatform> platform_ = std::make_shared<apptest::FakePlatform>();
};

// The same on a virtual clock: the start work, the ticks, the usage events and the deferred
// prompt check run only when the test moves the clock.
class StartUpTest : public StartUpFixture {
 protected:
  ~StartUpTest() override { StopTicker(); }

  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
};

TEST_F(StartUpTest, InstallRunsTheStepsInOrder) {
  const auto root = MakeRoot();
  log_.clear();
  ApplicationContext::Install(root);
  EXPECT_EQ((std::vector<std::string>{"UseTexts", "LoadTexts", "UseHost", "UseServices", "SetCurrent", "Start",
                                      "RefilterMaterials", "Prepare", "TrackInstallState", "SaveSettingsGuarded"}),
            log_);
  // Then the user state's load and the launch count's update, and the log context's scope.
  EXPECT_EQ(1, LaunchCount());
  EXPECT_EQ(root->GetRunInfo()->Identity(), LogContext::Current()->Context->Scope());
  EXPECT_EQ(1, platform_->hostPrepared);
  EXPECT_EQ(root, ApplicationContext::Current());
}

TEST_F(StartUpTest, AStepWithoutAContextEndsTheStartUp) {
  for (const char* step : {"UseTexts", "UseHost", "UseServices", "Start"}) {
    SCOPED_TRACE(step);
    ApplicationContext::SetCurrent(nullptr);
    const auto root = MakeRoot();
    root->failAt = step;
    testsupport::ExpectFailure<NullReferenceError>([&] { ApplicationContext::Install(root); },
                                                   std::string("the start-up step ") + step + " gave no context");
    // Nothing after the step ran: the run information was never prepared.
    EXPECT_EQ(std::nullopt, root->GetRunInfo()->UserId());
    if (const auto ticker = FrameTicker::Shared()) ticker->Stop();
  }
  testsupport::ExpectFailure<NullReferenceError>([] { ApplicationContext::Install(nullptr); },
                                                 "start-up needs a service root");
  auto options = util::LaunchOptions::Build();
  options.Product = nullptr;
  testsupport::ExpectFailure<NullReferenceError>(
      [&] { ServiceRoot root(std::move(options), {}, folder_); }, "the launch options have no product options");
}

TEST_F(StartUpTest, InstallLeavesTheLowerLayersWired) {
  const auto root = Launch();
  const auto services = root->GetServices();
  ASSERT_NE(nullptr, services);
  // The diagnostics' own tracker, apart from the service set's.
  ASSERT_NE(nullptr, DiagnosticsReporter::SharedTracker());
  EXPECT_EQ(DiagnosticsReporter::SharedTracker(), Diagnostics::ErrorTracker());
  EXPECT_NE(std::static_pointer_cast<IEventTracker>(services->Tracker()), DiagnosticsReporter::SharedTracker());
  EXPECT_EQ(services->Tracker(), EventTracker::Current());
  EXPECT_EQ(services->Ticker(), FrameTicker::Shared());
  EXPECT_TRUE(FrameTicker::Shared()->IsRunning());
  EXPECT_EQ(util::FrameworkOptions::StartValue, FrameTicker::Shared()->Period());
  EXPECT_EQ(services->Animations(), LockedMap::Shared());
  EXPECT_FALSE(AnimationSettings::Current()->AnimationsEnabled);  // the options turned transitions off
  EXPECT_EQ((std::vector<int>{static_cast<int>(util::Language::De), static_cast<int>(util::Language::En)}),
            *util::LocalizedText::Preferences());
  EXPECT_EQ("Cancel", util::TextRegistry::Default().GetText("Cancel"));
  EXPECT_DOUBLE_EQ(2000.0, numeric::UnitKey::Convert(numeric::UnitDefinitions::LengthAlias().Key,
                                                     numeric::UnitDefinitions::Millimetre().Key, 2.0));
  // The run's identifiers reach the usage events.
  const auto ids = EventTracker::CurrentRunInfo();
  ASSERT_TRUE(ids.has_value());
  EXPECT_EQ(root->GetRunInfo()->UserId(), ids->UserId);
  EXPECT_EQ(ApplicationContext::StartTimeMs(), ids->ProcessStartMs);

  // A second start-up in the same process sets nothing up twice and counts one launch more.
  const auto diagnostics = DiagnosticsReporter::SharedTracker();
  const auto startTime = ApplicationContext::StartTimeMs();
  const auto installation = root->GetRunInfo()->InstallationId();
  const auto second = Launch();
  EXPECT_EQ(diagnostics, DiagnosticsReporter::SharedTracker());
  EXPECT_EQ(startTime, ApplicationContext::StartTimeMs());
  EXPECT_EQ(installation, second->GetRunInfo()->InstallationId());
  EXPECT_EQ(root->GetRunInfo()->UserId(), second->GetRunInfo()->UserId());
  EXPECT_EQ(2, LaunchCount());
}

TEST_F(StartUpTest, TheRootPublishesItsStaticsAndPostsOneStartWork) {
  const auto root = Launch();
  EXPECT_EQ(platform_->metrics, themeMetrics_);
  EXPECT_EQ(1, std::count(log_.begin(), log_.end(), "CreateTheme"));
  EXPECT_EQ(1, std::count(log_.begin(), log_.end(), "LoadTexts"));
  ASSERT_NE(nullptr, LogContext::Current());
  EXPECT_EQ(LogWriter::Default(), LogContext::Current()->Context->Writer());
  EXPECT_EQ(root->StoreRoot(), DocumentStoreService::Current()->Root());
  EXPECT_EQ(DocumentStoreService::Current(), UserStateHolder::Current()->Store());

  // The start work runs on a worker, once per Start, through the one delegate.
  clock_.RunUntilIdle();
  EXPECT_EQ(1, startWorkRuns_);
  const auto delegate = root->StartWorkDelegate();
  ASSERT_NE(nullptr, delegate);
  root->Start();
  clock_.RunUntilIdle();
  EXPECT_EQ(delegate, root->StartWorkDelegate());
  EXPECT_EQ(2, startWorkRuns_);
  EXPECT_TRUE(FrameTicker::Shared()->IsRunning());

  ApplicationContext::SetCurrent(nullptr);
  testsupport::ExpectFailure<NullReferenceError>([&] { root->Start(); },
                                                 "the service root starts only once a context is installed");
}

TEST_F(StartUpTest, TheFirstLaunchTracksTheFirstRunEventAndTheSecondNone) {
  testsupport::LoopbackServer server([](const testsupport::Recorded&) { return testsupport::Reply{200, {}, "ok"}; });
  util::FrameworkOptions::SetUsageServerAddress(server.Url(""));
  const auto Named = [&server] {
    int firstRuns = 0;
    for (const auto& request : server.Requests()) {
      if (request.body.find("\"first-run\"") != std::string::npos) ++firstRuns;
    }
    return firstRuns;
  };
  Launch();
  clock_.AdvanceBy(milliseconds(3000));
  EXPECT_EQ(1, Named());
  Launch();
  clock_.AdvanceBy(milliseconds(3000));
  EXPECT_EQ(1, Named());
}

TEST_F(StartUpTest, ThePromptRunsOncePerVersionText) {
  Launch();
  const auto tracker = EventTracker::Current();
  clock_.AdvanceBy(milliseconds(3000));  // the start-up's events are gone
  const int pendingBefore = tracker->PendingCount();
  int runs = 0;
  PromptCheck check([&runs] { ++runs; });

  // A never-stored state (prompt time 0): the prompt is due, runs and records the text.
  check.Check(ApplicationContext::NowUnixMs());
  EXPECT_EQ(1, runs);
  EXPECT_EQ("4.2.1", UserStateHolder::Current()->State()->PromptText);
  EXPECT_EQ(pendingBefore + 1, tracker->PendingCount());
  // The same text again: nothing runs, nothing is tracked.
  check.Check(ApplicationContext::NowUnixMs());
  EXPECT_EQ(1, runs);
  EXPECT_EQ(pendingBefore + 1, tracker->PendingCount());
  // A new version text runs it again, but not within a day of the prompt time.
  platform_->bundleText = "4.3.0";
  UserStateHolder::Current()->Update(ApplicationContext::Current()->GetRunInfo()->Identity(), [](const UserState& s) {
    UserState changed = s;
    changed.PromptTimeMs = 1'000'000;
    return std::optional<UserState>(changed);
  });
  check.Check(1'000'000 + PromptCheck::kWaitMs - 1);
  EXPECT_EQ(1, runs);
  check.Check(1'000'000 + PromptCheck::kWaitMs);
  EXPECT_EQ(2, runs);

  // Deferred: two seconds after the request, guarded.
  platform_->bundleText = "5.0";
  (void)PromptCheck::RunAfter2000([&runs] { ++runs; });
  (void)PromptCheck::RunAfter2000([] { throw std::runtime_error("a failing prompt is reported"); });
  clock_.AdvanceBy(milliseconds(1999));
  EXPECT_EQ(2, runs);
  clock_.AdvanceBy(milliseconds(1));
  EXPECT_EQ(3, runs);
}

// On the platform's own threads: the start work and a prompt check run on workers, and the
// ticker and the usage events on timers, while the main thread changes the user state and reads
// the settings (a ThreadSanitizer run checks this one).
using ThreadedStartUpTest = StartUpFixture;

TEST_F(ThreadedStartUpTest, TheStartWorkAndThePromptCheckRunBesideTheMainThread) {
  std::promise<std::size_t> workDone;
  auto hooks = RecordingHooks();
  hooks.StartWork = [&workDone] {
    const auto settings = ApplicationContext::Current()->GetSettings()->Record();
    workDone.set_value(settings->Item1->size());
  };
  auto root = std::make_shared<ServiceRoot>(util::LaunchOptions::Build(), std::move(hooks), folder_ / "store");
  ApplicationContext::Install(root);

  std::promise<void> promptDone;
  int prompts = 0;
  (void)Scheduler::Post([&] {
    PromptCheck([&prompts] { ++prompts; }).Run();
    promptDone.set_value();
  });
  const auto identity = root->GetRunInfo()->Identity();
  for (int i = 0; i < 20; ++i) {
    UserStateHolder::Current()->Update(identity, [](const UserState& state) {
      UserState changed = state;
      ++changed.Value2;
      return std::optional<UserState>(changed);
    });
    (void)ApplicationContext::CurrentSettings();
  }
  EXPECT_EQ(0U, workDone.get_future().get());
  promptDone.get_future().wait();
  EXPECT_EQ(1, prompts);
  const auto state = UserStateHolder::Current()->State();
  EXPECT_EQ(20, state->Value2);
  EXPECT_EQ("4.2.1", state->PromptText);
  StopTicker();
  EXPECT_TRUE(EventTracker::Current()->WaitForPending());
}

}  // namespace
}  // namespace services
