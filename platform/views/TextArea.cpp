// The multi-line text view of the platform stand-in.
#include "platform/views/TextArea.h"

namespace platform {

TextArea::TextArea() : TextArea(Rect{}) {}

TextArea::TextArea(Rect frame) : TextInput(frame) {
  SetClassName("TextArea");
  SetLookName("TextArea");
}

void TextArea::SetEditable(bool editable) {
  editable_ = editable;
  if (!editable && IsFirstResponder()) ResignFirstResponder();
}

void TextArea::SetTextContainerInset(Insets inset) {
  inset_ = inset;
  SetNeedsDisplay();
}

}  // namespace platform
