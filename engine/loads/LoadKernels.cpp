// The distributed-load deflection kernel: prelude, one end condition, three pieces.
#include "engine/loads/LoadKernels.h"

#include <optional>

#include "engine/loads/detail/DistributedLoadStages.h"
#include "engine/loads/detail/ElementTerms.h"
#include "engine/loads/detail/KernelPieces.h"

namespace engine::loads {

using numeric::BoundedDouble;
using records::PolynomialPiece;

namespace detail {

void AppendDistributedLoadKernelB(std::vector<PolynomialPiece>& out, const records::FrameElement& element,
                                  const records::DistributedLoad& load, BoundedDouble length, BoundedDouble x0,
                                  BoundedDouble x3) {
  KernelTerms t = Prelude(element, load, length);

  // One end condition sets the restraint moments; both hinged leaves them exactly zero.
  if (!element.StartReleased && element.EndReleased) {
    t.MA = StartMomentClampedHinged(t);
  } else if (element.StartReleased && !element.EndReleased) {
    t.MB = EndMomentHingedClamped(t);
  } else if (!element.StartReleased || !element.EndReleased) {
    const auto [ma, mb] = MomentsClampedClamped(t);
    t.MA = ma;
    t.MB = mb;
  }

  const Coefficients6 before = PieceBeforeLoad(t);
  const std::optional<Coefficients6> under = PieceUnderLoad(t);
  const Coefficients6 after = PieceAfterLoad(t);

  numeric::BoundedVector::BodyBlock block(under ? 3 : 2);
  out.push_back(PieceOver(x0, t.a, false, before, block));
  if (under) out.push_back(PieceOver(t.a, t.b, false, *under, block));
  out.push_back(PieceOver(t.b, x3, true, after, block));
}

}  // namespace detail

std::vector<PolynomialPiece> LoadKernels::DistributedLoadKernelB(const records::FrameElement& element,
                                                                 const records::DistributedLoad& load,
                                                                 BoundedDouble length, BoundedDouble x0,
                                                                 BoundedDouble x3) {
  std::vector<PolynomialPiece> pieces;
  pieces.reserve(3);
  detail::AppendDistributedLoadKernelB(pieces, element, load, length, x0, x3);
  return pieces;
}

}  // namespace engine::loads
