// Laying out and drawing a line of glyphs.
#include "platform/graphics/detail/GlyphRun.h"

#include <cmath>

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/detail/ContextBackend.h"
#include "platform/graphics/detail/FontBackend.h"
#include "util/base/Utf8.h"

namespace platform::detail {

// Turns text into positioned glyphs, chooses how to paint them and draws them through the
// context's backend. LayOut gives offsets in points along a baseline at y = 0, PaintOf settles
// fill and stroke from the attributes and the context, and DrawRun maps the run through
// glyphToUser and then the CTM. DrawRun changes the backend's matrix and path on the way and puts
// both back before it returns.
GlyphRun LayOut(const Font& font, std::string_view text, double kerning) {
  GlyphRun run;
  const FontFile& file = font.File();
  const double scale = font.Scale();
  // Whole font units are summed exactly and scaled once per glyph, so the width is exactly the
  // measured width.
  long long units = 0;
  // The loop has no increment of its own: Decode moves i past the code point it reads.
  for (std::size_t i = 0; i < text.size();) {
    const std::uint32_t glyph = file.GlyphOf(util::Utf8::Decode(text, i));
    // Taken before this glyph's advance is added. With advances 500 and 600, scale 0.01 and
    // kerning 1, the offsets are 0 and 6 and the width is 13, as kerning also follows the last
    // glyph.
    run.offsets.push_back(static_cast<double>(units) * scale + kerning * static_cast<double>(run.glyphs.size()));
    run.glyphs.push_back(glyph);
    units += file.AdvanceOfGlyph(glyph);
  }
  run.width = static_cast<double>(units) * scale + kerning * static_cast<double>(run.glyphs.size());
  return run;
}

GlyphPaint PaintOf(const TextAttributes& attributes, const GraphicsContext& context) {
  const Color foreground = attributes.foreground.value_or(context.FillColor());
  GlyphPaint paint;
  if (attributes.strokeWidth <= 0) paint.fill = foreground;
  if (attributes.strokeWidth != 0) {
    paint.stroke = attributes.strokeColor.value_or(foreground);
    paint.strokeWidth = std::abs(attributes.strokeWidth);
    paint.strokeFirst = true;
  }
  return paint;
}

void DrawRun(GraphicsContext& context, const Font& font, const GlyphRun& run, const AffineTransform& glyphToUser,
             const GlyphPaint& paint) {
  ContextBackend& b = ContextAccess::Of(context);
  cairo_t* cr = b.cr.get();
  if (run.glyphs.empty() || (!paint.fill && !paint.stroke)) return;
  // A singular transform draws nothing, but the CTM is still handed back to the backend.
  if (!b.UseTransform(glyphToUser.Then(b.state.ctm))) {
    b.UseCtm();
    return;
  }
  b.BeginDrawing();
  {
    // The inner scope makes the saved path return before UseCtm replaces the glyph matrix.
    KeepPath keep(cr);
    std::vector<cairo_glyph_t> glyphs(run.glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = {run.glyphs[i], run.offsets[i], 0};

    // No hinting and no hinted metrics, so the drawn advances are the measured ones and the
    // pictures do not depend on the size's pixel grid.
    const CairoHandle<cairo_font_options_t> options(cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options.get(), b.state.antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options.get());
    cairo_set_font_face(cr, font.File().Backend().face);
    cairo_set_font_size(cr, font.PointSize());

    const auto fill = [&] {
      b.UseColor(*paint.fill);
      cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    };
    const auto stroke = [&] {
      b.UseStrokeSettings();
      b.UseColor(*paint.stroke);
      // Width and dash are set after UseStrokeSettings so that the paint's own width and a solid
      // line win.
      cairo_set_line_width(cr, paint.strokeWidth);
      cairo_set_dash(cr, nullptr, 0, 0);
      // cairo_glyph_path appends, so leftover segments would be stroked too.
      cairo_new_path(cr);
      cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
      cairo_stroke(cr);
    };
    // A stroke is centred on the outline: drawn first, its inner half is covered by the fill;
    // drawn last, it stays whole.
    if (paint.stroke && paint.strokeFirst) stroke();
    if (paint.fill) fill();
    if (paint.stroke && !paint.strokeFirst) stroke();
  }
  b.UseCtm();
  // Cairo keeps its first error and ignores later calls, so one check at the end covers the whole
  // drawing.
  b.CheckStatus("draw text");
}

}  // namespace platform::detail
