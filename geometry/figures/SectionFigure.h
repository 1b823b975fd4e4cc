// The section figure renderer: the member's cross-section extruded along its length with lit
// faces painted back to front, the front cap outlined and hatched, the two axes through the
// section's centre with their names, the section's dimensions and, when asked, the member's
// profile line, drawn onto any drawing target.
//
// Callers first ask for the view transform that fits the figure into its box, then draw with it.
// The renderer is stateless: one shared instance serves every screen; what follows the theme
// comes with the figure's data (its scheme and its figure theme).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "geometry/figures/SectionDimensions.h"
#include "geometry/outlines/OutlinePart.h"
#include "geometry/outlines/QuadValue.h"

namespace numeric {
class DoubleVector;
class TransformMatrix;
class UnitPreferences;
}  // namespace numeric

namespace services {
class TextRecord;
}

namespace engine::project {
struct FigureStyle;
}

namespace geometry {
class DrawingPath;
class GraphicsPlatform;
class IDrawingTarget;
struct ExtrusionProfile;
}  // namespace geometry

namespace geometry::figures {

struct FigureView;
struct SectionFigureData;

class SectionFigure {
 public:
  // The names of the horizontal and the vertical axis of an upright section.
  static constexpr std::string_view kFirstAxisName = "x";
  static constexpr std::string_view kSecondAxisName = "y";

  // The shared renderer.
  [[nodiscard]] static const SectionFigure& Instance();

  // The transform from outline units to target units: the identity without an outline; with a
  // fixed length the fit at the given scale around the view's origin (std::invalid_argument when
  // no scale is given); otherwise the fit into the view's box. The view's Depth is set by the
  // fixed-length fit. The offset (2 components, target units) is added last.
  [[nodiscard]] numeric::TransformMatrix ViewTransform(const SectionFigureData& data, FigureView& view,
                                                       std::optional<double> scale = std::nullopt,
                                                       const std::optional<numeric::DoubleVector>& offset =
                                                           std::nullopt) const;

  // The reference's first polygon drawn at the scale, its box centred on centre; view.Depth
  // becomes fixedLength / scale. std::invalid_argument for a scale that is not positive and
  // finite, or an empty reference.
  [[nodiscard]] numeric::TransformMatrix FitWithScale(FigureView& view, std::span<const Polygon> referencePolygons,
                                                      const numeric::DoubleVector& centre, double scale,
                                                      double fixedLength) const;

  // The reference's first polygon fitted into the view's box less the figure margin, centred on
  // the box (outlines are centred on the origin). With size extents the scale follows the
  // section's place in its family on the axis of the larger range: the smallest at 15 % of the
  // room, the largest filling it; a family without a range counts as the largest, and a section
  // without a size there is drawn at scale 1. std::invalid_argument for empty polygon lists.
  [[nodiscard]] numeric::TransformMatrix FitToBox(const engine::project::FigureStyle& scheme, const FigureView& view,
                                                  std::span<const Polygon> polygons,
                                                  std::span<const Polygon> referencePolygons,
                                                  const std::optional<QuadValue>& sizeExtents) const;

  // Draws the figure and returns the dimension labels for the caller to draw on top (empty
  // without dimensions or without an outline). graphics measures the label texts. Failures of the
  // target propagate; an outline without parts is std::invalid_argument.
  [[nodiscard]] DimensionLabelList Draw(GraphicsPlatform& graphics, IDrawingTarget& target,
                                        const SectionFigureData& data, const FigureView& view,
                                        const numeric::TransformMatrix& viewMatrix,
                                        const services::TextRecord& numberFormat,
                                        const numeric::UnitPreferences& preferences) const;

  // The member's profile line from the view's origin over its fixed length, offsets in target
  // units, turned with the view's matrix. std::invalid_argument when the view has no fixed length
  // or a depth that is 0 or not finite.
  [[nodiscard]] DrawingPath ProfilePath(const FigureView& view, const ExtrusionProfile& profile) const;

  // The profile line under-stroked with the scheme's profile fill pen, when the view has a fixed
  // length and the scheme that pen.
  void DrawProfileFill(IDrawingTarget& target, const SectionFigureData& data, const FigureView& view,
                       const ExtrusionProfile& profile) const;

  // The two axes across the box through the section's centre, a dot at the centre and, when the
  // view asks, the axis names at both ends (swapped while the section is not upright).
  void DrawAxes(IDrawingTarget& target, const SectionFigureData& data, const FigureView& view,
                const numeric::TransformMatrix& viewMatrix) const;

  // The angle brought into [0, 360) is 90 or 270 (sideways), or 0 or 180 (upright).
  [[nodiscard]] static bool IsSideways(std::int32_t angleDegrees);
  [[nodiscard]] static bool IsUpright(std::int32_t angleDegrees);
};

}  // namespace geometry::figures
