// The closed-form load kernels: the share of one load in the deflection of one element, as
// polynomial pieces in error-bounded arithmetic.
#pragma once

#include <vector>

#include "engine/records/FrameElement.h"
#include "engine/records/LoadRecords.h"
#include "engine/records/PolynomialPiece.h"
#include "numeric/BoundedDouble.h"

namespace engine::loads {

class LoadKernels {
 public:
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
