// Member strengths from the material and the section: thickness bands by product form, shear
// yield, tensile and compressive strength.
//
// References:
//   - EN 10025-2:2019, Table 7: S355 ReH 355 MPa up to 16 mm, 345 MPa over 16 to 40 mm; S275
//     Rm 410 MPa from 3 to 100 mm (430 MPa below 3 mm).
//   - AISC Steel Construction Manual, 15th ed., Table 2-4: ASTM A992 Fy = 50 ksi, Fu = 65 ksi.
//   - AS/NZS 3679.1:2016, Table 2: Grade 300 sections 320/300/280 MPa to 11/17/100 mm, bars
//     300/290/280 MPa to 50/100/400 mm.
//   - NIST SP 811: 1 psi = 6 894.757 293 168 361 Pa, so 50 ksi = 344.737 864 658 MPa.
//   - The shear yield strength Fy / sqrt(3) taken as 0.577 Fy: 250 MPa gives 144.25 MPa.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/strengths/MemberValue.h"
#include "engine/codes/materials/MaterialFamily.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "tests/support/Quantities.h"
#include "tests/support/TestSupport.h"
#include "tests/engine/analysis/strengths/BuiltInMaterial.h"

namespace engine::analysis {
namespace {

using codes::MaterialRecord;
using codes::StrengthBand;
using numeric::Quantity;
using numeric::UnitDefinitions;
using records::BandedStrength;

using testsupport::kMpa;
using testsupport::Mm;
using testsupport::Mpa;
using testvalues::BuiltIn;

// An I-section whose thickest plate is the flanges' thickness (mm); a section (product kind 1).
codes::IBeamShape IBeam(double flangeMm) {
  codes::IBeamShape shape;
  shape.Height = Mm(300);
  shape.WebThickness = Mm(std::min(flangeMm, 7.1));
  shape.BottomFlangeWidth = Mm(150);
  shape.BottomFlangeThickness = Mm(flangeMm);
  shape.TopFlangeWidth = Mm(150);
  shape.TopFlangeThickness = Mm(flangeMm);
  return shape;
}

// A square bar (product kind 2) of the given side (mm).
codes::RectangleShape Bar(double sideMm) {
  codes::RectangleShape shape;
  shape.Height = Mm(sideMm);
  shape.Width = Mm(sideMm);
  return shape;
}

// A section of no particular product form.
class GenericSection final : public codes::ParametricShape {
 public:
  explicit GenericSection(double thicknessMm) : thickness_(Mm(thicknessMm).BaseValue()) {}
  std::int32_t ProductKind() const override { return 0; }
  std::vector<codes::PlateRectangle> PlateRectangles() const override { return {{thickness_, thickness_}}; }
  std::vector<double> PlateThicknesses() const override { return {thickness_}; }
  void ApplyDefaults(const numeric::UnitPreferences&) override {}
  std::string_view KindName() const override { return "Generic"; }
  std::unique_ptr<ParametricShape> Clone() const override { return std::make_unique<GenericSection>(*this); }

