// Dense matrices and the 4x4 transforms (row vectors, translation in the fourth row).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <stdexcept>

#include "numeric/DoubleVector.h"
#include "numeric/TransformMatrix.h"
#include "services/guard/Exceptions.h"
#include "tests/numeric/NumericTestValues.h"
#include "tests/support/TestSupport.h"

using numeric::DoubleVector;
using numeric::ItemArray;
using numeric::MatrixSize;
using numeric::TransformMatrix;
using testsupport::ExpectFailures;
using testsupport::FailsWith;

namespace {

// Checks dense matrices of any size and the 4x4 transforms built on them: construction,
// arithmetic, rotations, inverses, decomposition and the transforming of vectors. Vectors stand on
// the left of the matrix, so in a product the left factor acts first, and many expected values
// rest on that order. Results that come out exact are compared with ==, those that go through
// sines, cosines or divisions mostly within a small tolerance. The random tests use fixed seeds,
// so a failing trial can be run again.
constexpr double kPi = std::numbers::pi;

using numeric::testvalues::V;

// Elements are listed row by row and the row count comes first, the reverse of InitColumnsRows.
TransformMatrix Rows(int32_t rows, int32_t columns, std::initializer_list<double> elements) {
  return TransformMatrix::InitWrap(ItemArray<double>::Of(elements), rows, columns);
}

void ExpectNear(const TransformMatrix& actual, const TransformMatrix& expected, double tol) {
  // A size mismatch has to end the helper here, or the loops would read elements that one of the
  // matrices lacks. ASSERT_EQ leaves just this function; the calling test goes on.
  ASSERT_EQ(actual.Size(), expected.Size());
  for (int32_t i = 0; i < actual.RowCount(); ++i)
    for (int32_t j = 0; j < actual.ColumnCount(); ++j)
      EXPECT_NEAR(actual.Element(i, j), expected.Element(i, j), tol) << "at [" << i << ", " << j << "]";
}

void ExpectNear(const DoubleVector& actual, const DoubleVector& expected, double tol) {
  ASSERT_EQ(actual.Count(), expected.Count()) << actual.ToString();
  // A tolerance of 0 accepts equal values alone, which callers use where rounding must not show.
  // NaN fails at any tolerance.
  for (int32_t i = 0; i < actual.Count(); ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "component " << i;
}

// An orthogonal upper 3x3 block, determinant +1 and (0, 0, 0, 1) as fourth row and column.
void ExpectProperRotation(const TransformMatrix& r) {
  // A product with the transpose equal to the identity shows that lengths and angles are kept, but
  // a mirror image passes this too. The determinant of +1 below rules that out.
  const TransformMatrix rrt = TransformMatrix::Multiply(r, TransformMatrix::Transpose(r));
  ExpectNear(rrt, TransformMatrix::Identity(), 1e-14);
  EXPECT_NEAR(r.Determinant(), 1.0, 1e-14);
  ExpectNear(r.Row(3), V({0, 0, 0, 1}), 0);
  ExpectNear(r.Column(3), V({0, 0, 0, 1}), 0);
}

// A random affine transform: a random linear block (well away from singular) and a translation.
TransformMatrix RandomAffine(std::mt19937& rng) {
  // The generator comes in by reference, so each call continues the sequence; a copy would give
  // every trial the same matrix.
  std::uniform_real_distribution<double> u(-2.0, 2.0);
  // Starting from the identity leaves the fourth column at (0, 0, 0, 1), as an affine transform of
  // row vectors needs. The loops then write the 3x3 block and the fourth row.
  TransformMatrix m = TransformMatrix::Identity();
  for (int32_t i = 0; i < 3; ++i)
    for (int32_t j = 0; j < 3; ++j) m.SetElement(i, j, u(rng) + (i == j ? 4.0 : 0.0));
  // The translation lies between -20 and 20 on each axis, well above the linear entries, so an
  // inverse that mishandles the fourth row stands out.
  for (int32_t j = 0; j < 3; ++j) m.SetElement(3, j, 10.0 * u(rng));
  return m;
}

}  // namespace

TEST(TransformMatrix, SizeIsColumnsFirst) {
  // The arguments are the column count and then the row count, so (3, 2) makes 2 rows of 3.
  const TransformMatrix m = TransformMatrix::InitColumnsRows(3, 2);
  EXPECT_EQ(m.RowCount(), 2);
  EXPECT_EQ(m.ColumnCount(), 3);
  EXPECT_EQ(m.Size(), (MatrixSize{3, 2}));

  int next = 0;
  // The generator is called row by row from the left, and here too the column count comes first.
  const TransformMatrix generated = TransformMatrix::InitGenerated([&next] { return ++next; }, 3, 2);
  EXPECT_EQ(generated, Rows(2, 3, {1, 2, 3, 4, 5, 6}));
  // The function gets the row and then the column, both from 0: the element in row 1, column 0 is
  // 10.
  EXPECT_EQ(TransformMatrix::InitFunction(2, 2, [](int32_t i, int32_t j) { return 10.0 * i + j; }),
            Rows(2, 2, {0, 1, 10, 11}));
  // A wrapped block is shared with the caller.
  ItemArray<double> block = ItemArray<double>::Of({1, 2});
  const TransformMatrix wrapped = TransformMatrix::InitWrap(block, 1, 2);
  // Index 1 of the row-by-row block is the first row's second element. The M names count from 1,
  // so that element is M12.
  block[1] = 7;
  EXPECT_EQ(wrapped.M12(), 7);
}

TEST(TransformMatrix, ProductAndItsSizeRule) {
  const TransformMatrix a = Rows(2, 3, {1, 2, 3, 4, 5, 6});
  const TransformMatrix b = Rows(3, 2, {7, 8, 9, 10, 11, 12});
  // The first element is 1 * 7 + 2 * 9 + 3 * 11 = 58.
  EXPECT_EQ(TransformMatrix::Multiply(a, b), Rows(2, 2, {58, 64, 139, 154}));
  // 2 rows of 0 columns times 0 rows of 3 columns is allowed, since the inner sizes match. Each
  // element is then a sum of no terms, so the result is 2 rows of 3 zeros.
  EXPECT_EQ(TransformMatrix::Multiply(TransformMatrix::InitColumnsRows(0, 2), TransformMatrix::InitColumnsRows(3, 0)),
            TransformMatrix::InitColumnsRows(3, 2));
  // Halfway from a to 3a is 2a, and writing the expected value as MultiplyScalar(2, a) covers the
  // form with the scalar first.
  EXPECT_EQ(TransformMatrix::Lerp(a, TransformMatrix::MultiplyScalar(a, 3), 0.5), TransformMatrix::MultiplyScalar(2, a));
  EXPECT_EQ(TransformMatrix::Transpose(a), Rows(3, 2, {1, 4, 2, 5, 3, 6}));
}

TEST(TransformMatrix, ScalarFamilyKeepsItsOperandOrder) {
  // Hand values over m = [[1, 2], [4, -8]] and s = 2; the reversed forms take the scalar first.
  const TransformMatrix m = Rows(2, 2, {1, 2, 4, -8});
  struct Case {
    const char* name;
    TransformMatrix actual;
    TransformMatrix expected;
  };
  // ScalarMinus and ScalarDividedBy take the matrix as first argument but put the scalar on the
  // left of the operation: 2 - 4 = -2 and 2 / -8 = -0.25. Swapping them with SubtractScalar or
  // DivideScalar compiles just as well, so the uneven entries of m are what tells them apart.
  const Case cases[] = {
      {"m + s", TransformMatrix::AddScalar(m, 2), Rows(2, 2, {3, 4, 6, -6})},
      {"s + m", TransformMatrix::AddScalar(2, m), Rows(2, 2, {3, 4, 6, -6})},
      {"m - s", TransformMatrix::SubtractScalar(m, 2), Rows(2, 2, {-1, 0, 2, -10})},
      {"s - m", TransformMatrix::ScalarMinus(m, 2), Rows(2, 2, {1, 0, -2, 10})},
      {"m x s", TransformMatrix::MultiplyScalar(m, 2), Rows(2, 2, {2, 4, 8, -16})},
      {"m / s", TransformMatrix::DivideScalar(m, 2), Rows(2, 2, {0.5, 1, 2, -4})},
      {"s / m", TransformMatrix::ScalarDividedBy(m, 2), Rows(2, 2, {2, 1, 0.5, -0.25})},
      // a / b = a x inverse(b); with b = diag(2, 4) every column of a is divided by its diagonal entry.
      {"a / b", TransformMatrix::Divide(m, Rows(2, 2, {2, 0, 0, 4})), Rows(2, 2, {0.5, 0.5, 2, -2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
}

TEST(TransformMatrix, ProductAppliesTheLeftTransformFirst) {
  const TransformMatrix t = TransformMatrix::TranslationXYZ(1, 0, 0);
  const TransformMatrix r = TransformMatrix::RotationZ(kPi / 2);
  // Translate (0,0,0) to (1,0,0), then turn x toward y.
  ExpectNear(TransformMatrix::ApplyToPoint(TransformMatrix::Multiply(t, r), V({0, 0, 0})), V({0, 1, 0}), 1e-15);
  // In the other order the turn leaves the origin where it is and the shift then takes it to (1,
  // 0, 0).
  ExpectNear(TransformMatrix::ApplyToPoint(TransformMatrix::Multiply(r, t), V({0, 0, 0})), V({1, 0, 0}), 1e-15);
  // The cosine of the rounded pi / 2 is about 6e-17 and not 0, so the expected x is written as
  // that same cosine to allow an exact comparison.
  EXPECT_EQ(TransformMatrix::ApplyToPoint(r, V({1, 0, 0})), V({std::cos(kPi / 2), 1, 0}));
}

TEST(TransformMatrix, RotationsAreProper) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int trial = 0; trial < 10; ++trial) {
    SCOPED_TRACE(trial);
    const double angle = 3.0 * u(rng);
    ExpectProperRotation(TransformMatrix::RotationX(angle));
    ExpectProperRotation(TransformMatrix::RotationY(angle));
    ExpectProperRotation(TransformMatrix::RotationZ(angle));
    // The random axis is not of length 1, so the rotation must normalise it; otherwise the product
    // with the transpose would miss the identity.
    ExpectProperRotation(TransformMatrix::RotationAxisAngle(V({u(rng), u(rng), u(rng)}), angle));
    // C++ does not fix which of the two vectors is drawn first, so the directions in a trial may
    // differ between compilers. The check holds for either order.
    ExpectProperRotation(TransformMatrix::RotationBetween(V({u(rng), u(rng), u(rng)}), V({u(rng), u(rng), u(rng)})));
  }
}

TEST(TransformMatrix, AxisAngleAgreesWithRodriguesFormula) {
  // Rodrigues: R = cos(t) I + sin(t) [k]x + (1 - cos(t)) k k^T rotates column vectors; for row
  // vectors the transform is its transpose.
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  for (int trial = 0; trial < 10; ++trial) {
    SCOPED_TRACE(trial);
    const DoubleVector axis = V({u(rng), u(rng), u(rng)});
    const double t = 3.0 * u(rng);
    // The formula holds for an axis of length 1, while the function under test is given the raw
    // axis.
    const DoubleVector k = axis.Normalize();
    // Multiplying this matrix by a column vector v gives the cross product k x v.
    const double cross[3][3] = {{0, -k[2], k[1]}, {k[2], 0, -k[0]}, {-k[1], k[0], 0}};
    TransformMatrix expected = TransformMatrix::Identity();
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        const double column = (i == j ? std::cos(t) : 0.0) + std::sin(t) * cross[i][j] + (1 - std::cos(t)) * k[i] * k[j];
        // The indices are swapped on writing, which performs the transposition to the row-vector
        // form.
        expected.SetElement(j, i, column);
      }
    }
    ExpectNear(TransformMatrix::RotationAxisAngle(axis, t), expected, 1e-15);
  }
  // An axis of length 2 along z must give the same turn as RotationZ, which checks both the
  // normalising and the sense of rotation.
  ExpectNear(TransformMatrix::RotationAxisAngle(V({0, 0, 2}), 0.7), TransformMatrix::RotationZ(0.7), 1e-16);
}

TEST(TransformMatrix, RotationBetweenTakesTheSecondDirectionIntoTheFirst) {
  struct Case {
    const char* name;
    DoubleVector a;
    DoubleVector b;
  };
  // Parallel and opposite directions have a cross product of zero, so it yields no axis for them,
  // and rounding can push the cosine of the angle just past 1 or -1, where acos gives NaN. The
  // cases therefore take both kinds with exact and with rounded cosines.
  const Case cases[] = {
      {"perpendicular", V({1, 0, 0}), V({0, 1, 0})},
      {"general", V({1, 2, 3}), V({-2, 0.5, 1})},
      {"parallel, exact cosine", V({3, 0, 0}), V({5, 0, 0})},
      {"parallel, cosine rounded below 1", V({1, 1, 0}), V({2, 2, 0})},
      {"parallel, cosine rounded above 1", V({1, 1, 1}), V({1, 1, 1})},
      {"opposite, exact cosine", V({1, 0, 0}), V({-1, 0, 0})},
      {"opposite, along z", V({0, 0, 2}), V({0, 0, -1})},
      {"opposite, cosine rounded", V({1, 1, 0}), V({-2, -2, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TransformMatrix r = TransformMatrix::RotationBetween(c.a, c.b);
    ExpectProperRotation(r);
    // Both directions are normalised because a rotation keeps lengths, and the pairs differ in
    // length.
    ExpectNear(TransformMatrix::ApplyToPoint(r, c.b.Normalize()), c.a.Normalize(), 1e-15);
  }
  // The direction a itself goes on, a quarter turn further, to -y.
  ExpectNear(TransformMatrix::ApplyToPoint(TransformMatrix::RotationBetween(V({1, 0, 0}), V({0, 1, 0})), V({1, 0, 0})),
             V({0, -1, 0}), 1e-15);
  // A zero vector has no direction, and the answer is the identity. RotationAxisAngle, by
  // contrast, throws for a zero axis.
  EXPECT_EQ(TransformMatrix::RotationBetween(V({0, 0, 0}), V({1, 2, 3})), TransformMatrix::Identity());
  EXPECT_EQ(TransformMatrix::RotationBetween(V({3, 0, 0}), V({5, 0, 0})), TransformMatrix::Identity());
}

TEST(TransformMatrix, DeterminantByExpansion) {
  struct Case {
    const char* name;
    TransformMatrix m;
    double expected;
  };
  // The empty matrix has determinant 1, the value that makes the expansion of a 1x1 matrix work: 5
  // times its empty minor is 5. The 4x4 scaling gives 2 * 3 * 4 * 1 = 24, with the 1 from the last
  // diagonal element.
  const Case cases[] = {
      {"2x2", Rows(2, 2, {1, 2, 3, 4}), -2},
      {"1x1", Rows(1, 1, {5}), 5},
      {"0x0", TransformMatrix::InitColumnsRows(0, 0), 1},
      // Hand expansion along the first row: 6(-14 - 40) - 1(28 - 10) + 1(32 + 4).
      {"3x3", Rows(3, 3, {6, 1, 1, 4, -2, 5, 2, 8, 7}), -306},
      {"4x4 scaling", TransformMatrix::Scaling(V({2, 3, 4})), 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.m.Determinant(), c.expected);
  }
}

TEST(TransformMatrix, InverseOfRandomAffineTransforms) {
  std::mt19937 rng(3);
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    const TransformMatrix m = RandomAffine(rng);
    const TransformMatrix inverse = m.Inverse();
    // The affine inverse is multiplied from the left here; for square matrices a left inverse is
    // also the right one.
    ExpectNear(TransformMatrix::Multiply(inverse, m), TransformMatrix::Identity(), 1e-12);
    // The closed form against the general route: transposed cofactors (each the determinant of
    // a 3x3 minor by expansion) divided by the determinant.
    const double det = m.Determinant();
    TransformMatrix general = TransformMatrix::Init();
    // Writing to [j, i] transposes the cofactors as they are filled in: the one for row 0, column
    // 1 lands in row 1, column 0.
    for (int32_t i = 0; i < 4; ++i)
      for (int32_t j = 0; j < 4; ++j) general.SetElement(j, i, m.Cofactor(i, j) / det);
    ExpectNear(inverse, general, 1e-12);
    // The tolerance of 0 demands the same numbers from TryInverse as from Inverse, not just close
    // ones.
    ExpectNear(m.TryInverse(), inverse, 0);
    // The inversion overwrites its argument, so it works on a clone and m stays intact for the
    // adjugate check below.
    TransformMatrix copy = TransformMatrix::Clone(m);
    TransformMatrix::InvertInPlace4x4(copy);
    EXPECT_EQ(copy, inverse);
    EXPECT_EQ(TransformMatrix::Adjugate4x4(m), TransformMatrix::Transpose(TransformMatrix::CofactorMatrix4x4(m)));
  }
}

TEST(TransformMatrix, SingularMatrices) {
  const TransformMatrix zeros = TransformMatrix::Init();
  // For a 4x4 matrix Inverse does not throw on a determinant of 0; it returns a matrix filled with
  // NaN. Code that needs to notice this has to call TryInverse, which reports an absent result.
  const TransformMatrix inverse = zeros.Inverse();
  for (double e : inverse.Elements()) EXPECT_TRUE(std::isnan(e));
  EXPECT_TRUE(zeros.TryInverse().IsAbsent());
  EXPECT_TRUE(TransformMatrix::Scaling(V({1, 2})).TryInverse().IsAbsent());  // flattens z
  EXPECT_TRUE(TransformMatrix::InitColumnsRows(3, 3).TryInverse().IsAbsent());
  // A singular 3x3 matrix makes Inverse throw, unlike the 4x4 one above, so the behaviour depends
  // on the size.
  try {
    (void)TransformMatrix::InitColumnsRows(3, 3).Inverse();
    // Reached when Inverse returned normally, which would otherwise let the test pass without
    // checking the message.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "a matrix whose determinant is 0 has no inverse");
  }
  EXPECT_EQ(Rows(1, 1, {2}).Inverse(), Rows(1, 1, {0.5}));
  ExpectNear(Rows(3, 3, {6, 1, 1, 4, -2, 5, 2, 8, 7}).TryInverse(), Rows(3, 3, {6, 1, 1, 4, -2, 5, 2, 8, 7}).Inverse(), 0);
}

TEST(TransformMatrix, EqualityCloneAndRows) {
  TransformMatrix a = TransformMatrix::Identity();
  TransformMatrix b = TransformMatrix::Identity();
  // -0.0 and 0.0 compare equal, so the matrices still match, and signbit is needed to see the
  // difference.
  a.SetM12(-0.0);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(std::signbit(a.M12()));
  // A clone turns -0.0 into 0.0: it equals its source but need not match it bit for bit.
  EXPECT_FALSE(std::signbit(TransformMatrix::Clone(a).M12()));
  a.SetM12(std::numeric_limits<double>::quiet_NaN());
  b.SetM12(std::numeric_limits<double>::quiet_NaN());
  // NaN differs from itself, so two matrices with NaN in the same place are unequal.
  EXPECT_NE(a, b);
  b.SetM12(0);
  a.SetM12(-0.0);
  EXPECT_EQ(a, b);
  // Equal matrices must hash alike for hashed containers to find them, so the hash may not depend
  // on the sign of a zero.
  EXPECT_EQ(std::hash<TransformMatrix>{}(a), std::hash<TransformMatrix>{}(b));
  // The same four elements in another shape make a different matrix.
  EXPECT_NE(Rows(1, 4, {1, 2, 3, 4}), Rows(2, 2, {1, 2, 3, 4}));

  TransformMatrix m = TransformMatrix::Init();
  // Values beyond the fourth column are dropped without a failure, and a shorter vector is
  // accepted as well. Row 1 held zeros before it was set, so its check does not show whether the
  // remaining elements are kept or cleared.
  m.SetRow(0, V({1, 2, 3, 4, 5, 6}));
  m.SetRow(1, V({7, 8}));
  EXPECT_EQ(m.Row(0), V({1, 2, 3, 4}));
  EXPECT_EQ(m.Row(1), V({7, 8, 0, 0}));
  m.SetColumn(3, V({9}));
  EXPECT_EQ(m.Column(3), V({9, 0, 0, 0}));
  EXPECT_EQ(V({1, 2}).ToColumnMatrix().ToVector(), V({1, 2}));
}

TEST(TransformMatrix, FailuresNameTheSizesAndPositions) {
  // The names give rows by columns, while the arguments give columns first.
  const TransformMatrix twoByThree = TransformMatrix::InitColumnsRows(3, 2);
  const TransformMatrix threeByTwo = TransformMatrix::InitColumnsRows(2, 3);
  const TransformMatrix square = TransformMatrix::Init();
  // The positions in the messages count from 0, so M33 is reported as [2, 2]. The minor of an
  // empty matrix would be one row and one column smaller than nothing, which is why its message
  // speaks of -1 rows and -1 columns.
  ExpectFailures({
      {"element past the last row", [&] { (void)twoByThree.Element(2, 0); }, FailsWith<std::out_of_range>,
       "element [2, 0] is outside a matrix of 2 rows and 3 columns"},
      {"M33 of two rows", [&] { (void)twoByThree.M33(); }, FailsWith<std::out_of_range>,
       "element [2, 2] is outside a matrix of 2 rows and 3 columns"},
      {"negative column count", [] { (void)TransformMatrix::InitColumnsRows(-1, 2); }, FailsWith<std::length_error>,
       "cannot make a matrix of 2 rows and -1 columns"},
      {"product of mismatched sizes", [&] { (void)TransformMatrix::Multiply(twoByThree, twoByThree); },
       FailsWith<std::invalid_argument>, "cannot multiply a matrix of 3 columns by one of 2 rows"},
      {"difference of mismatched sizes", [&] { (void)TransformMatrix::Subtract(twoByThree, threeByTwo); },
       FailsWith<std::invalid_argument>,
       "cannot subtract a matrix of size (2 columns, 3 rows) from one of size (3 columns, 2 rows)"},
      {"sum of mismatched sizes", [&] { (void)TransformMatrix::Add(twoByThree, threeByTwo); },
       FailsWith<std::invalid_argument>,
       "cannot add a matrix of size (2 columns, 3 rows) to one of size (3 columns, 2 rows)"},
      {"rotation about no axis", [] { (void)TransformMatrix::RotationAxisAngle(V({0, 0, 0}), 1); },
       FailsWith<services::StrictGuardFailure>, "cannot normalise a vector of length 0 (must differ from 0)"},
      {"determinant of a non-square matrix", [&] { (void)twoByThree.Determinant(); },
       FailsWith<std::invalid_argument>, "a determinant needs a square matrix, not 2 rows by 3 columns"},
      {"minor of an empty matrix", [] { (void)TransformMatrix::InitColumnsRows(0, 0).Minor(0, 0); },
       FailsWith<std::length_error>, "cannot make a matrix of -1 rows and -1 columns"},
      {"row past the last", [&] { (void)square.Row(4); }, FailsWith<std::out_of_range>,
       "row 4 is outside a matrix of 4 rows"},
      {"vector of four columns", [&] { (void)square.ToVector(); }, FailsWith<services::StrictGuardFailure>,
       "a matrix read as a vector needs one column: expected 1, found 4"},
      {"column of two components", [] { (void)TransformMatrix::IdentityWithColumnX(V({4, 5})); },
       FailsWith<std::out_of_range>, "index 2 is outside a vector of 2 elements"},
  });
}

TEST(TransformMatrix, BuildersAndDecomposition) {
  const TransformMatrix s = TransformMatrix::Scaling(V({2, 3}));
  EXPECT_EQ(s.M11(), 2);
  EXPECT_EQ(s.M22(), 3);
  // Two factors leave the z factor at 0 and not at 1, so such a scaling flattens z and has no
  // inverse.
  EXPECT_EQ(s.M33(), 0);
  EXPECT_EQ(s.M44(), 1);

  // The box is stretched by 100 / 10 = 10 in x and 100 / 20 = 5 in y. In z the source box has no
  // extent, so the factor is set to 1 instead of coming from a division by 0.
  const TransformMatrix box = TransformMatrix::BoxMapping(V({0, 0, 0}), V({10, 20, 0}), V({0, 0, 0}), V({100, 100, 0}));
  EXPECT_EQ(TransformMatrix::ApplyToPoint(box, V({10, 20, 0})), V({100, 100, 0}));
  EXPECT_EQ(box.M33(), 1);
  // The factors come first and the fixed point second: x = 2 lies 1 from the centre and moves to 1
  // + 2 * 1 = 3.
  const TransformMatrix about = TransformMatrix::ScalingAbout(V({2, 2, 2}), V({1, 1, 1}));
  EXPECT_EQ(TransformMatrix::ApplyToPoint(about, V({1, 1, 1})), V({1, 1, 1}));
  EXPECT_EQ(TransformMatrix::ApplyToPoint(about, V({2, 1, 1})), V({3, 1, 1}));
  EXPECT_EQ(TransformMatrix::IdentityWithColumnY(V({4, 5, 6})).Column(1), V({4, 5, 6, 0}));

  const TransformMatrix rz = TransformMatrix::RotationZ(0.5);
  EXPECT_NEAR(TransformMatrix::RotationAngle(rz), 0.5, 1e-15);
  ExpectNear(TransformMatrix::RotationAxis(rz), V({0, 0, 1}), 1e-15);
  // Without a turn there is no axis, and the result is NaN, not a default direction.
  EXPECT_TRUE(std::isnan(TransformMatrix::RotationAxis(TransformMatrix::Identity())[0]));
  // A trace rounded just past 3 must still read as no rotation.
  TransformMatrix nearlyIdentity = TransformMatrix::Identity();
  // The sum rounds to about 1 + 4.4e-16, big enough to survive adding the other two ones. (trace -
  // 1) / 2 then lies just above 1, where acos would give NaN.
  nearlyIdentity.SetM11(1 + 4e-16);
  EXPECT_EQ(TransformMatrix::RotationAngle(nearlyIdentity), 0);

  // Scale, rotation and translation are applied in this order, so the fourth row holds 5, 6, 7
  // unchanged. With the translation first, the scaling would turn it into 10, 18, 28.
  const TransformMatrix placed = TransformMatrix::Multiply(
      TransformMatrix::Multiply(TransformMatrix::Scaling(V({2, 3, 4})), TransformMatrix::RotationZ(0)),
      TransformMatrix::TranslationXYZ(5, 6, 7));
  ExpectNear(TransformMatrix::ScalePart(placed), TransformMatrix::Scaling(V({2, 3, 4})), 1e-15);
  EXPECT_EQ(TransformMatrix::TranslationPart(placed), TransformMatrix::TranslationXYZ(5, 6, 7));
  const TransformMatrix turned = TransformMatrix::Multiply(rz, TransformMatrix::TranslationXYZ(5, 6, 7));
  ExpectNear(TransformMatrix::RotationPart(turned), rz, 1e-14);
  // The turn does not change the length and the scaling triples it: 2 * 3 = 6.
  EXPECT_NEAR(TransformMatrix::TransformLength(TransformMatrix::Multiply(rz, TransformMatrix::Scaling(V({3, 3, 3}))), 2),
              6, 1e-14);
}

TEST(TransformMatrix, VectorTransforms) {
  const TransformMatrix t = TransformMatrix::TranslationXYZ(10, 20, 30);
  // For a 4x4 matrix a missing z counts as 0 and the translation still applies, so two components
  // become three: 1 + 10, 2 + 20, 0 + 30.
  EXPECT_EQ(V({1, 2}).Transform(t), V({11, 22, 30}));
  // With four components the last one is the vector's own weight; here it is 1, so the translation
  // counts once, and the result keeps all four.
  EXPECT_EQ(V({1, 2, 3, 1}).Transform(t), V({11, 22, 33, 1}));
  DoubleVector d = V({1, 0, 0});
  // A direction has no position, so the translation must leave it unchanged.
  EXPECT_EQ(d.TransformDirection(t), V({1, 0, 0}));
  EXPECT_EQ(TransformMatrix::ApplyToDirection(t, V({0, 1, 0})), V({0, 1, 0}));
  EXPECT_EQ(V({11, 22, 30}).TransformInverse(t), V({1, 2, 0}));
  // The row product needs the vector's length to match the row count: 1x2 times 2x3.
  EXPECT_EQ(V({1, 1}).Transform(Rows(2, 3, {1, 2, 3, 4, 5, 6})), V({5, 7, 9}));
  try {
    (void)V({1, 1, 1}).Transform(Rows(2, 3, {1, 2, 3, 4, 5, 6}));
    // Padding is not done for this size: three components do not fit two rows, and the call must
    // throw before reaching this line.
    FAIL();
  } catch (const services::StrictGuardFailure& e) {
    EXPECT_STREQ(e.what(), "cannot transform a vector of 3 components by a matrix of 2 rows and 3 columns");
  }
}
