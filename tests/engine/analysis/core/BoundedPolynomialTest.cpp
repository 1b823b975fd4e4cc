// Tests of the polynomial operations: the Taylor shift, Horner evaluation and unit conversion.
#include "engine/analysis/core/BoundedPolynomial.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/support/BoundedValues.h"

namespace engine::analysis {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using P = BoundedPolynomial;

using testsupport::F;
using testsupport::SameBits;

// Horner's rule in plain doubles, kept apart from the code under test so that a mistake there is
// not repeated in the expected value. It reads indices 5 down to 0, so the polynomial has to be
// present with six coefficients.
double Plain(const BoundedVector& p, double x) {
  double value = 0;
  for (int k = 5; k >= 0; --k) value = value * x + p[k].Value();
  return value;
}

TEST(BoundedPolynomial, ShiftOfTheFifthPowerAboutOneGivesTheBinomialRow) {
  const BoundedVector x5 = P::FromCoefficients(0, 0, 0, 0, 0, 1);
  const BoundedVector q = P::ShiftTo(x5, BoundedDouble(1));
  const int expected[6] = {-1, 5, -10, 10, -5, 1};  // (x - 1)^5
  // Small integers are exact in a double, so both value and bound are compared bit by bit. For
  // example the x² coefficient is C(5, 2) (-1)³ = -10, and the constant is (-1)⁵ = -1.
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(SameBits(BoundedDouble(expected[k]), q[k])) << q[k].ToString();
  }
  // Shifting back restores x^5.
  const BoundedVector back = P::ShiftBack(q, BoundedDouble(1));
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(SameBits(x5[k], back[k]));
}

TEST(BoundedPolynomial, ShiftByAnExactZeroKeepsCoefficientsAndBounds) {
  // The coefficients differ in sign and bound, and one is zero, so a shift that recomputed a bound
  // or let a neighbour's value in would change some bits.
  const BoundedVector p = P::FromCoefficients(F(1.5), F(-2.25), BoundedDouble(1.0e-3, 7), F(4), BoundedDouble(0, 0),
                                              F(-0.125));
  const BoundedVector q = P::ShiftTo(p, BoundedDouble());
  ASSERT_EQ(6, q.Count());
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(SameBits(p[k], q[k])) << p[k].ToString() << " became " << q[k].ToString();
  }
  // Equal contents do not mean a shared vector: even a shift by zero gives a new one.
  EXPECT_FALSE(q.SameObject(p));
}

// Where a shift by zero is no plain copy, it follows its rule: a product with the zero carries the
// other factor's sign, so adding it can turn a negative zero positive, and a coefficient whose
// fivefold overflows makes an infinite step whose product with the zero is NaN.
TEST(BoundedPolynomial, ShiftByZeroTurnsANegativeZeroAndOverflowsAsTheRuleDoes) {
  // d0 = c0 + (u 0 - c1) 0 with c1 = -1: -0 + (+1)(0) = +0.
  const BoundedVector negativeZero = P::FromCoefficients(BoundedDouble(-0.0, 0), F(-1), F(2), F(3), F(4), F(5));
  const BoundedVector q = P::ShiftTo(negativeZero, BoundedDouble());
  EXPECT_TRUE(SameBits(BoundedDouble(), q[0])) << q[0].ToString();
  for (int k = 1; k < 6; ++k) EXPECT_TRUE(SameBits(negativeZero[k], q[k])) << k;

  // 5 c5 and 10 c5 are infinite: d1 to d4 take them times zero; d0 and d5 do not.
  const BoundedVector huge = P::FromCoefficients(1, 2, 3, 4, 5, BoundedDouble::Exact(1e308));
  const BoundedVector r = P::ShiftTo(huge, BoundedDouble());
  EXPECT_TRUE(SameBits(huge[0], r[0]));
  for (int k = 1; k < 5; ++k) EXPECT_TRUE(std::isnan(r[k].Value())) << k << ": " << r[k].ToString();
  EXPECT_TRUE(SameBits(huge[5], r[5]));
}

