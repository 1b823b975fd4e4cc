// The fixture of the shell's tests: the real delegate over a harness whose preferences and data
// folder are temporary, and every process-wide slot the launch publishes put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/AppDelegate.h"
#include "app/shell/ExitStatus.h"
#include "app/shell/ScriptRunner.h"
#include "app/shell/ShellApplication.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/documents/DesignUpload.h"
#include "numeric/Culture.h"
#include "platform/controllers/ControllerHarness.h"
#include "services/app/ApplicationContext.h"
#include "services/app/LogWriter.h"
#include "services/core/Animator.h"
#include "services/app/UserStateHolder.h"
#include "services/core/FrameTicker.h"
#include "services/store/DocumentStoreService.h"
#include "services/usage/EventTracker.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "tests/ui/screens/root/LaunchFixture.h"
#include "ui/ios/host/IosPlatform.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/launch/LaunchOptions.h"

namespace shelltests {

// What the launch had done when it asked for the first page.
struct SeenAtFirstPage {
  bool rootControllerInHost = false;
  bool windowKey = false;
};

// The real delegate over a harness whose preferences and data folder are temporary; puts back
// every process-wide slot the launch publishes.
class AppDelegateTest : public ::testing::Test {
 protected:
  AppDelegateTest() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr) previousData_ = data;
    ::setenv("XDG_DATA_HOME", dataFolder_.c_str(), 1);
    util::ContentSource::SetResourceRootSetting(hosttests::SourceFolder() / "resources");
    util::ContentSource::SetCurrent(nullptr);
    app::shell::AppDelegate::Register();
  }
  ~AppDelegateTest() override {
    harness_.RunUntilIdle();
    if (const auto ticker = services::FrameTicker::Shared()) ticker->Stop();
    app::shell::ShellApplication::RegisterFirstPage(nullptr);
    engine::project::DesignUpload::Configure({});
    engine::project::FigureThemeColors::Install(nullptr);
    numeric::Culture::SetDefault(nullptr);
    engine::project::SectionCatalog::SetCurrent(nullptr);
    engine::project::MaterialCatalog::Clear();
    services::FrameTicker::SetShared(nullptr);
    services::LockedMap::SetShared(nullptr);
    services::EventTracker::SetCurrent(nullptr);
    services::EventTracker::SetRunInfoSource(nullptr);
    services::ApplicationContext::SetCurrent(nullptr);
    services::DocumentStoreService::SetCurrent(nullptr);
    services::UserStateHolder::CurrentSlot().Store(nullptr);
    services::LogWriter::SetDefault(nullptr);
    services::LogContext::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
    util::QuantityKindList::SetCurrent(nullptr);
    util::ProductOptions::SetCurrent(nullptr);
    util::ContentSource::SetResourceRootSetting({});
    util::ContentSource::SetCurrent(nullptr);
    if (previousData_) {
      ::setenv("XDG_DATA_HOME", previousData_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
  }

  // Replays the script twice into two folders; both must succeed and show the same screens (each
  // screenshot's name also names its dump). The first run's files are copied to `shots`.
  void ReplayTwice(const std::filesystem::path& script, bool pad, const std::vector<std::string>& names,
                   const std::filesystem::path& shots) {
    const std::filesystem::path first = dataFolder_ / "first";
    const std::filesystem::path second = dataFolder_ / "second";
    for (const std::filesystem::path& out : {first, second}) {
      std::ostringstream err;
      ASSERT_EQ(app::shell::ScriptRunner::Run({.pad = pad, .script = script, .out = out}, err),
                app::shell::ExitStatus::kDone)
          << err.str();
    }
    std::filesystem::create_directories(shots);
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      testsupport::ExpectScreenMatchesGoldens(second, first, name, "a second run of the same script");
      for (const char* extension : {".png", ".svg", ".txt"}) {
        std::filesystem::copy_file(first / (name + extension), shots / (name + extension),
                                   std::filesystem::copy_options::overwrite_existing);
      }
    }
  }

  // Registers a first page that records what the launch had done when it was asked for.
  std::shared_ptr<screenstests::PlainPage> RegisterRecordingFirstPage() {
    auto page = std::make_shared<screenstests::PlainPage>();
    app::shell::ShellApplication::RegisterFirstPage([this, page] {
      const auto host = ui::ios::IosPlatform::Current()->Host();
      seen_.rootControllerInHost = host->RootController() != nullptr;
      seen_.windowKey = host->Window()->IsKeyWindow();
      return page;
    });
    return page;
  }

  std::filesystem::path dataFolder_ = testsupport::FreshTestFolder("shell-data-");
  std::optional<std::string> previousData_;
  platform::ControllerHarness harness_{platform::Harness::Options{.store = platform::Harness::StoreKind::TemporaryFolder}};
  hosttests::PlatformSlots slots_;
  SeenAtFirstPage seen_;
};

}  // namespace shelltests
