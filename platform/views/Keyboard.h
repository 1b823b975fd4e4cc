// The on-screen keyboard of the platform stand-in: shown while a text input is first responder,
// announced through the four keyboard notifications with its end frame.
//
// Showing posts will-show and did-show with the frame (0, screen height − keyboard height, screen
// width, keyboard height) in window points; hiding posts will-hide and did-hide with that frame
// moved below the screen. Focus moving from one text input to another keeps the keyboard up and
// posts nothing: the input that takes the focus opens a FocusMove for the time the other one
// resigns. The keyboard's height is the screen profile's (Harness::SetKeyboardHeight).
//
// One keyboard per process; every member runs on the main thread only.
#pragma once

#include "platform/kit/Rect.h"

namespace platform {

class Keyboard {
 public:
  Keyboard() = delete;

  [[nodiscard]] static bool IsShown();
  // The end frame of the last announcement: on the screen while shown, below it otherwise; the
  // hidden frame before any announcement.
  [[nodiscard]] static Rect Frame();

  // A text input became first responder: shows the keyboard unless it is up.
  static void InputFocused();
  // A text input resigned: hides the keyboard unless it is down or the focus is moving.
  static void InputResigned();

  // While one exists, a resigning input does not hide the keyboard.
  class FocusMove {
   public:
    FocusMove();
    ~FocusMove();
    FocusMove(const FocusMove&) = delete;
    FocusMove& operator=(const FocusMove&) = delete;
  };

  // Down, no move under way, nothing announced (the view harness calls it at its start and end).
  static void Reset();
};

}  // namespace platform
