/*
 * Derives figure colours from a named palette and the theme. ForName turns a name into a base
 * colour and a darker second one, and BuildStyle mixes both with the theme's background into a
 * figure style. CapColor runs the two in sequence for callers that need just that colour.
 */
#include "geometry/figures/ThemePalette.h"

#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/drawing/Pen.h"
#include "geometry/figures/FigureTheme.h"

namespace geometry::figures {

namespace {

// Blend(c, t, other): other x t + c x (1 - t).
ColorRgba Blend(const ColorRgba& c, double t, const ColorRgba& other) { return c.Blend(other, t); }

// Second is the base moved toward black: with darken 0.2 a channel of 200 becomes 160. The pen
// stays null, which makes BuildStyle create its own.
ThemePalette FromBase(const ColorRgba& base, double darken) {
  return ThemePalette{base, Blend(base, darken, ColorRgba::Black), nullptr};
}

// The index is a position in kNames, so reordering the names without these cases would swap the
// colours.
ColorRgba BaseOf(std::size_t index) {
  switch (index) {
    case 0:
      return Blend(ColorRgba(255, 35, 75, 90), 0.6, ColorRgba(255, 230, 230, 230));
    case 1:
      return {255, 200, 200, 200};
    case 2:
      return ColorRgba::BurlyWood;
    case 3:
      return {255, 220, 230, 220};
    case 4:
      return Blend(Blend(ColorRgba::DarkGray, 0.3, ColorRgba::Brown), 0.5, ColorRgba::White);
    case 5:
      return Blend(Blend(Blend(ColorRgba::Orange, 0.3, ColorRgba::Red), 0.3, ColorRgba::Gray), 0.3, ColorRgba::White);
    case 6:
      return Blend(ColorRgba::Red, 0.5, ColorRgba::White);
    case 7:
      return ColorRgba::Wheat;
    case 8:
      return Blend(ColorRgba(255, 180, 180, 180), 0.3, ColorRgba::White);
    default:
      return Blend(ColorRgba(255, 40, 40, 40), 0.5, ColorRgba::White);
  }
}

}  // namespace

ThemePalette ThemePalette::ForName(std::optional<std::string_view> name) {
  if (name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      if (*name == kNames[i]) return FromBase(BaseOf(i), 0.2);
    }
  }
  // Reached without a name and also for an unknown one, so a lookup does not fail.
  return FromBase(Blend(ColorRgba(255, 44, 106, 159), 0.5, ColorRgba::White), 0.1);
}

ColorRgba ThemePalette::ContrastBackground(const FigureTheme& theme) {
  return theme.Dark ? ColorRgba::Black : ColorRgba::White;
}

engine::project::FigureStyle ThemePalette::BuildStyle(const ThemePalette& palette, const FigureTheme& theme) {
  const ColorRgba background = ContrastBackground(theme);
  engine::project::FigureStyle style;
  // With channels 200 and 160 the first mix gives 180; a dark theme then takes it to 126, a light
  // one to 202.5 before any rounding.
  style.CapColor = Blend(Blend(palette.Base, 0.5, palette.Second), 0.3, background);
  const ColorRgba edge = Blend(palette.Base, 0.3, background);
  style.CapOutlinePen = palette.Pen ? palette.Pen : std::make_shared<geometry::Pen>(edge, 0.5);
  style.FacePen = palette.Pen ? palette.Pen : std::make_shared<geometry::Pen>(edge, 0.5);
  style.ColorA = palette.Base;
  style.ColorB = palette.Second;
  return style;
}

ColorRgba ThemePalette::CapColor(std::optional<std::string_view> name, const FigureTheme& theme) {
  return BuildStyle(ForName(name), theme).CapColor.value_or(ColorRgba());
}

ThemePalette ThemePalette::BlendToward(const ThemePalette& palette, const ColorRgba& color, double t) {
  return ThemePalette{Blend(palette.Base, t, color), Blend(palette.Second, t, color), nullptr};
}

}  // namespace geometry::figures
