// The named colour themes of the section figures: a theme name picks a palette of two colours,
// and the palette becomes the figure style whose faces, cap and pens follow from it and from
// whether the application runs in its dark style (handed in with the figure theme).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "geometry/values/ColorRgba.h"

namespace engine::project {
struct FigureStyle;
}

namespace geometry {
class Pen;
}

namespace geometry::figures {

struct FigureTheme;

struct ThemePalette {
  ColorRgba Base;
  ColorRgba Second;
  // When set, the figure style's cap-outline and face pens are this pen instead of derived ones.
  std::shared_ptr<geometry::Pen> Pen;

  // The ten theme names, in palette order. Each is also the key of its display text in the text
  // registry.
  static constexpr std::array<std::string_view, 10> kNames = {"Slate",  "Silver", "Oak",   "Sage",  "Clay",
                                                              "Copper", "Coral",  "Wheat", "Pearl", "Graphite"};

  // The palette of the theme name; an absent, empty or unknown name gives the default palette.
  [[nodiscard]] static ThemePalette ForName(std::optional<std::string_view> name);
  // The figure style of the palette over the theme's contrast background: the cap colour halfway
  // between the two colours and 30 % toward the background, pens 0.5 wide 30 % toward it.
  [[nodiscard]] static engine::project::FigureStyle BuildStyle(const ThemePalette& palette, const FigureTheme& theme);
  // The cap colour of the named theme's figure style.
  [[nodiscard]] static ColorRgba CapColor(std::optional<std::string_view> name, const FigureTheme& theme);
  // Black in the theme's dark style, else white.
  [[nodiscard]] static ColorRgba ContrastBackground(const FigureTheme& theme);
  // Both colours blended toward the colour by t; no pen.
  [[nodiscard]] static ThemePalette BlendToward(const ThemePalette& palette, const ColorRgba& color, double t);
};

}  // namespace geometry::figures
