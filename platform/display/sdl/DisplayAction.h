// What one window event means to the application, in points: the window backend translates its
// events into these and applies them (DisplayInput), so that the translation can be checked
// without a window and the application sees the same input whatever the window system.
#pragma once

#include <string>

#include "platform/kit/Application.h"
#include "platform/kit/Rect.h"
#include "platform/views/Responder.h"

namespace platform::sdl {

struct DisplayAction {
  enum class Kind {
    None,         // nothing for the application
    TouchDown,    // the one finger (the left mouse button) at `point`
    TouchMove,
    TouchUp,
    Scroll,       // scroll the scroll view under `point` by `delta`
    KeyDown,      // `key` pressed to the first responder
    KeyUp,
    Text,         // `text` typed into the first responder
    Resize,       // the window is now `size`
    Lifecycle,    // `lifecycle`
    Close,        // the user closes the window
    SwitchStyle,  // the reserved chord: switch between the light and the dark interface style
  };

  Kind kind = Kind::None;
  Point point;
  Point delta;
  KeyInfo key;
  std::string text;
  Size size;
  LifecycleEvent lifecycle = LifecycleEvent::BecameActive;
};

}  // namespace platform::sdl
