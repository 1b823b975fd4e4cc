// The linear static analysis of a plane frame by the direct stiffness method, in error-bounded
// arithmetic.
//
// Each node has three freedoms: 3k, 3k + 1 and 3k + 2 are x, y and rotation of node k. Element
// values are local (axial, transverse, rotation) at the start, then at the end; a rotation
// freedom is minus the slope. Reported reaction moments and element end moments are negated
// (counter-clockwise positive); node rotations are reported as solved. A node's reported x and y
// displacements include its prescribed settlements. A solve runs on its caller's thread, keeps
// nothing between calls and never changes the model.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/loads/ElementState.h"
#include "engine/loads/LoadKernels.h"
#include "engine/records/FrameModel.h"
#include "engine/records/SharedArrays.h"

namespace engine::loads {

class LoadSystem {
 public:
  // The element states and the supported global system K x = b of a model, as the solve forms
  // them before the elimination.
  struct System {
    std::vector<records::ElementGeometry> Geometries;
    std::vector<ElementState> States;
    // 3n x 3n, restrained freedoms replaced by unit rows and columns.
    records::SharedMatrix Stiffness;
    // 3n values: nodal loads minus element loads, 0 at restrained freedoms.
    records::SharedArray<numeric::BoundedDouble> RightHandSide;
    // Each element's FixedEndForces in global axes, T^T . FixedEndForces.
    std::vector<EndValues> GlobalFixedEndForces;
    // 3n values: the nodes' settlements at their x and y freedoms, exact 0 elsewhere.
    records::SharedArray<numeric::BoundedDouble> Prescribed;
  };

  // 3 x the node count; a model without a node array counts 0.
  [[nodiscard]] static int32_t DegreeCount(const records::FrameModel& model);

  // Fails through the strict guard, naming the element, when an element's node index lies
  // outside Nodes, ElementLoads is shorter than Elements, an element's nodes coincide, E, A or
  // I is not finite and > 0, a present G or As is not finite and > 0, a spring is not finite and
  // >= 0, or an element load holds no load. An absent Nodes, Elements or ElementLoads array is
  // a services::NullReferenceError. A node no element touches is allowed.
  static void Validate(const records::FrameModel& model);

  // Validates the model, then assembles its system (geometry, element states, stiffness, loads
  // and supports). The model must have at least one node.
  [[nodiscard]] static System Assemble(const records::FrameModel& model);

  // The node reactions and displacements and the element end actions, or nothing when the
  // model has no node or its system is singular within its error bounds (a mechanism).
  [[nodiscard]] static std::optional<records::FrameSolution> Solve(const records::FrameModel& model);
  // Solve of every model, in order, for models that differ only in their element loads: they
  // must hold the very same Nodes and Elements arrays (std::invalid_argument otherwise). The
  // stiffness is assembled and eliminated once, with one right-hand column per model, so each
  // solution is to the last bit what Solve gives for that model alone; the checks and their
  // failures are Solve's, model by model.
  [[nodiscard]] static std::vector<std::optional<records::FrameSolution>> SolveEach(
      std::span<const records::FrameModel* const> models);
};

}  // namespace engine::loads
