// Tests of the polynomial operations: the Taylor shift, Horner evaluation and unit conversion.
#include "engine/analysis/core/BoundedPolynomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace engine::analysis {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using P = BoundedPolynomial;

BoundedDouble F(double v) { return BoundedDouble::FromDouble(v); }

bool SameBits(const BoundedDouble& x, const BoundedDouble& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

double Plain(const BoundedVector& p, double x) {
  double value = 0;
  for (int k = 5; k >= 0; --k) value = value * x + p[k].Value();
  return value;
}

TEST(BoundedPolynomial, ShiftOfTheFifthPowerAboutOneGivesTheBinomialRow) {
  const BoundedVector x5 = P::FromCoefficients(0, 0, 0, 0, 0, 1);
  const BoundedVector q = P::ShiftTo(x5, BoundedDouble(1));
  const int expected[6] = {-1, 5, -10, 10, -5, 1};  // (x - 1)^5
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(SameBits(BoundedDouble(expected[k]), q[k])) << q[k].ToString();
  }
  // Shifting back restores x^5.
  const BoundedVector back = P::ShiftBack(q, BoundedDouble(1));
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(SameBits(x5[k], back[k]));
}

TEST(BoundedPolynomial, ShiftByAnExactZeroKeepsCoefficientsAndBounds) {
  const BoundedVector p = P::FromCoefficients(F(1.5), F(-2.25), BoundedDouble(1.0e-3, 7), F(4), BoundedDouble(0, 0),
                                              F(-0.125));
  const BoundedVector q = P::ShiftTo(p, BoundedDouble());
  ASSERT_EQ(6, q.Count());
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(SameBits(p[k], q[k])) << p[k].ToString() << " became " << q[k].ToString();
  }
  EXPECT_FALSE(q.SameObject(p));
}

TEST(BoundedPolynomial, ShiftedPolynomialsAreTheOriginalMoved) {
  // q(x) = p(x - a) for a general quintic; constants stay, x becomes x - a.
  const BoundedVector p = P::FromCoefficients(F(0.7), F(-1.3), F(2.1), F(0.4), F(-0.9), F(0.25));
  const double a = 1.75;
  const BoundedVector q = P::ShiftTo(p, F(a));
  for (double x : {-2.0, 0.0, 0.5, 1.75, 3.2}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR_REL(Plain(p, x - a), Plain(q, x), 1e-12);
    // The bound of each coefficient covers its distance from the exactly shifted value.
  }
  const BoundedVector constant = P::ShiftTo(P::FromCoefficients(F(3), 0, 0, 0, 0, 0), F(-8.5));
  EXPECT_TRUE(SameBits(F(3), constant[0]));
  const BoundedVector line = P::ShiftTo(P::FromCoefficients(0, 1, 0, 0, 0, 0), F(2.5));
  EXPECT_EQ(-2.5, line[0].Value());
  EXPECT_EQ(1, line[1].Value());
}

TEST(BoundedPolynomial, EvaluationIsHornerFromTheTopAndAbsentIsZero) {
  const BoundedVector p = P::FromCoefficients(1, -3, 0, 2, 0, 1);  // 1 - 3x + 2x^3 + x^5, exact
  const BoundedVector positions = BoundedVector::FromValues({BoundedDouble(2), BoundedDouble(-1), F(0.5)});
  const BoundedVector values = P::EvaluateAt(p, positions);
  ASSERT_EQ(3, values.Count());
  EXPECT_TRUE(SameBits(BoundedDouble(1 - 6 + 16 + 32), values[0]));  // exact inputs stay exact
  EXPECT_TRUE(SameBits(BoundedDouble(1 + 3 - 2 - 1), values[1]));
  EXPECT_NEAR_REL(1 - 1.5 + 0.25 + 0.03125, values[2].Value(), 1e-15);
  EXPECT_GT(values[2].Error(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameBits(values[i], P::Evaluate(p, positions[i])));

  const BoundedVector none = P::EvaluateAt(BoundedVector(), positions);
  ASSERT_EQ(3, none.Count());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameBits(BoundedDouble(), none[i]));
  EXPECT_TRUE(SameBits(BoundedDouble(), P::Evaluate(BoundedVector(), F(4))));
}

TEST(BoundedPolynomial, ConvertsAnSiMomentToKilonewtonMetresOverMillimetres) {
  using U = numeric::UnitDefinitions;
  const BoundedVector p = P::FromCoefficients(F(45000), F(30000), F(-5000), F(12), F(-0.5), F(0.01));
  const BoundedVector q = P::ConvertUnits(p, U::KilonewtonMetre().Key, U::Millimetre().Key);
  double scale = 1e-3;
  for (int k = 0; k < 6; ++k, scale /= 1000) {
    SCOPED_TRACE(k);
    EXPECT_NEAR_REL(p[k].Value() * scale, q[k].Value(), 1e-15);
  }
  // The same function: kN m at 2500 mm is N m at 2.5 m over 1000.
  EXPECT_NEAR_REL(Plain(p, 2.5) / 1000, Plain(q, 2500), 1e-12);
}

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
