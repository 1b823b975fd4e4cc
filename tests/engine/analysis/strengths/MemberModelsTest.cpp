// The member model made from a catalogue material and the member's strengths.
//
// References: EN 10025-2:2019 Table 7 (S355 ReH 345 MPa over 16 to 40 mm, Rm 470 MPa); the
// shear yield strength 0.577 Fy = 199.065 MPa; the typical materials' aluminium 6061-T6 (shear
// yield 131 MPa) and Douglas fir (ultimate shear 6.2 MPa) as the built-in list states them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/analysis/strengths/MemberModels.h"
#include "engine/analysis/strengths/MemberValue.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"
#include "tests/support/Quantities.h"
#include "tests/support/TestSupport.h"
#include "tests/engine/analysis/strengths/BuiltInMaterial.h"

namespace engine::analysis {
namespace {

using codes::MaterialRecord;
using numeric::Quantity;
using numeric::UnitDefinitions;
using Tags = numeric::QuantityKindTags;

using testsupport::kMpa;
using testsupport::Mm;
using testsupport::Mpa;
using testvalues::BuiltIn;

// The 20 mm flanges are the thickest plates, which puts the section in the band over 16 and up to
// 40 mm. S355 therefore yields at 345 MPa here; flanges of 16 mm would move it to the 355 MPa band
// and change the expected yield and shear values.
codes::IBeamShape IBeam20() {
  codes::IBeamShape shape;
  shape.Height = Mm(300);
  shape.WebThickness = Mm(7.1);
  shape.BottomFlangeWidth = Mm(150);
  shape.BottomFlangeThickness = Mm(20);
  shape.TopFlangeWidth = Mm(150);
  shape.TopFlangeThickness = Mm(20);
  return shape;
}

// Moduli in GPa, unit weights in lbf/ft³, stresses in ksi.
numeric::UnitPreferences Preferences() {
  // These preferences differ from the units the test values are set in, such as Mpa(24), so a
  // strength passed through with its own unit would fail the display unit checks below.
  numeric::UnitPreferences preferences = numeric::UnitPreferences::Create();
  preferences.SetUnit(Tags::SecondaryStress, UnitDefinitions::Gigapascal().Key);
  preferences.SetUnit(Tags::ForcePerVolume, UnitDefinitions::PoundForcePerCubicFoot().Key);
  preferences.SetUnit(Tags::Stress, UnitDefinitions::KipPerSquareInch().Key);
  return preferences;
}

// Checks the magnitude in base units and the display unit separately, because converting to ksi
// must change how a strength is shown and not how large it is.
void ExpectStress(const std::optional<Quantity>& actual, double expectedMpa) {
  // A failed assertion returns from this helper before the optional is dereferenced; the calling
  // test carries on with its next check.
  ASSERT_TRUE(actual);
  EXPECT_NEAR_REL(expectedMpa * kMpa, actual->BaseValue(), 1e-12);
  EXPECT_EQ(actual->EffectiveDisplayUnit(), UnitDefinitions::KipPerSquareInch().Key);
}

TEST(MemberModels, ASteelTakesItsBandedYieldStrengthAndItsShearYieldStrength) {
  const MaterialRecord& s355 = BuiltIn("EN 10025-2 S355");
  const codes::IBeamShape section = IBeam20();
  // The strengths are worked out first and handed to the model as a separate argument. The section
  // matters only to this step: it selects the thickness band, and Create never sees it.
  const auto strengths = MemberValue::Build(&section, &s355, std::nullopt, 8.0);
  const auto model = MemberModels::Create(&s355, strengths, Preferences(), true);

  ASSERT_TRUE(model->Material);
  EXPECT_EQ(model->Material->MaterialId, "EN 10025-2 S355");
  EXPECT_EQ(model->Material->Grade, "StructuralSteel");  // the material's type key
  EXPECT_EQ(model->Material->Flag, true);
  EXPECT_EQ(model->MaterialKind, "Steel");
  EXPECT_DOUBLE_EQ(model->ElasticModulus.BaseValue(), 210e9);
  EXPECT_EQ(model->ElasticModulus.EffectiveDisplayUnit(), UnitDefinitions::Gigapascal().Key);
  // The shear modulus is optional, unlike the elastic modulus and the unit weight, so its presence
  // is asserted before its unit is read.
  ASSERT_TRUE(model->ShearModulus);
  EXPECT_EQ(model->ShearModulus->EffectiveDisplayUnit(), UnitDefinitions::Gigapascal().Key);
  EXPECT_EQ(model->UnitWeight.EffectiveDisplayUnit(), UnitDefinitions::PoundForcePerCubicFoot().Key);
  ExpectStress(model->MemberStrength1, 345);
  EXPECT_EQ(model->MemberStrength2, std::nullopt);
  // S355 states no shear yield strength, so this value rests on the banded yield strength. Without
  // a section there would be no band, no yield strength and nothing to multiply by 0.577.
  ExpectStress(model->MemberStrength3, 199.065);  // 345 x 0.577
  ExpectStress(model->YieldStrength, 345);
  ExpectStress(model->TensileStrength, 470);

  // A stated shear yield strength is taken as it is.
  const MaterialRecord& aluminium = BuiltIn("Aluminium alloy 6061-T6");
  // No section is needed, because the shear yield strength is stated by the material and does not
  // depend on a thickness. The last argument is false here and true above, to show that it reaches
  // the material's Flag.
  const auto aluminiumModel =
      MemberModels::Create(&aluminium, MemberValue::Build(nullptr, &aluminium, {}, {}), Preferences(), false);
  ExpectStress(aluminiumModel->MemberStrength3, 131);
  EXPECT_EQ(aluminiumModel->Material->Flag, false);
}

TEST(MemberModels, ATimberWithoutYieldStrengthTakesItsBendingStrengthsAndUltimateShear) {
  // BuiltIn returns a const reference into the shared list, so the record is copied before it is
  // changed and other tests still see the original.
  MaterialRecord fir = BuiltIn("Douglas fir");
  // The two quantities differ so that a swap would show: the first must arrive as MemberStrength1
  // and the second as MemberStrength2. With no yield strength in the way, the bending strengths
  // fill these places.
  fir.ExtraQuantity3 = Mpa(24);
  fir.ExtraQuantity4 = Mpa(18.5);
  const auto model = MemberModels::Create(&fir, MemberValue::Build(nullptr, &fir, 0, {}), Preferences(), true);
  ExpectStress(model->MemberStrength1, 24);
  ExpectStress(model->MemberStrength2, 18.5);
  ExpectStress(model->MemberStrength3, 6.2);  // no shear yield: the ultimate shear strength
  EXPECT_EQ(model->YieldStrength, std::nullopt);
  EXPECT_EQ(model->TensileStrength, std::nullopt);
}

TEST(MemberModels, WithoutMemberStrengthsTheFiveStrengthsAreAbsent) {
  const MaterialRecord& a36 = BuiltIn("ASTM A36");
  // Absent strengths are no failure: the five values stay empty while the material part is still
  // filled in. Code that reads a model must test each strength first. A null material, by
  // contrast, throws.
  const auto model = MemberModels::Create(&a36, std::nullopt, Preferences(), true);
  EXPECT_EQ(model->MemberStrength1, std::nullopt);
  EXPECT_EQ(model->MemberStrength2, std::nullopt);
  EXPECT_EQ(model->MemberStrength3, std::nullopt);
  EXPECT_EQ(model->YieldStrength, std::nullopt);
  EXPECT_EQ(model->TensileStrength, std::nullopt);
  EXPECT_EQ(model->Material->MaterialId, "ASTM A36");

  testsupport::ExpectFailure<services::NullReferenceError>(
      [] { (void)MemberModels::Create(nullptr, std::nullopt, Preferences(), true); },
      "a member model needs a material; none was given");
}

}  // namespace
}  // namespace engine::analysis
