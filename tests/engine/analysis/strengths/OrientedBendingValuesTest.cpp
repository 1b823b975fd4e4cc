// Oriented bending strengths of glued-laminated timber: orientation by quarter turns, the size
// table's smallest value over the parts and the volume factor.
//
// References:
//   - ANSI/AWC NDS-2018 for wood construction, 5.3.6: volume factor
//     C_V = (21/L)^(1/x) (12/d)^(1/x) (5.125/b)^(1/x) <= 1.0 (L in ft, d and b in in), x = 20 for
//     southern pine, 10 otherwise.
//   - Hand values: L = 42 ft (12.8016 m), d = 24 in (0.6096 m), b = 5.125 in (0.130175 m):
//     C_V = (0.5 x 0.5 x 1)^(1/10) = 0.25^0.1 = 0.870551; with x = 20, 0.25^0.05 = 0.933033.
//   - Results are rounded to three significant digits in their display unit: 24 MPa x 0.870551
//     = 20.893 -> 20.9 MPa; 2400 psi x 0.870551 = 2089.3 -> 2090 psi.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/strengths/OrientedBendingValues.h"
#include "engine/codes/materials/MaterialFamily.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/materials/SizeTable.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/support/Quantities.h"
#include "tests/support/TestSupport.h"

namespace engine::analysis {
namespace {

using codes::MaterialRecord;
using codes::PlateRectangle;
using numeric::Quantity;
using numeric::UnitDefinitions;
using records::BandedStrength;

using testsupport::kMpa;
using testsupport::Mpa;

// Lengths and part sizes go to the calculation as plain numbers in metres, so the feet and inches
// of the volume factor formula are converted here. At 21 ft, 12 in and 5.125 in each of its three
// terms is exactly 1.
constexpr double kL21Feet = 6.4008;    // 21 ft
constexpr double kL42Feet = 12.8016;   // 42 ft
constexpr double kB = 0.130175;        // 5.125 in
constexpr double kD12 = 0.3048;        // 12 in
constexpr double kD24 = 0.6096;        // 24 in

Quantity M(double v) { return Quantity::Create(UnitDefinitions::Metre(), v); }

// Takes width before depth, the same order as the PlateRectangle values below. Swapping them would
// exchange b and d in the volume factor.
codes::RectangleShape Rect(double width, double depth) {
  codes::RectangleShape shape;
  shape.Width = M(width);
  shape.Height = M(depth);
  return shape;
}

// Glued-laminated timber of a species group other than southern pine, stating all three.
MaterialRecord Glulam() {
  // The category makes the volume factor apply and the species text selects its exponent, 1/10
  // here. The three strengths are all different, so a result taken from the wrong face or axis
  // cannot pass.
  MaterialRecord m;
  m.Name = "glulam";
  m.Category = std::string(codes::MaterialFamily::GluedLaminatedTimber);
  m.ExtraText2 = "DouglasFir";
  m.ElasticModulus = Quantity::Create(UnitDefinitions::Gigapascal(), 12.4);
  m.UnitWeight = Quantity::Create(UnitDefinitions::KilogramForcePerCubicMetre(), 500);
  m.ExtraQuantity3 = Mpa(24);    // positive face
  m.ExtraQuantity4 = Mpa(18.5);  // negative face
  m.ExtraQuantity5 = Mpa(14.5);  // minor axis
  return m;
}

// An empty expectation demands an empty result. The tight tolerance relies on the rounding to
// three digits: an unrounded 20.893 against the expected 20.9 is off by about 3e-4 and would fail.
void ExpectBendingStrength(const std::optional<BandedStrength>& actual, std::optional<double> expectedMpa,
                           bool inBand = true) {
  if (!expectedMpa) {
    EXPECT_EQ(actual, std::nullopt);
    return;
  }
  ASSERT_TRUE(actual);
  EXPECT_NEAR_REL(*expectedMpa * kMpa, actual->Strength.BaseValue(), 1e-12);
  EXPECT_EQ(inBand, actual->InBand);
}

class OrientedBending : public ::testing::Test {
 protected:
  // With the soft guard a rejected rotation leaves a message to be read here instead of ending the
  // test. Each test gets a new fixture, so message counts start from zero.
  testsupport::CapturedReports reporter_{services::Guard::Soft()};
};

TEST_F(OrientedBending, TheVolumeFactorReducesLongDeepMembersAboutTheMajorAxis) {
  const MaterialRecord glulam = Glulam();
  // Each variant changes one property of the same glulam: the species text alters the exponent,
  // and the category decides whether there is a factor at all.
  MaterialRecord southernPine = glulam;
  southernPine.ExtraText2 = std::string(OrientedBendingValues::kSouthernPine);
  MaterialRecord sawn = glulam;
  sawn.Category = std::string(codes::MaterialFamily::Timber);
  const std::vector<PlateRectangle> reference = {{kB, kD12}};
  const std::vector<PlateRectangle> deep = {{kB, kD24}};
  // With a length of 2 m the terms are 3.20, 3.05 and 2.60. Their product of 25.4 to the power
  // 1/10 is about 1.38, so this part shows the upper limit of 1 at work.
  const std::vector<PlateRectangle> tiny = {{0.05, 0.1}};
  const std::vector<PlateRectangle> flat = {{kB, 0.0}};
  // Two rows expect 0.933033 by different routes: southern pine halves both length and depth terms
  // with exponent 1/20, while the row without a length halves the depth term alone with exponent
  // 1/10, and 0.25^0.05 equals 0.5^0.1.
  struct Case {
    const char* source;
    const MaterialRecord* material;
    std::optional<double> length;
    int angle;
    const std::vector<PlateRectangle>* parts;
    std::optional<double> expected;
  } cases[] = {
      {"the reference member: every term 1", &glulam, kL21Feet, 0, &reference, 1.0},
      {"42 ft and 24 in deep: 0.25^(1/10)", &glulam, kL42Feet, 0, &deep, 0.870551},
      {"southern pine: 0.25^(1/20)", &southernPine, kL42Feet, 0, &deep, 0.933033},
      {"turned by 180: still the major axis", &glulam, kL42Feet, 180, &deep, 0.870551},
      {"turned by -180, the same", &glulam, kL42Feet, -180, &deep, 0.870551},
      {"no length: the length term is 1", &glulam, std::nullopt, 0, &deep, 0.933033},
      {"a small member is held at 1", &glulam, 2.0, 0, &tiny, 1.0},
      {"a zero depth makes an infinite term, held at 1", &glulam, kL21Feet, 0, &flat, 1.0},
      {"about the minor axis: none", &glulam, kL42Feet, 90, &deep, std::nullopt},
      {"sawn timber: none", &sawn, kL42Feet, 0, &deep, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto factor = OrientedBendingValues::VolumeFactor(*c.material, c.length, c.angle, *c.parts);
    // No factor and a factor of 1 are different results: the first means that the rule does not
    // apply, the second that it applies without reducing anything.
    if (!c.expected) {
      EXPECT_EQ(factor, std::nullopt);
    } else {
      ASSERT_TRUE(factor);
      // The expected factors carry six decimals. 0.870551 differs from 0.25^0.1 by about 5e-7 in
      // relative terms, so a much tighter tolerance would fail on the written value.
      EXPECT_NEAR_REL(*c.expected, *factor, 1e-6);
    }
  }
  EXPECT_EQ(OrientedBendingValues::VolumeFactor(glulam, kL42Feet, 0, {}), std::nullopt);  // no parts
}

TEST_F(OrientedBending, QuarterTurnsChooseTheFaceThatCarriesEachMoment) {
  const MaterialRecord glulam = Glulam();
  MaterialRecord noMinor = glulam;
  noMinor.ExtraQuantity5.reset();
  MaterialRecord noNegative = glulam;
  noNegative.ExtraQuantity4.reset();
  // Angles count modulo 360: -90 + 360 = 270 and 450 - 360 = 90. At 180 the faces swap only if a
  // negative face is stated; otherwise the positive strength stays first and the second remains
  // empty.
  struct Case {
    const char* source;
    const MaterialRecord* material;
    int angle;
    std::optional<double> positiveMpa;
    std::optional<double> negativeMpa;
  } cases[] = {
      {"0: the two faces as stated", &glulam, 0, 24, 18.5},
      {"360 is 0", &glulam, 360, 24, 18.5},
      {"90: the minor axis, no negative strength", &glulam, 90, 14.5, std::nullopt},
      {"270", &glulam, 270, 14.5, std::nullopt},
      {"-90 is 270", &glulam, -90, 14.5, std::nullopt},
      {"450 is 90", &glulam, 450, 14.5, std::nullopt},
      {"90 without a minor-axis strength: the positive face", &noMinor, 90, 24, std::nullopt},
      {"180: the faces swap", &glulam, 180, 18.5, 24},
      {"180 without a negative face: the positive face alone", &noNegative, 180, 24, std::nullopt},
  };
  // The reference member (volume factor 1), so only the orientation acts.
  const codes::RectangleShape section = Rect(kB, kD12);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const records::StressValues values = OrientedBendingValues::Build(&section, *c.material, c.angle, kL21Feet);
    ExpectBendingStrength(values.FirstStress, c.positiveMpa);
    ExpectBendingStrength(values.SecondStress, c.negativeMpa);
    // The three material values are kept as stated, whatever the turn.
    EXPECT_EQ(values.SourceStressA, (BandedStrength{Mpa(24), true}));
    // The strength is wrapped in an optional because the two branches of the conditional need a
    // common type, which a bare BandedStrength and nullopt do not have.
    EXPECT_EQ(values.SourceStressB, c.material->ExtraQuantity4 ? std::optional(BandedStrength{Mpa(18.5), true})
                                                               : std::nullopt);
  }
  // Silence shows that 360, -90 and 450 were accepted as quarter turns and not merely handled
  // after a report.
  EXPECT_TRUE(reporter_->messages.empty());
}

TEST_F(OrientedBending, TheVolumeFactorAppliesBeforeRoundingToThreeDigitsOfTheDisplayUnit) {
  MaterialRecord glulam = Glulam();
  const codes::RectangleShape section = Rect(kB, kD24);
  records::StressValues values = OrientedBendingValues::Build(&section, glulam, 0, kL42Feet);
  ExpectBendingStrength(values.FirstStress, 20.9);   // 24 x 0.870551 = 20.893
  ExpectBendingStrength(values.SecondStress, 16.1);  // 18.5 x 0.870551 = 16.105
  EXPECT_EQ(values.SourceStressA, (BandedStrength{Mpa(24), true}));  // not reduced

  // The unit decides the rounding. 2400 psi is 16.547 MPa, which reduces to 14.405 MPa; rounding
  // that to 14.4 MPa would give about 2088.5 psi, not the 2090 expected here.
  glulam.ExtraQuantity3 = Quantity::Create(UnitDefinitions::PoundPerSquareInch(), 2400);
  values = OrientedBendingValues::Build(&section, glulam, 0, kL42Feet);
  ASSERT_TRUE(values.FirstStress);
  EXPECT_EQ(values.FirstStress->Strength.EffectiveDisplayUnit(), UnitDefinitions::PoundPerSquareInch().Key);
  EXPECT_DOUBLE_EQ(values.FirstStress->Strength.DisplayValue(), 2090);  // 2089.3

  // Turned a quarter, the member bends about its minor axis: no volume factor.
  values = OrientedBendingValues::Build(&section, glulam, 90, kL42Feet);
  // Had the factor been applied, 14.5 x 0.870551 = 12.62 would have been rounded to 12.6.
  ExpectBendingStrength(values.FirstStress, 14.5);
}

TEST_F(OrientedBending, ARotationThatIsNoQuarterTurnIsReportedAndOrientsNothing) {
  const codes::RectangleShape section = Rect(kB, kD12);
  const records::StressValues values = OrientedBendingValues::Build(&section, Glulam(), 45, kL21Feet);
  EXPECT_EQ(values.FirstStress, std::nullopt);
  EXPECT_EQ(values.SecondStress, std::nullopt);
  // The stated strengths do not depend on the orientation, so they survive a rotation that leaves
  // both oriented values empty.
  EXPECT_TRUE(values.SourceStressA && values.SourceStressB && values.SourceStressC);
  // One build must report once. The assertion also stops the test before the first message is read
  // from an empty list.
  ASSERT_EQ(reporter_->messages.size(), 1u);
  EXPECT_EQ(reporter_->messages[0],
            "a section turned by 45 degrees has no oriented bending strengths: only 0, 90, 180 and 270 orient it");

  // Orient reports by itself when called directly, and the messages accumulate, hence the count of
  // two below.
  EXPECT_EQ(OrientedBendingValues::Orient(BandedStrength{Mpa(1), true}, std::nullopt, std::nullopt, 30),
            OrientedPair{});
  EXPECT_EQ(reporter_->messages.size(), 2u);
  // RotatePair exchanges its two values on a quarter turn and keeps them on a half turn. Orient
  // does otherwise with the faces: at 180 degrees those do swap.
  EXPECT_EQ(OrientedBendingValues::RotatePair(-90, 1, 2), (std::pair<double, double>{2, 1}));
  EXPECT_EQ(OrientedBendingValues::RotatePair(180, 1, 2), (std::pair<double, double>{1, 2}));
}

TEST_F(OrientedBending, WithoutStatedStrengthsThePositiveFaceIsTheSmallestTableValueOfTheParts) {
  // Depth rows 0.1 m: 24 MPa and 0.3 m: 22 MPa at every width from 0.05 to 0.2 m.
  const auto row = [](double mpa) {
    // Both widths of a row carry the same strength, so interpolating across the width changes
    // nothing and the results below depend on depth alone.
    return std::vector<codes::TablePoint>{{M(0.05), Mpa(mpa)}, {M(0.2), Mpa(mpa)}};
  };
  MaterialRecord m = Glulam();
  // The stated strengths are cleared so that the size table supplies the positive face.
  m.ExtraQuantity3.reset();
  m.ExtraQuantity4.reset();
  m.ExtraQuantity5.reset();
  m.Category = std::string(codes::MaterialFamily::Timber);  // no volume factor here
  m.ExtraItems = codes::SizeTableRef(
      std::make_shared<const codes::SizeTable>(std::vector<codes::SizeTableRow>{{M(0.1), row(24)}, {M(0.3), row(22)}}));

  codes::AngleShape angle;  // two parts: (0.1 wide, 0.1 deep) and (0.1 wide, 0.3 deep)
  // The part 0.1 m deep reads 24 MPa and the part 0.3 m deep reads 22 MPa. The weaker part governs
  // the whole section.
  angle.Width = M(0.1);
  angle.HorizontalLegThickness = M(0.1);
  angle.VerticalLegThickness = M(0.1);
  angle.Height = M(0.3);
  records::StressValues values = OrientedBendingValues::Build(&angle, m, 0, std::nullopt);
  ExpectBendingStrength(values.SourceStressA, 22);
  ExpectBendingStrength(values.FirstStress, 22);

  // A part outside the table is also looked up turned; the smaller value holds, flagged.
  const std::vector<PlateRectangle> wide = {{0.4, 0.1}};  // turned: 0.1 wide, 0.4 deep -> 22
  // The width of 0.4 m lies past the table's last width of 0.2 m and, once turned, past its last
  // depth of 0.3 m. The lookup holds at the last row's 22 MPa and marks the value as out of band.
  ExpectBendingStrength(OrientedBendingValues::SizeTableValue(wide, m.ExtraItems.Table().get()), 22, false);
  const std::vector<PlateRectangle> inside = {{0.1, 0.2}};
  // A depth of 0.2 m is halfway between the rows at 0.1 and 0.3 m, so the value is interpolated:
  // 24 - 0.5 x (24 - 22) = 23 MPa.
  ExpectBendingStrength(OrientedBendingValues::SizeTableValue(inside, m.ExtraItems.Table().get()), 23, true);

  // No parts, no table and a table without rows each give an absent value, not a zero strength or
  // a failure.
  EXPECT_EQ(OrientedBendingValues::SizeTableValue({}, m.ExtraItems.Table().get()), std::nullopt);
  EXPECT_EQ(OrientedBendingValues::SizeTableValue(wide, nullptr), std::nullopt);
  const codes::SizeTable empty;
  EXPECT_EQ(OrientedBendingValues::SizeTableValue(wide, &empty), std::nullopt);
  values = OrientedBendingValues::Build(nullptr, m, 0, std::nullopt);  // no section: no parts
  EXPECT_EQ(values, records::StressValues{});
}

TEST_F(OrientedBending, AMaterialWithoutBendingStrengthsHasNone) {
  MaterialRecord m = Glulam();
  m.ExtraQuantity3.reset();
  m.ExtraQuantity4.reset();
  m.ExtraQuantity5.reset();
  const codes::RectangleShape section = Rect(kB, kD24);
  // The member is long and deep enough for a volume factor of 0.870551, but with neither stated
  // strengths nor a size table there is nothing to reduce, and the result equals a default
  // StressValues.
  EXPECT_EQ(OrientedBendingValues::Build(&section, m, 0, kL42Feet), records::StressValues{});
}

}  // namespace
}  // namespace engine::analysis
