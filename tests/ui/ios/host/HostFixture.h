// The platform bootstrapped over a harness window whose root is a navigation stack, the published
// slots put back afterwards, and the content of the tests' pages.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>

#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/ViewController.h"
#include "services/core/AsyncResult.h"
#include "services/core/Log.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/symbols/theme/AppTheme.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "util/core/Platform.h"
#include "util/core/ProductDescriptor.h"
#include "util/core/SettingsStore.h"

namespace hosttests {

// The source tree: the test's PROJECT_SOURCE_DIR (ctest sets it), else the working folder. The
// shipped resources and the screenshots' folder lie under it.
inline std::filesystem::path SourceFolder() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  return root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
}

// The content of the tests' pages: an element with a plain native view.
class PageContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {};

// Puts back, when it ends, what the platform's bootstrap and a theme over its metrics publish:
// the themes, the log's output, the display scale reader, the graphics service, the hosts of the
// framework and of the presentation steps, the settings store, the platform and the product.
class PlatformSlots {
 public:
  PlatformSlots() = default;
  PlatformSlots(const PlatformSlots&) = delete;
  PlatformSlots& operator=(const PlatformSlots&) = delete;
  ~PlatformSlots() {
    ui::symbols::AppTheme::SetCurrent(nullptr);
    ui::framework::Theme::SetCurrent(nullptr);
    services::Log::SetOutput(previousOutput_);
    ui::ios::DisplayScale::SetReader(nullptr);
    geometry::GraphicsPlatform::SetCurrent(nullptr);
    services::AsyncResult::SetHost(nullptr);
    ui::framework::DispatcherAccess::SetCurrent(nullptr);
    util::SettingsStore::SetCurrent(nullptr);
    util::Platform::SetCurrent(nullptr);
    util::ProductDescriptor::SetCurrent(nullptr);
  }

 private:
  services::Log::LineSubscriber previousOutput_ = services::Log::Subscriber();
};

class HostFixture : public ::testing::Test {
 protected:
  HostFixture() : HostFixture(platform::Harness::Options{}) {}
  // Over a harness of the options' screen profile (the pad's, say).
  explicit HostFixture(platform::Harness::Options options) : harness_(std::move(options)) {
    stack_->SetControllers({std::make_shared<platform::ViewController>()}, false);
    window_ = harness_.ShowRootController(stack_);
  }
  ~HostFixture() override { harness_.RunUntilIdle(); }

  // Bootstraps the platform over the window, with the stack as the root controller.
  std::shared_ptr<ui::ios::IosPlatform> Boot() {
    auto product = std::make_shared<util::ProductDescriptor>();
    product->ProductText = "Members";
    platform_ = ui::ios::IosPlatform::Initialize(window_, product);
    platform_->Host()->SetRootController(stack_);
    auto theme = std::make_shared<ui::symbols::AppTheme>(platform_->Metrics());
    ui::symbols::AppTheme::SetCurrent(theme);
    ui::framework::Theme::SetCurrent(theme);
    return platform_;
  }
  [[nodiscard]] ui::ios::IosPlatformHost& Host() const { return *platform_->Host(); }

  platform::ControllerHarness harness_;
  std::shared_ptr<platform::NavigationStack> stack_ = std::make_shared<platform::NavigationStack>();
  std::shared_ptr<platform::Window> window_;
  std::shared_ptr<ui::ios::IosPlatform> platform_;
  PlatformSlots slots_;  // last, so the slots are put back before the harness ends
};

}  // namespace hosttests