TEST(BoundedPolynomial, ShiftedPolynomialsAreTheOriginalMoved) {
  // q(x) = p(x - a) for a general quintic; constants stay, x becomes x - a.
  const BoundedVector p = P::FromCoefficients(F(0.7), F(-1.3), F(2.1), F(0.4), F(-0.9), F(0.25));
  const double a = 1.75;
  const BoundedVector q = P::ShiftTo(p, F(a));
  // The position 1.75 equals the shift, so there q has to give p(0) = 0.7. The others lie on both
  // sides of it. The comparison is relative, because the two sides round in different orders.
  for (double x : {-2.0, 0.0, 0.5, 1.75, 3.2}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR_REL(Plain(p, x - a), Plain(q, x), 1e-12);
    // The bound of each coefficient covers its distance from the exactly shifted value.
  }
  // A constant keeps its bound as well as its value. The line x becomes x - 2.5, so the shift
  // enters the constant with a negative sign and the slope stays 1.
  const BoundedVector constant = P::ShiftTo(P::FromCoefficients(F(3), 0, 0, 0, 0, 0), F(-8.5));
  EXPECT_TRUE(SameBits(F(3), constant[0]));
  const BoundedVector line = P::ShiftTo(P::FromCoefficients(0, 1, 0, 0, 0, 0), F(2.5));
  EXPECT_EQ(-2.5, line[0].Value());
  EXPECT_EQ(1, line[1].Value());
}

TEST(BoundedPolynomial, EvaluationIsHornerFromTheTopAndAbsentIsZero) {
  // At 2 the terms are 1 - 6 + 16 + 32 = 43, and at -1 they are 1 + 3 - 2 - 1 = 1. Both are
  // integers, so the results have to be exact with a zero bound. At 0.5 the value is -0.21875, and
  // its bound has to be positive.
  const BoundedVector p = P::FromCoefficients(1, -3, 0, 2, 0, 1);  // 1 - 3x + 2x^3 + x^5, exact
  const BoundedVector positions = BoundedVector::FromValues({BoundedDouble(2), BoundedDouble(-1), F(0.5)});
  const BoundedVector values = P::EvaluateAt(p, positions);
  ASSERT_EQ(3, values.Count());
  EXPECT_TRUE(SameBits(BoundedDouble(1 - 6 + 16 + 32), values[0]));  // exact inputs stay exact
  EXPECT_TRUE(SameBits(BoundedDouble(1 + 3 - 2 - 1), values[1]));
  EXPECT_NEAR_REL(1 - 1.5 + 0.25 + 0.03125, values[2].Value(), 1e-15);
  EXPECT_GT(values[2].Error(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameBits(values[i], P::Evaluate(p, positions[i])));

  // An absent polynomial counts as the zero function, and there is still one value for each
  // position. Shifting or converting an absent polynomial fails instead.
  const BoundedVector none = P::EvaluateAt(BoundedVector(), positions);
  ASSERT_EQ(3, none.Count());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameBits(BoundedDouble(), none[i]));
  EXPECT_TRUE(SameBits(BoundedDouble(), P::Evaluate(BoundedVector(), F(4))));
}

// Horner's rule from the top through all six coefficients, one bounded operation after the other.
BoundedDouble GeneralHorner(const BoundedVector& p, BoundedDouble u) {
  // The order and grouping of these operations are the reference for the bit comparisons below. An
  // algebraically equal form could round differently, or build up a different bound, and then the
  // comparison would fail for no fault of the tested code.
  const BoundedDouble v = p[4] + p[5] * u;
  const BoundedDouble w = p[3] + u * v;
  const BoundedDouble r = p[2] + u * w;
  const BoundedDouble s = p[1] + u * r;
  return p[0] + u * s;
}

