// What the root controller's and the launch road's tests set up alike: the shipped resources as
// the content source, a temporary folder for the run information's store, the framework's and
// the screens' classes registered, the product's part of a test launch, and every slot put back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/controllers/ControllerHarness.h"
#include "platform/kit/ClassRegistry.h"
#include "services/app/ApplicationContext.h"
#include "services/app/RunInfo.h"
#include "services/usage/EventTracker.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/ios/host/HostFixture.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/ios/host/IosAppDelegate.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/screens/root/IosRootViewController.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/ContentSource.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/ProductDescriptor.h"
#include "util/core/SettingsStore.h"

namespace screenstests {

// A page's content: one plain element, shown by a plain native view.
class PageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {};

// A first page with plain content.
class PlainPage : public ui::framework::PageBase {
 public:
  PlainPage() { SetContent(std::make_shared<PageContent>()); }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
};

// The running test's store folder; the test delegates read it.
inline std::filesystem::path storeRoot;

// A context whose run information is prepared over the published settings store and the store
// folder, published as the current one.
inline void PublishContext() {
  auto runInfo = std::make_shared<services::RunInfo>();
  runInfo->Prepare(*util::SettingsStore::Current(), storeRoot);
  auto context = std::make_shared<services::ApplicationContext>();
  context->SetRunInfo(runInfo);
  services::ApplicationContext::SetCurrent(context);
}

// The product's part of a test launch, without the service root: the platform over the window,
// framework options, a theme over the platform's metrics, the context and a usage tracker.
inline void BootForLaunch(const std::shared_ptr<platform::Window>& window) {
  const auto booted = ui::ios::IosPlatform::Initialize(window, std::make_shared<util::ProductDescriptor>());
  util::FrameworkOptions::SetCurrent(std::make_shared<util::FrameworkOptions>());
  auto theme = std::make_shared<ui::symbols::AppTheme>(booted->Metrics());
  ui::symbols::AppTheme::SetCurrent(theme);
  ui::framework::Theme::SetCurrent(theme);
  PublishContext();
  services::EventTracker::SetCurrent(std::make_shared<services::EventTracker>());
}

class LaunchFixture : public ::testing::Test {
 protected:
  LaunchFixture() {
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(hosttests::SourceFolder() / "resources"));
    storeRoot = testsupport::FreshTestFolder("launch-store-");
    ui::ios::IosAppDelegate::Register();
    ui::screens::IosRootViewController::Register();
  }
  ~LaunchFixture() override {
    harness_.RunUntilIdle();
    util::FrameworkOptions::SetCurrent(nullptr);
    services::EventTracker::SetCurrent(nullptr);
    services::ApplicationContext::SetCurrent(nullptr);
    util::ContentSource::SetCurrent(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(storeRoot, ignored);
  }

  // Registers the test's delegate class under the name, once per process.
  template <class Delegate>
  static void RegisterDelegate(std::string_view name) {
    auto& registry = platform::ClassRegistry::Shared();
    if (!registry.IsRegistered(name)) {
      registry.Register(name, ui::ios::IosAppDelegate::kClassName, [] { return std::make_shared<Delegate>(); });
    }
  }

  platform::ControllerHarness harness_;
  hosttests::PlatformSlots slots_;  // after the harness, so the slots are put back before it ends
};

}  // namespace screenstests
