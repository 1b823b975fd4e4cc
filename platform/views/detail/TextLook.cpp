// What the text-bearing controls' looks share.
#include "platform/views/detail/TextLook.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextDrawing.h"

namespace platform::detail {

TextAttributes ControlTextAttributes(const std::optional<Font>& font, const std::optional<Color>& color) {
  TextAttributes attributes;
  // Without a font the field keeps the default that TextAttributes gives it.
  if (font) attributes.font = font->Descriptor();
  attributes.foreground = color.value_or(Color{0, 0, 0, 1});
  return attributes;
}

void DrawLineInBox(GraphicsContext& context, const AttributedText& text, Rect box, LineAlignment alignment) {
  if (text.IsEmpty()) return;
  const Size size = TextDrawing::Measure(text);
  double x = box.x;
  // Text wider than the box starts left of it: a width of 140 in a box of 100 gives an offset of
  // -20, so the clip cuts 20 from both ends.
  if (alignment == LineAlignment::Center) x = box.x + (box.width - size.width) / 2;
  if (alignment == LineAlignment::Right) x = box.x + box.width - size.width;
  // Saving and restoring keeps the clip from affecting later drawing.
  context.SaveState();
  context.ClipToRect(box);
  TextDrawing::DrawAt(text, context, {x, box.y + (box.height - size.height) / 2});
  context.RestoreState();
}

}  // namespace platform::detail
