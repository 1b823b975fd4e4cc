// The platform the sketch benchmarks draw on: the source tree's resources, the platform fonts as
// the graphics service, 2 pixels per point, and the light phone theme, installed once per process.
#pragma once

#include <memory>

#include "bench/support/BenchSetUp.h"
#include "bench/support/PhoneEnvironment.h"
#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "ui/framework/theme/Theme.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/FrameworkOptions.h"

// The theme, the fonts and the width tables, installed once per process.
inline void InstallSketchPlatform() {
  static const bool done = [] {
    benchsupport::UseSourceResources();
    geometry::CharacterWidthTable::InstallBuiltInTables();
    auto fonts = std::make_shared<ui::ios::PlatformFonts>();
    fonts->Initialize();
    geometry::GraphicsPlatform::SetCurrent(fonts);
    ui::ios::DisplayScale::SetReader([] { return 2.0; });
    auto options = std::make_shared<util::FrameworkOptions>();
    options->SetSystemFontFamily(fonts->SystemFamily());
    options->SetBoldFontFamily(fonts->BoldFamily());
    util::FrameworkOptions::SetCurrent(options);
    auto theme = std::make_shared<ui::symbols::AppTheme>(std::make_shared<benchsupport::PhoneEnvironment>(false));
    ui::framework::Theme::SetCurrent(theme);
    ui::symbols::AppTheme::SetCurrent(theme);
    return true;
  }();
  (void)done;
}

