// Error-bounded matrices and the solution of linear systems by elimination.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "numeric/BoundedMatrix.h"
#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "numeric/GaussJordanElimination.h"
#include "services/guard/Exceptions.h"
#include "tests/numeric/NumericTestValues.h"
#include "tests/support/TestSupport.h"

using numeric::BoundedDouble;
using numeric::BoundedMatrix;
using numeric::BoundedVector;
using numeric::GaussJordanElimination;

namespace {

using numeric::testvalues::X;

// Builds a row whose entries come from X. Systems made of such rows give solutions with an error
// of 0, which the exact-input test relies on.
BoundedVector ExactRow(std::initializer_list<double> values) {
  BoundedVector v(static_cast<int32_t>(values.size()));
  int32_t i = 0;
  for (double value : values) v.SetItem(i++, X(value));
  return v;
}

// Builds a row through FromDoubles, whose entries carry a rounding error. The bounds test needs
// this, as it expects an error above 0 in each unknown.
BoundedVector RoundedRow(std::initializer_list<double> values) {
  return BoundedVector::FromDoubles(std::vector<double>(values));
}

}  // namespace

TEST(GaussJordanElimination, SolutionsLieWithinTheReturnedBounds) {
  // Hand solutions: 2x + y = 5, x + 3y = 10 gives (1, 3); the symmetric 3x3 system gives
  // (1, -2, 3) (substitute: 4 + 4 + 3 = 11, -2 - 8 - 6 = -16, 1 + 4 + 12 = 17).
  struct Case {
    const char* name;
    // Each row holds the coefficients followed by the right-hand side, so {2, 1, 5} stands for 2x
    // + y = 5.
    std::vector<BoundedVector> rows;
    std::vector<double> exact;
  };
  const Case cases[] = {
      {"2x2", {RoundedRow({2, 1, 5}), RoundedRow({1, 3, 10})}, {1, 3}},
      {"3x3",
       {RoundedRow({4, -2, 1, 11}), RoundedRow({-2, 4, -2, -16}), RoundedRow({1, -2, 4, 17})},
       {1, -2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Solving reduces the rows of the system, so each case builds its own from the table.
    GaussJordanElimination system(c.rows);
    const BoundedVector x = system.Solve();
    // An absent vector means there is no solution. The check must stop the test, because the lines
    // below read the elements.
    ASSERT_FALSE(x.IsAbsent());
    ASSERT_EQ(x.Count(), static_cast<int32_t>(c.exact.size()));
    for (int32_t i = 0; i < x.Count(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_GT(x[i].Error(), 0);
      // The true solution has to lie within the bound around the computed value. Closeness alone
      // would not show that the returned error is large enough.
      EXPECT_LE(std::fabs(c.exact[static_cast<std::size_t>(i)] - x[i].Value()), x[i].AbsoluteBound());
    }
  }
}

TEST(GaussJordanElimination, ExactInputsPivotOnTheLargestAndStayExact) {
  // The first pivot is the 3 (row 1, column 1): rows and columns swap, and the solution comes
  // back in x, y order with the one-ulp rounding of x and no error.
  GaussJordanElimination system({ExactRow({2, 1, 5}), ExactRow({1, 3, 10})});
  // The search has to run before Solve, which changes the rows. It covers the two coefficient
  // columns only; with the right-hand side included, the 10 would win over the 3.
  EXPECT_EQ(system.FindPivot(0, 2, 2), (GaussJordanElimination::Pivot{1, 1}));
  const BoundedVector x = system.Solve();
  ASSERT_FALSE(x.IsAbsent());
  // With 3 as pivot, x = (5 - 10/3) / (2 - 1/3). In doubles that is 1.6666666666666665 /
  // 1.6666666666666667, one step below 1. The recorded error stays 0, so exact inputs do not make
  // the value itself free of rounding.
  EXPECT_EQ(x[0].Value(), 0.9999999999999999);
  EXPECT_EQ(x[0].Error(), 0);
  EXPECT_EQ(x[1].Value(), 3);
  EXPECT_EQ(x[1].Error(), 0);
  // The rows are left reduced: unit diagonal, zeros below.
  EXPECT_EQ(system.Item(0, 0).Value(), 1);
  EXPECT_EQ(system.Item(1, 0).Value(), 0);
  EXPECT_EQ(system.Item(1, 1).Value(), 1);
}

TEST(GaussJordanElimination, SingularSystemsHaveNoSolution) {
  struct Case {
    const char* name;
    std::vector<BoundedVector> rows;
  };
  // The proportional rows contradict each other: taking half of the first from the second leaves 0
  // = 3 - 2. In the last case the only coefficient that is not zero is smaller than its own error
  // bound, so it cannot be told from 0 and must not serve as a pivot.
  const Case cases[] = {
      {"duplicate row", {RoundedRow({1, 2, 3}), RoundedRow({1, 2, 3})}},
      {"proportional rows, other right-hand sides", {ExactRow({2, 2, 4}), ExactRow({1, 1, 3})}},
      {"a candidate within its own bound", {ExactRow({0, 0, 1}), BoundedVector::FromValues({X(0), BoundedDouble(1e-16, 1), X(1)})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GaussJordanElimination system(c.rows);
    EXPECT_TRUE(system.Solve().IsAbsent());
  }
  // Of equal magnitudes the first in row-major order is the pivot.
  GaussJordanElimination ties({ExactRow({2, 2, 4}), ExactRow({1, 1, 3})});
  EXPECT_EQ(ties.FindPivot(0, 2, 2), (GaussJordanElimination::Pivot{0, 0}));
}

TEST(GaussJordanElimination, ShapesAndSizeChecks) {
  // No equations and just the right-hand column: the system is solvable and its solution has no
  // elements. An empty result is therefore different from an absent one.
  GaussJordanElimination empty(0, 1);
  const BoundedVector none = empty.Solve();
  ASSERT_FALSE(none.IsAbsent());
  EXPECT_EQ(none.Count(), 0);

  GaussJordanElimination zeros(2, 3);
  // A negative column counts from the end, so -1 is column 2, the right-hand side of this system.
  zeros.SetItem(0, -1, X(7));
  EXPECT_EQ(zeros.Item(0, 2).Value(), 7);
  EXPECT_EQ(zeros.ColumnCount(), 3);

  // The last column is the right-hand side, so two rows of two columns are two equations in one
  // variable. The message gives the equations as expected and the variables as found.
  GaussJordanElimination tooMany({ExactRow({1, 2}), ExactRow({3, 4})});
  try {
    (void)tooMany.Solve();
    // Reached only if Solve did not throw. FAIL records the failure and returns from the test, so
    // the handler below does not catch it.
    FAIL();
  } catch (const services::StrictGuardFailure& e) {
    EXPECT_STREQ(e.what(), "a system needs as many equations as variables: expected 2, found 1");
  }
}

TEST(BoundedMatrix, ProductSumAndSlices) {
  // The values fill the matrix row by row: a has the rows (1, 2, 3) and (4, 5, 6).
  const BoundedMatrix a = BoundedMatrix::FromDoubles(2, 3, std::vector<double>{1, 2, 3, 4, 5, 6});
  const BoundedMatrix b = BoundedMatrix::FromDoubles(3, 2, std::vector<double>{7, 8, 9, 10, 11, 12});
  const BoundedMatrix p = BoundedMatrix::Multiply(a, b);
  ASSERT_EQ(p.Rows(), 2);
  ASSERT_EQ(p.Columns(), 2);
  // The first entry is 1 · 7 + 2 · 9 + 3 · 11 = 58. Converting to a plain vector leaves the error
  // bounds out of the comparison.
  EXPECT_EQ(BoundedMatrix::Row(p, 0).ToDoubleVector(), numeric::DoubleVector::FromSequence({58, 64}));
  EXPECT_EQ(BoundedMatrix::Row(p, 1).ToDoubleVector(), numeric::DoubleVector::FromSequence({139, 154}));
  // Each product carries the errors of its FromDouble factors: 1 x 7 is (7, 14).
  EXPECT_EQ((BoundedMatrix::Multiply(BoundedMatrix::FromDoubles(1, 1, std::vector{1.0}),
                                     BoundedMatrix::FromDoubles(1, 1, std::vector{7.0})))(0, 0)
                .Error(),
            14 + 2e-15 * 7);
  EXPECT_EQ(BoundedMatrix::Row(a, 1).Count(), 3);
  EXPECT_EQ(BoundedMatrix::Column(a, 2).Count(), 2);
  EXPECT_EQ(BoundedMatrix::Column(a, 2).ToDoubleVector(), numeric::DoubleVector::FromSequence({3, 6}));
  // A row of ones on the left adds up the columns of a: 1 + 4, 2 + 5 and 3 + 6.
  EXPECT_EQ(BoundedMatrix::MultiplyRowVector(ExactRow({1, 1}), a).ToDoubleVector(),
            numeric::DoubleVector::FromSequence({5, 7, 9}));
  const BoundedMatrix sum = a + BoundedMatrix::MultiplyScalar(a, X(2));
  EXPECT_EQ(BoundedMatrix::Row(sum, 0).ToDoubleVector(), numeric::DoubleVector::FromSequence({3, 6, 9}));
  // Sizes are checked before any arithmetic. The sum of a and b differs in both rows and columns,
  // and the message reports the rows. Unlike a system's SetItem, Column takes no negative index.
  testsupport::ExpectFailures({
      {"product of mismatched sizes", [&] { (void)BoundedMatrix::Multiply(a, a); },
       testsupport::FailsWith<services::StrictGuardFailure>,
       "a matrix product needs the first operand's columns to match the second's rows: expected 3, found 2"},
      {"element past the last row", [&] { (void)a(2, 0); }, testsupport::FailsWith<std::out_of_range>,
       "element [2, 0] is outside a matrix of 2 rows and 3 columns"},
      {"sum of mismatched sizes", [&] { (void)(a + b); }, testsupport::FailsWith<services::StrictGuardFailure>,
       "matrices added need as many rows: expected 2, found 3"},
      {"row past the last", [&] { (void)BoundedMatrix::Row(a, 2); }, testsupport::FailsWith<std::out_of_range>,
       "row 2 is outside a matrix of 2 rows"},
      {"negative column", [&] { (void)BoundedMatrix::Column(a, -1); }, testsupport::FailsWith<std::out_of_range>,
       "column -1 is outside a matrix of 3 columns"},
      {"wrong value count", [] { (void)BoundedMatrix::FromDoubles(2, 2, std::vector{1.0, 2.0, 3.0}); },
       testsupport::FailsWith<std::invalid_argument>, "3 values cannot fill 2 rows of 2 columns"},
  });
}
