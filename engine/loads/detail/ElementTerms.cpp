// Release case, shear flexibility and direction factors of an element's loads.
#include "engine/loads/detail/ElementTerms.h"

#include <algorithm>
#include <numbers>
#include <utility>

#include "engine/records/FrameElement.h"

namespace engine::loads::detail {

using BD = numeric::BoundedDouble;

namespace {

// The incoming bound only decides the snap and is then dropped, so later products with the factor
// carry just the bound FromDouble gives.
BD Rebuilt(BD factor) { return BD::FromDouble(factor.IsZero() ? 0.0 : factor.Value()); }

}  // namespace

Releases ReleasesOf(const records::FrameElement& element) {
  if (element.StartReleased) return element.EndReleased ? Releases::Both : Releases::Start;
  return element.EndReleased ? Releases::End : Releases::Neither;
}

std::optional<BD> ShearFlexibility(const records::FrameElement& element) {
  // With either property missing the result is absent, where the kernel prelude takes an exact
  // zero for the same case.
  if (!element.ShearModulus || !element.ShearArea) return std::nullopt;
  // Dividing by the modulus first and the area second matches the grouping in Prelude; 1 / (G x
  // As) could differ in the last bit and in its bound.
  return (BD(1) / *element.ShearModulus) / *element.ShearArea;
}

namespace {

Direction FactorsAt(BD theta) { return {Rebuilt(BD::FunctionA(theta)), Rebuilt(BD::FunctionB(theta))}; }

}  // namespace

Direction DirectionOf(const std::optional<BD>& angle) {
  if (angle) return FactorsAt(*angle);
  // Most loads act straight across: their factors are worked out once, not per load and kernel.
  static const Direction across = FactorsAt(BD::FromDouble(std::numbers::pi / 2));
  return across;
}

records::PolynomialPiece PieceOver(BD start, BD end, bool closedAtEnd, const std::array<BD, 6>& coefficients,
                                   numeric::BoundedVector::BodyBlock& block) {
  records::PolynomialPiece piece;
  piece.Start = start;
  piece.End = end;
  piece.ClosedAtEnd = closedAtEnd;
  // The vector gets its length here because std::copy writes through Data() and cannot grow it.
  piece.Coefficients = numeric::BoundedVector::FromBlock(block, static_cast<int32_t>(coefficients.size()));
  std::copy(coefficients.begin(), coefficients.end(), piece.Coefficients.Data());
  return piece;
}

}  // namespace engine::loads::detail