// The same bits in value and bound, where any NaN is the same as any other: which operand's NaN
// an operation passes on (and its sign) is the machine's and the compiler's choice.
bool SameResult(const BoundedDouble& x, const BoundedDouble& y) {
  // The bytes are compared because == takes -0 and +0 as equal, and the sign of a zero is one of
  // the things that skipping coefficients could change.
  const auto same = [](double a, double b) {
    return std::isnan(a) ? std::isnan(b) : std::memcmp(&a, &b, sizeof a) == 0;
  };
  return same(x.Value(), y.Value()) && same(x.Error(), y.Error());
}

// EvaluateAt starts at the highest coefficient with a non-zero value, and gives six +0
// coefficients as zeros, only where that keeps every bit of the general rule: each value and
// bound must be the general rule's, for every degree, signed zeros above it, NaN and infinite
// coefficients, odd bounds, and positions that overflow or are not finite.
TEST(BoundedPolynomial, EvaluationAtPositionsHasTheBitsOfTheGeneralRule) {
  const BoundedDouble z = BoundedDouble::Exact(0.0);
  const BoundedDouble nz = BoundedDouble::Exact(-0.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    BoundedVector p;
  };
  // The cases vary the highest non-zero coefficient and what stands above it. Zeros cannot simply
  // be skipped: six -0 at 2 give -0 + (-0 x 2) = -0 at each step, so the result is -0 and not +0.
  // Likewise the constant -7.25 at infinity is NaN by the general rule, since 0 x infinity is NaN.
  const Case cases[] = {
      {"quintic", P::FromCoefficients(F(0.7), F(-1.3), F(2.1), F(0.4), F(-0.9), F(0.25))},
      {"quartic", P::FromCoefficients(F(3.1), F(-2.7e3), F(1.3e-2), F(7.5), F(0.25), z)},
      {"cubic", P::FromCoefficients(F(-4e4), F(1.5e4), BoundedDouble(-2.5e3, 40), F(1.0 / 3), z, z)},
      {"quadratic", P::FromCoefficients(F(1), z, F(-0.5), z, z, z)},
      {"line", P::FromCoefficients(z, F(-12e3), z, z, z, z)},
      {"constant", P::FromCoefficients(F(-7.25), z, z, z, z, z)},
      {"negative zeros above a quadratic", P::FromCoefficients(F(2), F(3), F(-1), nz, nz, nz)},
      {"bound -0 on a constant", P::FromCoefficients(BoundedDouble(2.5, -0.0), z, z, z, z, z)},
      {"negative bound on the top coefficient", P::FromCoefficients(F(2), BoundedDouble(1.5, -3), z, z, z, z)},
      {"huge bounds", P::FromCoefficients(BoundedDouble(1, 1e300), BoundedDouble(-2, 1e308), z, z, z, z)},
      {"NaN coefficient", P::FromCoefficients(F(1), F(2), F(3), BoundedDouble(nan, 0), z, z)},
      {"infinite coefficient", P::FromCoefficients(F(1), BoundedDouble::Exact(-inf), z, z, z, z)},
      {"six +0", P::Create()},
      {"six -0", P::FromCoefficients(nz, nz, nz, nz, nz, nz)},
      {"a -0 constant under +0", P::FromCoefficients(nz, z, z, z, z, z)},
      {"a -0 line under +0", P::FromCoefficients(z, nz, z, z, z, z)},
  };
  // These include both zeros, subnormal numbers (1e-310), a huge bound, a bound of -0, and values
  // whose powers overflow: 1e100 to the fifth power is already infinite. Each of them is finite
  // itself.
  std::vector<BoundedDouble> finite = {z,        nz,           BoundedDouble(2),  BoundedDouble(-3),
                                       F(0.5),   F(-1.75),     F(1e-310),         F(-1e-310),
                                       F(1e100), F(-1e70),     BoundedDouble(4, 1e300),
                                       BoundedDouble(-2.5, -0.0), BoundedDouble::Exact(1e308)};
  // With the 13 values above this gives 37 positions, running in equal steps from -0.1 to about
  // 0.183.
  for (int i = 0; i < 24; ++i) finite.push_back(F(0.0123 * i - 0.1));  // the body and tail of a long run
  std::vector<BoundedDouble> withNonFinite = finite;
  // One infinity goes in among the first positions and the other non-finite values at the end, so
  // they turn up both inside a run of finite positions and after it. The list of finite positions
  // alone is kept, since a shortcut may hold for it and not for the mixed one.
  withNonFinite.insert(withNonFinite.begin() + 5, BoundedDouble::Exact(inf));
  withNonFinite.push_back(BoundedDouble(nan, 1));
  withNonFinite.push_back(BoundedDouble::Exact(-inf));
  for (const Case& c : cases) {
    for (const auto* at : {&finite, &withNonFinite}) {
      SCOPED_TRACE(std::string(c.name) + (at == &finite ? ", finite positions" : ", with non-finite positions"));
      const BoundedVector positions = BoundedVector::FromArray(numeric::ItemArray<BoundedDouble>::CopyOf(*at));
      const BoundedVector values = P::EvaluateAt(c.p, positions);
      ASSERT_EQ(positions.Count(), values.Count());
      for (int32_t n = 0; n < positions.Count(); ++n) {
        const BoundedDouble expected = GeneralHorner(c.p, positions[n]);
        EXPECT_TRUE(SameResult(expected, values[n]))
            << "at " << positions[n].ToString() << ": " << values[n].ToString() << " (value sign "
            << std::signbit(values[n].Value()) << ") instead of " << expected.ToString() << " (value sign "
            << std::signbit(expected.Value()) << ")";
        EXPECT_TRUE(SameResult(expected, P::Evaluate(c.p, positions[n])));
      }
      // Tested in one direction only: where IsZeroAt says yes, the values have to be exact +0 with
      // a zero bound. Where it says no, nothing is asked of the values here.
      if (P::IsZeroAt(c.p, positions)) {
        for (int32_t n = 0; n < positions.Count(); ++n) EXPECT_TRUE(SameBits(BoundedDouble(), values[n]));
      }
      // Written into the middle of a larger block: the same values, and nothing beside them touched.
      const int32_t count = positions.Count();
      // The block has one more place at each end. Both are set to 9 with a bound of 9 before the
      // call, so a write one element too early or too late is seen.
      auto block = numeric::ItemArray<BoundedDouble>::CreateForOverwrite(count + 2);
      block[0] = block[count + 1] = BoundedDouble(9, 9);
      const BoundedVector into = P::EvaluateAt(c.p, positions, block.Part(1, count));
      ASSERT_EQ(count, into.Count());
      for (int32_t n = 0; n < count; ++n) EXPECT_TRUE(SameResult(values[n], into[n])) << "at " << n;
      EXPECT_TRUE(SameBits(BoundedDouble(9, 9), block[0]));
      EXPECT_TRUE(SameBits(BoundedDouble(9, 9), block[count + 1]));
    }
    // BoundedVector(0) is present but empty and gives an empty result. A default-constructed
    // vector is absent, and as positions it fails.
    EXPECT_EQ(0, P::EvaluateAt(c.p, BoundedVector(0)).Count());
  }
}

