// A line of attributed text laid out once and drawn at a context's text position.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/kit/AttributedText.h"

namespace platform {

class GraphicsContext;

class TextLine {
 public:
  [[nodiscard]] static std::shared_ptr<const TextLine> Create(const AttributedText& text);

  [[nodiscard]] const AttributedText& Text() const { return text_; }
  [[nodiscard]] const Font& FontOf() const { return font_; }
  [[nodiscard]] double Width() const { return width_; }
  [[nodiscard]] double Ascent() const { return font_.Ascent(); }
  [[nodiscard]] double Descent() const { return font_.Descent(); }

  // Draws the line in text space, which is y-up: the baseline runs along the x axis from the
  // text position (the text matrix's translation), the glyphs upright, mapped to user space by
  // the text matrix. The context's text drawing mode adds a stroke of the outlines in its stroke
  // colour and line width (Stroke draws that stroke alone); the text's own stroke width works as
  // in TextDrawing::DrawAt. The text position then moves along by the line's width.
  void Draw(GraphicsContext& context) const;

 private:
  struct Token {};

 public:
  TextLine(Token, AttributedText text, Font font);

 private:
  AttributedText text_;
  Font font_;
  std::vector<std::uint32_t> glyphs_;
  std::vector<double> offsets_;  // of each glyph from the line's start, points
  double width_ = 0;
};

}  // namespace platform
