// The application theme a drawing benchmark runs under: the real theme on a phone, light or dark,
// with the framework options' two font families set, published as the current theme for the life
// of the object.
#pragma once

#include <memory>

#include "bench/support/PhoneEnvironment.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/FrameworkOptions.h"

namespace benchsupport {

class PublishedTheme {
 public:
  explicit PublishedTheme(bool dark) {
    auto options = std::make_shared<util::FrameworkOptions>();
    options->SetSystemFontFamily("DejaVu Sans");
    options->SetBoldFontFamily("DejaVu Sans Bold");
    util::FrameworkOptions::SetCurrent(options);
    auto theme = std::make_shared<ui::symbols::AppTheme>(std::make_shared<PhoneEnvironment>(dark));
    ui::framework::Theme::SetCurrent(theme);
    ui::symbols::AppTheme::SetCurrent(theme);
  }
  ~PublishedTheme() {
    ui::framework::Theme::SetCurrent(nullptr);
    ui::symbols::AppTheme::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
  }
  PublishedTheme(const PublishedTheme&) = delete;
  PublishedTheme& operator=(const PublishedTheme&) = delete;
};

}  // namespace benchsupport
