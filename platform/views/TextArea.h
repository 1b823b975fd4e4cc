// The multi-line text view of the platform stand-in: editable or not, its text drawn from the
// text-container inset, the changed, began and ended events.
//
// Return inserts a newline. A text area that is not editable takes neither the focus nor typing.
// DrawRect stays the native views' override point (they draw their placeholder there); the text
// itself is painted by the control's look, over what DrawRect drew.
//
// Every member runs on the main thread only.
#pragma once

#include "platform/kit/Rect.h"
#include "platform/views/ControlEvent.h"
#include "platform/views/TextInput.h"

namespace platform {

class TextArea : public TextInput {
 public:
  TextArea();
  explicit TextArea(Rect frame);

  [[nodiscard]] bool IsEditable() const { return editable_; }
  // Making a focused area read-only ends its editing.
  void SetEditable(bool editable);
  // (8, 0, 8, 0) points from the start.
  [[nodiscard]] Insets TextContainerInset() const { return inset_; }
  void SetTextContainerInset(Insets inset);

  // Raised after each change a user's key made, with the area holding the new text.
  ControlEvent<TextArea&> Changed;
  ControlEvent<TextArea&> Began;
  ControlEvent<TextArea&> Ended;

  // The text with each line break written as \n, so that the area stays on one line of a tree
  // dump.
  [[nodiscard]] std::optional<std::string> DumpText() const override;

 protected:
  [[nodiscard]] bool AcceptsFocus() const override { return editable_; }
  void HandleReturn() override { TypeCharacters("\n"); }
  void TextDidChange() override { Changed.Raise(*this); }
  void DidBeginEditing() override { Began.Raise(*this); }
  void DidEndEditing() override { Ended.Raise(*this); }

 private:
  bool editable_ = true;
  Insets inset_{8, 0, 8, 0};
};

}  // namespace platform
