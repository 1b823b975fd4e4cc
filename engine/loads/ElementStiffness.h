// The 6 x 6 local matrices of one frame element: its stiffness and the support springs it
// carries.
//
// Freedoms are (axial, transverse, rotation) at the start, then at the end; the rotation freedom
// is minus the slope, so k12 = -6EI/L^2. Both functions are pure and return new jagged matrices.
#pragma once

#include "engine/records/FrameElement.h"
#include "engine/records/SharedArrays.h"

namespace engine::loads {

class ElementStiffness {
 public:
  // The local stiffness of a shear-flexible element (when it carries both ShearModulus and
  // ShearArea) with a moment release (hinge) at each released end. Values are not validated: a
  // zero length gives non-finite entries.
  [[nodiscard]] static records::SharedMatrix Local(const records::FrameElement& element,
                                                   const records::ElementGeometry& geometry);
  // The support springs in local axes: StartSpring at (0, 0) and (1, 1), and, on the last element
  // only, EndSpring at (3, 3) and (4, 4); exact zeros elsewhere. A spring thus acts along the
  // element as well as across it.
  [[nodiscard]] static records::SharedMatrix Springs(const records::FrameElement& element, bool isLast);
};

}  // namespace engine::loads
