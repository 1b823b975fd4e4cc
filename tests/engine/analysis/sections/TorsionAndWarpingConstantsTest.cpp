// Torsion and warping constants against closed forms and published section tables.
//
// References:
// - Closed forms: J = π D⁴ / 32 (round bar) and π (D⁴ - Di⁴) / 32 (tube); the solid rectangle's
//   series J = a b³ / 3 (1 - 192 b / (π⁵ a) Σ tanh((2n+1) π a / 2b) / (2n+1)⁵) (a, b the long
//   and short side; Timoshenko and Goodier, Theory of Elasticity, §109), which the classical
//   approximation used here follows within 0.1 %; the closed cell 4 Ap² t / p (Bredt) along the
//   wall mid-line; Cw = Iy ho² / 4 = ho² tf b³ / 24 of the doubly symmetric I; the thin-walled
//   channel Cw = tf b'³ h'² / 12 (3 b' tf + 2 h' tw) / (6 b' tf + h' tw).
// - The fillet approximation of El Darwish and Johnston ("Torsion of structural shapes",
//   J. Struct. Div. ASCE 91, 1965), evaluated by hand for the I without fillets: alpha = 0.0639,
//   D = (15² + 9²/4) / 15 = 16.35 mm, J = 2 (200 x 15³ / 3) + 270 x 9³ / 3 + 2 alpha D⁴ -
//   0.42 x 15⁴ = 503,480.26 mm⁴. Values marked "by hand" below were computed independently from
//   the same published formulas (a short script, double precision), not printed by this code.
// - European rolled sections IPE 300 and HEB 200: It and Iw as the producers' section tables give
//   them (20.12 and 59.28 cm⁴; 125.9 and 171.1 x 10³ cm⁶) and as the eu-profiles tables (Paulo
//   Cachim, MIT licence) give them (19.75 and 59.59 cm⁴; 124.26 and 167.06 x 10³ cm⁶). The
//   approximation and the tables' own fillet treatment differ by up to 1.5 % in J; Iw from ho
//   alone ignores the fillets, 2.5 % below the eu-profiles figure for the stocky HEB.
// - AISC Shapes Database v16.0 (American Institute of Steel Construction): W18X50 (J 1.24 in⁴,
//   Cw 3,040 in⁶) and W14X132 (J 12.3 in⁴, Cw 25,500 in⁶), root radius r = 0.75 (kdes - tf); the
//   database's J includes its own fillet terms, hence 5 %; its Cw is ho² tf bf³ / 24 rounded to
//   three figures, hence 0.5 %.
// - Square hollow section 100 x 100 x 5 (eu-profiles, SHS100x100x5): It = 439 cm⁴.
#include "engine/analysis/sections/TorsionAndWarpingConstants.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/codes/sections/ParametricShapes.h"
#include "tests/support/Quantities.h"
#include "tests/support/TestSupport.h"
#include "tests/engine/analysis/sections/SectionTestValues.h"

