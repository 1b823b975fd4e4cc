// The closed-form load kernels of one frame element in error-bounded arithmetic: its geometry
// and rotation, the fixed-end actions of its loads, its end forces once solved, the share of
// one load in its axial and transverse displacement as polynomial pieces, the displacement
// fields along the solved element and their values at positions, and the element's result
// pieces along the member.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/records/ElementResult.h"
#include "engine/records/FrameElement.h"
#include "engine/records/LoadRecords.h"
#include "engine/records/PolynomialPiece.h"
#include "engine/records/SharedArrays.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace engine::records {
struct FrameNode;
struct LoadSpan;
struct PieceValues;
}  // namespace engine::records

namespace engine::loads {

class FixedEndMemo;
class KernelMemo;
struct ElementState;

// Six local end values of an element: (axial, transverse, rotation) at the start, then at the
// end. As end actions: (N1, V1, M1, N2, V2, M2).
using EndValues = std::array<numeric::BoundedDouble, 6>;

// An array of pieces that may be shared: the dispatch hands out one empty array for every load
// without pieces.
using PieceArray = std::shared_ptr<const std::vector<records::PolynomialPiece>>;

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
  // loads. A valueless load is a std::bad_variant_access. With a memo of the element, a
  // distributed load's actions met before are taken from it (the same numbers).
  [[nodiscard]] static EndValues FixedEndActions(const records::FrameElement& element,
                                                 std::span<const records::LoadRecord> loads,
                                                 const records::ElementGeometry& geometry,
                                                 FixedEndMemo* memo = nullptr);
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

  // ---- Displacement pieces of one load ----
  // The share of one load in the displacement of an element whose ends are held: axially at both
  // ends, transversely against translation at both ends and against rotation at each end that
  // is not released. Only the load's component in the kernel's direction enters; an absent Angle
  // is taken as FromDouble(pi/2), as by the fixed-end kernels. Positions are from the element's
  // start node, the polynomials in that coordinate; pieces run from rangeStart to rangeEnd in
  // order, only the last including its end. Pure: nothing is validated, so a zero length,
  // modulus, area or inertia gives non-finite coefficients (the builder and the solver reject
  // such elements before any kernel runs).

  // u(x): [rangeStart, a) and [a, rangeEnd].
  [[nodiscard]] static std::vector<records::PolynomialPiece> PointLoadAxial(const records::FrameElement& element,
                                                                            numeric::BoundedDouble length,
                                                                            const records::PointLoad& load,
                                                                            numeric::BoundedDouble rangeStart,
                                                                            numeric::BoundedDouble rangeEnd);
  // u(x): before, under (left out when the loaded length is zero within its bound) and after the
  // load.
  [[nodiscard]] static std::vector<records::PolynomialPiece> DistributedLoadAxial(
      const records::FrameElement& element, const records::DistributedLoad& load, numeric::BoundedDouble length,
      numeric::BoundedDouble rangeStart, numeric::BoundedDouble rangeEnd);
  // The one shared empty array: the axial pieces of a point moment.
  [[nodiscard]] static PieceArray NoPieces();
  // v(x), with shear deformation when the element carries both ShearModulus and ShearArea:
  // [rangeStart, a) and [a, rangeEnd].
  [[nodiscard]] static std::vector<records::PolynomialPiece> PointLoadTransverse(
      const records::FrameElement& element, numeric::BoundedDouble length, const records::PointLoad& load,
      numeric::BoundedDouble rangeStart, numeric::BoundedDouble rangeEnd);
  [[nodiscard]] static std::vector<records::PolynomialPiece> PointMomentTransverse(
      const records::FrameElement& element, numeric::BoundedDouble length, const records::PointMoment& load,
      numeric::BoundedDouble rangeStart, numeric::BoundedDouble rangeEnd);

  // ---- Displacement fields of a solved element ----
  // Each field is the pieces of every load with held ends (range 0 to L) followed by one end
  // piece from the element's local end displacements. A valueless load record is a
  // services::NullReferenceError; an absent LocalDisplacements or Stiffness is one too, and fewer
  // than six displacements std::out_of_range.

