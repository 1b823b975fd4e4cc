// The on-screen keyboard of the platform stand-in.
#include "platform/views/Keyboard.h"

#include <string_view>

#include "platform/kit/NotificationHub.h"
#include "platform/kit/Screen.h"
#include "platform/kit/UserInfo.h"
#include "platform/runtime/MainThread.h"

namespace platform {

namespace {

struct State {
  bool shown = false;
  // A count and not a flag, so focus moves may nest; the keyboard can hide only when the last one
  // has ended.
  int moves = 0;
  bool announced = false;
  Rect frame;
};

State& Current() {
  static State state;
  return state;
}

// Keeps the shown frame's size and puts its top at the screen's bottom edge, so it lies just below
// the screen.
Rect HiddenFrame() {
  Rect frame = Screen::Main().KeyboardFrame();
  frame.y = Screen::Main().Bounds().height;
  return frame;
}

void Announce(std::string_view will, std::string_view did, Rect frame) {
  auto& state = Current();
  // Stored before the posts, so an observer that asks Keyboard::Frame already gets the end frame.
  state.frame = frame;
  state.announced = true;
  UserInfo info;
  info.Set(NotificationHub::kKeyboardEndFrameKey, frame);
  auto& hub = NotificationHub::Default();
  hub.Post(will, info);
  hub.Post(did, info);
}

}  // namespace

bool Keyboard::IsShown() {
  PLATFORM_ASSERT_MAIN("Keyboard::IsShown");
  return Current().shown;
}

Rect Keyboard::Frame() {
  PLATFORM_ASSERT_MAIN("Keyboard::Frame");
  return Current().announced ? Current().frame : HiddenFrame();
}

void Keyboard::InputFocused() {
  PLATFORM_ASSERT_MAIN("Keyboard::InputFocused");
  auto& state = Current();
  if (state.shown) return;
  // Set before announcing, so an observer that focuses another input returns early above instead
  // of announcing again.
  state.shown = true;
  Announce(NotificationHub::kKeyboardWillShow, NotificationHub::kKeyboardDidShow, Screen::Main().KeyboardFrame());
}

void Keyboard::InputResigned() {
  PLATFORM_ASSERT_MAIN("Keyboard::InputResigned");
  auto& state = Current();
  if (!state.shown || state.moves > 0) return;
  state.shown = false;
  Announce(NotificationHub::kKeyboardWillHide, NotificationHub::kKeyboardDidHide, HiddenFrame());
}

Keyboard::FocusMove::FocusMove() {
  PLATFORM_ASSERT_MAIN("Keyboard::FocusMove");
  ++Current().moves;
}

Keyboard::FocusMove::~FocusMove() { --Current().moves; }

// Call it with no FocusMove alive: its destructor still subtracts 1 and would take the fresh count
// below zero.
void Keyboard::Reset() { Current() = State{}; }

}  // namespace platform
