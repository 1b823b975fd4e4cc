// One piece of a piecewise polynomial along an element, as the load kernels return it.
//
// The piece stands for c0 + c1 x + ... + c5 x^5 in the element coordinate x (from the element's
// start node, not from the piece's Start) on Start <= x < End, or Start <= x <= End when
// ClosedAtEnd is set; a kernel sets the flag on its last piece only.
#pragma once

#include <string_view>
#include <tuple>

#include "engine/records/Record.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace engine::records {

struct PolynomialPiece : Record<PolynomialPiece> {
  static constexpr std::string_view kRecordName = "PolynomialPiece";

  numeric::BoundedDouble Start;
  numeric::BoundedDouble End;
  bool ClosedAtEnd = false;
  // Six coefficients; element k multiplies x to the power k.
  numeric::BoundedVector Coefficients;

  static constexpr auto Fields() {
    return std::tuple{Field("Start", &PolynomialPiece::Start), Field("End", &PolynomialPiece::End),
                      Field("ClosedAtEnd", &PolynomialPiece::ClosedAtEnd),
                      Field("Coefficients", &PolynomialPiece::Coefficients)};
  }
};

}  // namespace engine::records
