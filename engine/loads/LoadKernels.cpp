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

// Turns the load into up to three polynomials by way of the working terms t. The restraint moments
// have to be in t before the pieces are built from it. The result does not contain the range x0 to
// x3, so one kernel can serve any range.
DistributedKernelB DistributedKernelBOf(const records::FrameElement& element, const records::DistributedLoad& load,
                                        BoundedDouble length) {
  KernelTerms t = Prelude(element, load, length);

  // One end condition sets the restraint moments; both hinged leaves them exactly zero.
  if (!element.StartReleased && element.EndReleased) {
    t.MA = StartMomentClampedHinged(t);
  } else if (element.StartReleased && !element.EndReleased) {
    // When the next test is reached the two flags are equal, so it is true only with both ends
    // held. With both released no branch runs and the moments stay as Prelude left them.
    t.MB = EndMomentHingedClamped(t);
  } else if (!element.StartReleased || !element.EndReleased) {
    const auto [ma, mb] = MomentsClampedClamped(t);
    t.MA = ma;
    t.MB = mb;
  }

  DistributedKernelB kernel;
  kernel.a = t.a;
  kernel.b = t.b;
  kernel.Before = PieceBeforeLoad(t);
  // This piece may be absent, for a load without length; AppendKernelPieces checks for that before
  // it reads it.
  kernel.Under = PieceUnderLoad(t);
  kernel.After = PieceAfterLoad(t);
  return kernel;
}

void AppendKernelPieces(std::vector<PolynomialPiece>& out, const DistributedKernelB& kernel, BoundedDouble x0,
                        BoundedDouble x3) {
  // The block is sized for exactly the pieces built below, two or three, so a piece added here
  // needs a larger count too.
  numeric::BoundedVector::BodyBlock block(kernel.Under ? 3 : 2);
  out.push_back(PieceOver(x0, kernel.a, false, kernel.Before, block));
  if (kernel.Under) out.push_back(PieceOver(kernel.a, kernel.b, false, *kernel.Under, block));
  // Only this piece is closed, so that x3 itself is covered while the joints at a and b belong to
  // the piece that starts there.
  out.push_back(PieceOver(kernel.b, x3, true, kernel.After, block));
}

// Works the kernel out afresh on each call. Callers that meet the same load repeatedly can keep
// the kernel in a KernelMemo and call AppendKernelPieces themselves.
void AppendDistributedLoadKernelB(std::vector<PolynomialPiece>& out, const records::FrameElement& element,
                                  const records::DistributedLoad& load, BoundedDouble length, BoundedDouble x0,
                                  BoundedDouble x3) {
  AppendKernelPieces(out, DistributedKernelBOf(element, load, length), x0, x3);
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
