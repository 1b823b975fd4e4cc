// The single-line text field of the platform stand-in.
#include "platform/views/TextField.h"

#include <utility>

namespace platform {

TextField::TextField() : TextField(Rect{}) {}

TextField::TextField(Rect frame) : TextInput(frame) {
  SetClassName("TextField");
  SetLookName("TextField");
}

void TextField::SetAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  SetNeedsDisplay();
}

void TextField::SetAttributedPlaceholder(std::optional<AttributedText> placeholder) {
  placeholder_ = std::move(placeholder);
  SetNeedsDisplay();
}

void TextField::HandleReturn() {
  if (shouldReturn_) (void)shouldReturn_(*this);
}

}  // namespace platform
