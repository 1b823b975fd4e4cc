// What the frame solver knows about one element while it solves: its local matrices, its
// fixed-end forces and, once solved, its local end forces.
//
// The matrices and the fixed-end array are shared objects: a copy of the state refers to the
// same ones, and two states are equal only when they hold the very same matrix and array objects
// (and end forces equal as vectors). The solver replaces each state by a copy with EndForces set;
// the state it was copied from is not changed.
#pragma once

#include <string_view>
#include <tuple>

#include "engine/records/Record.h"
#include "engine/records/SharedArrays.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace engine::loads {

struct ElementState : records::Record<ElementState> {
  static constexpr std::string_view kRecordName = "ElementState";

  // 6 x 6 local element stiffness.
  records::SharedMatrix Stiffness;
  // 6 x 6 support springs carried by the element, local axes.
  records::SharedMatrix SpringStiffness;
  // 6 x 6 rotation from global to local end quantities.
  records::SharedMatrix Transform;
  // Six local end forces with both ends held: fixed-end actions of the loads plus the forces of
  // prescribed node displacements.
  records::SharedArray<numeric::BoundedDouble> FixedEndForces;
  // Six local end forces of the solved displacements; absent until the element is solved.
  numeric::BoundedVector EndForces;

  static constexpr auto Fields() {
    return std::tuple{records::Field("Stiffness", &ElementState::Stiffness),
                      records::Field("SpringStiffness", &ElementState::SpringStiffness),
                      records::Field("Transform", &ElementState::Transform),
                      records::Field("FixedEndForces", &ElementState::FixedEndForces),
                      records::Field("EndForces", &ElementState::EndForces)};
  }
};

}  // namespace engine::loads