TEST(BoundedPolynomial, EvaluationIntoAnArrayNeedsThePositionsLength) {
  const BoundedVector positions = BoundedVector::FromValues({F(1), F(2), F(3), F(4), F(5)});
  // An absent polynomial writes exact zeros over whatever the array held.
  auto items = numeric::ItemArray<BoundedDouble>::CreateForOverwrite(5);
  // Non-zero values with non-zero bounds are put in first, so the zeros expected afterwards cannot
  // be left over from a new array.
  for (int32_t n = 0; n < 5; ++n) items[n] = BoundedDouble(7, 1);
  const BoundedVector zeros = P::EvaluateAt(BoundedVector(), positions, items);
  for (int32_t n = 0; n < 5; ++n) EXPECT_TRUE(SameBits(BoundedDouble(), zeros[n]));
  // An array that is too short is refused with both lengths in the message. The polynomial itself
  // is a valid zero, so the length is the one thing wrong.
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { (void)P::EvaluateAt(P::Create(), positions, numeric::ItemArray<BoundedDouble>::CreateForOverwrite(4)); },
      "the values of a polynomial at 5 positions cannot fill an array of 4");
}

TEST(BoundedPolynomial, ShiftsIntoABlockKeepTheBitsOfTheirOwnVectorsAndTheirPlaces) {
  const BoundedVector p = P::FromCoefficients(BoundedDouble(1.25, 3), F(-2), F(0.1), BoundedDouble(-0.0, 1), F(7), F(-3));
  const BoundedVector q = P::FromCoefficients(F(4), F(0), F(-0.3), F(2), F(0), F(1e-3));
  const BoundedDouble a = BoundedDouble(0.7, 2);
  // Room for two polynomials is one array of 12 places, and each call to Next hands out the
  // following six: 0 to 5, then 6 to 11. The third call, among the failures below, would begin at
  // 12 and has to throw.
  PolynomialBlock block(2);
  const BoundedVector first = P::ShiftTo(p, a, block.Next());
  // The same coefficients as q in a plain array, to reach the overloads of ShiftTo and Evaluate
  // that take one. Their results are compared with those of the vector q.
  const std::array<BoundedDouble, 6> held{q[0], q[1], q[2], q[3], q[4], q[5]};
  const BoundedVector second = P::ShiftTo(held, a, block.Next());
  const BoundedVector alone[] = {P::ShiftTo(p, a), P::ShiftTo(q, a)};
  const BoundedVector together[] = {first, second};
  for (int n = 0; n < 2; ++n) {
    ASSERT_EQ(6, together[n].Count());
    for (int32_t k = 0; k < 6; ++k) EXPECT_TRUE(SameBits(alone[n][k], together[n][k])) << n << " " << k;
  }
  // Each has its own six places in the one array.
  EXPECT_EQ(first.Data() + 6, second.Data());
  EXPECT_TRUE(SameBits(P::Evaluate(q, a), P::Evaluate(held, a)));
  testsupport::ExpectFailures({
      {"past the block", [&] { (void)block.Next(); }, testsupport::FailsWith<std::out_of_range>,
       "elements 12 to 18 lie outside an array of 12"},
      {"array of five", [&] { (void)P::ShiftTo(p, a, numeric::ItemArray<BoundedDouble>::CreateForOverwrite(5)); },
       testsupport::FailsWith<std::invalid_argument>, "a shifted polynomial of six coefficients cannot fill an array of 5"},
      {"absent into a block", [&] { (void)P::ShiftTo(BoundedVector(), a, PolynomialBlock(1).Next()); },
       testsupport::FailsWith<services::NullReferenceError>, "BoundedPolynomial.ShiftTo: the polynomial is absent"},
  });
}

