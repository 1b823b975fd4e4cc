/*
 * Maps one SDL event to one DisplayAction, dividing pixel positions and sizes by the window scale.
 * An event that means nothing to the application leaves the kind at None. The only state kept
 * between events is whether the left button is down, which is how hovering and stray releases are
 * dropped. Keys pass two filters, the reserved chord and then keys that type text, before they
 * become key actions.
 */
#include "platform/display/sdl/EventTranslator.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "services/guard/DoubleText.h"

namespace platform::sdl {

// Each KMOD mask covers the left and the right key, so either Shift sets the one flag.
std::uint32_t ModifierFlags(std::uint16_t sdlModifiers) {
  std::uint32_t flags = 0;
  if ((sdlModifiers & KMOD_SHIFT) != 0) flags |= modifier::kShift;
  if ((sdlModifiers & KMOD_CTRL) != 0) flags |= modifier::kControl;
  if ((sdlModifiers & KMOD_ALT) != 0) flags |= modifier::kOption;
  if ((sdlModifiers & KMOD_GUI) != 0) flags |= modifier::kCommand;
  return flags;
}

EventTranslator::EventTranslator(double windowScale) : scale_(windowScale) {
  // The scale divides every position, so 0 must not get through; NaN differs from both values and
  // is refused too.
  if (windowScale != 1 && windowScale != 2)
    throw std::invalid_argument("EventTranslator: the window scale " + services::DoubleText(windowScale) +
                                " is not 1 or 2");
}

namespace {

// Compares the scancode, so the chord stays on the same physical key in every keyboard layout.
// Further modifiers held with it do not prevent it.
bool IsReservedChord(const SDL_KeyboardEvent& key) {
  return key.keysym.scancode == SDL_SCANCODE_D && (key.keysym.mod & KMOD_CTRL) != 0 &&
         (key.keysym.mod & KMOD_ALT) != 0;
}

// A key whose character the text event that follows it types.
bool TypesText(const SDL_KeyboardEvent& key) {
  // The range runs from space to tilde. Return and Backspace lie below it and the arrow keys far
  // above, so those stay key actions.
  const SDL_Keycode sym = key.keysym.sym;
  return sym >= 0x20 && sym < 0x7f && (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) == 0;
}

}  // namespace

DisplayAction EventTranslator::Translate(const SDL_Event& event) {
  using Kind = DisplayAction::Kind;
  DisplayAction action;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also makes mouse events out of touches on a touch screen and marks them with
      // SDL_TOUCH_MOUSEID; those are ignored.
      if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (!down && !buttonDown_) break;
      buttonDown_ = down;
      action.kind = down ? Kind::TouchDown : Kind::TouchUp;
      // At scale 2, pixel (300, 90) is point (150, 45).
      action.point = {event.button.x / scale_, event.button.y / scale_};
      break;
    }
    case SDL_MOUSEMOTION:
      if (!buttonDown_ || event.motion.which == SDL_TOUCH_MOUSEID) break;
      action.kind = Kind::TouchMove;
      action.point = {event.motion.x / scale_, event.motion.y / scale_};
      break;
    case SDL_MOUSEWHEEL: {
      // Positive y is the wheel turned away from the user: the content moves down, so its offset
      // falls; a flipped wheel reports the other way.
      const double sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
      action.kind = Kind::Scroll;
      action.point = {event.wheel.mouseX / scale_, event.wheel.mouseY / scale_};
      // One step away from the user (y = 1) gives a delta.y of -40, or 40 on a flipped wheel.
      action.delta = {sign * event.wheel.x * kWheelStep, -sign * event.wheel.y * kWheelStep};
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const auto& key = event.key;
      if (IsReservedChord(key)) {
        // The press, its repeats and the release all end here, so a held chord switches once and
        // the D never reaches the application.
        if (event.type == SDL_KEYDOWN && key.repeat == 0) action.kind = Kind::SwitchStyle;
        break;
      }
      if (TypesText(key)) break;
      action.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
      action.key.Usage = static_cast<int>(key.keysym.scancode);
      action.key.Modifiers = ModifierFlags(key.keysym.mod);
      const SDL_Keycode sym = key.keysym.sym;
      // The keycode ignores modifiers, so Control+C carries "c"; for keys outside the range, such
      // as the arrows, Characters stays empty.
      if (sym > 0 && sym < 0x7f) action.key.Characters = std::string(1, static_cast<char>(sym));
      break;
    }
    case SDL_TEXTINPUT:
      action.kind = Kind::Text;
      action.text = event.text.text;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          action.kind = Kind::Lifecycle;
          action.lifecycle = LifecycleEvent::WillResignActive;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          action.kind = Kind::Lifecycle;
          action.lifecycle = LifecycleEvent::BecameActive;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          action.kind = Kind::Lifecycle;
          action.lifecycle = LifecycleEvent::EnteredBackground;
          break;
        case SDL_WINDOWEVENT_RESTORED:
          action.kind = Kind::Lifecycle;
          action.lifecycle = LifecycleEvent::WillEnterForeground;
          break;
        // SDL sends this for every change of size, whether by the user or by the program, so
        // SDL_WINDOWEVENT_RESIZED need not be handled as well.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          action.kind = Kind::Resize;
          action.size = {event.window.data1 / scale_, event.window.data2 / scale_};
          break;
        default:
          break;
      }
      break;
    case SDL_QUIT:
      // With one window, closing it is the application's end (SDL also reports it as a window
      // event first; that one is left alone so the close is told once).
      action.kind = Kind::Close;
      break;
    default:
      break;
  }
  return action;
}

}  // namespace platform::sdl
