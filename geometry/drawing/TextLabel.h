// Text labels: a content (LabelLayout) in an inset, optionally framed and filled box, placed at an
// anchor by alignment codes and optionally turned along a direction.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "geometry/drawing/FontSpec.h"
#include "geometry/values/ColorRgba.h"
#include "numeric/DoubleVector.h"

namespace geometry {

class Brush;
class GraphicsPlatform;
class IDrawingTarget;
class ILabelContent;
class ITextMeasurer;
class Pen;

// The style of a text label, kept by value in style sets.
struct TextLabelStyle {
  // Fills the box when set.
  std::shared_ptr<Brush> Background;
  ColorRgba TextColor;
  FontSpec Font;
  // 0 start, 1 centre, 2 end; any other code behaves as 0.
  std::int32_t HorizontalAlign = 0;
  std::int32_t VerticalAlign = 0;
  // Outlines the box when set.
  std::shared_ptr<Pen> Border;
  // The inner margin on each side.
  double InsetX = 0.0;
  double InsetY = 0.0;
  double CornerRadius = 0.0;
  // When present and not of zero length, the label is turned to its angle.
  numeric::DoubleVector Direction;
  // Read by the callers that pass an icon painter; the label routines do not read it.
  bool HideIcon = false;

  // The text measured in the style's font by the graphics service's measuring target, plus twice
  // the insets.
  [[nodiscard]] static numeric::DoubleVector MeasurePadded(GraphicsPlatform& graphics, std::string_view text,
                                                           const TextLabelStyle& style);
  [[nodiscard]] static numeric::DoubleVector MeasurePadded(ITextMeasurer& measurer, std::string_view text,
                                                           const TextLabelStyle& style);
};

struct TextLabel {
  // Draws an icon in a square at the label's end: (target, style, origin, size).
  using IconPainter = std::function<void(IDrawingTarget&, const TextLabelStyle&, const numeric::DoubleVector& origin,
                                         const numeric::DoubleVector& size)>;

  std::shared_ptr<ILabelContent> Layout;
  numeric::DoubleVector Anchor;
  TextLabelStyle Style;
  // The padded size (TextLabelStyle::MeasurePadded).
  numeric::DoubleVector Size;

  // Lays the text out in a new LabelLayout, measures it with the style's font on the target and
  // draws the label.
  static void Draw(IDrawingTarget& target, std::string text, const numeric::DoubleVector& anchor,
                   const TextLabelStyle& style, const numeric::DoubleVector& size,
                   const IconPainter& iconPainter = nullptr);
  // Border first, then the fill, then the content at the bottom-left corner of the bare text box
  // (insets in), then the icon; all inside the label's frame, which is left again afterwards
  // (also when drawing fails).
  static void DrawLayout(IDrawingTarget& target, const TextLabel& label, const IconPainter& iconPainter = nullptr);
  // Saves the target state and moves into the label's frame: to the anchor, turned to the
  // direction, shifted by the alignment offsets. The box is then (0, 0) to size.
  static void PlaceFrame(IDrawingTarget& target, const numeric::DoubleVector& anchor,
                         const numeric::DoubleVector& size, std::int32_t horizontalAlign, std::int32_t verticalAlign,
                         const numeric::DoubleVector& direction);
  // 0 for code 0, -extent / 2 for code 1, -extent for code 2, 0 for any other code.
  [[nodiscard]] static double AlignOffset(std::int32_t code, double extent);
  // Keeps a span of the size, centred on centre, inside [start, end] (centred between them when it
  // does not fit).
  static void ClampCentre(double& centre, double size, double start, double end);
};

}  // namespace geometry
