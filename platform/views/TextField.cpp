// The single-line text field of the platform stand-in.
#include "platform/views/TextField.h"

#include <utility>

#include "platform/views/Compositor.h"
#include "platform/views/detail/TextLook.h"

namespace platform {

namespace {

// The text, or the placeholder in its own attributes (the field's font when it names none), on one
// line in the field's bounds less its text inset.
void PaintTextField(const View& view, GraphicsContext& context) {
  const auto& field = static_cast<const TextField&>(view);
  const Insets inset = field.TextInset();
  const Rect b{inset.left, inset.top, field.Bounds().width - inset.left - inset.right,
               field.Bounds().height - inset.top - inset.bottom};
  std::optional<AttributedText> line;
  if (!field.Text().empty()) {
    line = AttributedText(field.Text(), detail::ControlTextAttributes(field.GetFont(), field.TextColor()));
  } else if (const auto& placeholder = field.AttributedPlaceholder()) {
    auto attributes = placeholder->Attributes();
    if (!attributes.font && field.GetFont()) attributes.font = field.GetFont()->Descriptor();
    line = AttributedText(placeholder->Text(), attributes);
  }
  if (line) detail::DrawLineInBox(context, *line, b, static_cast<detail::LineAlignment>(field.Alignment()));
}

void RegisterTextFieldLookOnce() {
  static const bool registered = [] {
    Compositor::RegisterLook("TextField", &PaintTextField);
    return true;
  }();
  (void)registered;
}

}  // namespace

TextField::TextField() : TextField(Rect{}) {}

TextField::TextField(Rect frame) : TextInput(frame) {
  SetClassName("TextField");
  SetLookName("TextField");
  RegisterTextFieldLookOnce();
}

void TextField::SetAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  SetNeedsDisplay();
}

void TextField::SetAttributedPlaceholder(std::optional<AttributedText> placeholder) {
  placeholder_ = std::move(placeholder);
  SetNeedsDisplay();
}

void TextField::SetTextInset(Insets inset) {
  inset_ = inset;
  SetNeedsDisplay();
}

void TextField::HandleReturn() {
  if (shouldReturn_) (void)shouldReturn_(*this);
}

}  // namespace platform
