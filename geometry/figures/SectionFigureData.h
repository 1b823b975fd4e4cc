// What one section figure shows: the turned outline with its level cuts, the scheme that colours
// it, the theme's part in it, the dimensions with their label style and the shape they read, and
// the figure's options.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/drawing/TextLabel.h"
#include "geometry/figures/FigureTheme.h"
#include "geometry/figures/SectionDimension.h"
#include "geometry/outlines/QuadValue.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/DoubleVector.h"

namespace engine::codes {
class ParametricShape;
}

namespace geometry::figures {

struct SectionFigureData {
  // The turned outline and its turned level cuts, as the shape's marked outline gives them; none
  // draws only the profile fill.
  std::optional<MarkedOutline> Outline;
  engine::project::FigureStyle Scheme;
  // The axis-name font and the highlight colours, as the current theme gives them.
  FigureTheme Theme;
  TextLabelStyle DimensionLabelStyle;
  // The shape the dimension values are read from; needed as soon as there are dimensions.
  std::shared_ptr<const engine::codes::ParametricShape> Parameters;
  std::vector<std::shared_ptr<const SectionDimension>> Dimensions;
  // Fitted instead of the outline when set (so the sections of one screen share a scale).
  std::optional<SectionOutline> ReferenceOutline;
  // The section's reference point (3 components) in outline units; the axes cross there.
  numeric::DoubleVector Centre = numeric::DoubleVector::Zero3();
  // Smallest width, width range, smallest height, height range of the section's family.
  std::optional<QuadValue> SizeExtents;
  bool ShowProfile = false;
  bool ShowAxes = false;
  std::int32_t AngleDegrees = 0;
};

}  // namespace geometry::figures