TEST(BoundedPolynomial, ShiftsAndValuesInABlockOfBodiesKeepTheBitsOfTheirOwnVectors) {
  const BoundedVector p = P::FromCoefficients(BoundedDouble(1.25, 3), F(-2), F(0.1), BoundedDouble(-0.0, 1), F(7), F(-3));
  const std::array<BoundedDouble, 6> held{F(4), F(0), F(-0.3), F(2), F(0), F(1e-3)};
  const BoundedDouble a = BoundedDouble(0.7, 2);
  BoundedVector::BodyBlock block(2);
  // A braced list is evaluated from left to right, so p takes the first body and the array the
  // second. That uses up the block, which the failures at the end of the test rely on.
  const BoundedVector together[] = {P::ShiftTo(p, a, block), P::ShiftTo(held, a, block)};
  const BoundedVector alone[] = {P::ShiftTo(p, a), P::ShiftTo(held, a)};
  for (int n = 0; n < 2; ++n) {
    ASSERT_EQ(6, together[n].Count());
    for (int32_t k = 0; k < 6; ++k) EXPECT_TRUE(SameBits(alone[n][k], together[n][k])) << n << " " << k;
  }
  // Each result needs a body of its own. If both used one, the second shift would overwrite the
  // first.
  EXPECT_FALSE(together[0].SameItems(together[1]));

  // Values at up to six positions, in a body of a block: the bits of EvaluateAt's own vector, an
  // absent polynomial and a zero one included.
  const BoundedVector positions = BoundedVector::FromValues({F(-1.5), BoundedDouble(0.25, 3), F(2), F(1e3)});
  // Three bodies for the three polynomials of the loop. The absent one takes a body too, so the
  // block is exactly full afterwards and the next evaluation into it has to fail.
  BoundedVector::BodyBlock values(3);
  for (const BoundedVector& q : {p, BoundedVector(), P::Create()}) {
    const BoundedVector alone = P::EvaluateAt(q, positions);
    const BoundedVector inBody = P::EvaluateAt(q, positions, values);
    ASSERT_EQ(4, inBody.Count());
    for (int32_t n = 0; n < 4; ++n) EXPECT_TRUE(SameBits(alone[n], inBody[n])) << n;
  }
  // One more position than a body holds. The block used for it still has its body free, so the
  // failure comes from the length and not from a full block.
  const BoundedVector seven = BoundedVector::FromValues({F(1), F(2), F(3), F(4), F(5), F(6), F(7)});
  BoundedVector::BodyBlock one(1);
  // The block of shifts is already full when the last two cases run, yet they have to report the
  // absent or misshapen polynomial. The polynomial is therefore checked before a body is taken,
  // and changing that order would change the errors.
  testsupport::ExpectFailures({
      {"seven positions", [&] { (void)P::EvaluateAt(p, seven, one); }, testsupport::FailsWith<std::length_error>,
       "a vector of 7 elements cannot be made in a block of bodies (0 to 6 elements)"},
      {"values past the block", [&] { (void)P::EvaluateAt(p, positions, values); },
       testsupport::FailsWith<std::out_of_range>, "the block's 3 bodies are all taken"},
      {"past the block", [&] { (void)P::ShiftTo(p, a, block); }, testsupport::FailsWith<std::out_of_range>,
       "the block's 2 bodies are all taken"},
      {"absent into a block", [&] { (void)P::ShiftTo(BoundedVector(), a, block); },
       testsupport::FailsWith<services::NullReferenceError>, "BoundedPolynomial.ShiftTo: the polynomial is absent"},
      {"five coefficients", [&] { (void)P::ShiftTo(BoundedVector(5), a, block); },
       testsupport::FailsWith<services::StrictGuardFailure>,
       "a polynomial holds six coefficients: expected 6, found 5"},
  });
}

