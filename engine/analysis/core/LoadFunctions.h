// The function sets of a member's loads: for each load, the closed-form running shear, axial
// force and bending moment, and the slope and deflection already divided by the flexural
// stiffness EI, each set valid on a range of member positions. Also the set of a stretch whose
// end deflections and end slopes are known (the cubic Hermite solution).
//
// Each set is a PieceValues: Polynomial0 shear, 1 axial force, 2 moment, 3 slope, 4 deflection, 5
// (extra) never filled here. A set whose six polynomials are all absent contributes nothing; an
// explicit zero polynomial (six exact zeros) is a real zero function, and the two are told
// apart. Polynomials are built in the local coordinate u from where the set starts and then
// shifted to the member position. The order of every bounded operation is part of the result.
//
// Sign conventions: component B acts across the member, component A along it; a positive point
// moment turns the running moment by -M.
#pragma once

#include <span>
#include <vector>

#include "engine/records/AnalysisPieces.h"
#include "engine/records/LoadRecords.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace engine::analysis {

class LoadFunctions {
 public:
  // The sets of every load, load by load in order, with every load position moved by `offset`;
  // `end` is the member position where the sets end, EI = stiffnessA x stiffnessB (E and I).
  // Fails with std::invalid_argument, naming EI, when EI is not finite, negative or zero within
  // its bound (so no set ever holds non-finite polynomials from it). A valueless load record is a
  // services::NullReferenceError.
  [[nodiscard]] static std::vector<records::PieceValues> FromLoads(std::span<const records::LoadRecord> loads,
                                                                   numeric::BoundedDouble offset,
                                                                   numeric::BoundedDouble end,
                                                                   numeric::BoundedDouble stiffnessA,
                                                                   numeric::BoundedDouble stiffnessB);

  // The sets of FromLoads over a stiffness EI, appended to `sets`, with only the shear, axial
  // force and moment (polynomials 0 to 2, the same values): slope and deflection stay absent, for
  // callers that take the displacements from elsewhere. Fails as FromLoads does, for EI before
  // any set is appended.
  static void AppendForces(std::vector<records::PieceValues>& sets, std::span<const records::LoadRecord> loads,
                           numeric::BoundedDouble offset, numeric::BoundedDouble end, numeric::BoundedDouble EI);

  // The sets of one load, by its kind; the same failures as FromLoads for EI and the load.
  [[nodiscard]] static std::vector<records::PieceValues> ForLoad(const records::LoadRecord& load,
                                                                 numeric::BoundedDouble offset,
                                                                 numeric::BoundedDouble end, numeric::BoundedDouble EI);

  // Two sets: [offset, position] with no functions (kept even at zero length), then [position,
  // end]. `position` is the load's member position (its Position + offset).
  [[nodiscard]] static std::vector<records::PieceValues> ForPointLoad(const records::PointLoad& load,
                                                                      numeric::BoundedDouble position,
                                                                      numeric::BoundedDouble offset,
                                                                      numeric::BoundedDouble end,
                                                                      numeric::BoundedDouble EI);
  [[nodiscard]] static std::vector<records::PieceValues> ForPointMoment(const records::PointMoment& load,
                                                                        numeric::BoundedDouble position,
                                                                        numeric::BoundedDouble offset,
                                                                        numeric::BoundedDouble end,
                                                                        numeric::BoundedDouble EI);
  // Before, under and after the load, without those of zero length; no set at all when the two
  // member positions are equal within their bounds.
  [[nodiscard]] static std::vector<records::PieceValues> ForDistributedLoad(const records::DistributedLoad& load,
                                                                            numeric::BoundedDouble startPosition,
                                                                            numeric::BoundedDouble endPosition,
                                                                            numeric::BoundedDouble offset,
                                                                            numeric::BoundedDouble end,
                                                                            numeric::BoundedDouble EI);

  // The sets whose Start and End are not equal within their bounds, in order.
  [[nodiscard]] static std::vector<records::PieceValues> DropZeroLength(std::vector<records::PieceValues> sets);

  // One set on [start, end] from the end values (w1, t1, w2, t2): deflection and slope at the
  // start, then at the end, over the length h. Fails with std::invalid_argument when the values
  // are not four, or when h or EI is not finite, negative or zero within its bound; absent values
  // are a services::NullReferenceError.
  [[nodiscard]] static std::vector<records::PieceValues> FromEndDisplacements(const numeric::BoundedVector& values,
                                                                              numeric::BoundedDouble h,
                                                                              numeric::BoundedDouble EI,
                                                                              numeric::BoundedDouble start,
                                                                              numeric::BoundedDouble end);
};

}  // namespace engine::analysis
