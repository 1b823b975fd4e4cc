// Tests of the static operations on jagged matrices: shapes, failures, error bounds of the
// product and the solve.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "numeric/BoundedMatrix.h"
#include "services/guard/Exceptions.h"
#include "tests/support/BoundedValues.h"
#include "tests/support/TestSupport.h"

namespace numeric {
namespace {

// The error equals the magnitude, counted in units: 4 carries 4 units and 0 carries none. Matrices
// built with this therefore bring bounds into every operation, except where an element is zero.
BoundedDouble F(double v) { return BoundedDouble::FromDouble(v); }

// Row lengths are not checked against each other, which lets the failure test build ragged
// matrices. The reference to the new row is used only until the next emplace_back, which may move
// the rows.
SharedJaggedRows Rows(std::initializer_list<std::initializer_list<double>> values) {
  auto m = std::make_shared<JaggedRows>();
  for (const auto& row : values) {
    auto& out = m->emplace_back();
    for (double v : row) out.push_back(F(v));
  }
  return m;
}

// Each call makes a new array, so a test can overwrite an element without touching another
// right-hand side.
SharedBoundedArray Vector(std::initializer_list<double> values) {
  auto v = std::make_shared<std::vector<BoundedDouble>>();
  for (double x : values) v->push_back(F(x));
  return v;
}

// With no rows the column count has nowhere to live, so 0 x 5 is simply empty, while 2 x 0 still
// keeps its two empty rows.
TEST(BoundedMatrixJagged, CreatesShapesOfExactZeros) {
  EXPECT_TRUE(BoundedMatrix::CreateJagged(0, 5)->empty());
  const auto twoEmpty = BoundedMatrix::CreateJagged(2, 0);
  ASSERT_EQ(2u, twoEmpty->size());
  EXPECT_TRUE((*twoEmpty)[0].empty() && (*twoEmpty)[1].empty());
  const auto m = BoundedMatrix::CreateJagged(2, 3);
  for (const auto& row : *m) {
    ASSERT_EQ(3u, row.size());
    // Value and error are read separately because == between bounded numbers would also accept a
    // nonzero value lying within its bound.
    for (BoundedDouble x : row) EXPECT_TRUE(x.Value() == 0 && x.Error() == 0);
  }
  EXPECT_THROW((void)BoundedMatrix::CreateJagged(-1, 2), std::length_error);
  EXPECT_THROW((void)BoundedMatrix::CreateJagged(2, -1), std::length_error);
}

TEST(BoundedMatrixJagged, ConvertsBetweenColumnsAndVectorsKeepingBounds) {
  // The errors 7 and 3 differ from the 1.5 and 2 that FromDouble would assign, so a conversion
  // that rebuilt the numbers from their values would fail here.
  const auto v = std::make_shared<std::vector<BoundedDouble>>(
      std::vector<BoundedDouble>{BoundedDouble(1.5, 7), BoundedDouble(-2, 3)});
  const auto column = BoundedMatrix::ColumnMatrix(v);
  ASSERT_EQ(2u, column->size());
  EXPECT_EQ(1u, (*column)[1].size());
  const auto back = BoundedMatrix::ColumnToVector(column);
  ASSERT_EQ(2u, back->size());
  EXPECT_EQ(1.5, (*back)[0].Value());
  EXPECT_EQ(7, (*back)[0].Error());
  EXPECT_EQ(3, (*back)[1].Error());
  // The round trip must end in a new array, so that writing to the result leaves the source vector
  // alone.
  EXPECT_NE(v.get(), back.get());
}

TEST(BoundedMatrixJagged, AppendsTransposesAndAddsIntoNewRows) {
  const auto a = Rows({{1, 2}, {3, 4}});
  const auto b = Rows({{5}, {6}});
  // A 2 x 2 and a 2 x 1 give a 2 x 3, whose second row is 3, 4, 6: the columns of the first
  // argument stay in front.
  const auto ab = BoundedMatrix::AppendColumns(a, b);
  ASSERT_EQ(3u, (*ab)[1].size());
  EXPECT_EQ(6, (*ab)[1][2].Value());
  EXPECT_EQ(4, (*ab)[1][1].Value());

  // A matrix that is not square shows a mix-up of the two sizes. Row 1, column 0 holds 4 and must
  // arrive at row 0, column 1.
  const auto t = BoundedMatrix::TransposeJagged(Rows({{1, 2, 3}, {4, 5, 6}}));
  ASSERT_EQ(3u, t->size());
  EXPECT_EQ(2u, (*t)[0].size());
  EXPECT_EQ(4, (*t)[0][1].Value());
  EXPECT_EQ(3, (*t)[2][0].Value());

  const auto sum = BoundedMatrix::AddJagged(a, Rows({{10, 20, 99}, {30, 40}}));
  EXPECT_EQ(44, (*sum)[1][1].Value());
  EXPECT_EQ(2u, (*sum)[0].size());  // A's shape; B's extra element is ignored
  EXPECT_EQ(1, (*a)[0][0].Value());  // arguments unchanged
}

TEST(BoundedMatrixJagged, MultipliesWithRunningSumsOfBoundedProducts) {
  // A 2 x 3 times a 3 x 1: each element sums three products (hand product: 1*7 + 2*8 + 3*9 = 50,
  // 4*7 + 5*8 + 6*9 = 122).
  const auto a = Rows({{1, 2, 3}, {4, 5, 6}});
  const auto b = Rows({{7}, {8}, {9}});
  const auto p = BoundedMatrix::MultiplyJagged(a, b);
  ASSERT_EQ(2u, p->size());
  ASSERT_EQ(1u, (*p)[0].size());
  // Small integers multiply and add without rounding, so the values can be compared exactly; only
  // the error needs a tolerance.
  EXPECT_EQ(50, (*p)[0][0].Value());
  EXPECT_EQ(122, (*p)[1][0].Value());
  // Each product of two FromDouble values carries |x y| (2 + 2e-15) units; the sum adds them:
  // (7 + 16 + 27) (2 + 2e-15).
  EXPECT_NEAR_REL(100, (*p)[0][0].Error(), 1e-12);

  // An exact zero factor adds no error, and a sum back at exactly 0 restarts its error.
  const auto zeroed = BoundedMatrix::MultiplyJagged(Rows({{0, 1, -1}}), Rows({{5}, {3}, {3}}));
  // The sum runs 0, 3, 0. The last two products carry about 6 units each, and without the restart
  // at exact zero the error would end near 12.
  EXPECT_EQ(0, (*zeroed)[0][0].Value());
  EXPECT_EQ(0, (*zeroed)[0][0].Error());
}

TEST(BoundedMatrixJagged, SolvesOrReportsNoSolution) {
  // The integer literals convert to exact numbers, so this identity matrix has no error of its
  // own, unlike one made by Rows.
  const auto identity = std::make_shared<JaggedRows>(JaggedRows{{1, 0}, {0, 1}});
  const auto x = BoundedMatrix::Solve(identity, Vector({3, 4}));
  ASSERT_TRUE(x);
  ASSERT_EQ(2u, x->size());
  EXPECT_EQ(3, (*x)[0].Value());
  EXPECT_EQ(4, (*x)[1].Value());

  // The zero row leaves no pivot for the second unknown. A matrix without a unique solution is an
  // ordinary outcome, reported by a null pointer and not by an exception.
  EXPECT_FALSE(BoundedMatrix::Solve(Rows({{1, 2}, {0, 0}}), Vector({1, 1})));

  // 2x + y = 5, x + 3y = 10: x = 1, y = 3.
  const auto y = BoundedMatrix::Solve(Rows({{2, 1}, {1, 3}}), Vector({5, 10}));
  ASSERT_TRUE(y);
  // Elimination divides, and quotients may round, so these values are held to a relative
  // tolerance.
  EXPECT_NEAR_REL(1, (*y)[0].Value(), 1e-14);
  EXPECT_NEAR_REL(3, (*y)[1].Value(), 1e-14);
}

// One elimination of [A | b1 ... bk] gives each b the solution, value and bound, of its own solve:
// A needs row and column exchanges (its largest element lies off the diagonal), its values and
// the right-hand sides are not exact binary fractions, and one b carries a wide bound.
TEST(BoundedMatrixJagged, SolvesEachRightHandSideAsAlone) {
  const auto a = Rows({{0.1, 2.3, -0.7, 1.9}, {4.7, 0.3, 0.11, -2.2}, {-1.3, 0.9, 6.1, 0.4}, {0.2, -3.3, 0.5, 1.7}});
  auto wide = Vector({0.3, -1.1, 2.9, 0.7});
  (*wide)[2] = BoundedDouble(2.9, 1e-3);
  // Pivots have to be chosen from A alone. If a right-hand side could influence them, the shared
  // elimination would take another path than the separate solves. The last one consists of exact
  // zeros.
  const std::vector<SharedBoundedArray> bs = {Vector({1, 2, 3, 4}), Vector({-0.1, 0.2, -0.3, 0.4}), wide,
                                              Vector({0, 0, 0, 0})};
  // Results stand in the order of the right-hand sides, which lets the loop below pair them by
  // index.
  const std::vector<SharedBoundedArray> together = BoundedMatrix::SolveEach(a, bs);
  ASSERT_EQ(bs.size(), together.size());
  for (std::size_t i = 0; i < bs.size(); ++i) {
    SCOPED_TRACE(i);
    // The same arrays go into both solves, so neither call may change its arguments.
    const SharedBoundedArray alone = BoundedMatrix::Solve(a, bs[i]);
    ASSERT_TRUE(alone && together[i]);
    ASSERT_EQ(alone->size(), together[i]->size());
    for (std::size_t j = 0; j < alone->size(); ++j) {
      // Comparing bits is stricter than ==, which would hide differences smaller than the bounds.
      EXPECT_TRUE(testsupport::SameBits((*alone)[j], (*together[i])[j])) << "x" << j;
    }
  }
  EXPECT_TRUE(BoundedMatrix::SolveEach(a, {}).empty());

  const std::vector<SharedBoundedArray> singular =
      BoundedMatrix::SolveEach(Rows({{1, 2}, {2, 4}}), std::vector{Vector({1, 1}), Vector({2, 4})});
  // The second row is twice the first. The pair 2, 4 fits both equations and so has endless
  // solutions, yet it too gets a null entry; the result still has one entry for each right-hand
  // side.
  ASSERT_EQ(2u, singular.size());
  EXPECT_FALSE(singular[0] || singular[1]);
}

TEST(BoundedMatrixJagged, FailuresFollowTheirKinds) {
  // An absent matrix and one without rows are different failures: the null pointer raises the null
  // error, while the empty matrix fails as an index out of range where a first row is needed.
  const SharedJaggedRows none;
  const SharedJaggedRows empty = BoundedMatrix::CreateJagged(0, 0);
  const auto m23 = Rows({{1, 2, 3}, {4, 5, 6}});
  // The second row lacks its second element, so reading row 1, column 1 is out of range.
  const auto ragged = Rows({{1, 2}, {3}});
  enum class Kind { Null, Index, Invalid };
  struct Case {
    const char* source;
    std::function<void()> call;
    Kind kind;
  };
  // Lambdas capturing by reference use the matrices above and must run before this test returns.
  // Shapes that disagree are invalid operations: 3 columns cannot meet 2 rows in a product. A
  // missing row or element is an index failure instead.
  const Case cases[] = {
      {"column of a 3 x 2", [] { (void)BoundedMatrix::ColumnToVector(Rows({{1, 2}, {3, 4}, {5, 6}})); }, Kind::Invalid},
      {"column of no rows", [&] { (void)BoundedMatrix::ColumnToVector(empty); }, Kind::Index},
      {"column of nothing", [] { (void)BoundedMatrix::ColumnMatrix(nullptr); }, Kind::Null},
      {"product 2x3 by 2x2", [&] { (void)BoundedMatrix::MultiplyJagged(m23, Rows({{1, 2}, {3, 4}})); }, Kind::Invalid},
      {"product of no rows", [&] { (void)BoundedMatrix::MultiplyJagged(empty, empty); }, Kind::Index},
      {"product by nothing", [&] { (void)BoundedMatrix::MultiplyJagged(m23, none); }, Kind::Null},
      {"append unequal rows", [&] { (void)BoundedMatrix::AppendColumns(m23, Rows({{1}})); }, Kind::Invalid},
      {"add a smaller B", [&] { (void)BoundedMatrix::AddJagged(m23, Rows({{1, 2, 3}})); }, Kind::Index},
      {"add from a short row", [&] { (void)BoundedMatrix::AddJagged(ragged, ragged); }, Kind::Index},
      {"transpose nothing", [&] { (void)BoundedMatrix::TransposeJagged(none); }, Kind::Null},
      {"transpose a short row", [&] { (void)BoundedMatrix::TransposeJagged(ragged); }, Kind::Index},
      {"solve 3 rows with 2 values",
       [] { (void)BoundedMatrix::Solve(Rows({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}), Vector({1, 2})); }, Kind::Invalid},
      {"solve without b", [&] { (void)BoundedMatrix::Solve(m23, nullptr); }, Kind::Null},
      {"solve each with one short b",
       [] { (void)BoundedMatrix::SolveEach(Rows({{1, 0}, {0, 1}}), std::vector{Vector({1, 2}), Vector({1})}); },
       Kind::Invalid},
      {"solve each with one b absent",
       [] { (void)BoundedMatrix::SolveEach(Rows({{1, 0}, {0, 1}}), std::vector{Vector({1, 2}), SharedBoundedArray()}); },
       Kind::Null},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // EXPECT_THROW needs its exception type at compile time, so the table stores an enum and this
    // switch turns it into the type.
    switch (c.kind) {
      case Kind::Null:
        EXPECT_THROW(c.call(), services::NullReferenceError);
        break;
      case Kind::Index:
        EXPECT_THROW(c.call(), std::out_of_range);
        break;
      case Kind::Invalid:
        EXPECT_THROW(c.call(), services::InvalidOperationError);
        break;
    }
  }
}

}  // namespace
}  // namespace numeric
