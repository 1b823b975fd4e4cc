// KeypadLayout: the geometry of the value-entry keypad: the key size on the current screen, the
// height screens reserve for the keypad, where the keypad sits in the area a screen gives it (at
// the bottom, or as a column 44 points wide at the right edge), and KeyGrid, the grids of equal
// cells in which its keys are laid out. Points, x to the right, y downward.
#pragma once

#include "geometry/drawing/Box2D.h"

namespace ui::sketch {

class KeypadView;

// A grid of equal cells anchored at a bottom edge; rows count upward from it.
struct KeyGrid {
  double Left = 0.0;
  double Bottom = 0.0;
  double CellWidth = 0.0;
  double CellHeight = 0.0;
  double InsetX = 0.0;
  double InsetY = 0.0;
};

class KeypadLayout {
 public:
  // The screen size taken when the platform cannot tell it.
  static constexpr double DefaultScreenWidth = 400.0;
  static constexpr double DefaultScreenHeight = 800.0;

  // The bottom inset of the platform host's safe area; 0 without a host.
  [[nodiscard]] static double BottomInset();
  [[nodiscard]] static double KeyInset() { return 2.0; }
  // A third of a third row: (44 / 3) / 3.
  [[nodiscard]] static double KeySpacing() { return (44.0 / 3.0) / 3.0; }
  // The side of a square key: a fifth of the screen's shorter side held within 44 … 66, or less
  // when five keys and two spacings would not fit the available width.
  [[nodiscard]] static double KeySize(double availableWidth);
  // Four (tall) or three and a half key rows, two spacings and the bottom inset.
  [[nodiscard]] static double Height(bool tall, double availableWidth);
  // The cell at column c, row r spanning cs columns and rs rows, inset on every side.
  [[nodiscard]] static geometry::Box2D Cell(int column, int row, const KeyGrid& grid, int columnSpan = 1,
                                            int rowSpan = 1);
  // Places the keypad in the area (at the bottom, or in the side column when `side`), shown or
  // moved out of view and hidden; sets its unit strip's height. Answers the height the keypad
  // takes: its frame's height when shown, 0 when not.
  static double PlaceInFrame(KeypadView& keypad, const geometry::Box2D& area, bool shown, bool side, bool tall);
};

}  // namespace ui::sketch
