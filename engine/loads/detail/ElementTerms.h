// Terms that several kernels of one element read alike: which ends are released, the shear
// flexibility, the direction factors of a load at an optional angle, and the pieces they make.
#pragma once

#include <array>
#include <optional>

#include "engine/records/PolynomialPiece.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace engine::records {
struct FrameElement;
}  // namespace engine::records

namespace engine::loads::detail {

enum class Releases { Neither, Start, End, Both };

[[nodiscard]] Releases ReleasesOf(const records::FrameElement& element);

// q = (1 / G) / As; absent unless the element carries both ShearModulus and ShearArea.
[[nodiscard]] std::optional<numeric::BoundedDouble> ShearFlexibility(const records::FrameElement& element);

struct Direction {
  numeric::BoundedDouble Transverse;  // sine of the angle
  numeric::BoundedDouble Axial;       // cosine of the angle
};

// Each factor snapped to the exact zero within its bound, then rebuilt from its plain value with
// one unit of relative bound. An absent angle acts straight across the element, as the angle
// FromDouble(pi/2) would: the sine rebuilds to FromDouble(1) and the cosine snaps to the exact
// zero (unlike the load records' own components, which take exactly 1 and 0).
[[nodiscard]] Direction DirectionOf(const std::optional<numeric::BoundedDouble>& angle);

// The piece with the six coefficients in a vector made in the block's next body (the pieces of
// one load share one allocation).
[[nodiscard]] records::PolynomialPiece PieceOver(numeric::BoundedDouble start, numeric::BoundedDouble end,
                                                 bool closedAtEnd,
                                                 const std::array<numeric::BoundedDouble, 6>& coefficients,
                                                 numeric::BoundedVector::BodyBlock& block);

}  // namespace engine::loads::detail
