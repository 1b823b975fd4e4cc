// Tests of the element matrices against the classical beam stiffness coefficients.
//
// References: the stiffness matrix of a plane frame element and its condensed forms for a hinge
// at one end (McGuire, Gallagher and Ziemian, Matrix Structural Analysis, 2nd ed., sections 4.3
// and 13.1), and the shear-flexible (Timoshenko) element with phi = 12EI/(G As L^2)
// (Przemieniecki, Theory of Matrix Structural Analysis, section 5.6).
#include "engine/loads/ElementStiffness.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/TestSupport.h"
#include "tests/support/BoundedValues.h"
#include "tests/engine/loads/LoadTestValues.h"

namespace engine::loads {
namespace {

using numeric::BoundedDouble;
using records::FrameElement;

using testsupport::F;
using testvalues::A;
using testvalues::As;
using testvalues::E;
using testvalues::Element;
using testvalues::G;
using testvalues::Geometry;
using testvalues::I;
using testvalues::L;

double K(const records::SharedMatrix& k, int r, int c) {
  return (*k)[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].Value();
}

// K . v in plain doubles.
std::array<double, 6> Times(const records::SharedMatrix& k, const std::array<double, 6>& v) {
  std::array<double, 6> out{};
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) out[static_cast<std::size_t>(r)] += K(k, r, c) * v[static_cast<std::size_t>(c)];
  return out;
}

TEST(ElementStiffness, RigidEndsWithoutShearGiveTheClassicalCoefficients) {
  const auto k = ElementStiffness::Local(Element(false, false), Geometry());
  const double EI = E * I;
  struct Case {
    const char* source;
    int r, c;
    double expected;
  };
  const Case cases[] = {
      {"k00 = EA/L", 0, 0, E * A / L},         {"k03 = -EA/L", 0, 3, -E * A / L},
      {"k11 = 12EI/L^3", 1, 1, 12 * EI / (L * L * L)}, {"k14 = -12EI/L^3", 1, 4, -12 * EI / (L * L * L)},
      {"k12 = -6EI/L^2", 1, 2, -6 * EI / (L * L)},     {"k15 = -6EI/L^2", 1, 5, -6 * EI / (L * L)},
      {"k24 = 6EI/L^2", 2, 4, 6 * EI / (L * L)},       {"k22 = 4EI/L", 2, 2, 4 * EI / L},
      {"k25 = 2EI/L", 2, 5, 2 * EI / L},               {"k55 = 4EI/L", 5, 5, 4 * EI / L},
      {"k01 = 0", 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_NEAR_REL(c.expected, K(k, c.r, c.c), 1e-12);
    EXPECT_NEAR_REL(c.expected, K(k, c.c, c.r), 1e-12);
  }
}

TEST(ElementStiffness, ShearFlexibilitySoftensTheBendingTerms) {
  const auto k = ElementStiffness::Local(Element(false, false, true), Geometry());
  const double EI = E * I;
  const double phi = 12 * EI / (G * As * L * L);
  EXPECT_NEAR_REL((phi + 4) * EI / (L * (1 + phi)), K(k, 2, 2), 1e-12);
  EXPECT_NEAR_REL((2 - phi) * EI / (L * (1 + phi)), K(k, 2, 5), 1e-12);
  EXPECT_NEAR_REL(12 * EI / (L * L * L * (1 + phi)), K(k, 1, 1), 1e-12);

  // Only one of G and As present: the shear-free matrix.
  FrameElement onlyG = Element(false, false);
  onlyG.ShearModulus = F(G);
  const auto plain = ElementStiffness::Local(Element(false, false), Geometry());
  const auto k2 = ElementStiffness::Local(onlyG, Geometry());
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(K(plain, r, c), K(k2, r, c));
}

TEST(ElementStiffness, ReleasedEndsCondenseTheBendingTerms) {
  const double EI = E * I;
  const auto start = ElementStiffness::Local(Element(true, false), Geometry());
  EXPECT_NEAR_REL(3 * EI / (L * L * L), K(start, 1, 1), 1e-12);
  EXPECT_NEAR_REL(-3 * EI / (L * L), K(start, 1, 5), 1e-12);
  EXPECT_NEAR_REL(3 * EI / L, K(start, 5, 5), 1e-12);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(0, K(start, 2, i));
    EXPECT_EQ(0, K(start, i, 2));
  }

  const auto end = ElementStiffness::Local(Element(false, true), Geometry());
  EXPECT_NEAR_REL(-3 * EI / (L * L), K(end, 1, 2), 1e-12);
  EXPECT_NEAR_REL(3 * EI / L, K(end, 2, 2), 1e-12);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(0, K(end, 5, i));

  const auto both = ElementStiffness::Local(Element(true, true), Geometry());
  for (int r = 0; r < 6; ++r) {
    for (int c = 0; c < 6; ++c) {
      const bool axial = (r == 0 || r == 3) && (c == 0 || c == 3);
      if (!axial) {
        EXPECT_EQ(0, K(both, r, c)) << r << ", " << c;
      }
    }
  }
  EXPECT_NEAR_REL(E * A / L, K(both, 3, 3), 1e-12);
}

TEST(ElementStiffness, RigidBodyMotionsCauseNoForces) {
  // A translation across the element, and a rotation by alpha about the start (the rotation
  // freedoms are minus the slope alpha).
  const double alpha = 1e-3;
  const std::array<double, 6> translation = {0, 1, 0, 0, 1, 0};
  const std::array<double, 6> rotation = {0, 0, -alpha, 0, alpha * L, -alpha};
  const std::array<double, 6> axial = {1, 0, 0, 1, 0, 0};
  for (const bool shear : {false, true}) {
    for (const auto& [s, e] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
      SCOPED_TRACE(std::to_string(s) + std::to_string(e) + std::to_string(shear));
      const auto k = ElementStiffness::Local(Element(s, e, shear), Geometry());
      const double scale = E * I / L;  // a typical bending term
      for (const auto& motion : {translation, rotation, axial}) {
        for (double f : Times(k, motion)) EXPECT_NEAR(0, f, 1e-12 * scale);
      }
    }
  }
}

TEST(ElementStiffness, SpringsSitOnTheTranslationsOfTheirEnds) {
  FrameElement e = Element(false, false);
  const auto none = ElementStiffness::Springs(e, true);
  for (const auto& row : *none)
    for (BoundedDouble x : row) EXPECT_TRUE(x.Value() == 0 && x.Error() == 0);

  e.StartSpring = BoundedDouble::Exact(1e6);
  e.EndSpring = BoundedDouble::Exact(2e6);
  const auto last = ElementStiffness::Springs(e, true);
  EXPECT_EQ(1e6, K(last, 0, 0));
  EXPECT_EQ(1e6, K(last, 1, 1));
  EXPECT_EQ(2e6, K(last, 3, 3));
  EXPECT_EQ(2e6, K(last, 4, 4));
  EXPECT_EQ(0, K(last, 2, 2));
  EXPECT_EQ(0, K(last, 0, 1));

  // Only the last element carries its end spring.
  const auto inner = ElementStiffness::Springs(e, false);
  EXPECT_EQ(1e6, K(inner, 1, 1));
  EXPECT_EQ(0, K(inner, 4, 4));
}

}  // namespace
}  // namespace engine::loads
