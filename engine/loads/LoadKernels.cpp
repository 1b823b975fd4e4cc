// The distributed-load deflection kernel: prelude, one end condition, three pieces.
#include "engine/loads/LoadKernels.h"

#include <optional>

#include "engine/analysis/core/BoundedPolynomial.h"
#include "engine/loads/detail/DistributedLoadStages.h"
#include "engine/loads/detail/ElementTerms.h"

namespace engine::loads {

using numeric::BoundedDouble;
using records::PolynomialPiece;

std::vector<PolynomialPiece> LoadKernels::DistributedLoadKernelB(const records::FrameElement& element,
                                                                 const records::DistributedLoad& load,
                                                                 BoundedDouble length, BoundedDouble x0,
                                                                 BoundedDouble x3) {
  detail::KernelTerms t = detail::Prelude(element, load, length);

  // One end condition sets the restraint moments; both hinged leaves them exactly zero.
  if (!element.StartReleased && element.EndReleased) {
    t.MA = detail::StartMomentClampedHinged(t);
  } else if (element.StartReleased && !element.EndReleased) {
    t.MB = detail::EndMomentHingedClamped(t);
  } else if (!element.StartReleased || !element.EndReleased) {
    const auto [ma, mb] = detail::MomentsClampedClamped(t);
    t.MA = ma;
    t.MB = mb;
  }

  const detail::Coefficients6 before = detail::PieceBeforeLoad(t);
  const std::optional<detail::Coefficients6> under = detail::PieceUnderLoad(t);
  const detail::Coefficients6 after = detail::PieceAfterLoad(t);

  analysis::PolynomialBlock block(under ? 3 : 2);
  std::vector<PolynomialPiece> pieces;
  pieces.reserve(3);
  pieces.push_back(detail::PieceOver(x0, t.a, false, before, block.Next()));
  if (under) pieces.push_back(detail::PieceOver(t.a, t.b, false, *under, block.Next()));
  pieces.push_back(detail::PieceOver(t.b, x3, true, after, block.Next()));
  return pieces;
}

}  // namespace engine::loads
