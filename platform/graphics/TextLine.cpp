// Text lines: laid out once, drawn at the text position in a y-up text space.
#include "platform/graphics/TextLine.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextDrawing.h"
#include "platform/graphics/detail/GlyphRun.h"

namespace platform {

TextLine::TextLine(Token, AttributedText text, Font font) : text_(std::move(text)), font_(std::move(font)) {}

std::shared_ptr<const TextLine> TextLine::Create(const AttributedText& text) {
  auto line = std::make_shared<TextLine>(Token{}, text, TextDrawing::FontOf(text));
  detail::GlyphRun run = detail::LayOut(line->font_, text.Text(), text.Attributes().kerning);
  line->glyphs_ = std::move(run.glyphs);
  line->offsets_ = std::move(run.offsets);
  line->width_ = run.width;
  return line;
}

void TextLine::Draw(GraphicsContext& context) const {
  detail::GlyphPaint paint = detail::PaintOf(text_.Attributes(), context);
  const TextDrawingMode mode = context.TextDrawingModeOf();
  if (mode != TextDrawingMode::Fill && !paint.stroke) {
    paint.stroke = context.StrokeColor();
    paint.strokeWidth = context.LineWidth();
  }
  if (mode == TextDrawingMode::Stroke) paint.fill.reset();
  const detail::GlyphRun run{glyphs_, offsets_, width_};
  // Glyph space grows towards −y; text space is y-up, so glyphs are flipped into it.
  const AffineTransform textMatrix = context.TextMatrix();
  detail::DrawRun(context, font_, run, AffineTransform::Scaling(1, -1).Then(textMatrix), paint);
  context.SetTextMatrix(AffineTransform::Translation(width_, 0).Then(textMatrix));
}

}  // namespace platform
