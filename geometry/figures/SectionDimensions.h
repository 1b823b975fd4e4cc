// The dimensions of a drawn section: for each definition a line parallel to one side of the
// figure box, stacked in levels from the box edge inward, two extension lines from the measured
// points, and a label with the value in the user's unit. The lines are drawn here; the labels are
// returned, each with its definition, for the caller to draw on top of everything.
//
// The sides turn with the section by quarter turns; while the section stands more than 22.5°
// from a quarter-turn position nothing is drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "geometry/drawing/TextLabel.h"
#include "geometry/figures/SectionDimension.h"

namespace numeric {
class TransformMatrix;
class UnitPreferences;
}  // namespace numeric

namespace services {
class TextRecord;
}

namespace geometry {
class GraphicsPlatform;
class IDrawingTarget;
class Pen;
}  // namespace geometry

namespace geometry::figures {

struct FigureTheme;
struct FigureView;
struct SectionFigureData;

// A drawn dimension's definition and the label that shows its value.
struct DimensionLabelPair {
  std::shared_ptr<const SectionDimension> Definition;
  TextLabel Label;
};

using DimensionLabelList = std::vector<DimensionLabelPair>;

// The label style a figure at the view's scale uses: the font scaled; the text faded with the
// scale when the view asks for it (alpha clamped to 0..255).
[[nodiscard]] TextLabelStyle ApplyScale(const TextLabelStyle& style, const FigureView& view);
// The label style of a highlighted dimension: the theme's highlight fill behind the text and its
// highlight ink for the text.
[[nodiscard]] TextLabelStyle WithHighlight(const TextLabelStyle& style, const FigureTheme& theme);

struct SectionDimensions {
  // 1 when the section stands within 22.5° of a quarter-turn position (limit included), -1 when
  // it does not: 0.5 cos(4a) + 0.5, replaced by -1 below 0.5.
  [[nodiscard]] static double IsShown(std::int32_t angleDegrees);

  // Draws every definition of data.Dimensions in order and returns the pairs; an empty list when
  // the angle hides them. Points are measured half way along the member. Needs data.Parameters
  // (services::NullReferenceError); a highlighted definition takes data.Theme's highlight colours
  // and the installed figure theme colours' emphasis pens.
  [[nodiscard]] static DimensionLabelList Draw(GraphicsPlatform& graphics, IDrawingTarget& target,
                                               const SectionFigureData& data, const FigureView& view,
                                               const numeric::TransformMatrix& viewMatrix,
                                               const services::TextRecord& numberFormat,
                                               const numeric::UnitPreferences& preferences);

  // One dimension between the target points p1 and p2 (2 components each) on the side's line at
  // the level: the line and the extension lines drawn, the label in the label style at the view's
  // scale returned. A side outside 0..3 is reported and drawn as a zero-length line at the base.
  [[nodiscard]] static TextLabel DrawOne(GraphicsPlatform& graphics, IDrawingTarget& target, const Pen& linePen,
                                         const Pen& extensionPen, const numeric::DoubleVector& p1,
                                         const numeric::DoubleVector& p2, std::string_view text, std::int32_t side,
                                         double base, std::int32_t level, const FigureView& view,
                                         const TextLabelStyle& labelStyle);
};

}  // namespace geometry::figures
