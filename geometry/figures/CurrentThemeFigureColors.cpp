/*
 * Answers a colour query by fetching the current theme and reading one colour from it; without a
 * current theme the query throws NullReferenceError.
 */
#include "geometry/figures/CurrentThemeFigureColors.h"

#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"

namespace geometry::figures {

namespace {

// Returns an owning pointer, which keeps the theme alive through the colour read.
std::shared_ptr<ui::framework::Theme> CurrentTheme() {
  auto theme = ui::framework::Theme::Current();
  if (!theme) throw services::NullReferenceError("the figure colours need a current theme");
  return theme;
}

}  // namespace

geometry::ColorRgba CurrentThemeFigureColors::AccentTint75() const { return CurrentTheme()->AccentTint75(); }

geometry::ColorRgba CurrentThemeFigureColors::Foreground() const { return CurrentTheme()->SurfaceColor(); }

}  // namespace geometry::figures
