// Operations on the polynomials of the member analysis: six-coefficient bounded vectors c0..c5
// of c0 + c1 x + ... + c5 x^5, constant term first.
//
// A polynomial is not a class of its own, so the element-wise vector operations (sum, product,
// division by a scalar) act on polynomials directly. Every operation returns a new vector and
// never changes its argument. The order of the bounded operations in ShiftTo and EvaluateAt is
// part of their results (error bounds included): keep the expressions as written.
#pragma once

#include <cstdint>
#include <span>

#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"
#include "numeric/ItemArray.h"

namespace numeric {
class UnitKey;
}  // namespace numeric

namespace engine::analysis {

class BoundedPolynomial {
 public:
  static constexpr int32_t CoefficientCount = 6;

  // Six exact zeros.
  [[nodiscard]] static numeric::BoundedVector Create();
  // The six coefficients as given, values and bounds unchanged.
  [[nodiscard]] static numeric::BoundedVector FromCoefficients(numeric::BoundedDouble c0, numeric::BoundedDouble c1,
                                                               numeric::BoundedDouble c2, numeric::BoundedDouble c3,
                                                               numeric::BoundedDouble c4, numeric::BoundedDouble c5);

  // q with q(x) = p(x - a), by Taylor steps with exact integer factors. An absent p is a
  // services::NullReferenceError; one of other than six coefficients fails through the strict
  // guard, naming the count.
  [[nodiscard]] static numeric::BoundedVector ShiftTo(const numeric::BoundedVector& p, numeric::BoundedDouble a);
  // ShiftTo of the polynomial with these six coefficients, without a vector for them.
  [[nodiscard]] static numeric::BoundedVector ShiftTo(std::span<const numeric::BoundedDouble, 6> p,
                                                      numeric::BoundedDouble a);
  // ShiftTo written into the given array of six elements (e.g. a part of a PolynomialBlock) and
  // returned as a vector over it: the same values and failures, and std::invalid_argument for an
  // array of another length.
  [[nodiscard]] static numeric::BoundedVector ShiftTo(const numeric::BoundedVector& p, numeric::BoundedDouble a,
                                                      numeric::ItemArray<numeric::BoundedDouble> into);
  [[nodiscard]] static numeric::BoundedVector ShiftTo(std::span<const numeric::BoundedDouble, 6> p,
                                                      numeric::BoundedDouble a,
                                                      numeric::ItemArray<numeric::BoundedDouble> into);
  // ShiftTo made in the block's next body (numeric::BoundedVector::FromBlock), so that the
  // polynomials of one load take one allocation together: the same values and failures, and
  // std::out_of_range once the block's bodies are all taken.
  [[nodiscard]] static numeric::BoundedVector ShiftTo(const numeric::BoundedVector& p, numeric::BoundedDouble a,
                                                      numeric::BoundedVector::BodyBlock& block);
  [[nodiscard]] static numeric::BoundedVector ShiftTo(std::span<const numeric::BoundedDouble, 6> p,
                                                      numeric::BoundedDouble a,
                                                      numeric::BoundedVector::BodyBlock& block);
  [[nodiscard]] static numeric::BoundedVector Shift(const numeric::BoundedVector& p, numeric::BoundedDouble a) {
    return ShiftTo(p, a);
  }
  // q with q(x) = p(x + a): ShiftTo by the negated a.
  [[nodiscard]] static numeric::BoundedVector ShiftBack(const numeric::BoundedVector& p, numeric::BoundedDouble a);

  // p at every position, by Horner's rule from the top. An absent p is the zero polynomial (a
  // vector of exact zeros of the positions' length); absent positions are a
  // services::NullReferenceError; a p of other than six coefficients fails through the strict
  // guard.
  [[nodiscard]] static numeric::BoundedVector EvaluateAt(const numeric::BoundedVector& p,
                                                         const numeric::BoundedVector& positions);
  // EvaluateAt written into the given array (as many elements as positions, e.g. a part of a
  // block that several results share) and returned as a vector over it: the same values and
  // failures, and std::invalid_argument for an array of another length.
  [[nodiscard]] static numeric::BoundedVector EvaluateAt(const numeric::BoundedVector& p,
                                                         const numeric::BoundedVector& positions,
                                                         numeric::ItemArray<numeric::BoundedDouble> into);
  // EvaluateAt made in the block's next body (numeric::BoundedVector::FromBlock), for at most six
  // positions: the same values and failures, std::length_error for more positions and
  // std::out_of_range once the block's bodies are all taken.
  [[nodiscard]] static numeric::BoundedVector EvaluateAt(const numeric::BoundedVector& p,
                                                         const numeric::BoundedVector& positions,
                                                         numeric::BoundedVector::BodyBlock& block);
  // Whether EvaluateAt(p, positions) is the exact +0 at every position: p absent, or six +0
  // coefficients with every position finite. Fails as EvaluateAt does.
  [[nodiscard]] static bool IsZeroAt(const numeric::BoundedVector& p, const numeric::BoundedVector& positions);
  // p(x), the same bits as EvaluateAt of the one position; an absent p gives the exact zero.
  [[nodiscard]] static numeric::BoundedDouble Evaluate(const numeric::BoundedVector& p, numeric::BoundedDouble x);
  // Evaluate of the polynomial with these six coefficients, without a vector for them.
  [[nodiscard]] static numeric::BoundedDouble Evaluate(std::span<const numeric::BoundedDouble, 6> p,
                                                       numeric::BoundedDouble x);

  // The polynomial of an SI function over SI positions re-expressed to give its value in
  // valueUnit for a position in positionUnit: c_i x (r1 / r2^i), r1 and r2 the exact ratios from
  // the kinds' base units to the two units. An absent p is a services::NullReferenceError; an
  // unknown unit fails as the unit conversion does.
  [[nodiscard]] static numeric::BoundedVector ConvertUnits(const numeric::BoundedVector& p,
                                                           const numeric::UnitKey& valueUnit,
                                                           const numeric::UnitKey& positionUnit);
};

// Room for several polynomials in one array, handed out six elements at a time: the vectors
// made over the parts (ShiftTo with an array) take one allocation each for their bodies and
// share one for their coefficients, which stays while any of them lives.
class PolynomialBlock {
 public:
  // A block without room, which allocates nothing.
  PolynomialBlock() = default;
  explicit PolynomialBlock(int32_t polynomials)
      : items_(numeric::ItemArray<numeric::BoundedDouble>::CreateForOverwrite(polynomials *
                                                                              BoundedPolynomial::CoefficientCount)) {}
  // The next six elements; std::out_of_range once every part is taken.
  [[nodiscard]] numeric::ItemArray<numeric::BoundedDouble> Next() {
    auto part = items_.Part(next_, BoundedPolynomial::CoefficientCount);
    next_ += BoundedPolynomial::CoefficientCount;
    return part;
  }

 private:
  numeric::ItemArray<numeric::BoundedDouble> items_;
  int32_t next_ = 0;
};

}  // namespace engine::analysis
