// KeyKind: the kinds of hardware key presses a page is told of.
//
// A press that no kind describes reaches the page with an absent kind, never with Backspace:
// a page that deletes input on kind 0 must not do so on an ordinary letter.
#pragma once

#include <cstdint>

namespace ui::framework {

enum class KeyKind : std::int32_t {
  Backspace = 0,  // backspace or delete
  LeftArrow = 2,
  RightArrow = 3,
  Escape = 4,
  Tab = 5,
  Return = 6,            // return, the alternate return and keypad enter
  Command = 7,           // a key with exactly the command, or exactly the control, modifier
  CommandShift = 8,      // a key with exactly the command and shift modifiers
};

}  // namespace ui::framework
