// The displacement kernels of one load written at the end of a list: the pieces that the
// LoadKernels function of the same name returns, in its order and with its values, appended to
// `out`, so that the pieces of many loads gather in one list without a list per load.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/records/LoadRecords.h"
#include "engine/records/PolynomialPiece.h"
#include "numeric/BoundedDouble.h"

namespace engine::records {
struct FrameElement;
}  // namespace engine::records

namespace engine::loads::detail {

void AppendPointLoadAxial(std::vector<records::PolynomialPiece>& out, const records::FrameElement& element,
                          numeric::BoundedDouble length, const records::PointLoad& load,
                          numeric::BoundedDouble rangeStart, numeric::BoundedDouble rangeEnd);
void AppendDistributedLoadAxial(std::vector<records::PolynomialPiece>& out, const records::FrameElement& element,
                                const records::DistributedLoad& load, numeric::BoundedDouble length,
                                numeric::BoundedDouble rangeStart, numeric::BoundedDouble rangeEnd);
void AppendPointLoadTransverse(std::vector<records::PolynomialPiece>& out, const records::FrameElement& element,
                               numeric::BoundedDouble length, const records::PointLoad& load,
                               numeric::BoundedDouble rangeStart, numeric::BoundedDouble rangeEnd);
void AppendPointMomentTransverse(std::vector<records::PolynomialPiece>& out, const records::FrameElement& element,
                                 numeric::BoundedDouble length, const records::PointMoment& load,
                                 numeric::BoundedDouble rangeStart, numeric::BoundedDouble rangeEnd);
void AppendDistributedLoadKernelB(std::vector<records::PolynomialPiece>& out, const records::FrameElement& element,
                                  const records::DistributedLoad& load, numeric::BoundedDouble length,
                                  numeric::BoundedDouble x0, numeric::BoundedDouble x3);

// The numbers of the distributed-load kernel: the loaded stretch [a, b) and the coefficients
// before, under (absent when the stretch has no length within its bound) and after it. They
// depend on the element, the load and the length alone; AppendKernelPieces makes the pieces of
// them over [x0, x3], as AppendDistributedLoadKernelB does.
struct DistributedKernelB {
  numeric::BoundedDouble a, b;
  std::array<numeric::BoundedDouble, 6> Before;
  std::optional<std::array<numeric::BoundedDouble, 6>> Under;
  std::array<numeric::BoundedDouble, 6> After;
};
[[nodiscard]] DistributedKernelB DistributedKernelBOf(const records::FrameElement& element,
                                                      const records::DistributedLoad& load,
                                                      numeric::BoundedDouble length);
void AppendKernelPieces(std::vector<records::PolynomialPiece>& out, const DistributedKernelB& kernel,
                        numeric::BoundedDouble x0, numeric::BoundedDouble x3);

// The axial and the transverse pieces of one load of any kind (LoadKernels::KernelA and KernelB),
// failing as those do for a valueless load.
void AppendAxialOf(std::vector<records::PolynomialPiece>& out, const records::FrameElement& element,
                   numeric::BoundedDouble length, numeric::BoundedDouble r0, numeric::BoundedDouble r1,
                   const records::LoadRecord& load);
void AppendTransverseOf(std::vector<records::PolynomialPiece>& out, const records::FrameElement& element,
                        numeric::BoundedDouble length, numeric::BoundedDouble r0, numeric::BoundedDouble r1,
                        const records::LoadRecord& load);

}  // namespace engine::loads::detail
