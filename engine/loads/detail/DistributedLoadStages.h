// The stages of the distributed-load deflection kernel, open to the kernel's own tests.
//
// The kernel forms a set of shared quantities once (the prelude), lets one end condition set the
// restraint moments, and builds three pieces from them. Every stage reads the quantities exactly
// as the prelude formed them, value and bound together, so each stage is a function of
// KernelTerms alone.
#pragma once

#include <array>
#include <optional>
#include <utility>

#include "numeric/BoundedDouble.h"

namespace engine::records {
struct DistributedLoad;
struct FrameElement;
}  // namespace engine::records

namespace engine::loads::detail {

using Coefficients6 = std::array<numeric::BoundedDouble, 6>;

// The quantities shared by the stages of one kernel call.
struct KernelTerms {
  numeric::BoundedDouble a, b;                // start and end of the loaded stretch
  numeric::BoundedDouble a2, a3, a4, a5;      // powers of a, each the previous times a
  numeric::BoundedDouble b2, b3;              // powers of b
  numeric::BoundedDouble L, L2;               // span and its square
  numeric::BoundedDouble ba4;                 // (b - a)^4 from the expanded cube
  numeric::BoundedDouble w1, w2;              // directed intensities at a and b
  numeric::BoundedDouble EI;                  // bending stiffness
  numeric::BoundedDouble fs;                  // shear flexibility 1/(G As), exact 0 without shear data
  numeric::BoundedDouble phi;                 // shear parameter 12 E I fs / L^2
  numeric::BoundedDouble MA, MB;              // restraint moments, exact 0 until an end condition sets them
};

// The powers of a, b and L and (b - a)^4 formed from the given positions and span; the other
// terms are taken as given and both restraint moments set to the exact zero.
[[nodiscard]] KernelTerms FormTerms(numeric::BoundedDouble a, numeric::BoundedDouble b, numeric::BoundedDouble L,
                                    numeric::BoundedDouble w1, numeric::BoundedDouble w2, numeric::BoundedDouble EI,
                                    numeric::BoundedDouble fs, numeric::BoundedDouble phi);

// The whole prelude: directed intensities from the load's transverse factor, EI, fs and phi from
// the element, and the powers.
[[nodiscard]] KernelTerms Prelude(const records::FrameElement& element, const records::DistributedLoad& load,
                                  numeric::BoundedDouble L);

// Start restraint moment MA of an element clamped at its start and hinged at its end.
[[nodiscard]] numeric::BoundedDouble StartMomentClampedHinged(const KernelTerms& t);
// Restraint moments (MA, MB) of an element clamped at both ends.
[[nodiscard]] std::pair<numeric::BoundedDouble, numeric::BoundedDouble> MomentsClampedClamped(const KernelTerms& t);
// End restraint moment MB of an element hinged at its start and clamped at its end.
[[nodiscard]] numeric::BoundedDouble EndMomentHingedClamped(const KernelTerms& t);

// Coefficients c0..c5 of the piece before the load, under it (absent when b - a is zero within
// its bound) and after it.
[[nodiscard]] Coefficients6 PieceBeforeLoad(const KernelTerms& t);
[[nodiscard]] std::optional<Coefficients6> PieceUnderLoad(const KernelTerms& t);
[[nodiscard]] Coefficients6 PieceAfterLoad(const KernelTerms& t);

}  // namespace engine::loads::detail