 private:
  double thickness_;
};

codes::StrengthBandList Bands(std::initializer_list<std::tuple<int, double, double>> bands) {
  std::vector<StrengthBand> list;
  for (const auto& [kind, limit, strength] : bands) list.push_back(StrengthBand::Of(kind, Mm(limit), Mpa(strength)));
  return std::make_shared<const std::vector<StrengthBand>>(std::move(list));
}

MaterialRecord Steel() {
  MaterialRecord m;
  m.Name = "test steel";
  m.Category = std::string(codes::MaterialFamily::Steel);
  m.ElasticModulus = Quantity::Create(UnitDefinitions::Gigapascal(), 210);
  m.UnitWeight = Quantity::Create(UnitDefinitions::KilogramForcePerCubicMetre(), 7850);
  return m;
}

void ExpectStrength(const std::optional<BandedStrength>& actual, double expectedMpa, bool inBand) {
  ASSERT_TRUE(actual);
  EXPECT_NEAR_REL(expectedMpa * kMpa, actual->Strength.BaseValue(), 1e-12);
  EXPECT_EQ(inBand, actual->InBand);
}

TEST(MemberValue, TheBandOfTheThickestPlateGivesTheYieldStrengthAndABandBeyondIsFlagged) {
  MaterialRecord m = Steel();
  m.YieldStrengthBands = Bands({{0, 16, 355}, {0, 40, 345}});
  struct Case {
    const char* source;
    double flangeMm;
    double expectedMpa;
    bool inBand;
  } cases[] = {
      {"20 mm lies in the 40 mm band", 20, 345, true},
      {"16 mm closes the first band", 16, 355, true},
      {"40 mm closes the second band", 40, 345, true},
      {"50 mm is beyond every band: the last band, flagged", 50, 345, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const codes::IBeamShape section = IBeam(c.flangeMm);
    ExpectStrength(MemberValue::Build(&section, &m, std::nullopt, std::nullopt).YieldStrength, c.expectedMpa,
                   c.inBand);
  }
}

TEST(MemberValue, ASectionReadsTheBandsOfItsProductFormAndThoseForEveryForm) {
  MaterialRecord m = Steel();
  m.YieldStrengthBands = Bands({{1, 16, 300}, {1, 40, 290}, {2, 16, 280}, {2, 40, 270}, {0, 400, 200}});
  const codes::IBeamShape section20 = IBeam(20);
  const codes::RectangleShape bar20 = Bar(20);
  const codes::RectangleShape bar50 = Bar(50);
  ExpectStrength(MemberValue::Build(&section20, &m, {}, {}).YieldStrength, 290, true);
  ExpectStrength(MemberValue::Build(&bar20, &m, {}, {}).YieldStrength, 270, true);
  ExpectStrength(MemberValue::Build(&bar50, &m, {}, {}).YieldStrength, 200, true);  // the band for every form

  // No band for the form, or no bands at all: no strength, and no failure.
  m.YieldStrengthBands = Bands({{2, 16, 280}});
  EXPECT_EQ(MemberValue::Build(&section20, &m, {}, {}).YieldStrength, std::nullopt);
  m.YieldStrengthBands = Bands({});
  EXPECT_EQ(MemberValue::Build(&section20, &m, {}, {}).YieldStrength, std::nullopt);
}

TEST(MemberValue, ASectionOfNoParticularFormTakesTheSmallestStrengthOfEveryForm) {
  // AS/NZS 3679.1 Grade 300: at 10 mm a section reaches 320 MPa but a bar only 300 MPa.
  const MaterialRecord& grade300 = BuiltIn("AS/NZS 3679.1 Grade 300");
  struct Case {
    const char* source;
    double thicknessMm;
    double expectedMpa;
    bool inBand;
  } cases[] = {
      {"10 mm: sections 320, bars 300", 10, 300, true},
      {"60 mm: sections 280, bars 290", 60, 280, true},
      {"150 mm: beyond the sections' bands (280), bars 280", 150, 280, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const GenericSection section(c.thicknessMm);
    ExpectStrength(MemberValue::Build(&section, &grade300, {}, {}).YieldStrength, c.expectedMpa, c.inBand);
  }
  // A list for every form alone reads as it is.
  MaterialRecord m = Steel();
  m.YieldStrengthBands = Bands({{0, 16, 355}, {0, 40, 345}});
  const GenericSection section(20);
  ExpectStrength(MemberValue::Build(&section, &m, {}, {}).YieldStrength, 345, true);
}

TEST(MemberValue, BuiltInGradesGiveTheStrengthsOfTheirStandards) {
  struct Case {
    const char* source;
    const char* material;
    double flangeMm;
    double yieldMpa;
    double tensileMpa;
  } cases[] = {
      {"EN 10025-2 Table 7, S355 at 16 mm", "EN 10025-2 S355", 16, 355, 470},
      {"EN 10025-2 Table 7, S355 at 16.1 mm", "EN 10025-2 S355", 16.1, 345, 470},
      {"EN 10025-2 Table 7, S275 at 3.5 mm", "EN 10025-2 S275", 3.5, 275, 410},
      {"EN 10025-2 Table 7, S275 at 2.5 mm", "EN 10025-2 S275", 2.5, 275, 430},
      {"AISC Table 2-4, A992: 50 and 65 ksi", "ASTM A992", 20, 344.737864658418, 448.159224055943},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const codes::IBeamShape section = IBeam(c.flangeMm);
    const records::MemberStrengths value = MemberValue::Build(&section, &BuiltIn(c.material), {}, {});
    ExpectStrength(value.YieldStrength, c.yieldMpa, true);
    ExpectStrength(value.TensileStrength, c.tensileMpa, true);
  }
  // A US grade keeps its unit: the stated 50 ksi, not a converted number.
  const codes::IBeamShape section = IBeam(20);
  const auto a992 = MemberValue::Build(&section, &BuiltIn("ASTM A992"), {}, {});
  EXPECT_EQ(a992.YieldStrength->Strength, Quantity::Create(UnitDefinitions::KipPerSquareInch(), 50));
}

TEST(MemberValue, ShearYieldFollowsTheYieldStrengthOfSteelOnly) {
  MaterialRecord steel = Steel();
  steel.YieldStrength = Mpa(250);
  const auto value = MemberValue::Build(nullptr, &steel, {}, {});
  ASSERT_TRUE(value.ThirdStress);
  EXPECT_EQ(*value.ThirdStress, Mpa(144.25));  // 250 x 0.577, in the yield strength's unit

  MaterialRecord aluminium = steel;
  aluminium.Category = std::string(codes::MaterialFamily::Aluminium);
  EXPECT_EQ(MemberValue::Build(nullptr, &aluminium, {}, {}).ThirdStress, std::nullopt);

  steel.ShearYieldStrength = Mpa(150);  // a stated value wins
  EXPECT_EQ(MemberValue::Build(nullptr, &steel, {}, {}).ThirdStress, Mpa(150));

  EXPECT_EQ(MemberValue::ShearFactor(std::string(codes::MaterialFamily::Steel)), 0.577);
  EXPECT_EQ(MemberValue::ShearFactor(std::string(codes::MaterialFamily::Timber)), std::nullopt);
  EXPECT_EQ(MemberValue::ShearFactor(std::nullopt), std::nullopt);
}

TEST(MemberValue, TensileStrengthComesFromTheRangeAndFeedsTheCompressiveStrength) {
  MaterialRecord m = Steel();
  m.TensileStrengthRange = codes::StrengthRange::Of(Mpa(470), Mpa(630));
  m.TensileStrengthBands = Bands({{0, 100, 400}});  // the range comes first
  m.ShearStrength = Mpa(300);
  const codes::IBeamShape section = IBeam(20);
  auto value = MemberValue::Build(&section, &m, {}, {});
  ExpectStrength(value.TensileStrength, 470, true);
  EXPECT_EQ(value.TensileStress, Mpa(470));
  EXPECT_EQ(value.ThirdStressFallback, Mpa(300));

  m.CompressiveStrength = Mpa(500);
  EXPECT_EQ(MemberValue::Build(&section, &m, {}, {}).TensileStress, Mpa(500));
}

TEST(MemberValue, WithoutASectionOnlyStatedValuesCount) {
  const MaterialRecord& s355 = BuiltIn("EN 10025-2 S355");
  const auto value = MemberValue::Build(nullptr, &s355, {}, {});
  EXPECT_EQ(value.YieldStrength, std::nullopt);
  EXPECT_EQ(value.TensileStrength, std::nullopt);
  EXPECT_EQ(value.ThirdStress, std::nullopt);
  EXPECT_EQ(value.TensileStress, std::nullopt);
  ASSERT_TRUE(value.Stresses);  // always present, here empty
  EXPECT_EQ(*value.Stresses, records::StressValues{});
}

TEST(MemberValue, ANullMaterialFails) {
  testsupport::ExpectFailure<services::NullReferenceError>(
      [] { (void)MemberValue::Build(nullptr, nullptr, {}, {}); }, "member strengths need a material; none was given");
}

}  // namespace
}  // namespace engine::analysis
