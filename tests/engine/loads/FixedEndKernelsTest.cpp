// Tests of the fixed-end actions against the standard beam-table formulas, and of their
// identities and integrals over random loads.
//
// References: end moments and reactions of beams fixed at both ends, of propped cantilevers and
// of simple beams under point loads, uniform loads and couples (AISC Steel Construction Manual,
// 16th ed., Table 3-23, "Shears, moments and deflections"; Roark's Formulas for Stress and
// Strain, 8th ed., Table 8.1), the triangular load on a fixed-fixed beam (wL^2/20 and wL^2/30,
// the standard fixed-end moment table), and the point load on a shear-flexible fixed-fixed beam
// (Przemieniecki, Theory of Matrix Structural Analysis, section 5.6).
//
// Sign convention of the actions: forces of the held ends on the element in its local axes, in
// the sense of the element's freedoms (the rotation freedom is minus the slope). A load value P
// across the element is the table's load with its sign: a downward load is negative, the held
// ends then push up (V > 0) and M1 = P a b^2 / L^2 is negative.
#include "engine/loads/LoadKernels.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>

#include "tests/support/TestSupport.h"
#include "tests/support/LoadRecordBuilders.h"
#include "tests/support/BoundedValues.h"
#include "tests/engine/loads/LoadTestValues.h"

