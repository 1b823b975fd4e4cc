// The section figures' part of the current theme, read when asked.
#include "ui/symbols/theme/CurrentThemeFigureColors.h"

#include "ui/framework/theme/Theme.h"

namespace ui::symbols {

geometry::figures::FigureTheme FigureThemeOf(const ui::framework::Theme& theme) {
  // The values are matched by position. Fill and ink are both colours, so swapping them could
  // compile and still draw wrongly.
  return geometry::figures::FigureTheme{theme.PlatformStyleOption(), theme.Font12(), theme.HighlightFill(),
                                        theme.HighlightInk()};
}

// The pointer returned by Current lasts until the full expression ends, so the theme stays valid
// throughout the call.
geometry::figures::FigureTheme CurrentFigureTheme() { return FigureThemeOf(*ui::framework::Theme::Current()); }

geometry::ColorRgba CurrentThemeFigureColors::AccentTint75() const {
  return ui::framework::Theme::Current()->AccentTint75();
}

geometry::ColorRgba CurrentThemeFigureColors::Foreground() const {
  return ui::framework::Theme::Current()->SurfaceColor();
}

}  // namespace ui::symbols
