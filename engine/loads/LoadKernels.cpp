// The distributed-load deflection kernel: prelude, one end condition, three pieces.
#include "engine/loads/LoadKernels.h"

#include <array>
#include <optional>

#include "engine/loads/detail/DistributedLoadStages.h"

namespace engine::loads {

using numeric::BoundedDouble;
using records::PolynomialPiece;

namespace {

PolynomialPiece MakePiece(BoundedDouble start, BoundedDouble end, bool closedAtEnd,
                          const detail::Coefficients6& coefficients) {
  auto items = numeric::ItemArray<BoundedDouble>::CreateForOverwrite(6);
  for (int32_t k = 0; k < 6; ++k) items[k] = coefficients[static_cast<std::size_t>(k)];
  PolynomialPiece piece;
  piece.Start = start;
  piece.End = end;
  piece.ClosedAtEnd = closedAtEnd;
  piece.Coefficients = numeric::BoundedVector(std::move(items));
  return piece;
}

}  // namespace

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

  std::array<std::optional<PolynomialPiece>, 3> slots;
  slots[0] = MakePiece(x0, t.a, false, detail::PieceBeforeLoad(t));
  if (const auto under = detail::PieceUnderLoad(t)) slots[1] = MakePiece(t.a, t.b, false, *under);
  slots[2] = MakePiece(t.b, x3, true, detail::PieceAfterLoad(t));

  std::vector<PolynomialPiece> pieces;
  pieces.reserve(3);
  for (auto& slot : slots) {
    if (slot) pieces.push_back(std::move(*slot));
  }
  return pieces;
}

}  // namespace engine::loads
