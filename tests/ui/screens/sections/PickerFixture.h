// What the section picker's tests share beyond the section screens' fixture: a document store in
// a fresh folder with a stored example design (a W18X50 turned by a given angle), an application
// context over in-memory settings, the usage events that reach a loopback server, and an
// animation registry whose ticker runs on the harness's clock.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "numeric/UnitDefinitions.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/app/UserSettings.h"
#include "services/core/Animator.h"
#include "services/core/FrameTicker.h"
#include "services/store/DocumentStoreService.h"
#include "services/usage/EventTracker.h"
#include "tests/engine/project/documents/DocumentTestData.h"
#include "tests/services/app/AppFakes.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/screens/sections/SectionsFixture.h"
#include "ui/screens/services/DesignServices.h"
#include "util/base/GuidText.h"
#include "util/base/JsonText.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/SettingsStore.h"
#include "util/launch/LaunchOptions.h"

namespace sectiontests {

namespace fs = std::filesystem;

class PickerTest : public SectionScreenTest {
 protected:
  explicit PickerTest(bool pad = false) : SectionScreenTest(pad) {
    hosttests::LoadShippedTexts();
    folder_ = testsupport::FreshTestFolder("section-picker-");
    services::DocumentStoreService::SetCurrent(std::make_shared<services::DocumentStoreService>(folder_ / "store"));
    util::QuantityKindList::SetCurrent(util::LaunchOptions::Build().QuantityKinds);
    settings_ = std::make_shared<services::UserSettings>();
    context_ = std::make_shared<services::ApplicationContext>();
    context_->SetRunInfo(std::make_shared<services::RunInfo>(util::Guid{}, settings_));
    services::ApplicationContext::Publish(context_);
    previousStore_ = util::SettingsStore::Current();
    util::SettingsStore::SetCurrent(store_);
    previousUsage_ = util::FrameworkOptions::UsageServerAddress();
    util::FrameworkOptions::SetUsageServerAddress(server_.Url(""));
    previousTracker_ = services::EventTracker::Current();
    services::EventTracker::SetCurrent(std::make_shared<services::EventTracker>());
    // The built-in materials: a new shape keeps the design's material, which must be listed.
    (void)ui::screens::DesignServices::RefilterMaterials();
    services::FrameTicker::SetShared(ticker_);
    services::LockedMap::SetShared(map_);
    ticker_->Start(20);
  }
  ~PickerTest() override {
    harness_.Advance(std::chrono::milliseconds(30 * services::EventTracker::kFlushDelayMs));
    ticker_->Stop();
    harness_.RunUntilIdle();
    services::LockedMap::SetShared(nullptr);
    services::FrameTicker::SetShared(nullptr);
    services::EventTracker::SetCurrent(previousTracker_);
    util::FrameworkOptions::SetUsageServerAddress(previousUsage_);
    util::SettingsStore::SetCurrent(previousStore_);
    services::ApplicationContext::Publish(nullptr);
    util::QuantityKindList::SetCurrent(nullptr);
    services::DocumentStoreService::SetCurrent(nullptr);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // A stored design of the engine's worked examples: a W18X50 turned by the angle (stored as
  // given, as documents written before angles were reduced may hold it); its id.
  std::string StoreDesign(double angle = 0.0, std::string id = util::GuidText::NewShortId()) {
    auto design = std::make_shared<engine::records::DesignInput>(engine::project::testdata::FullDesign());
    design->Id = std::move(id);
    auto summary = std::make_shared<engine::records::MemberSummary>(*design->Summary);
    summary->Section->Reference2.reset();
    summary->Section->Reference3.reset();
    summary->Section->RotationAngle = angle;
    design->Summary = summary;
    // The worked example names its steel by a short key the material catalogue does not list; a
    // model without an explicit material takes the catalogue's default steel, as a new design's
    // does.
    auto model = std::make_shared<engine::records::MemberModel>(*design->Model);
    model->Material.reset();
    design->Model = model;
    design->Settings = UsSettings();
    engine::project::DocumentStamping::Refresh(*design);
    engine::project::DesignStore::SaveChecked(engine::project::DocumentCollections::Designs, *design, key_);
    return *design->Id;
  }
  // The section quantities in inches, lengths in feet, forces in kips, three significant digits.
  static engine::records::DesignSettingsBlock UsSettings() {
    using numeric::UnitDefinitions;
    engine::records::DesignSettingsBlock settings;
    settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
    (*settings.Units)["SectionLength"] = UnitDefinitions::Inch().Key;
    (*settings.Units)["Area"] = UnitDefinitions::SquareInch().Key;
    (*settings.Units)["SectionModulus"] = UnitDefinitions::CubicInch().Key;
    (*settings.Units)["SecondMoment"] = UnitDefinitions::QuarticInch().Key;
    (*settings.Units)["Length"] = UnitDefinitions::Foot().Key;
    (*settings.Units)["Force"] = UnitDefinitions::Kip().Key;
    (*settings.Units)["ForcePerLength"] = UnitDefinitions::PoundForcePerFoot().Key;
    settings.Code = 3;
    return settings;
  }
  [[nodiscard]] std::shared_ptr<engine::records::DesignInput> Stored(const std::string& id) const {
    return engine::project::DesignStore::Load(key_, engine::project::DocumentCollections::Designs, id, std::nullopt);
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
  std::shared_ptr<services::FrameTicker> ticker_ = std::make_shared<services::FrameTicker>();
  std::shared_ptr<services::LockedMap> map_ = std::make_shared<services::LockedMap>();
  std::size_t seenRequests_ = 0;
};

}  // namespace sectiontests
