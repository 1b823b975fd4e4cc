// The stress profile across the depth of a section.
//
// References (hand calculations):
// - Rectangle b x h: Q(ȳ) = (b h / 2)(h / 4), so Q / (I b) = 1.5 / (b h) at the centroid.
// - Solid circle: Q(ȳ) = D³ / 12 and I = π D⁴ / 64 with t = D give 4 / (3 A); the 1024-gon
//   misses the circle's A, Q and I by a relative (2π/1024)² / 6 or so, below 1e-4 together.
// - I-section without fillets, h 300, b 200, tf 15, tw 9 (mm): I = 136,712,250 mm⁴ (three plates),
//   Q(ȳ) = b tf (h - tf) / 2 + tw (h/2 - tf)² / 2 = 509,512.5 mm³, Q / (I tw) = 4.141e-4 mm⁻²;
//   at the bottom flange's upper face the cut still runs across the flange (t = b).
#include "engine/codes/sections/SectionStress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/support/Quantities.h"
#include "tests/support/TestSupport.h"

namespace engine::codes {
namespace {

using numeric::DoubleVector;
using numeric::Quantity;

using testsupport::Mm;

struct Placed {
  OutlineWithProperties built;
  double inertia;
  double centroidY;
};

Placed Place(const ParametricShape& shape, int resolution = 1024) {
  OutlineWithProperties built = ShapeOutlines::BuildWithProperties(shape, 0, resolution);
  const double inertia = built.Properties.Ixx;
  const double centroidY = built.Properties.Combined.Centroid.Y();
  return Placed{std::move(built), inertia, centroidY};
}

TEST(SectionStress, ARectangleCarriesOneAndAHalfTimesTheMeanShearAtItsCentroid) {
  RectangleShape bar;
  bar.Height = Mm(200);
  bar.Width = Mm(100);
  const Placed p = Place(bar);
  const double area = 0.02;
  EXPECT_NEAR_REL(1.5 / area, SectionStress::ShearFactorAt(p.built.Outline, p.centroidY, p.inertia, p.centroidY),
                  1e-12);
  const geometry::Box2D box = geometry::SectionOutline::Bounds(p.built.Outline);
  EXPECT_EQ(0.0, SectionStress::ShearFactorAt(p.built.Outline, box.End().Y(), p.inertia, p.centroidY));
  EXPECT_EQ(0.0, SectionStress::ShearFactorAt(p.built.Outline, box.Start().Y(), p.inertia, p.centroidY));
  EXPECT_EQ(0.0, SectionStress::ShearFactorAt(p.built.Outline, box.End().Y() + 1, p.inertia, p.centroidY));

  // 600 levels from the bottom of the box to its top; bending factors change sign at the centroid.
  const DoubleVector levels = SectionStress::Levels(box.Start(), box.End(), 600);
  ASSERT_EQ(600, levels.Count());
  EXPECT_EQ(box.Start().Y(), levels[0]);
  EXPECT_EQ(box.End().Y(), levels[599]);
  const DoubleVector bending = SectionStress::BendingFactors(levels, p.inertia, p.centroidY);
  ASSERT_EQ(600, bending.Count());
  EXPECT_LT(bending[0], 0.0);
  EXPECT_LT(bending[299], 0.0);
  EXPECT_GT(bending[300], 0.0);
  EXPECT_GT(bending[599], 0.0);
  EXPECT_NEAR_REL(-0.1 / p.inertia, bending[0], 1e-12);
  EXPECT_EQ(0.0, SectionStress::BendingFactor(p.centroidY, p.inertia, p.centroidY));

  const DoubleVector shear = SectionStress::ShearFactors(levels, p.built.Outline, p.inertia, p.centroidY);
  ASSERT_EQ(600, shear.Count());
  EXPECT_EQ(0.0, shear[0]);
  EXPECT_EQ(0.0, shear[599]);
  // The parabola 1.5 / A (1 - (2 y / h)²) at every level.
  for (std::int32_t i = 0; i < 600; i += 37) {
    const double y = levels[i] - p.centroidY;
    EXPECT_NEAR(1.5 / area * (1 - (2 * y / 0.2) * (2 * y / 0.2)), shear[i], 1e-9 / area) << "level " << i;
  }
}

TEST(SectionStress, ShearFactorsOfARoundBarAndAnIFromPlates) {
  RoundBarShape round;
  round.Diameter = Mm(20);
  const Placed bar = Place(round);
  const double area = std::numbers::pi * 0.02 * 0.02 / 4;
  EXPECT_NEAR_REL(4.0 / (3.0 * area), SectionStress::ShearFactorAt(bar.built.Outline, 0.0, bar.inertia, 0.0), 1e-4);

  IBeamShape beam;
  beam.Height = Mm(300);
  beam.WebThickness = Mm(9);
  beam.BottomFlangeWidth = Mm(200);
  beam.BottomFlangeThickness = Mm(15);
  beam.TopFlangeWidth = Mm(200);
  beam.TopFlangeThickness = Mm(15);
  const Placed i = Place(beam);
  EXPECT_NEAR_REL(136712250 * 1e-12, i.inertia, 1e-9);
  EXPECT_NEAR_REL(4.141e-4 * 1e6, SectionStress::ShearFactorAt(i.built.Outline, i.centroidY, i.inertia, i.centroidY),
                  2e-4);
  // Exactly at the flange's upper face the face's vertices count as above the level: the kept
  // part is everything above the bottom flange and the cut runs along the flange's full width.
  const double face = i.built.Outline.Parts[0].Boundary[2].Y;  // the corner (b, tf)
  const double kept = 200 * 15 * 142.5;  // first moment about ȳ, mm³: the top flange (the web's is 0)
  EXPECT_NEAR_REL(kept * 1e-9 / (0.2 * i.inertia), SectionStress::ShearFactorAt(i.built.Outline, face, i.inertia,
                                                                                 i.centroidY),
                  1e-9);
}

TEST(SectionStress, AHollowSectionCountsBothWallsOfTheCut) {
  // 200 high, 100 wide, top and bottom walls 10, side walls 5, sharp corners (mm):
  // I = B H³ / 12 - (B - 2 tw)(H - 2 tf)³ / 12, Q(ȳ) = B tf (H - tf) / 2 + 2 tw (H/2 - tf)² / 2,
  // t = 2 tw.
  RectangularHollowShape box;
  box.Height = Mm(200);
  box.Width = Mm(100);
  box.FlangeThickness = Mm(10);
  box.WebThickness = Mm(5);
  const Placed p = Place(box);
  const double inertia = (100 * 200.0 * 200 * 200 - 90 * 180.0 * 180 * 180) / 12;
  EXPECT_NEAR_REL(inertia * 1e-12, p.inertia, 1e-12);
  const double q = 100 * 10 * 95 + 2 * 5 * 90 * 90 / 2.0;
  EXPECT_NEAR_REL(q / (inertia * 10) * 1e6, SectionStress::ShearFactorAt(p.built.Outline, p.centroidY, p.inertia,
                                                                          p.centroidY),
                  1e-12);
}

TEST(SectionStress, AClockwiseOutlineGivesTheSameFactors) {
  RectangleShape bar;
  bar.Height = Mm(200);
  bar.Width = Mm(100);
  const Placed p = Place(bar);
  geometry::SectionOutline reversed = p.built.Outline;
  std::reverse(reversed.Parts[0].Boundary.begin(), reversed.Parts[0].Boundary.end());
  EXPECT_NEAR_REL(1.5 / 0.02, SectionStress::ShearFactorAt(reversed, p.centroidY, p.inertia, p.centroidY), 1e-12);
}

class SectionStressReports : public ::testing::Test {
 protected:
  testsupport::CapturedReports reports_{services::Guard::SoftAnalysis()};
};

TEST_F(SectionStressReports, TheWidthPairsTheSortedCrossingsAndReportsAnUnpairedOne) {
  EXPECT_EQ(0.0, SectionStress::CutWidth({}));
  const std::vector<double> unsorted = {7, 1, 3, 4};  // (1, 3) and (4, 7)
  EXPECT_EQ(5.0, SectionStress::CutWidth(unsorted));
  EXPECT_TRUE(reports_->messages.empty());

  const std::vector<double> odd = {9, 1, 3};  // (1, 3), 9 left unpaired
  EXPECT_EQ(2.0, SectionStress::CutWidth(odd));
  ASSERT_EQ(1u, reports_->messages.size());
  EXPECT_EQ("a cut through the section crosses its outline 3 times, an odd number; the last crossing is left "
            "unpaired",
            reports_->messages[0]);
}

TEST(SectionStress, LevelsNeedPointsOfTwoComponents) {
  testsupport::ExpectFailure<std::invalid_argument>(
      [] { (void)SectionStress::Levels(DoubleVector::FromScalar(0), DoubleVector::CreateXY(0, 1), 3); },
      "SectionStress.Levels: the lower point needs at least two components, not 1");
}

}  // namespace
}  // namespace engine::codes
