// What the canvas tests share: the installed graphics service over the source tree's fonts, a
// fixed display scale, pixel probes of bitmap canvases and the folder of the canvas sheets.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "geometry/drawing/GraphicsPlatform.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapContext.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "util/core/ContentSource.h"

namespace canvastest {

inline std::filesystem::path SourceRoot() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");  // set by the test registration
  return root != nullptr ? std::filesystem::path(root) : std::filesystem::current_path();
}

// The display scale the tests run at unless a test says otherwise.
constexpr double kDisplayScale = 3.0;

// Installs what the platform bootstrap installs at launch: the graphics service (initialised)
// over the source tree's fonts, and a fixed display scale.
inline std::shared_ptr<ui::ios::PlatformFonts> InstallPlatform() {
  static const bool resources = [] {
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(SourceRoot() / "resources"));
    return true;
  }();
  (void)resources;
  auto fonts = std::make_shared<ui::ios::PlatformFonts>();
  fonts->Initialize();
  geometry::GraphicsPlatform::SetCurrent(fonts);
  ui::ios::DisplayScale::SetReader([] { return kDisplayScale; });
  return fonts;
}

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { fonts_ = InstallPlatform(); }
  void TearDown() override {
    geometry::GraphicsPlatform::SetCurrent(nullptr);
    ui::ios::DisplayScale::SetReader(nullptr);
  }
  std::shared_ptr<ui::ios::PlatformFonts> fonts_;
};

// The straight colour of a device pixel of a bitmap canvas.
inline platform::Rgba8 PixelAt(const ui::ios::NativeCanvas& canvas, int x, int y) {
  return canvas.BitmapContextOf()->CreateImage()->PixelAt(x, y);
}

// Where the canvas sheets are written for people to look at.
inline std::filesystem::path SheetFolder() {
  const auto folder = SourceRoot() / "build" / "screenshots" / "ui-ios";
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace canvastest