namespace engine::analysis {
namespace {

using namespace engine::codes;
using T = TorsionAndWarpingConstants;

using testsupport::In;
using testsupport::Mm;
using testvalues::IBeam;
using testvalues::kCm4;
using testvalues::kCm6;
using testvalues::kIn4;
using testvalues::kIn6;
using testvalues::kMm4;
using testvalues::kMm6;
using testvalues::kPi;

RectangularHollowShape Box(double h, double b, double tf, double tw) {
  RectangularHollowShape box;
  box.Height = Mm(h);
  box.Width = Mm(b);
  box.FlangeThickness = Mm(tf);
  box.WebThickness = Mm(tw);
  return box;
}

TEST(TorsionAndWarpingConstants, TheIWithoutFilletsMatchesItsHandCalculation) {
  const IBeamShape beam = IBeam(Mm(300), Mm(200), Mm(9), Mm(15));
  EXPECT_NEAR_REL(0.0639, T::IBeamAlpha(9, 15, 0), 1e-14);
  EXPECT_NEAR_REL(503480.2565689988 * kMm4, *T::TorsionConstant(beam), 1e-12);
  EXPECT_NEAR_REL(5.0348e5 * kMm4, *T::TorsionConstant(beam), 1e-5);
  // Cw = ho² tf b³ / 24 = Iy ho² / 4 with the flanges' Iy.
  EXPECT_NEAR_REL(4.06125e11 * kMm6, *T::WarpingConstant(beam), 1e-12);
  const double iy = 2 * 15 * 200.0 * 200 * 200 / 12;
  EXPECT_NEAR_REL(iy * 285 * 285 / 4 * kMm6, *T::WarpingConstant(beam), 1e-12);
}

TEST(TorsionAndWarpingConstants, RolledIsMatchTheirPublishedTables) {
  struct Case {
    const char* source;
    IBeamShape beam;
    double jHand, jTable, jTolerance;  // J by hand and tabulated, and the tolerance against the table
    double cwHand, cwTable, cwTolerance;
    double unitJ, unitCw;
  };
  const Case cases[] = {
      {"IPE 300, producers' tables", IBeam(Mm(300), Mm(150), Mm(7.1), Mm(10.7), Mm(15)), 19.91154587623926, 20.12,
       0.015, 125934.052921875, 125.9e3, 1e-3, kCm4, kCm6},
      {"IPE 300, eu-profiles", IBeam(Mm(300), Mm(150), Mm(7.1), Mm(10.7), Mm(15)), 19.91154587623926, 19.75, 0.015,
       125934.052921875, 124.26e3, 0.015, kCm4, kCm6},
      {"HEB 200, producers' tables", IBeam(Mm(200), Mm(200), Mm(9), Mm(15), Mm(18)), 59.68416459600763, 59.28,
       0.015, 171125, 171.1e3, 1e-3, kCm4, kCm6},
      {"HEB 200, eu-profiles", IBeam(Mm(200), Mm(200), Mm(9), Mm(15), Mm(18)), 59.68416459600763, 59.59, 0.015,
       171125, 167.06e3, 0.025, kCm4, kCm6},
      {"W18X50, AISC v16.0", IBeam(In(18.0), In(7.5), In(0.355), In(0.570), In(0.75 * (0.972 - 0.570))),
       1.2086966521541374, 1.24, 0.05, 3043.9826894531247, 3040, 5e-3, kIn4, kIn6},
      {"W14X132, AISC v16.0", IBeam(In(14.7), In(14.7), In(0.645), In(1.03), In(0.75 * (1.63 - 1.03))),
       12.028362065134806, 12.3, 0.05, 25475.04831665587, 25500, 5e-3, kIn4, kIn6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const double j = *T::TorsionConstant(c.beam);
    const double cw = *T::WarpingConstant(c.beam);
    EXPECT_NEAR_REL(c.jHand * c.unitJ, j, 1e-9);
    EXPECT_NEAR_REL(c.jTable * c.unitJ, j, c.jTolerance);
    EXPECT_NEAR_REL(c.cwHand * c.unitCw, cw, 1e-12);
    EXPECT_NEAR_REL(c.cwTable * c.unitCw, cw, c.cwTolerance);
  }
}

TEST(TorsionAndWarpingConstants, SolidAndTubularSectionsTakeTheirClosedForms) {
  RoundBarShape bar;
  bar.Diameter = Mm(20);
  EXPECT_NEAR_REL(15707.963267948966 * kMm4, *T::TorsionConstant(bar), 1e-14);
  EXPECT_NEAR_REL(kPi * 0.02 * 0.02 * 0.02 * 0.02 / 32, *T::TorsionConstant(bar), 1e-14);
  EXPECT_EQ(0.0, *T::WarpingConstant(bar));

  CircularHollowShape tube;
  tube.Diameter = Mm(219.1);
  tube.InnerDiameter = Mm(203.1);
  EXPECT_NEAR_REL(5.91927e7 * kMm4, *T::TorsionConstant(tube), 1e-6);
  EXPECT_NEAR_REL(kPi * (std::pow(219.1, 4) - std::pow(203.1, 4)) / 32 * kMm4, *T::TorsionConstant(tube), 1e-12);
  EXPECT_EQ(0.0, *T::WarpingConstant(tube));

  struct Case {
    const char* source;
    double h, b;
    double approximation, series;  // mm⁴
  };
  const Case cases[] = {
      {"100 x 10", 100, 10, 31233.35083333333, 31232.50374833388},
      {"10 x 100 (either way up)", 10, 100, 31233.35083333333, 31232.50374833388},
      {"100 x 50", 100, 50, 2861002.6041666665, 2858520.9656279706},
      {"200 x 100", 200, 100, 4.577604166666668e7, 4.5736335450047545e7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    RectangleShape rectangle;
    rectangle.Height = Mm(c.h);
    rectangle.Width = Mm(c.b);
    EXPECT_NEAR_REL(c.approximation * kMm4, *T::TorsionConstant(rectangle), 1e-12);
    EXPECT_NEAR_REL(c.series * kMm4, *T::TorsionConstant(rectangle), 1e-3);
    EXPECT_EQ(0.0, *T::WarpingConstant(rectangle));
  }
}

TEST(TorsionAndWarpingConstants, TheClosedCellRunsAlongTheWallMidLineWithRoundedCorners) {
  // 4 Ap² t / p with Ap = (H - tf)(B - tw) - (4 - π) R², p = 2 (H - tf + B - tw) - 2 R (4 - π).
  const auto cell = [](double h, double b, double tf, double tw, double r) {
    const double t = std::min(tf, tw);
    const double ap = (h - tf) * (b - tw) - (4 - kPi) * r * r;
    const double p = 2 * ((h - tf) + (b - tw)) - 2 * r * (4 - kPi);
    return 4 * ap * ap * t / p * kMm4;
  };
  RectangularHollowShape square = Box(100, 100, 5, 5);
  const double noRadii = *T::TorsionConstant(square);
  EXPECT_NEAR_REL(cell(100, 100, 5, 5, 7.5), noRadii, 1e-12);
  EXPECT_NEAR_REL(438.99 * kCm4, noRadii, 1e-5);
  EXPECT_NEAR_REL(439 * kCm4, noRadii, 1e-3);  // eu-profiles SHS100x100x5

  // Its own radii 10 and 5: the mid-line radius is their mean, 7.5 again.
  square.OuterCornerRadius = Mm(10);
  square.InnerCornerRadius = Mm(5);
  EXPECT_NEAR_REL(noRadii, *T::TorsionConstant(square, CornerRadiusSource::Section), 1e-12);
  // Radii 7.5 and 2.5 derived from the wall: 1.5 t, not their mean 5.
  square.OuterCornerRadius = Mm(7.5);
  square.InnerCornerRadius = Mm(2.5);
  EXPECT_NEAR_REL(noRadii, *T::TorsionConstant(square, CornerRadiusSource::WallThickness), 1e-12);
  EXPECT_NEAR_REL(cell(100, 100, 5, 5, 5), *T::TorsionConstant(square, CornerRadiusSource::Section), 1e-12);
  // One radius alone is not the section's pair: 1.5 t.
  square.InnerCornerRadius.reset();
  EXPECT_NEAR_REL(noRadii, *T::TorsionConstant(square, CornerRadiusSource::Section), 1e-12);

  // Top and bottom walls 10, side walls 5: the mid-line is 190 x 95 (with the walls swapped it
  // would be 195 x 90, J = 1.09961e7 mm⁴).
  const double j = *T::TorsionConstant(Box(200, 100, 10, 5));
  EXPECT_NEAR_REL(1.16333e7 * kMm4, j, 1e-5);
  EXPECT_NEAR_REL(cell(200, 100, 10, 5, 7.5), j, 1e-12);
  EXPECT_EQ(0.0, *T::WarpingConstant(Box(200, 100, 10, 5)));
}

TEST(TorsionAndWarpingConstants, OpenShapesTakeTheirPlateSumsAndJunctionTerms) {
  // By hand from the published formulas (mm): channel 300 x 100, tf 16, tw 10, without and with a
  // root radius of 12; angle 100 x 100 x 10 with r 12 and 150 x 100 x 10 without; tee 150 high,
  // flange 200 x 15, stem 10, r 12.
  ChannelShape channel;
  channel.Height = Mm(300);
  channel.WebThickness = Mm(10);
  channel.BottomFlangeWidth = channel.TopFlangeWidth = Mm(100);
  channel.BottomFlangeThickness = channel.TopFlangeThickness = Mm(16);
  EXPECT_EQ(0.105, T::EdgeCoefficient(0));
  EXPECT_NEAR_REL(339866.9550840787 * kMm4, *T::TorsionConstant(channel), 1e-12);
  channel.RootRadius = Mm(12);
  EXPECT_NEAR_REL(362858.71426979394 * kMm4, *T::TorsionConstant(channel), 1e-12);
  // Cw of the channel equals the thin-walled closed form.
  const double b = 95, h = 284, tf = 16, tw = 10;
  EXPECT_NEAR_REL(tf * b * b * b * h * h / 12 * (3 * b * tf + 2 * h * tw) / (6 * b * tf + h * tw) * kMm6,
                  *T::WarpingConstant(channel), 1e-12);
  EXPECT_NEAR_REL(7.8943e10 * kMm6, *T::WarpingConstant(channel), 1e-5);

  AngleShape angle;
  angle.Width = angle.Height = Mm(100);
  angle.HorizontalLegThickness = angle.VerticalLegThickness = Mm(10);
  angle.RootRadius = Mm(12);
  EXPECT_NEAR_REL(68622.83101006482 * kMm4, *T::TorsionConstant(angle), 1e-12);
  EXPECT_NEAR_REL(10.0 * 10 * 10 / 36 * (2 * 95.0 * 95 * 95) * kMm6, *T::WarpingConstant(angle), 1e-12);
  angle.Width = Mm(150);
  angle.RootRadius.reset();
  EXPECT_NEAR_REL(78296.89978685159 * kMm4, *T::TorsionConstant(angle), 1e-12);

  TeeShape tee;
  tee.Height = Mm(150);
  tee.WebThickness = Mm(10);
  tee.FlangeWidth = Mm(200);
  tee.FlangeThickness = Mm(15);
  tee.RootRadius = Mm(12);
  EXPECT_NEAR_REL(292296.1951990713 * kMm4, *T::TorsionConstant(tee), 1e-12);
  EXPECT_NEAR_REL((200.0 * 200 * 200 * 15 * 15 * 15 / 144 + 142.5 * 142.5 * 142.5 * 1000 / 36) * kMm6,
                  *T::WarpingConstant(tee), 1e-12);

  // The cold-formed kinds: t³ / 3 times the plates' lengths.
  LippedChannelShape lipped;
  lipped.Height = Mm(200);
  lipped.Thickness = Mm(2);
  lipped.Width = Mm(75);
  lipped.LipLength = Mm(20);
  EXPECT_NEAR_REL(8.0 * (2 * 74 + 198) / 3 * kMm4, *T::TorsionConstant(lipped), 1e-12);
  LippedAngleShape lippedAngle;
  lippedAngle.Width = Mm(80);
  lippedAngle.Height = Mm(60);
  lippedAngle.Thickness = Mm(2);
  lippedAngle.LipLength = Mm(15);
  EXPECT_NEAR_REL(8.0 * (59 + 79 + 2 * 14) / 3 * kMm4, *T::TorsionConstant(lippedAngle), 1e-12);
  EXPECT_NEAR_REL(8.0 / 36 * (59.0 * 59 * 59 + 79.0 * 79 * 79) * kMm6, *T::WarpingConstant(lippedAngle), 1e-12);
  LippedZShape z;
  z.Height = Mm(200);
  z.Thickness = Mm(2);
  z.BottomFlangeWidth = Mm(70);
  z.TopFlangeWidth = Mm(65);
  z.LipLength = Mm(20);
  EXPECT_NEAR_REL(8.0 * (2 * 65 + 200 + 40) / 3 * kMm4, *T::TorsionConstant(z), 1e-12);
  EXPECT_FALSE(T::WarpingConstant(z).has_value());
}

TEST(TorsionAndWarpingConstants, ASlopeBlendsTheJunctionCoefficientAndNoSlopeMeansParallelFlanges) {
  TeeShape tee;
  tee.Height = Mm(150);
  tee.WebThickness = Mm(10);
  tee.FlangeWidth = Mm(200);
  tee.FlangeThickness = Mm(15);
  tee.RootRadius = Mm(12);
  // The tapered tee's geometry is that of the slope 1/6 whatever the slope; only alpha moves:
  // alpha(s) = aI + 6 s (aT - aI), so J is linear in s with the slope (aT - aI) 6 D⁴.
  // D by hand: t1 = 15 - 190/24, G = t1 + 200/12, m = (12 √37 - 12 - 5) / 6.
  const double t1 = 15 - 190.0 / 24, t2 = 15 + 190.0 / 24, g = t1 + 200.0 / 12, m = (12 * std::sqrt(37.0) - 17) / 6;
  const double d = ((g + m) * (g + m) + 10 * (12 + 2.5)) / (g + 12 + m);
  const double aI = T::IBeamAlpha(10, 15, 12), aT = T::TaperedFlangeAlpha(10, t2, 12);
  const auto j = [&tee](double slope) {
    tee.FlangeSlope = slope;
    return *T::TorsionConstant(tee) / kMm4;
  };
  const double atSixth = j(1.0 / 6), atTenth = j(0.1), nearZero = j(1e-6);
  EXPECT_NEAR_REL((aT - aI) * (1 - 6e-6) * d * d * d * d, atSixth - nearZero, 1e-9);
  // 0.1 lies 0.6 of the way from no taper to 1/6 (measured here from the slope 1e-6).
  EXPECT_NEAR((0.1 - 1e-6) / (1.0 / 6 - 1e-6), (atTenth - nearZero) / (atSixth - nearZero), 1e-9);
  EXPECT_NEAR_REL(379991.8097452071, atSixth, 1e-12);  // by hand, with alpha = aT

  // A slope of 0 (or below) is no taper: exactly the parallel-flange formula, not 0 / 0.
  tee.FlangeSlope = 0.0;
  EXPECT_EQ(T::TeeTorsion(tee), *T::TorsionConstant(tee));
  EXPECT_EQ(T::TeeTorsion(tee), T::TaperedTeeTorsion(tee));
  IBeamShape beam = IBeam(Mm(300), Mm(125), Mm(10.8), Mm(16.2), Mm(10.8));
  beam.FlangeSlope = 0.14;
  EXPECT_NEAR_REL(566888.8167932909 * kMm4, *T::TorsionConstant(beam), 1e-12);  // by hand
  for (const double none : {0.0, -0.14, 1e-9}) {
    SCOPED_TRACE(none);
    beam.FlangeSlope = none;
    EXPECT_EQ(T::IBeamTorsion(beam), *T::TorsionConstant(beam));
    EXPECT_FALSE(std::isnan(*T::TorsionConstant(beam)));
  }
  ChannelShape channel;
  channel.Height = Mm(300);
  channel.WebThickness = Mm(10);
  channel.BottomFlangeWidth = channel.TopFlangeWidth = Mm(100);
  channel.BottomFlangeThickness = channel.TopFlangeThickness = Mm(16);
  const double parallel = *T::TorsionConstant(channel);
  channel.FlangeSlope = 0.0;
  EXPECT_EQ(parallel, *T::TorsionConstant(channel));
  channel.FlangeSlope = -0.1;
  EXPECT_EQ(parallel, *T::TorsionConstant(channel));
}

}  // namespace
}  // namespace engine::analysis
