// The figure styles' theme colours, read from the framework's current theme at every call, so that
// a switch to the dark style or a new theme reaches the next figure drawn.
#pragma once

#include "engine/project/catalogue/FigureStyles.h"

namespace geometry::figures {

class CurrentThemeFigureColors final : public engine::project::IFigureThemeColors {
 public:
  // The theme's accent tinted 75 % toward its base colour.
  [[nodiscard]] geometry::ColorRgba AccentTint75() const override;
  // The theme's surface colour: the colour of emphasised figure lines.
  [[nodiscard]] geometry::ColorRgba Foreground() const override;
};

}  // namespace geometry::figures
