// The result pieces of one solved element along the member: the span's function sets with the
// element's start end actions as loads, and the element's displacement pieces moved from element
// positions to member positions.
#include "engine/loads/LoadKernels.h"

#include <array>
#include <cmath>
#include <tuple>
#include <utility>
#include <variant>

#include "engine/analysis/core/BoundedPolynomial.h"
#include "engine/analysis/core/LoadFunctions.h"
#include "engine/loads/KernelMemo.h"
#include "engine/loads/detail/KernelPieces.h"
#include "engine/records/AnalysisPieces.h"
#include "engine/records/SpanRecords.h"
#include "services/guard/Exceptions.h"

namespace engine::loads {

using BD = numeric::BoundedDouble;
using analysis::BoundedPolynomial;
using numeric::BoundedVector;
using records::PieceValues;

namespace {

// The coefficients of the derivative of the count coefficients c, written to out, the last an
// exact zero when out starts as zeros (LoadKernels::Derivative).
void DerivativeInto(const BD* c, int32_t count, BD* out) {
  for (int32_t i = 0; i + 1 < count; ++i) {
    const double factor = i + 1;
    const BD next = c[i + 1];
    out[i] = BD(factor * next.Value(), std::fabs(factor * next.Error()));
  }
}

// ShiftTo(Derivative(p), a) in the block's next body, without a vector for the derivative; a p
// that is absent or not of six coefficients fails as that expression does.
BoundedVector ShiftedDerivative(const BoundedVector& p, BD a, BoundedVector::BodyBlock& block) {
  if (p.IsAbsent() || p.Count() != BoundedPolynomial::CoefficientCount) {
    return BoundedPolynomial::ShiftTo(LoadKernels::Derivative(p), a);
  }
  std::array<BD, BoundedPolynomial::CoefficientCount> derivative{};
  DerivativeInto(p.Data(), BoundedPolynomial::CoefficientCount, derivative.data());
  return BoundedPolynomial::ShiftTo(derivative, a, block);
}

// LoadKernels::TransversePieces with the kernels of distributed loads taken from the memo.
std::vector<records::PolynomialPiece> TransverseThroughMemo(const records::FrameElement& element,
                                                            std::span<const records::LoadRecord> loads,
                                                            const records::ElementDeformation& deformation, BD length,
                                                            KernelMemo& memo) {
  std::vector<records::PolynomialPiece> pieces;
  pieces.reserve(loads.size() * 3 + 1);
  for (const records::LoadRecord& load : loads) {
    if (const auto* spread = std::get_if<records::DistributedLoad>(&load)) {
      detail::AppendKernelPieces(pieces, memo.Find(element, *spread, length), BD(), length);
    } else {
      detail::AppendTransverseOf(pieces, element, length, BD(), length, load);
    }
  }
  pieces.push_back(LoadKernels::TransverseEndPiece(element, length, deformation));
  return pieces;
}

}  // namespace

std::vector<PieceValues> LoadKernels::CollectForModel(const records::FrameElement& element,
                                                      const records::LoadSpan& span,
                                                      std::span<const records::LoadRecord> loads,
                                                      const records::ElementResult& result, double offset,
                                                      KernelMemo* memo) {
  if (!result.Deformation) throw services::NullReferenceError("LoadKernels.CollectForModel: the result has no deformation");
  const records::ElementDeformation& deformation = *result.Deformation;

  // The start end actions as loads at the start: the member analysis then sees the start axial
  // and shear force exactly as stored, and the stored (negated) moment.
  const auto& [startAxial, startShear, startMoment] = result.EndActions.first;
  records::PointLoad startForce;
  startForce.ExplicitComponentA = startAxial;
  startForce.ExplicitComponentB = startShear;
  records::PointMoment startCouple;
  startCouple.Value = startMoment;

  // The span's shear, axial force and moment, the element's loads followed by the start end
  // actions; its slope and deflection give way to the displacement pieces.
  std::vector<PieceValues> pieces;
  pieces.reserve(9 * loads.size() + 8);
  const BD EI = BD::FromDouble(span.Modulus) * BD::FromDouble(span.Inertia);
  const BD start = BD::FromDouble(span.StartPosition);
  const BD end = BD::FromDouble(span.EndPosition);
  analysis::LoadFunctions::AppendForces(pieces, loads, start, end, EI);
  const records::LoadRecord startActions[] = {std::move(startForce), std::move(startCouple)};
  analysis::LoadFunctions::AppendForces(pieces, startActions, start, end, EI);

  const std::vector<records::PolynomialPiece> transverse =
      memo != nullptr ? TransverseThroughMemo(element, loads, deformation, result.Length, *memo)
                      : TransversePieces(element, loads, deformation, result.Length);
  const std::vector<records::PolynomialPiece> axial = AxialPieces(element, loads, deformation, result.Length);

  const BD a = BD::FromDouble(offset);
  // The shifted displacement polynomials share one allocation.
  BoundedVector::BodyBlock block(static_cast<int32_t>(2 * transverse.size() + axial.size()));
  for (const records::PolynomialPiece& p : transverse) {
    PieceValues piece;
    piece.Start = p.Start + a;
    piece.End = p.End + a;
    piece.Polynomial3 = ShiftedDerivative(p.Coefficients, a, block);
    piece.Polynomial4 = BoundedPolynomial::ShiftTo(p.Coefficients, a, block);
    pieces.push_back(std::move(piece));
  }
  for (const records::PolynomialPiece& p : axial) {
    PieceValues piece;
    piece.Start = p.Start + a;
    piece.End = p.End + a;
    piece.Polynomial5 = BoundedPolynomial::ShiftTo(p.Coefficients, a, block);
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

BoundedVector LoadKernels::Derivative(const BoundedVector& coefficients) {
  if (coefficients.IsAbsent()) throw services::NullReferenceError("LoadKernels.Derivative: no coefficients");
  const auto c = coefficients.View();
  auto items = numeric::ItemArray<BD>::Create(c.Count());
  DerivativeInto(c.Data(), c.Count(), items.Data());
  return BoundedVector(std::move(items));
}

}  // namespace engine::loads
