// The application theme the scene tests draw with: the real theme on a phone, light or dark, with
// the framework options' two font families set, published as the current theme. The colours the
// tests expect are worked by hand from the theme's palette (Part tables of the theme).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/ui/framework/theme/FakeDisplayEnvironment.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/FrameworkOptions.h"

namespace scenetest {

// Publishes an application theme for the life of the object and takes it down again.
class ThemeScope {
 public:
  explicit ThemeScope(bool dark) {
    auto options = std::make_shared<util::FrameworkOptions>();
    options->SetSystemFontFamily("Body Sans");
    options->SetBoldFontFamily("Body Sans Bold");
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

}  // namespace scenetest
