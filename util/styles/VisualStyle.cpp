// VisualStyle: how one state of a control looks.
#include "util/styles/VisualStyle.h"

#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/TextLabel.h"

namespace util {

namespace {

// Builds control styles by layering and applies them to labels. Pick settles one field between two
// styles, Create runs it over the six fields, and Blend turns a colour pair into a partial style
// that Merge lays over the base. ApplyTo replaces a label's values only where the style's field is
// set.
template <class T>
T Pick(const std::optional<VisualStyle>& a, const std::optional<VisualStyle>& b, T VisualStyle::*field) {
  // Tests whether the field is set, not its value, so a corner radius of 0 in a wins over 8 in b.
  if (a && (*a).*field) return (*a).*field;
  if (b) return (*b).*field;
  return T{};
}

}  // namespace

VisualStyle VisualStyle::Create(const std::optional<VisualStyle>& a, const std::optional<VisualStyle>& b) {
  VisualStyle style;
  style.FillColor = Pick(a, b, &VisualStyle::FillColor);
  style.TextColor = Pick(a, b, &VisualStyle::TextColor);
  style.ExtraColor = Pick(a, b, &VisualStyle::ExtraColor);
  style.Font = Pick(a, b, &VisualStyle::Font);
  style.Pen = Pick(a, b, &VisualStyle::Pen);
  style.CornerRadius = Pick(a, b, &VisualStyle::CornerRadius);
  return style;
}

VisualStyle VisualStyle::FromColor(const ColorPair& pair, const std::optional<geometry::ColorRgba>& extra) {
  VisualStyle style;
  style.FillColor = pair.Second;
  style.TextColor = pair.Main;
  style.ExtraColor = extra;
  return style;
}

VisualStyle VisualStyle::Blend(const VisualStyle& base, const ColorPair& pair,
                               const std::optional<geometry::ColorRgba>& backdrop) {
  VisualStyle layer;
  layer.TextColor = pair.Main;
  if (backdrop) {
    const geometry::ColorRgba color = pair.Second.value_or(geometry::ColorRgba::Transparent);
    // The backdrop's share: alpha 51 gives 204 / 255 = 0.8. The colour is made opaque before
    // blending so that its alpha counts once, through t.
    const double t = (255.0 - static_cast<double>(color.A)) / 255.0;
    layer.FillColor = color.WithAlpha(255).Blend(*backdrop, t);
  } else {
    // An unset second colour leaves the layer's fill unset, so the base's fill survives the merge;
    // with a backdrop the layer's fill is set and replaces it.
    layer.FillColor = pair.Second;
  }
  return Merge(layer, base);
}

geometry::TextLabelStyle VisualStyle::ApplyTo(const geometry::TextLabelStyle& label) const {
  geometry::TextLabelStyle result = label;
  if (FillColor) result.Background = geometry::SolidBrush::Create(*FillColor);
  if (TextColor) result.TextColor = *TextColor;
  if (Pen) result.Border = Pen;
  if (Font) result.Font = *Font;
  if (CornerRadius) result.CornerRadius = *CornerRadius;
  return result;
}

bool operator==(const VisualStyle& a, const VisualStyle& b) {
  // Equal pointers settle the shared and both-null cases; values are read only when both pens
  // exist, so one missing pen means unequal.
  const bool samePen = a.Pen == b.Pen || (a.Pen && b.Pen && *a.Pen == *b.Pen);
  return a.FillColor == b.FillColor && a.TextColor == b.TextColor && a.ExtraColor == b.ExtraColor &&
         a.Font == b.Font && samePen && a.CornerRadius == b.CornerRadius;
}

}  // namespace util
