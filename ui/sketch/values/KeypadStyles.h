// KeypadStyles and KeypadStyle: the colours and fonts of the value-entry keypad, derived from the
// current application theme, with different colours in dark and light style.
//
// Each builder reads the dark-style answer once, when it is called, and builds a fresh value: a
// KeypadStyle keeps the colours of the style at its construction, while the keypad takes its
// control styles afresh whenever it applies its styles. The colour parts of a control style are
// used by their place in it: 0 Text, 1 Accent, 2 Selected, 4 SelectedStrong, 5 Normal.
#pragma once

#include "geometry/values/ColorRgba.h"
#include "ui/framework/theme/ControlStyle.h"
#include "util/styles/VisualStyle.h"

namespace ui::sketch {

class KeypadStyles {
 public:
  // The theme's secondary background moved 0.1 toward white (dark) or black (light).
  [[nodiscard]] static geometry::ColorRgba KeyFace();
  // The keypad's control style: body font 22 and title font 22 (both corner 44), the key face as
  // background, and the key, pressed, selected and unit colours.
  [[nodiscard]] static framework::ControlStyle ControlStyle();
  // The value ruler's style: its face (the key face moved 0.6 toward white in dark style, white
  // in light style) as background, the ink grey for labels (Text) and for lines (Normal).
  [[nodiscard]] static framework::ControlStyle RulerControlStyle();
  // The unit buttons: not the entry unit, pressed, and the entry unit's; font 14, corner 44.
  [[nodiscard]] static util::VisualStyle UnitNormal();
  [[nodiscard]] static util::VisualStyle UnitPressed();
  [[nodiscard]] static util::VisualStyle UnitSelected();
};

// The four key styles one keypad holds, built from the keypad control style at construction
// (which needs a current application theme).
class KeypadStyle {
 public:
  KeypadStyle();

  // Digit, point and sign keys: normal and pressed.
  [[nodiscard]] const util::VisualStyle& KeyNormal() const { return keyNormal_; }
  [[nodiscard]] const util::VisualStyle& KeyPressed() const { return keyPressed_; }
  // The backspace key: normal and pressed.
  [[nodiscard]] const util::VisualStyle& AccentNormal() const { return accentNormal_; }
  [[nodiscard]] const util::VisualStyle& AccentPressed() const { return accentPressed_; }

 private:
  util::VisualStyle keyNormal_;
  util::VisualStyle accentNormal_;
  util::VisualStyle keyPressed_;
  util::VisualStyle accentPressed_;
};

}  // namespace ui::sketch
