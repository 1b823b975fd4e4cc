// The handle glyphs.
#include "ui/symbols/editor/HandleGlyphs.h"

#include <utility>

#include "geometry/drawing/TextLabel.h"
#include "numeric/DoubleVector.h"
#include "ui/symbols/scene/SymbolIcons.h"

namespace ui::symbols {

namespace {

// The glyphs are the value labels' load icons, drawn in the handle's colour.
geometry::TextLabelStyle GlyphStyle(const HandleStyle& style) {
  geometry::TextLabelStyle label;
  label.TextColor = style.Color;
  return label;
}

}  // namespace

double HandleGlyphs::DirectionOf(const std::optional<HandleState>& state) {
  return state && state->Direction ? *state->Direction : 1.0;
}

void HandleGlyphs::DrawVerticalArrow(geometry::IDrawingTarget& target, const HandleStyle& style,
                                     const numeric::DoubleVector& corner, const numeric::DoubleVector& size, double d) {
  SymbolIcons::DrawVerticalForce(target, GlyphStyle(style), corner, size, d);
}

void HandleGlyphs::DrawHorizontalArrow(geometry::IDrawingTarget& target, const HandleStyle& style,
                                       const numeric::DoubleVector& corner, const numeric::DoubleVector& size,
                                       double d) {
  SymbolIcons::DrawHorizontalForce(target, GlyphStyle(style), corner, size, d);
}

void HandleGlyphs::DrawRotationArrow(geometry::IDrawingTarget& target, const HandleStyle& style,
                                     const numeric::DoubleVector& corner, const numeric::DoubleVector& size, double d) {
  // The glyph's head is at the arc's end for d >= 0; the moment icon puts it at the start for a
  // factor that is not negative, so the glyph hands it the opposite sense (NaN: head at the start).
  const bool headAtEnd = d >= 0.0;
  SymbolIcons::DrawMoment(target, GlyphStyle(style), corner, size, headAtEnd ? -1.0 : 1.0);
}

HandleGlyphs::DrawCallback HandleGlyphs::ValueHandleCallback(std::function<std::optional<HandleState>()> state) {
  return [state = std::move(state)](geometry::IDrawingTarget& target, const HandleStyle& style,
                                    const numeric::DoubleVector& corner, const numeric::DoubleVector& size) {
    DrawVerticalArrow(target, style, corner, size, DirectionOf(state ? state() : std::nullopt));
  };
}

HandleGlyphs::DrawCallback HandleGlyphs::PositionHandleCallback(std::function<std::optional<HandleState>()> state) {
  return [state = std::move(state)](geometry::IDrawingTarget& target, const HandleStyle& style,
                                    const numeric::DoubleVector& corner, const numeric::DoubleVector& size) {
    DrawHorizontalArrow(target, style, corner, size, DirectionOf(state ? state() : std::nullopt));
  };
}

}  // namespace ui::symbols
