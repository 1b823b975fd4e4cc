// What the settings screens' tests share: the platform over the harness with the shipped fonts
// and texts (phone or pad profile), a document store in a fresh folder, an application context
// whose run has a pinned id and whose settings go to a settings store in memory, the launch's
// kind tags, and the usage events that reach a loopback server.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DesignInput.h"
#include "platform/kit/Screen.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/app/UserSettings.h"
#include "services/store/DocumentStoreService.h"
#include "services/usage/EventTracker.h"
#include "tests/engine/project/documents/DocumentTestData.h"
#include "tests/services/app/AppFakes.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "util/base/GuidText.h"
#include "util/base/JsonText.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/SettingsStore.h"
#include "util/launch/LaunchOptions.h"

namespace settingstests {

namespace fs = std::filesystem;

inline platform::Harness::Options Profile(bool pad) {
  platform::Harness::Options options;
  options.profile = pad ? platform::ScreenProfile::Pad() : platform::ScreenProfile::Phone();
  return options;
}

// The run id the about section shows in every test.
inline util::Guid PinnedRunId() {
  const std::uint8_t bytes[16] = {0x5e, 0x77, 0x11, 0x9a, 0x42, 0x0b, 0x4c, 0xd1, 0x8e, 0x33, 0x6f, 0x20, 0x71, 0xc4, 0x95, 0x08};
  return util::Guid::FromBytes(bytes);
}

class SettingsTest : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  explicit SettingsTest(bool pad = false) : PeerFixture(Profile(pad)) {
    hosttests::LoadShippedTexts();
    folder_ = testsupport::FreshTestFolder("settings-screens-");
    services::DocumentStoreService::SetCurrent(std::make_shared<services::DocumentStoreService>(folder_ / "store"));
    util::QuantityKindList::SetCurrent(util::LaunchOptions::Build().QuantityKinds);
    settings_ = std::make_shared<services::UserSettings>();
    context_ = std::make_shared<services::ApplicationContext>();
    context_->SetRunInfo(std::make_shared<services::RunInfo>(PinnedRunId(), settings_));
    services::ApplicationContext::Publish(context_);
    previousStore_ = util::SettingsStore::Current();
    util::SettingsStore::SetCurrent(store_);
    previousUsage_ = util::FrameworkOptions::UsageServerAddress();
    util::FrameworkOptions::SetUsageServerAddress(server_.Url(""));
    previousTracker_ = services::EventTracker::Current();
    services::EventTracker::SetCurrent(std::make_shared<services::EventTracker>());
  }
  ~SettingsTest() override {
    harness_.Advance(std::chrono::milliseconds(30 * services::EventTracker::kFlushDelayMs));
    services::EventTracker::SetCurrent(previousTracker_);
    util::FrameworkOptions::SetUsageServerAddress(previousUsage_);
    util::SettingsStore::SetCurrent(previousStore_);
    services::ApplicationContext::Publish(nullptr);
    util::QuantityKindList::SetCurrent(nullptr);
    services::DocumentStoreService::SetCurrent(nullptr);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  void SetDark(bool dark) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
  }

  // A stored design (a worked example of the engine's tests, without a custom shape); its id.
  std::string StoreDesign() {
    auto design = std::make_shared<engine::records::DesignInput>(engine::project::testdata::FullDesign());
    design->Id = util::GuidText::NewShortId();
    auto summary = std::make_shared<engine::records::MemberSummary>(*design->Summary);
    summary->Section->Reference2.reset();
    summary->Section->Reference3.reset();
    design->Summary = summary;
    design->Settings.reset();
    engine::project::DocumentStamping::Refresh(*design);
    engine::project::DesignStore::SaveChecked(engine::project::DocumentCollections::Designs, *design, key_);
    return *design->Id;
  }
  // A stored project without members; its id.
  std::string StoreProject() {
    auto project = engine::project::ProjectDocumentOps::CreateNew();
    project->Id = util::GuidText::NewShortId();
    engine::project::DocumentStamping::Refresh(*project);
    (void)engine::project::DocumentStore::Put(engine::project::DocumentCollections::Projects,
                                              std::shared_ptr<const engine::records::ProjectDocument>(project), key_,
                                              true);
    return *project->Id;
  }

  // The names of the usage events that reached the server since the last call.
  std::vector<std::string> UsageSent() {
    harness_.Advance(std::chrono::milliseconds(30 * services::EventTracker::kFlushDelayMs));
    std::vector<std::string> sent;
    const auto requests = server_.Requests();
    for (std::size_t i = seenRequests_; i < requests.size(); ++i) {
      if (requests[i].target.rfind("/usage", 0) != 0) continue;
      sent.push_back(util::JsonValue::parse(requests[i].body)["name"].get<std::string>());
    }
    seenRequests_ = requests.size();
    return sent;
  }

  testsupport::LoopbackServer server_{[](const testsupport::Recorded&) { return testsupport::Reply{200, {}, "ok"}; }};
  services::DocumentKey key_;
  fs::path folder_;
  std::shared_ptr<apptest::FakeSettingsStore> store_ = std::make_shared<apptest::FakeSettingsStore>();
  std::shared_ptr<services::UserSettings> settings_;
  std::shared_ptr<services::ApplicationContext> context_;
  std::shared_ptr<util::SettingsStore> previousStore_;
  std::string previousUsage_;
  std::shared_ptr<services::EventTracker> previousTracker_;
  std::size_t seenRequests_ = 0;
};

}  // namespace settingstests
