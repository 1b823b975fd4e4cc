// The current theme's part in a section figure, as values: whether the application shows its dark
// style, the font of the axis names and the colours of a highlighted dimension's label.
//
// The figure code reads no theme itself: the layer that knows the current theme fills this in
// (ui/symbols/theme) and hands it over with the figure's data, so that a switch to the dark style
// reaches the next figure built.
#pragma once

#include "geometry/drawing/FontSpec.h"
#include "geometry/values/ColorRgba.h"

namespace geometry::figures {

struct FigureTheme {
  bool Dark = false;
  // Before the view's scale.
  FontSpec AxisNameFont;
  // Behind a highlighted dimension's text, and the text itself.
  ColorRgba HighlightFill;
  ColorRgba HighlightInk;

  friend bool operator==(const FigureTheme&, const FigureTheme&) = default;
};

}  // namespace geometry::figures
