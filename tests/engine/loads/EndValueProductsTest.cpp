// The fixed-size element products give the very bits of the jagged matrix products they stand
// in for.
#include "engine/loads/detail/EndValueProducts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "numeric/BoundedMatrix.h"
#include "services/guard/Exceptions.h"
#include "tests/support/BoundedValues.h"

namespace engine::loads::detail {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedMatrix;

using testsupport::SameBits;

// Entries reach 1e9 in size with error bounds up to 1e9 * 1e-9 = 1, so the bounds are exercised
// along with the values.
records::SharedMatrix Random6(std::mt19937& rng) {
  std::uniform_real_distribution<double> value(-1e9, 1e9);
  auto m = BoundedMatrix::CreateJagged(6, 6);
  for (auto& row : *m)
    for (auto& x : row) x = BoundedDouble(value(rng), std::fabs(value(rng)) * 1e-9);
  (*m)[2][3] = BoundedDouble();  // an exact zero among them
  return m;
}

// A rotation-like matrix: random entries where a rotation has them, exact zeros elsewhere.
records::SharedMatrix Sparse6(std::mt19937& rng) {
  auto m = Random6(rng);
  // Within each diagonal 3x3 block, index 2 couples only with itself: row 0 keeps columns 0 and 1,
  // row 2 keeps column 2. That leaves 10 of the 36 entries nonzero.
  for (std::size_t r = 0; r < 6; ++r)
    for (std::size_t c = 0; c < 6; ++c)
      if (r / 3 != c / 3 || (r % 3 == 2) != (c % 3 == 2)) (*m)[r][c] = BoundedDouble();
  return m;
}

// The jagged products serve as the reference. The generator is taken by reference, so each call
// draws a new vector.
void ExpectSameProducts(const records::SharedMatrix& t, const records::SharedMatrix& k, const records::SharedMatrix& s,
                        std::mt19937& rng) {
  Values6 v;
  std::uniform_real_distribution<double> value(-1e-2, 1e-2);
  for (auto& x : v) x = BoundedDouble::FromDouble(value(rng));
  const auto column = BoundedMatrix::ColumnMatrix(std::make_shared<std::vector<BoundedDouble>>(v.begin(), v.end()));

  const auto times = BoundedMatrix::MultiplyJagged(t, column);
  const auto transposed = BoundedMatrix::MultiplyJagged(BoundedMatrix::TransposeJagged(t), column);
  const Values6 a = Times(t, v);
  const Values6 b = TransposedTimes(t, v);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(SameBits((*times)[i][0], a[i]));
    EXPECT_TRUE(SameBits((*transposed)[i][0], b[i]));
  }

  // Rounding depends on grouping, so the reference fixes it: add k and s, multiply by the
  // transpose of t on the left, then by t on the right. ToGlobalStiffness must round in the same
  // way to match bit for bit.
  const auto global = BoundedMatrix::MultiplyJagged(
      BoundedMatrix::MultiplyJagged(BoundedMatrix::TransposeJagged(t), BoundedMatrix::AddJagged(k, s)), t);
  const Matrix6 g = ToGlobalStiffness(t, k, s);
  for (std::size_t r = 0; r < 6; ++r)
    for (std::size_t c = 0; c < 6; ++c) EXPECT_TRUE(SameBits((*global)[r][c], g[r][c])) << r << ", " << c;
}

TEST(EndValueProducts, MatchTheJaggedProductsBitForBit) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    ExpectSameProducts(Random6(rng), Random6(rng), Random6(rng), rng);
    ExpectSameProducts(Sparse6(rng), Random6(rng), Sparse6(rng), rng);
  }
  // A non-finite entry: 0 x infinity is NaN, so no zero term may be skipped.
  auto k = Random6(rng);
  (*k)[1][4] = BoundedDouble(std::numeric_limits<double>::infinity(), 0);
  // The zero t[1][2] meets the infinity at k[1][4] when entry [2][4] of the left product is
  // summed, which makes it NaN. A product that skipped zeros would miss that.
  ExpectSameProducts(Sparse6(rng), k, Random6(rng), rng);
}

TEST(EndValueProducts, RejectMatricesOfTheWrongShape) {
  const Values6 v{};
  EXPECT_THROW((void)Times(nullptr, v), services::NullReferenceError);
  EXPECT_THROW((void)Times(BoundedMatrix::CreateJagged(6, 5), v), services::InvalidOperationError);
  // With one row too few, the error is an out-of-range access, unlike the wrong column count
  // above.
  EXPECT_THROW((void)Times(BoundedMatrix::CreateJagged(5, 6), v), std::out_of_range);
  auto ragged = BoundedMatrix::CreateJagged(6, 6);
  (*ragged)[4].resize(3);
  // Only row 4 is short, so the row count and the first row still look right.
  EXPECT_THROW((void)TransposedTimes(ragged, v), std::out_of_range);
}

}  // namespace
}  // namespace engine::loads::detail
