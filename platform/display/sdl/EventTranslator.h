// Translates SDL's events into what they mean to the application (DisplayAction), in points.
//
// The left mouse button is the one finger; the wheel scrolls; SDL's scancodes are the USB HID
// usages of the keyboard page, so a key keeps its code, and its modifiers become the platform's
// flags. A key that types a printable character without control or command is left to the text
// event that follows it, so that a letter is typed once. Control+Alt+D is the one chord taken from
// the application: it switches the interface style. Window pixels divide by the window scale.
#pragma once

#include <cstdint>

#include "platform/display/sdl/DisplayAction.h"

union SDL_Event;

namespace platform::sdl {

// SDL's modifier state (SDL_Keymod) as the platform's modifier flags.
[[nodiscard]] std::uint32_t ModifierFlags(std::uint16_t sdlModifiers);

class EventTranslator {
 public:
  // Points a wheel step scrolls.
  static constexpr double kWheelStep = 40;

  // A scale of 1 or 2 window pixels per point; anything else is a std::invalid_argument.
  explicit EventTranslator(double windowScale);

  [[nodiscard]] DisplayAction Translate(const SDL_Event& event);

  [[nodiscard]] double WindowScale() const { return scale_; }

 private:
  double scale_;
  bool buttonDown_ = false;
};

}  // namespace platform::sdl
