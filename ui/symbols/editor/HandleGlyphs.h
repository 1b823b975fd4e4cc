// The glyphs drawn in the square handles of a selected symbol: a vertical arrow (the handle that
// changes the value), a horizontal arrow (the position along the member) and a three-quarter
// turn (the angle). Each arrow is 4 shorter than the square's side, centred in the square, drawn
// with a 1-wide pen in the handle's colour; the direction d (+1 unless a handle state gives one)
// turns it round.
#pragma once

#include <functional>
#include <optional>

#include "geometry/values/ColorRgba.h"

namespace geometry {
class IDrawingTarget;
}

namespace numeric {
class DoubleVector;
}

namespace ui::symbols {

// What a handle's draw callback is handed besides the square: the glyph colour.
struct HandleStyle {
  geometry::ColorRgba Color;
};

// The optional state a view keeps beside a handle; the glyphs read only its direction.
struct HandleState {
  std::optional<double> Value;
  std::optional<double> Direction;
};

struct HandleGlyphs {
  // A handle's draw callback: the target, the style, the square's top-left corner and its size
  // (whose y is the side).
  using DrawCallback = std::function<void(geometry::IDrawingTarget&, const HandleStyle&, const numeric::DoubleVector&,
                                          const numeric::DoubleVector&)>;

  // The state's direction when the state and its direction are set; 1 otherwise.
  [[nodiscard]] static double DirectionOf(const std::optional<HandleState>& state);

  // Tip at y = -L/2 pointing up for d = 1, at +L/2 pointing down for d = -1.
  static void DrawVerticalArrow(geometry::IDrawingTarget& target, const HandleStyle& style,
                                const numeric::DoubleVector& corner, const numeric::DoubleVector& size, double d);
  // Tip at x = +L/2 pointing right for d = 1, at -L/2 pointing left for d = -1.
  static void DrawHorizontalArrow(geometry::IDrawingTarget& target, const HandleStyle& style,
                                  const numeric::DoubleVector& corner, const numeric::DoubleVector& size, double d);
  // An arc of radius L/2 from -pi/2 over 3 pi/2 with its head at the arc's end for d >= 0 and at
  // its start otherwise (NaN counts as negative).
  static void DrawRotationArrow(geometry::IDrawingTarget& target, const HandleStyle& style,
                                const numeric::DoubleVector& corner, const numeric::DoubleVector& size, double d);

  // The draw callbacks of a value handle and a position handle: the vertical and the horizontal
  // arrow in the direction the state holds when the handle is drawn.
  [[nodiscard]] static DrawCallback ValueHandleCallback(std::function<std::optional<HandleState>()> state);
  [[nodiscard]] static DrawCallback PositionHandleCallback(std::function<std::optional<HandleState>()> state);
};

}  // namespace ui::symbols
