// The section figures' part of the framework's current theme: the figure theme their data carries,
// and the figure styles' theme colours. Each is read from the current theme when asked, so that a
// switch to the dark style or a new theme reaches the next figure built.
#pragma once

#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/figures/FigureTheme.h"

namespace ui::framework {
class Theme;
}

namespace ui::symbols {

// The theme's dark style, its 12-point font for the axis names and its highlight fill and ink.
[[nodiscard]] geometry::figures::FigureTheme FigureThemeOf(const ui::framework::Theme& theme);
// FigureThemeOf the current theme; services::NullReferenceError without a current theme (as for
// the two colours below).
[[nodiscard]] geometry::figures::FigureTheme CurrentFigureTheme();

class CurrentThemeFigureColors final : public engine::project::IFigureThemeColors {
 public:
  // The theme's accent tinted 75 % toward its base colour.
  [[nodiscard]] geometry::ColorRgba AccentTint75() const override;
  // The theme's surface colour: the colour of emphasised figure lines.
  [[nodiscard]] geometry::ColorRgba Foreground() const override;
};

}  // namespace ui::symbols
