// What the periphery tests share: the source tree's fonts and graphics service, a theme over a
// fixed display, and a page shown in a harness window with a control to anchor dialogs at.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/ViewController.h"
#include "platform/kit/Rect.h"
#include "platform/views/View.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/ContentSource.h"

namespace peripherytest {

inline std::filesystem::path SourceRoot() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  return root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
}

// Where the screenshots are written for people to look at.
inline std::filesystem::path ScreenshotFolder() {
  const auto folder = SourceRoot() / "build" / "screenshots" / "ui-ios" / "periphery";
  std::filesystem::create_directories(folder);
  return folder;
}

class FixedEnvironment : public ui::framework::DisplayEnvironment {
 public:
  [[nodiscard]] bool IsDarkStyle() const override { return false; }
  [[nodiscard]] std::int32_t DeviceKind() const override { return kPhone; }
  [[nodiscard]] std::optional<ui::framework::DisplaySize> ScreenSize() const override { return std::nullopt; }
};

// The graphics service over the source tree's fonts and a theme, put back when it ends.
class Graphics {
 public:
  Graphics() {
    static const bool resources = [] {
      util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(SourceRoot() / "resources"));
      return true;
    }();
    (void)resources;
    auto fonts = std::make_shared<ui::ios::PlatformFonts>();
    fonts->Initialize();
    geometry::GraphicsPlatform::SetCurrent(fonts);
    auto theme = std::make_shared<ui::symbols::AppTheme>(std::make_shared<FixedEnvironment>());
    ui::framework::Theme::SetCurrent(theme);
  }
  ~Graphics() {
    ui::framework::Theme::SetCurrent(nullptr);
    geometry::GraphicsPlatform::SetCurrent(nullptr);
    ui::ios::DisplayScale::SetReader(nullptr);
  }
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
};

// A page under a navigation stack, shown as the window's root, with a control on it.
struct Page {
  explicit Page(platform::ControllerHarness& harness) {
    stack = std::make_shared<platform::NavigationStack>();
    page = std::make_shared<platform::ViewController>();
    page->SetTitle("Members");
    stack->Push(page, false);
    anchor = std::make_shared<platform::View>(platform::Rect{100, 200, 120, 40});
    page->GetView()->AddSubview(anchor);
    harness.ShowRootController(stack);
  }
  std::shared_ptr<platform::NavigationStack> stack;
  std::shared_ptr<platform::ViewController> page;
  std::shared_ptr<platform::View> anchor;
};

// A folder of the test's own, removed when it ends; it is also the temporary folder the exports
// go to (XDG_CACHE_HOME) while it lives.
class ScratchFolder {
 public:
  ScratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("periphery-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    if (const char* old = std::getenv("XDG_CACHE_HOME")) previous_ = old;
    ::setenv("XDG_CACHE_HOME", (path_ / "cache").c_str(), 1);
  }
  ~ScratchFolder() {
    if (previous_.empty()) {
      ::unsetenv("XDG_CACHE_HOME");
    } else {
      ::setenv("XDG_CACHE_HOME", previous_.c_str(), 1);
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::string previous_;
};

}  // namespace peripherytest
