// What the two native text inputs share: the Escape test of a press set, closing the host's
// content over the page when an input takes the focus, and the theme's input border.
#pragma once

#include "platform/views/Responder.h"

namespace platform {
class Layer;
}

namespace ui::ios {

struct TextInputSupport {
  // The usage code of the Escape key on a hardware keyboard.
  static constexpr int kEscapeUsage = 41;

  // True when any press of the set is the Escape key.
  [[nodiscard]] static bool HoldsEscape(const platform::PressSet& presses);
  // Closes what the platform host shows over the page; nothing before the platform is set up.
  static void CloseHostContent();
  // Border colour = the theme's input field colour (left as it is without a theme), width 0 and
  // corner radius 5.
  static void ApplyInputBorder(platform::Layer& layer);
};

}  // namespace ui::ios