TEST(BoundedPolynomial, IsZeroAtOnlyWhereEveryValueIsTheExactPositiveZero) {
  const BoundedDouble z = BoundedDouble::Exact(0.0);
  const BoundedDouble nz = BoundedDouble::Exact(-0.0);
  const BoundedVector finite = BoundedVector::FromValues({F(-2), z, F(3.5)});
  const BoundedVector infinite =
      BoundedVector::FromValues({F(1), BoundedDouble::Exact(std::numeric_limits<double>::infinity())});
  struct Case {
    const char* source;
    BoundedVector p;
    const BoundedVector* positions;
    bool expected;
  };
  // A false answer does not mean that some value is non-zero. With -0 as the fifth power, Horner's
  // rule at 3.5 gives +0 + (-0 x 3.5) = +0, and the values are +0 at the other finite positions as
  // well, but the expected answer is still false. An absent polynomial is zero even at infinity,
  // while six stored +0 are not.
  const Case cases[] = {
      {"absent", BoundedVector(), &finite, true},
      {"absent at an infinite position", BoundedVector(), &infinite, true},
      {"six +0", P::Create(), &finite, true},
      {"six +0 at an infinite position (0 x inf is NaN)", P::Create(), &infinite, false},
      {"a -0 constant", P::FromCoefficients(nz, z, z, z, z, z), &finite, false},
      {"a -0 fifth power", P::FromCoefficients(z, z, z, z, z, nz), &finite, false},
      {"a constant 1", P::FromCoefficients(1, z, z, z, z, z), &finite, false},
      {"a value within its bound is not the exact zero", P::FromCoefficients(z, BoundedDouble(1e-20, 1e6), z, z, z, z),
       &finite, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.expected, P::IsZeroAt(c.p, *c.positions));
  }
  // A polynomial of two zeros is refused rather than called zero: the number of coefficients is
  // checked even when the values would make the answer plain.
  testsupport::ExpectFailure<services::StrictGuardFailure>(
      [] { (void)P::IsZeroAt(BoundedVector::FromValues({0, 0}), BoundedVector::FromDouble(1)); },
      "a polynomial holds six coefficients: expected 6, found 2");
}

