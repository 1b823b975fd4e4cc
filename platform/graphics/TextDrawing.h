// Measuring and drawing attributed text with the pinned fonts.
//
// A text is laid out on one line from its code points: each advances by its glyph's advance plus
// the text's kerning, with no font kerning, ligatures or shaping (Font.h gives the rule), so what
// is measured is exactly what is drawn.
#pragma once

#include "platform/graphics/Font.h"
#include "platform/kit/AttributedText.h"
#include "platform/kit/Rect.h"

namespace platform {

class GraphicsContext;

class TextDrawing {
 public:
  // The font the text is drawn with: the font its descriptor names; the regular family at the
  // descriptor's size (bold when it asks for bold) for a family that is not known; the body
  // font when the text names none.
  [[nodiscard]] static Font FontOf(const AttributedText& text);
  // The width of the laid-out text and the font's line height.
  [[nodiscard]] static Size Measure(const AttributedText& text);
  // Draws the text with the top-left corner of its line at the point of the current (y-down)
  // user space: the baseline lies at y + ascender. A positive stroke width strokes the glyphs'
  // outlines only; a negative one strokes them (first) and fills them; zero fills only. Fills
  // use the foreground colour, or the context's fill colour when the text has none; strokes the
  // stroke colour, or the foreground colour when the text has none.
  static void DrawAt(const AttributedText& text, GraphicsContext& context, Point point);
};

}  // namespace platform
