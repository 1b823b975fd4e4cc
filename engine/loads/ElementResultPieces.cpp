// The result pieces of one solved element along the member: the span's function sets with the
// element's start end actions as loads, and the element's displacement pieces moved from element
// positions to member positions.
#include "engine/loads/LoadKernels.h"

#include <array>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/analysis/core/BoundedPolynomial.h"
#include "engine/analysis/core/LoadFunctions.h"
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

// ShiftTo(Derivative(p), a) in a part of the block, without a vector for the derivative; a p that
// is absent or not of six coefficients fails as that expression does.
BoundedVector ShiftedDerivative(const BoundedVector& p, BD a, analysis::PolynomialBlock& block) {
  if (p.IsAbsent() || p.Count() != BoundedPolynomial::CoefficientCount) {
    return BoundedPolynomial::ShiftTo(LoadKernels::Derivative(p), a);
  }
  std::array<BD, BoundedPolynomial::CoefficientCount> derivative{};
  DerivativeInto(p.Data(), BoundedPolynomial::CoefficientCount, derivative.data());
  return BoundedPolynomial::ShiftTo(derivative, a, block.Next());
}

}  // namespace

std::vector<PieceValues> LoadKernels::CollectForModel(const records::FrameElement& element,
                                                      const records::LoadSpan& span,
                                                      std::span<const records::LoadRecord> loads,
                                                      const records::ElementResult& result, double offset) {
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

  std::vector<records::LoadRecord> spanLoads(loads.begin(), loads.end());
  spanLoads.emplace_back(std::move(startForce));
  spanLoads.emplace_back(std::move(startCouple));
  const std::vector<PieceValues> sets = analysis::LoadFunctions::FromLoads(
      spanLoads, BD::FromDouble(span.StartPosition), BD::FromDouble(span.EndPosition), BD::FromDouble(span.Modulus),
      BD::FromDouble(span.Inertia));

  const std::vector<records::PolynomialPiece> transverse = TransversePieces(element, loads, deformation, result.Length);
  const std::vector<records::PolynomialPiece> axial = AxialPieces(element, loads, deformation, result.Length);

  std::vector<PieceValues> pieces;
  pieces.reserve(sets.size() + transverse.size() + axial.size());
  // The span's shear, axial force and moment; its slope and deflection give way to the
  // displacement pieces.
  for (const PieceValues& set : sets) {
    PieceValues piece;
    piece.Start = set.Start;
    piece.End = set.End;
    piece.Polynomial0 = set.Polynomial0;
    piece.Polynomial1 = set.Polynomial1;
    piece.Polynomial2 = set.Polynomial2;
    pieces.push_back(std::move(piece));
  }
  const BD a = BD::FromDouble(offset);
  // The shifted displacement polynomials share one array.
  analysis::PolynomialBlock block(static_cast<int32_t>(2 * transverse.size() + axial.size()));
  for (const records::PolynomialPiece& p : transverse) {
    PieceValues piece;
    piece.Start = p.Start + a;
    piece.End = p.End + a;
    piece.Polynomial3 = ShiftedDerivative(p.Coefficients, a, block);
    piece.Polynomial4 = BoundedPolynomial::ShiftTo(p.Coefficients, a, block.Next());
    pieces.push_back(std::move(piece));
  }
  for (const records::PolynomialPiece& p : axial) {
    PieceValues piece;
    piece.Start = p.Start + a;
    piece.End = p.End + a;
    piece.Polynomial5 = BoundedPolynomial::ShiftTo(p.Coefficients, a, block.Next());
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
