// The principal-axis computations on a built outline, shared by the analysis (which has built
// the outline already) and the public members (which build it again).
#pragma once

#include <optional>

#include "engine/analysis/sections/PrincipalAxes.h"
#include "geometry/outlines/SectionOutline.h"

namespace engine::codes {
class ParametricShape;
}

namespace engine::analysis::detail {

class KindFormulas;

// Each takes the shape with the formulas of its kind.
// services::InvalidOperationError naming the kind unless the shape is an angle or a lipped angle.
void RequireAngleKind(const KindFormulas& kind, const engine::codes::ParametricShape& shape);
// From the outline of the shape and its measures (the outline unturned, at 1024).
AngleAndProductOfInertia AngleAndProductOf(const KindFormulas& kind, const engine::codes::ParametricShape& shape,
                                           const geometry::SectionOutline& outline,
                                           const geometry::OutlineProperties& properties);
// The principal values of the shape's outline turned by -angle.
PrincipalAxes PrincipalAxesAt(const KindFormulas& kind, const engine::codes::ParametricShape& shape, double angle);

}  // namespace engine::analysis::detail
