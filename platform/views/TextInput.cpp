// The common part of the stand-in's text inputs.
#include "platform/views/TextInput.h"

#include <utility>

#include "platform/runtime/MainThread.h"
#include "platform/views/Keyboard.h"
#include "util/base/Utf8.h"

namespace platform {

namespace {

bool IsReturn(int usage) {
  return usage == usage::kReturn || usage == usage::kKeypadEnter || usage == usage::kReturnAlternate;
}

// The byte where the last code point of a non-empty text starts.
std::size_t LastCodePointStart(std::string_view text) {
  // Decode moves i past one code point, so start trails it by one step and ends on the last: for
  // the bytes 61 C3 A9 it goes 0, then 1, and a backspace keeps one byte.
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    start = i;
    (void)util::Utf8::Decode(text, i);
  }
  return start;
}

}  // namespace

TextInput::TextInput(Rect frame) : View(frame) {}

void TextInput::SetText(std::string text) {
  text_ = std::move(text);
  SetNeedsDisplay();
}

void TextInput::SetTextColor(std::optional<Color> color) {
  textColor_ = color;
  SetNeedsDisplay();
}

void TextInput::SetFont(std::optional<Font> font) {
  font_ = std::move(font);
  SetNeedsDisplay();
}

bool TextInput::BecomeFirstResponder() {
  PLATFORM_ASSERT_MAIN("TextInput::BecomeFirstResponder");
  if (IsFirstResponder()) return true;
  bool taken = false;
  {
    // Lives just for the base call, in which the input that had the focus resigns; its scope
    // closes before the keyboard is told of the new input.
    const Keyboard::FocusMove move;
    taken = View::BecomeFirstResponder();
  }
  if (!taken) return false;
  Keyboard::InputFocused();
  DidBeginEditing();
  return true;
}

bool TextInput::ResignFirstResponder() {
  PLATFORM_ASSERT_MAIN("TextInput::ResignFirstResponder");
  // Read before the base call, which clears the window's first responder. The base also returns
  // true for a view without the focus, and that must not report an end of editing.
  const bool had = IsFirstResponder();
  if (!View::ResignFirstResponder()) return false;
  if (had) {
    Keyboard::InputResigned();
    DidEndEditing();
  }
  return true;
}

void TextInput::PressesBegan(const PressSet& presses) {
  for (const auto& press : presses) {
    const KeyInfo& key = press.Key;
    if (IsReturn(key.Usage)) {
      HandleReturn();
    } else if (key.Usage == usage::kBackspace) {
      if (!text_.empty()) {
        text_.erase(LastCodePointStart(text_));
        SetNeedsDisplay();
        TextDidChange();
      }
    } else if (key.Usage != usage::kEscape && !key.Characters.empty() &&
               (key.Modifiers & (modifier::kCommand | modifier::kControl)) == 0) {
      TypeCharacters(key.Characters);
    }
  }
  // The whole set goes on after the loop, including the presses already acted on above.
  View::PressesBegan(presses);
}

void TextInput::TouchesEnded(const TouchSet&, const TouchEvent&) {
  if (!IsFirstResponder()) BecomeFirstResponder();
}

void TextInput::TypeCharacters(std::string_view characters) {
  for (std::size_t i = 0; i < characters.size();) {
    // Each call sees the text as it stands after one code point: typing "ab" into an empty input
    // reports "a", then "ab".
    util::Utf8::Append(text_, util::Utf8::Decode(characters, i));
    SetNeedsDisplay();
    TextDidChange();
  }
}

}  // namespace platform
