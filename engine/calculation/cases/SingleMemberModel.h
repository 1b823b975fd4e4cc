// The model of one member without a frame, made from its collected inputs: its loads (with its
// own weight) and supports on the member, its stiffness and the three flags of the layout.
#pragma once

#include "engine/records/MemberDiagram.h"

namespace engine::records {
struct CalculationInputBlock;
}

namespace engine::calculation {

class SingleMemberModel {
 public:
  // Positions are SI metres from the member start; a load or support lies on the member when
  // its position (both ends of a distributed load) is within 0 to the length, ends included.
  //   Loads: the point loads and moments in entered order (an entry of the force kind is a point
  //     load, any other a point moment), then the distributed loads and last the own weight (when
  //     it is on), each converted as the frame assembly converts it (a distributed load entered
  //     from its far end is stored start first); loads off the member are left out.
  //   Supports: one per entered node on the member, as entered (its spring stiffness only for the
  //     spring kind).
  //   Length, Modulus, Inertia, Area: SI values; SpanProperties absent.
  //   HasRejectedLoad: a load was left out; HasRejectedSupport: a node was left out;
  //   HasAxialLoad: a kept load has a component along the member that is not zero within its
  //   bound.
  // Inputs without a member model or section summary are a services::NullReferenceError; callers
  // test the inputs first (InputCheck).
  [[nodiscard]] static records::MemberDiagram Build(const records::CalculationInputBlock& inputs);
};

}  // namespace engine::calculation