TEST(BoundedPolynomial, ConvertsAnSiMomentToKilonewtonMetresOverMillimetres) {
  using U = numeric::UnitDefinitions;
  const BoundedVector p = P::FromCoefficients(F(45000), F(30000), F(-5000), F(12), F(-0.5), F(0.01));
  const BoundedVector q = P::ConvertUnits(p, U::KilonewtonMetre().Key, U::Millimetre().Key);
  // The factor 1e-3 turns N m into kN m, and each further power of x divides by another 1000
  // because x is now in millimetres. So 45000 becomes 45, 30000 becomes 0.03, and the fifth
  // coefficient is scaled by 1e-18.
  double scale = 1e-3;
  for (int k = 0; k < 6; ++k, scale /= 1000) {
    SCOPED_TRACE(k);
    EXPECT_NEAR_REL(p[k].Value() * scale, q[k].Value(), 1e-15);
  }
  // The same function: kN m at 2500 mm is N m at 2.5 m over 1000.
  EXPECT_NEAR_REL(Plain(p, 2.5) / 1000, Plain(q, 2500), 1e-12);
}

// Two kinds of failure are kept apart: a polynomial that is present with the wrong number of
// coefficients breaks the guard, and an absent one is a null reference where the operation has no
// zero to fall back on. Absent positions fail even for a zero polynomial, because the number of
// values to return is unknown.
TEST(BoundedPolynomial, FailsOnAbsentOrMisshapenPolynomials) {
  const BoundedVector five = BoundedVector::FromValues({1, 2, 3, 4, 5});
  testsupport::ExpectFailures({
      {"evaluate five coefficients", [&] { (void)P::Evaluate(five, F(1)); },
       testsupport::FailsWith<services::StrictGuardFailure>, "a polynomial holds six coefficients: expected 6, found 5"},
      {"evaluate five at positions", [&] { (void)P::EvaluateAt(five, BoundedVector::FromDouble(1)); },
       testsupport::FailsWith<services::StrictGuardFailure>, "a polynomial holds six coefficients: expected 6, found 5"},
      {"shift five", [&] { (void)P::ShiftTo(five, F(1)); }, testsupport::FailsWith<services::StrictGuardFailure>,
       "a polynomial holds six coefficients: expected 6, found 5"},
      {"shift absent", [&] { (void)P::ShiftTo(BoundedVector(), F(1)); },
       testsupport::FailsWith<services::NullReferenceError>, "BoundedPolynomial.ShiftTo: the polynomial is absent"},
      {"convert absent",
       [&] {
         (void)P::ConvertUnits(BoundedVector(), numeric::UnitDefinitions::KilonewtonMetre().Key,
                               numeric::UnitDefinitions::Millimetre().Key);
       },
       testsupport::FailsWith<services::NullReferenceError>,
       "BoundedPolynomial.ConvertUnits: the polynomial is absent"},
      {"absent positions", [&] { (void)P::EvaluateAt(P::Create(), BoundedVector()); },
       testsupport::FailsWith<services::NullReferenceError>, "the vector is absent"},
  });
}

}  // namespace
}  // namespace engine::analysis
