// VisualStyle: how one state of a control looks (fill, text and extra colours, font, outline pen,
// corner radius), each field possibly unset; ColorPair: a theme's colour choice (text colour and
// optional fill). Styles are always made by laying the set fields of one style over another.
#pragma once

#include <memory>
#include <optional>

#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/Pen.h"
#include "geometry/values/ColorRgba.h"

namespace geometry {
struct TextLabelStyle;
}

namespace util {

struct ColorPair {
  // Becomes a style's text colour.
  geometry::ColorRgba Main;
  // Becomes a style's fill colour.
  std::optional<geometry::ColorRgba> Second;

  friend bool operator==(const ColorPair&, const ColorPair&) = default;
};

struct VisualStyle {
  // The control's box is filled only when set.
  std::optional<geometry::ColorRgba> FillColor;
  // A caption is drawn only when both this colour and Font are set.
  std::optional<geometry::ColorRgba> TextColor;
  std::optional<geometry::ColorRgba> ExtraColor;
  std::optional<geometry::FontSpec> Font;
  // Outline of the control's box, drawn when set.
  std::shared_ptr<geometry::Pen> Pen;
  // A plain rectangle when unset.
  std::optional<double> CornerRadius;

  // Field by field: a's field when a is present and the field is set, otherwise b's field when b
  // is present (set or not), otherwise unset.
  [[nodiscard]] static VisualStyle Create(const std::optional<VisualStyle>& a, const std::optional<VisualStyle>& b);
  // a's set fields laid over b.
  [[nodiscard]] static VisualStyle Merge(const VisualStyle& a, const VisualStyle& b) { return Create(a, b); }
  // Fill = the pair's second colour (set or not), text = its main colour, extra = the colour given.
  [[nodiscard]] static VisualStyle FromColor(const ColorPair& pair, const std::optional<geometry::ColorRgba>& extra);
  // The pair's colours laid over base: text = main; fill = the second colour (transparent white
  // when unset) composited over the backdrop when one is given, else the second colour as it is.
  [[nodiscard]] static VisualStyle Blend(const VisualStyle& base, const ColorPair& pair,
                                         const std::optional<geometry::ColorRgba>& backdrop);

  // The label style with this style's set fields laid over it: the fill as a new solid brush, the
  // text colour, the pen as the border, the font and the corner radius; every other part of the
  // label style as it was. Also known as TextLabelStyle.CopyFrom (label style, visual style).
  [[nodiscard]] geometry::TextLabelStyle ApplyTo(const geometry::TextLabelStyle& label) const;

  [[nodiscard]] bool IsEmpty() const {
    return !FillColor && !TextColor && !ExtraColor && !Font && !Pen && !CornerRadius;
  }
  // Pens compare by value.
  friend bool operator==(const VisualStyle& a, const VisualStyle& b);
};

}  // namespace util
