// The closed-form load kernels of one frame element in error-bounded arithmetic: its geometry
// and rotation, the fixed-end actions of its loads, its end forces once solved, and the share of
// one load in its deflection as polynomial pieces.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/records/ElementResult.h"
#include "engine/records/FrameElement.h"
#include "engine/records/LoadRecords.h"
#include "engine/records/PolynomialPiece.h"
#include "engine/records/SharedArrays.h"
#include "numeric/BoundedDouble.h"

namespace engine::records {
struct FrameNode;
}  // namespace engine::records

namespace engine::loads {

struct ElementState;

// Six local end values of an element: (axial, transverse, rotation) at the start, then at the
// end. As end actions: (N1, V1, M1, N2, V2, M2).
using EndValues = std::array<numeric::BoundedDouble, 6>;

class LoadKernels {
 public:
  // ---- Geometry, rotation and end forces ----

  // Length, Cos and Sin of the element from start to end; a zero length divides by zero
  // (the solver's validation rejects coincident nodes before this runs).
  [[nodiscard]] static records::ElementGeometry Geometry(const records::FrameNode& start,
                                                         const records::FrameNode& end);
  // The 6 x 6 rotation T from global to local end values: the block (cos, sin, 0 / -sin, cos, 0 /
  // 0, 0, 1) twice on the diagonal. Note the argument order: sine first.
  [[nodiscard]] static records::SharedMatrix Rotation(numeric::BoundedDouble sin, numeric::BoundedDouble cos);
  // The sum of the fixed-end actions of the loads in the given order; six exact zeros without
  // loads. A valueless load is a std::bad_variant_access.
  [[nodiscard]] static EndValues FixedEndActions(const records::FrameElement& element,
                                                 std::span<const records::LoadRecord> loads,
                                                 const records::ElementGeometry& geometry);
  // (u[3s], u[3s+1], u[3s+2], u[3e], u[3e+1], u[3e+2]); std::out_of_range beyond the array.
  [[nodiscard]] static EndValues EndDisplacements(std::span<const numeric::BoundedDouble> solution, int32_t start,
                                                  int32_t end);
  // The local end forces that the prescribed displacements of the two nodes cause with both
  // ends otherwise held: Stiffness . (T . c), c = (start SettlementX, start SettlementY, 0, end
  // SettlementX, end SettlementY, 0) in global axes, each present value as FromDouble.
  [[nodiscard]] static EndValues SettlementForces(const records::FrameNode& start, const records::FrameNode& end,
                                                  const records::SharedMatrix& stiffness,
                                                  const records::SharedMatrix& transform);
  // After the solve: replaces `state` by a copy whose EndForces = Stiffness . (T . d), d the
  // element's six solved global end values, and returns the deformation with LocalDisplacements
  // = T . (d + c), c the prescribed end values (the settlements' forces are already in
  // FixedEndForces, so they are not counted twice). `prescribed` is indexed as `solution`; an
  // empty span means no prescribed displacements. The old state object is not changed.
  [[nodiscard]] static records::ElementDeformation SolveEndForces(const records::FrameElement& element,
                                                                  ElementState& state,
                                                                  std::span<const numeric::BoundedDouble> solution,
                                                                  std::span<const numeric::BoundedDouble> prescribed);

  // ---- Fixed-end actions ----
  // The six local actions (N1, V1, M1, N2, V2, M2) of the held ends on the element under one
  // load, in the sense of the element's freedoms, in the case the two release flags select;
  // shear deformation counts when the element carries both ShearModulus and ShearArea. An
  // absent Angle is taken as FromDouble(pi/2). Nothing is validated: a zero length or modulus
  // gives non-finite values.
  [[nodiscard]] static EndValues PointLoadFixedEnd(const records::FrameElement& element,
                                                   const records::ElementGeometry& geometry,
                                                   const records::PointLoad& load);
  [[nodiscard]] static EndValues PointMomentFixedEnd(const records::FrameElement& element,
                                                     const records::ElementGeometry& geometry,
                                                     const records::PointMoment& load);
  // A load of zero length gives six exact zeros.
  [[nodiscard]] static EndValues DistributedLoadFixedEnd(const records::FrameElement& element,
                                                         const records::ElementGeometry& geometry,
                                                         const records::DistributedLoad& load);

  // ---- Deflection pieces ----

  // The transverse deflection of an element held against translation at both ends (each end
  // clamped, or hinged when released) under one linearly varying distributed load, with shear
  // deformation when the element carries both ShearModulus and ShearArea.
  //
  // Returns the pieces before the load [x0, a), under it [a, b) and after it [b, x3] in that
  // order; the middle piece is left out when b - a is zero within its bound. The bounds are the
  // arguments and load positions as they stand (not reordered or clipped); only the last piece
  // includes its end. A load without an angle acts straight across the element.
  //
  // Validates nothing and raises nothing: a zero length, modulus or inertia gives non-finite
  // coefficients, and a > b or positions outside the element are evaluated as given. Pure: it
  // reads its arguments only and may run on any thread.
  [[nodiscard]] static std::vector<records::PolynomialPiece> DistributedLoadKernelB(
      const records::FrameElement& element, const records::DistributedLoad& load, numeric::BoundedDouble length,
      numeric::BoundedDouble x0, numeric::BoundedDouble x3);
};

}  // namespace engine::loads