namespace engine::loads {
namespace {

using testsupport::LinearLoad;
using testsupport::PointLoadAt;
using testsupport::PointMomentAt;

using numeric::BoundedDouble;
using records::DistributedLoad;
using records::FrameElement;
using records::PointLoad;
using records::PointMoment;

using testsupport::F;
using testvalues::As;
using testvalues::E;
using testvalues::Element;
using testvalues::G;
using testvalues::Geometry;
using testvalues::I;
using testvalues::L;

constexpr double Tol = 1e-12;

// The shear parameter of the shear-flexible element, p = 12EI/(G As L^2).
double ShearP() { return 12 * E * I / (G * As * L * L); }

void ExpectActions(const std::array<double, 6>& expected, const EndValues& actual, double tol = Tol) {
  const char* names[] = {"N1", "V1", "M1", "N2", "V2", "M2"};
  double scale = 0;
  for (double x : expected) scale = std::max(scale, std::fabs(x));
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_NEAR(expected[i], actual[i].Value(), tol * scale);
  }
}

TEST(FixedEndKernels, PointLoadsWithBothEndsHeldMatchTheBeamTable) {
  const double P = -50e3;  // downward
  struct Case {
    const char* source;
    double a;
  };
  const Case cases[] = {{"fixed both ends, load at a = 2", 2.0}, {"a = 4.5", 4.5}, {"load at the centre", 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const double a = c.a;
    const double b = L - a;
    const auto r = LoadKernels::PointLoadFixedEnd(Element(false, false), Geometry(), PointLoadAt(P, a));
    ExpectActions({0, -P * b * b * (3 * a + b) / (L * L * L), P * a * b * b / (L * L), 0,
                   -P * a * a * (a + 3 * b) / (L * L * L), -P * a * a * b / (L * L)},
                  r);
  }
  // At mid-span: V = -P/2 each, M1 = -M2 = PL/8, and the axial actions are exact zeros because
  // the cosine of FromDouble(pi/2) lies within its bound.
  const auto mid = LoadKernels::PointLoadFixedEnd(Element(false, false), Geometry(), PointLoadAt(P, L / 2, std::numbers::pi / 2));
  EXPECT_NEAR_REL(-P / 2, mid[1].Value(), Tol);
  EXPECT_NEAR_REL(-P / 2, mid[4].Value(), Tol);
  EXPECT_NEAR_REL(P * L / 8, mid[2].Value(), Tol);
  EXPECT_NEAR_REL(-P * L / 8, mid[5].Value(), Tol);
  for (std::size_t i : {0u, 3u}) EXPECT_TRUE(mid[i].Value() == 0 && mid[i].Error() == 0);

  // Along the axis (angle 0): only the axial actions, -P b/L and -P a/L.
  const auto axial = LoadKernels::PointLoadFixedEnd(Element(false, false), Geometry(), PointLoadAt(P, 2, 0.0));
  ExpectActions({-P * 4 / L, 0, 0, -P * 2 / L, 0, 0}, axial);
}

TEST(FixedEndKernels, AnAbsentAngleActsLikeTheRightAngle) {
  const auto absent = LoadKernels::PointLoadFixedEnd(Element(false, false), Geometry(), PointLoadAt(-50e3, 2));
  const auto across = LoadKernels::PointLoadFixedEnd(Element(false, false), Geometry(),
                                                     PointLoadAt(-50e3, 2, std::numbers::pi / 2));
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(across[i].Value(), absent[i].Value());
    EXPECT_EQ(across[i].Error(), absent[i].Error());
  }
  const auto d1 = LoadKernels::DistributedLoadFixedEnd(Element(true, false), Geometry(), LinearLoad(1, -3, 5, -7));
  const auto d2 = LoadKernels::DistributedLoadFixedEnd(Element(true, false), Geometry(),
                                                       LinearLoad(1, -3, 5, -7, std::numbers::pi / 2));
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(d2[i].Value(), d1[i].Value());
}

TEST(FixedEndKernels, DistributedLoadsWithBothEndsHeldMatchTheBeamTable) {
  const double w = -10e3;
  // Fixed both ends, uniform load (AISC 3-23): V = -wL/2, M1 = -M2 = wL^2/12.
  const auto uniform = LoadKernels::DistributedLoadFixedEnd(Element(false, false), Geometry(), LinearLoad(0, w, L, w));
  ExpectActions({0, -w * L / 2, w * L * L / 12, 0, -w * L / 2, -w * L * L / 12}, uniform);
  // Triangular, w at the start and 0 at the end: M1 = wL^2/20, M2 = -wL^2/30, and from statics
  // V2 = -(wL/2 (L/3) + M1 + M2)/L = -3wL/20, V1 = -wL/2 - V2 = -7wL/20.
  const auto triangle = LoadKernels::DistributedLoadFixedEnd(Element(false, false), Geometry(), LinearLoad(0, w, L, 0));
  ExpectActions({0, -7 * w * L / 20, w * L * L / 20, 0, -3 * w * L / 20, -w * L * L / 30}, triangle);
  // A load of zero length: six exact zeros.
  const auto none = LoadKernels::DistributedLoadFixedEnd(Element(false, false), Geometry(), LinearLoad(2.5, w, 2.5, w));
  for (const BoundedDouble& x : none) EXPECT_TRUE(x.Value() == 0 && x.Error() == 0);
}

TEST(FixedEndKernels, ReleasedEndsCarryNoMoment) {
  const double w = -10e3;
  const double M = 25e3;
  const double P = -50e3;
  // Beam fixed at one end, supported at the other, uniform load (AISC 3-23): the held end
  // carries wL^2/8 and 5wL/8, the supported end 3wL/8.
  ExpectActions({0, -5 * w * L / 8, w * L * L / 8, 0, -3 * w * L / 8, 0},
                LoadKernels::DistributedLoadFixedEnd(Element(false, true), Geometry(), LinearLoad(0, w, L, w)));
  ExpectActions({0, -3 * w * L / 8, 0, 0, -5 * w * L / 8, -w * L * L / 8},
                LoadKernels::DistributedLoadFixedEnd(Element(true, false), Geometry(), LinearLoad(0, w, L, w)));
  // Simple beam: reactions only.
  ExpectActions({0, -w * L / 2, 0, 0, -w * L / 2, 0},
                LoadKernels::DistributedLoadFixedEnd(Element(true, true), Geometry(), LinearLoad(0, w, L, w)));
  // Beam fixed at one end, supported at the other, point load (AISC 3-23, mirrored for the
  // released start): moment at the held end P a b (L + a) / (2 L^2), supported-end reaction
  // P b^2 (a + 2L) / (2 L^3), held-end reaction P a (3L^2 - a^2) / (2 L^3).
  {
    const double a = 2;
    const double b = L - a;
    ExpectActions({0, -P * b * b * (a + 2 * L) / (2 * L * L * L), 0, 0,
                   -P * a * (3 * L * L - a * a) / (2 * L * L * L), -P * a * b * (L + a) / (2 * L * L)},
                  LoadKernels::PointLoadFixedEnd(Element(true, false), Geometry(), PointLoadAt(P, a)));
    ExpectActions({0, -P * b * (3 * L * L - b * b) / (2 * L * L * L), P * a * b * (L + b) / (2 * L * L), 0,
                   -P * a * a * (b + 2 * L) / (2 * L * L * L), 0},
                  LoadKernels::PointLoadFixedEnd(Element(false, true), Geometry(), PointLoadAt(P, a)));
    ExpectActions({0, -P * b / L, 0, 0, -P * a / L, 0},
                  LoadKernels::PointLoadFixedEnd(Element(true, true), Geometry(), PointLoadAt(P, a)));
  }
  // A moment at the start of a fixed-fixed element is taken by the start alone; on a simple
  // beam it is a couple of end shears M/L.
  ExpectActions({0, 0, M, 0, 0, 0}, LoadKernels::PointMomentFixedEnd(Element(false, false), Geometry(), PointMomentAt(M, 0)));
  ExpectActions({0, M / L, 0, 0, -M / L, 0},
                LoadKernels::PointMomentFixedEnd(Element(true, true), Geometry(), PointMomentAt(M, 2)));
  // A couple M at a on a beam fixed at both ends (Roark Table 8.1, intermediate couple): end
  // moments M b (2a - b)/L^2 and M a (2b - a)/L^2, end shears 6 M a b / L^3.
  {
    const double a = 2;
    const double b = L - a;
    ExpectActions({0, 6 * M * a * b / (L * L * L), -M * b * (2 * a - b) / (L * L), 0, -6 * M * a * b / (L * L * L),
                   -M * a * (2 * b - a) / (L * L)},
                  LoadKernels::PointMomentFixedEnd(Element(false, false), Geometry(), PointMomentAt(M, a)));
  }
}

TEST(FixedEndKernels, ShearDeformationEntersThroughP) {
  const double P = -50e3;
  const double p = ShearP();
  const double a = 2;
  const double b = L - a;
  // Fixed-fixed, shear flexible: M1 = P a b (b + pL/2) / (L^2 (1 + p)).
  const auto r = LoadKernels::PointLoadFixedEnd(Element(false, false, true), Geometry(), PointLoadAt(P, a));
  EXPECT_NEAR_REL(P * a * b * (b + p * L / 2) / (L * L * (1 + p)), r[2].Value(), Tol);
  // At mid-span the actions do not depend on p.
  const auto mid = LoadKernels::PointLoadFixedEnd(Element(false, false, true), Geometry(), PointLoadAt(P, L / 2));
  EXPECT_NEAR_REL(P * L / 8, mid[2].Value(), Tol);
  EXPECT_NEAR_REL(-P / 2, mid[1].Value(), Tol);

  // With one end released the held-end moment of point and distributed loads scales by 4/(4 + p).
  struct Case {
    const char* source;
    bool startReleased;
    std::size_t moment;
    records::LoadRecord load;
  };
  const Case cases[] = {
      {"point, start released", true, 5, PointLoadAt(P, a)},
      {"point, end released", false, 2, PointLoadAt(P, 4.5)},
      {"partial trapezoid, start released", true, 5, LinearLoad(1, -3e3, 4.5, -8e3)},
      {"partial trapezoid, end released", false, 2, LinearLoad(1, -3e3, 4.5, -8e3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::vector<records::LoadRecord> loads{c.load};
    const auto plain = LoadKernels::FixedEndActions(Element(c.startReleased, !c.startReleased), loads, Geometry());
    const auto shear = LoadKernels::FixedEndActions(Element(c.startReleased, !c.startReleased, true), loads, Geometry());
    EXPECT_NEAR_REL(4 / (4 + p) * plain[c.moment].Value(), shear[c.moment].Value(), Tol);
  }
}

// The resultants a load puts on the element: (axial, transverse, first moment of the transverse
// load about the start).
struct Resultants {
  double axial, transverse, moment;
};

Resultants ResultantsOf(const records::LoadRecord& load) {
  if (const auto* p = std::get_if<PointLoad>(&load)) {
    const double angle = p->Angle ? p->Angle->Value() : std::numbers::pi / 2;
    const double t = p->Value.Value() * std::sin(angle);
    return {p->Value.Value() * std::cos(angle), t, t * p->Position.Value()};
  }
  if (const auto* m = std::get_if<PointMoment>(&load)) return {0, 0, m->Value.Value()};
  const auto& d = std::get<DistributedLoad>(load);
  const double angle = d.Angle ? d.Angle->Value() : std::numbers::pi / 2;
  const double a = d.StartPosition.Value();
  const double c = d.EndPosition.Value() - a;
  const double w1 = d.StartValue.Value();
  const double w2 = d.EndValue.Value();
  const double total = c * (w1 + w2) / 2;
  // First moment of the trapezoid about the start: the rectangle and the triangle.
  const double moment = w1 * c * (a + c / 2) + (w2 - w1) * c / 2 * (a + 2 * c / 3);
  return {total * std::cos(angle), total * std::sin(angle), moment * std::sin(angle)};
}

// Random loads of all three kinds, at random angles, over random stretches.
std::vector<records::LoadRecord> RandomLoads() {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> position(0, L);
  std::uniform_real_distribution<double> value(-20e3, 20e3);
  std::uniform_real_distribution<double> angle(0.2, 2.9);
  std::vector<records::LoadRecord> loads;
  for (int i = 0; i < 6; ++i) {
    loads.emplace_back(PointLoadAt(value(rng), position(rng), angle(rng)));
    loads.emplace_back(PointMomentAt(value(rng), position(rng)));
    double a = position(rng);
    double e = position(rng);
    if (e < a) std::swap(a, e);
    loads.emplace_back(LinearLoad(a, value(rng), e, value(rng), angle(rng)));
  }
  return loads;
}

TEST(FixedEndKernels, ActionsBalanceTheLoadInEveryCase) {
  const auto loads = RandomLoads();
  for (const bool shear : {false, true}) {
    for (const auto& [s, e] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
      for (std::size_t i = 0; i < loads.size(); ++i) {
        SCOPED_TRACE("load " + std::to_string(i) + " releases " + std::to_string(s) + std::to_string(e) +
                     (shear ? " shear" : ""));
        const std::vector<records::LoadRecord> one{loads[i]};
        const auto r = LoadKernels::FixedEndActions(Element(s, e, shear), one, Geometry());
        const Resultants expected = ResultantsOf(loads[i]);
        const double scale = 20e3 * L;
        EXPECT_NEAR(-expected.axial, r[0].Value() + r[3].Value(), 1e-12 * scale);
        EXPECT_NEAR(-expected.transverse, r[1].Value() + r[4].Value(), 1e-12 * scale);
        EXPECT_NEAR(expected.moment, r[2].Value() + r[5].Value() - L * r[4].Value(), 1e-12 * scale * L);
        if (s) {
          EXPECT_TRUE(r[2].Value() == 0 && r[2].Error() == 0);
        }
        if (e) {
          EXPECT_TRUE(r[5].Value() == 0 && r[5].Error() == 0);
        }
      }
    }
  }
}

// Five-point Gauss-Legendre rule on [-1, 1]: exact for polynomials up to degree 9.
constexpr std::array<double, 5> kNodes = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                          0.9061798459386640};
constexpr std::array<double, 5> kWeights = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                            0.2369268850561891, 0.2369268850561891};

TEST(FixedEndKernels, DistributedActionsAreIntegralsOfPointActions) {
  const auto loads = RandomLoads();
  for (const bool shear : {false, true}) {
    for (const auto& [s, e] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
      for (const records::LoadRecord& record : loads) {
        const auto* d = std::get_if<DistributedLoad>(&record);
        if (!d) continue;
        SCOPED_TRACE("releases " + std::to_string(s) + std::to_string(e) + (shear ? " shear" : ""));
        const FrameElement element = Element(s, e, shear);
        const double a = d->StartPosition.Value();
        const double c = d->EndPosition.Value() - a;
        std::array<double, 6> integral{};
        for (std::size_t k = 0; k < kNodes.size(); ++k) {
          const double t = (kNodes[k] + 1) / 2;
          const double intensity = d->StartValue.Value() + (d->EndValue.Value() - d->StartValue.Value()) * t;
          const PointLoad p = PointLoadAt(intensity * kWeights[k] * c / 2, a + c * t, d->Angle->Value());
          const auto r = LoadKernels::PointLoadFixedEnd(element, Geometry(), p);
          for (std::size_t i = 0; i < 6; ++i) integral[i] += r[i].Value();
        }
        ExpectActions(integral, LoadKernels::DistributedLoadFixedEnd(element, Geometry(), *d), 1e-12);
      }
    }
  }
}

}  // namespace
}  // namespace engine::loads
