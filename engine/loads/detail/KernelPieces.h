// The displacement kernels of one load written at the end of a list: the pieces that the
// LoadKernels function of the same name returns, in its order and with its values, appended to
// `out`, so that the pieces of many loads gather in one list without a list per load.
#pragma once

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

}  // namespace engine::loads::detail
