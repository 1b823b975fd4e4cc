// One line of glyphs laid out by the metrics rule, and how a context draws it. Only the graphics
// library's sources include this.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Font.h"
#include "platform/kit/AttributedText.h"
#include "platform/kit/Color.h"

namespace platform {
class GraphicsContext;
}

namespace platform::detail {

struct GlyphRun {
  std::vector<std::uint32_t> glyphs;
  std::vector<double> offsets;  // from the line's start along the baseline, points
  double width = 0;
};

// The glyphs of the text's code points, each advanced by its advance plus `kerning` points.
GlyphRun LayOut(const Font& font, std::string_view text, double kerning);

struct GlyphPaint {
  std::optional<Color> fill;  // none: no fill
  std::optional<Color> stroke;
  double strokeWidth = 0;
  bool strokeFirst = false;
};

// The fill and stroke of a text by its attributes: see TextDrawing::DrawAt.
GlyphPaint PaintOf(const TextAttributes& attributes, const GraphicsContext& context);

// Draws the run with its baseline along the x axis of glyph space, glyphs growing towards −y (as
// in a y-down space); glyphToUser maps glyph space to the context's user space.
void DrawRun(GraphicsContext& context, const Font& font, const GlyphRun& run, const AffineTransform& glyphToUser,
             const GlyphPaint& paint);

}  // namespace platform::detail
