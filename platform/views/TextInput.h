// The common part of the stand-in's text inputs (text fields and text areas): text, colour and
// font, first-responder focus with the on-screen keyboard, a tap that takes the focus, and the
// default handling of key presses.
//
// Typing has no caret beyond "at the end": a press whose characters are not empty (and that holds
// neither command nor control) appends them one code point at a time, raising the input's change
// event once per code point; backspace (42) removes the last code point and raises once (nothing
// on an empty text); return (40, 88, 158) goes to the input's own return handling. Every press
// first reaches PressesBegan, the override point of the native views; the base does the default
// handling above and then forwards the presses to the next responder.
//
// Every member runs on the main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/Font.h"
#include "platform/kit/Color.h"
#include "platform/views/View.h"

namespace platform {

class TextInput : public View {
 public:
  [[nodiscard]] const std::string& Text() const { return text_; }
  // A program's change: raises nothing.
  void SetText(std::string text);
  [[nodiscard]] std::optional<Color> TextColor() const { return textColor_; }
  void SetTextColor(std::optional<Color> color);
  // Absent: the look uses a 17-point regular face (resolved when painted, so that making an input
  // needs no font files).
  [[nodiscard]] const std::optional<Font>& GetFont() const { return font_; }
  void SetFont(std::optional<Font> font);

  [[nodiscard]] bool CanBecomeFirstResponder() const override { return AcceptsFocus(); }
  // Takes the focus (the input that had it resigns without hiding the keyboard), shows the
  // keyboard and begins editing. Already first responder: true, nothing happens again.
  bool BecomeFirstResponder() override;
  // Ends editing and hides the keyboard when this input had the focus.
  bool ResignFirstResponder() override;

  void PressesBegan(const PressSet& presses) override;
  // A tap into the input makes it first responder.
  void TouchesEnded(const TouchSet& touches, const TouchEvent& event) override;

  [[nodiscard]] std::optional<std::string> DumpText() const override { return text_; }

 protected:
  explicit TextInput(Rect frame);

  [[nodiscard]] virtual bool AcceptsFocus() const { return true; }
  virtual void HandleReturn() = 0;
  // After each change a user's key made (one code point added or removed).
  virtual void TextDidChange() = 0;
  virtual void DidBeginEditing() {}
  virtual void DidEndEditing() {}
  // Appends one code point at a time, calling TextDidChange after each.
  void TypeCharacters(std::string_view characters);

 private:
  std::string text_;
  std::optional<Color> textColor_;
  std::optional<Font> font_;
};

}  // namespace platform
