// The view of one drawn section figure: the box it fills, its rotation and orientation frame,
// the member's length and profile, and the scale that turns model lengths, pens and fonts into
// target units.
#pragma once

#include <optional>

#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"

namespace geometry::figures {

struct FigureView {
  // The box the figure is fitted into (target units).
  Box2D TargetBox;
  // The figure's own rotation, applied before the view matrix; none for a flat figure.
  std::optional<numeric::TransformMatrix> Matrix;
  // Whether ProfileX and ProfileY bend the member.
  bool HasProfile = false;
  // Positions along the member (fractions 0..1) and lateral offsets at them.
  std::optional<numeric::DoubleVector> ProfileX;
  std::optional<numeric::DoubleVector> ProfileY;
  // The three orientation axes; its transform is the base matrix the fits start from.
  engine::project::ViewFrame Frame;
  // Where a member of fixed length starts, and that length (target units).
  double OriginX = 0.0;
  double OriginY = 0.0;
  std::optional<double> FixedLength;
  // Target units per model unit; pens and fonts are scaled by it too.
  double Scale = 1.0;
  // Whether label texts fade with the scale.
  bool ScaleAlpha = false;
  // The member's length in model units; set by the fit with a given scale.
  double Depth = 0.0;
  bool ShowAxisNames = false;
  // How far the axis names stand in from the box ends.
  double AxisNameGap = 0.0;

  // A view of the box with the default axes (identity base matrix) and scale 1.
  [[nodiscard]] static FigureView ForBox(const Box2D& box);
  // The base matrix: the frame's transform, or the identity when the frame has none.
  [[nodiscard]] numeric::TransformMatrix BaseMatrix() const;
};

}  // namespace geometry::figures
