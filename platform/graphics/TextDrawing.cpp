// Measuring and drawing attributed text.
#include "platform/graphics/TextDrawing.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/detail/GlyphRun.h"

namespace platform {

// Turns an attributed text into a font, a measured size or drawn glyphs. Measure and DrawAt both
// resolve the font through FontOf and pass the same kerning to detail::LayOut, which is what keeps
// their widths equal.
Font TextDrawing::FontOf(const AttributedText& text) {
  const auto& descriptor = text.Attributes().font;
  if (!descriptor) return Font::Preferred(TextStyle::Body);
  if (auto font = Font::FromDescriptor(*descriptor)) return *font;
  const Font regular = *Font::Named(Font::kRegularFamily, descriptor->size);
  return descriptor->bold ? regular.WithTraits(FontTraits::Bold) : regular;
}

Size TextDrawing::Measure(const AttributedText& text) {
  const Font font = FontOf(text);
  return {detail::LayOut(font, text.Text(), text.Attributes().kerning).width, font.LineHeight()};
}

void TextDrawing::DrawAt(const AttributedText& text, GraphicsContext& context, Point point) {
  const Font font = FontOf(text);
  const detail::GlyphRun run = detail::LayOut(font, text.Text(), text.Attributes().kerning);
  // Glyph offsets start at 0 on the baseline, hence the shift by the ascender: y = 10 with an
  // ascender of 12 puts the baseline at 22.
  detail::DrawRun(context, font, run, AffineTransform::Translation(point.x, point.y + font.Ascender()),
                  detail::PaintOf(text.Attributes(), context));
}

}  // namespace platform
