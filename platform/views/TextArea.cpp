// The multi-line text view of the platform stand-in.
#include "platform/views/TextArea.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextDrawing.h"
#include "platform/views/Compositor.h"
#include "platform/views/detail/TextLook.h"

namespace platform {

namespace {

// The text's lines (split at newlines), one line height apart from the text-container inset.
void PaintTextArea(const View& view, GraphicsContext& context) {
  const auto& area = static_cast<const TextArea&>(view);
  const std::string& text = area.Text();
  if (text.empty()) return;
  const auto attributes = detail::ControlTextAttributes(area.GetFont(), area.TextColor());
  const double lineHeight = TextDrawing::Measure(AttributedText("X", attributes)).height;
  const Insets inset = area.TextContainerInset();
  const Rect b = area.Bounds();
  context.SaveState();
  context.ClipToRect({0, 0, b.width, b.height});
  double y = inset.top;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line(text.data() + start, end - start);
    if (!line.empty()) TextDrawing::DrawAt(AttributedText(std::string(line), attributes), context, {inset.left, y});
    y += lineHeight;
    start = end + 1;
  }
  context.RestoreState();
}

void RegisterTextAreaLookOnce() {
  static const bool registered = [] {
    Compositor::RegisterLook("TextArea", &PaintTextArea);
    return true;
  }();
  (void)registered;
}

}  // namespace

TextArea::TextArea() : TextArea(Rect{}) {}

TextArea::TextArea(Rect frame) : TextInput(frame) {
  SetClassName("TextArea");
  SetLookName("TextArea");
  RegisterTextAreaLookOnce();
  // Drawn when it first appears, so that what a subclass draws (a placeholder) shows before the
  // first change of the text.
  SetNeedsDisplay();
}

void TextArea::SetEditable(bool editable) {
  editable_ = editable;
  if (!editable && IsFirstResponder()) ResignFirstResponder();
}

void TextArea::SetTextContainerInset(Insets inset) {
  inset_ = inset;
  SetNeedsDisplay();
}

std::optional<std::string> TextArea::DumpText() const {
  std::string text;
  for (const char c : Text()) {
    if (c == '\n') text += "\\n";
    else text += c;
  }
  return text;
}

}  // namespace platform