  // The axial pieces of one load: PointLoadAxial, NoPieces, DistributedLoadAxial by its kind.
  [[nodiscard]] static PieceArray KernelA(const records::FrameElement& element, numeric::BoundedDouble length,
                                          numeric::BoundedDouble r0, numeric::BoundedDouble r1,
                                          const records::LoadRecord& load);
  // The transverse pieces of one load: PointLoadTransverse, PointMomentTransverse,
  // DistributedLoadKernelB by its kind.
  [[nodiscard]] static PieceArray KernelB(const records::FrameElement& element, numeric::BoundedDouble length,
                                          numeric::BoundedDouble r0, numeric::BoundedDouble r1,
                                          const records::LoadRecord& load);
  // u0 + (u3 - u0) x / L on [0, L].
  [[nodiscard]] static records::PolynomialPiece AxialEndPiece(numeric::BoundedDouble length,
                                                              const records::ElementDeformation& deformation);
  // The cubic of the end translations and the end rotations (corrected by the shear strain of
  // the deformation's own end forces) on [0, L], by the element's releases; a released end's
  // rotation does not enter.
  [[nodiscard]] static records::PolynomialPiece TransverseEndPiece(const records::FrameElement& element,
                                                                   numeric::BoundedDouble length,
                                                                   const records::ElementDeformation& deformation);
  [[nodiscard]] static std::vector<records::PolynomialPiece> AxialPieces(
      const records::FrameElement& element, std::span<const records::LoadRecord> loads,
      const records::ElementDeformation& deformation, numeric::BoundedDouble length);
  [[nodiscard]] static std::vector<records::PolynomialPiece> TransversePieces(
      const records::FrameElement& element, std::span<const records::LoadRecord> loads,
      const records::ElementDeformation& deformation, numeric::BoundedDouble length);

  // The sum of the pieces that contain x, in list order; the exact zero when none does. A piece
  // contains x when Start <= x < End, or x <= End when it is closed at its end (plain values; a
  // NaN lies in no piece).
  [[nodiscard]] static numeric::BoundedDouble FilterByRange(std::span<const records::PolynomialPiece> pieces,
                                                            numeric::BoundedDouble x);
  // c0 + x (c1 + x (... + x c5)), evaluated as acc = c_k + acc x from acc = c5. Fails through the
  // strict guard unless there are six coefficients; absent ones are a services::NullReferenceError.
  [[nodiscard]] static numeric::BoundedDouble EvaluatePolynomial(const numeric::BoundedVector& coefficients,
                                                                 numeric::BoundedDouble x);
  // [u(x), v(x)].
  [[nodiscard]] static numeric::BoundedVector Evaluate(const records::FrameElement& element,
                                                       std::span<const records::LoadRecord> loads,
                                                       const records::ElementDeformation& deformation,
                                                       numeric::BoundedDouble length, numeric::BoundedDouble x);
  // (u, v) at every position, the piece lists built once: the same bits as Evaluate at each
  // position. Absent positions are a services::NullReferenceError.
  [[nodiscard]] static std::pair<numeric::BoundedVector, numeric::BoundedVector> EvaluateAtPositions(
      const records::FrameElement& element, std::span<const records::LoadRecord> loads, numeric::BoundedDouble length,
      const records::ElementDeformation& deformation, const numeric::BoundedVector& positions);
  // The displacement at x in global axes: X = (-v) Sin + u Cos, Y = Sin u + v Cos.
  [[nodiscard]] static std::pair<numeric::BoundedDouble, numeric::BoundedDouble> DisplacementAt(
      const records::FrameElement& element, std::span<const records::LoadRecord> loads,
      const records::ElementGeometry& geometry, const records::ElementDeformation& deformation,
      numeric::BoundedDouble x);

  // ---- Result pieces along the member ----
  // The result polynomials of one solved element in member positions, `offset` being the member
  // position of the element's start: first the function sets of the span (the element's loads
  // followed by its start end actions as a point load and a point moment at the start, over the
  // span's positions and stiffness) with their shear, axial force and moment; then one piece per
  // transverse displacement piece with its slope and deflection; then one per axial displacement
  // piece with the axial displacement. The load-case builder of a single member leaves the offset
  // at 0. An absent Deformation is a services::NullReferenceError;
  // the function sets fail with std::invalid_argument when the span's E I is not above zero.
  // With a memo of the element's kernels, a distributed load's kernel met before is taken from it
  // (the same numbers).
  [[nodiscard]] static std::vector<records::PieceValues> CollectForModel(const records::FrameElement& element,
                                                                         const records::LoadSpan& span,
                                                                         std::span<const records::LoadRecord> loads,
                                                                         const records::ElementResult& result,
                                                                         double offset = 0,
                                                                         KernelMemo* memo = nullptr);
  // The coefficients of the derivative, as many as given: d_i = (i + 1) c_(i+1) with the integer
  // exact, the last an exact zero. Absent coefficients are a services::NullReferenceError.
  [[nodiscard]] static numeric::BoundedVector Derivative(const numeric::BoundedVector& coefficients);
};

}  // namespace engine::loads
