// The application theme the scene tests draw with: the real theme on a phone, light or dark, with
// the framework options' two font families set, published as the current theme. The colours the
// tests expect are worked by hand from the theme's palette. Also where the sheets people look at
// are written, and their reviewed goldens.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "geometry/drawing/DrawingRecorder.h"
#include "tests/ui/framework/theme/FakeDisplayEnvironment.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/FrameworkOptions.h"

namespace scenetest {

// Publishes an application theme for the life of the object and takes it down again.
class ThemeScope {
 public:
  explicit ThemeScope(bool dark, const std::string& family = "Body Sans",
                      const std::string& boldFamily = "Body Sans Bold") {
    auto options = std::make_shared<util::FrameworkOptions>();
    options->SetSystemFontFamily(family);
    options->SetBoldFontFamily(boldFamily);
    util::FrameworkOptions::SetCurrent(options);
    Publish(std::make_shared<ui::symbols::AppTheme>(
        std::make_shared<testsupport::FakeDisplayEnvironment>(dark, ui::framework::DisplayEnvironment::kPhone)));
  }
  ThemeScope(const ThemeScope&) = delete;
  ThemeScope& operator=(const ThemeScope&) = delete;
  ~ThemeScope() {
    ui::framework::Theme::SetCurrent(nullptr);
    ui::symbols::AppTheme::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
  }

  // Replaces the published theme (a test theme with its own default style).
  static void Publish(const std::shared_ptr<ui::symbols::AppTheme>& theme) {
    ui::framework::Theme::SetCurrent(theme);
    ui::symbols::AppTheme::SetCurrent(theme);
  }
};

// A test run once under the light and once under the dark style (the parameter: dark), with the
// theme published for the test's life.
class LightAndDarkTest : public ::testing::TestWithParam<bool> {
 protected:
  ThemeScope theme_{GetParam()};
};

// The parameter's part of the test names: "Light" or "Dark".
inline std::string StyleName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; }

// A sheet of two columns of the given width: drawColumn(title) draws one under the light style's
// theme at the left, then under the dark style's to its right.
template <class Draw>
void DrawLightAndDark(geometry::DrawingRecorder& sheet, double column, Draw drawColumn) {
  for (const bool dark : {false, true}) {
    const ThemeScope theme(dark);
    sheet.SaveState();
    sheet.Translate(dark ? column : 0.0, 0.0);
    drawColumn(dark ? "Dark style" : "Light style");
    sheet.RestoreState();
  }
}

// The folder the sheets are written to, build/screenshots/ui-symbols/ of the source tree (made
// when missing).
inline std::filesystem::path SheetFolder() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");  // set by the test registration
  const std::filesystem::path folder = std::filesystem::path(root ? root : ".") / "build/screenshots/ui-symbols";
  std::filesystem::create_directories(folder);
  return folder;
}

// The source tree (set by the test registration; the working folder otherwise).
inline std::string SourceRoot() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  return root ? root : ".";
}

// A file of the source tree as text; empty when it cannot be read.
inline std::string ReadSourceText(const std::string& path) {
  std::ifstream in(std::filesystem::path(SourceRoot()) / path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The reviewed golden of a sheet (tests/ui/symbols/scene/goldens/), or an empty text when there is
// none yet; scripts/update-symbol-goldens.sh copies the written sheets over them.
inline std::string GoldenText(const std::string& file) {
  return ReadSourceText("tests/ui/symbols/scene/goldens/" + file);
}

// Writes the sheet to the sheet folder and compares it with its reviewed golden of the same name.
inline void ExpectSheetMatchesGolden(geometry::DrawingRecorder& sheet, const std::string& file) {
  const std::string written = sheet.CreateRoot();
  std::ofstream(SheetFolder() / file, std::ios::binary) << written;
  EXPECT_EQ(GoldenText(file), written) << "see build/screenshots/ui-symbols/" << file
                                       << " (scripts/update-symbol-goldens.sh makes the golden)";
}

}  // namespace scenetest
