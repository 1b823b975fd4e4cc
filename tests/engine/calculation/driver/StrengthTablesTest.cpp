#include "engine/calculation/driver/StrengthTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/codes/sections/ParametricShapes.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/MemberModel.h"
#include "numeric/Quantity.h"

namespace {

using engine::calculation::StrengthTables;
using numeric::Quantity;
using numeric::QuantityKind;

Quantity Si(QuantityKind kind, double value) { return Quantity::FromBaseValue(kind, value); }

// A welded I-section 600 mm deep with 300 mm flanges of the given thickness and a 15 mm web: the
// flange is the thickest plate, the one the material's bands are read at.
engine::project::ResolvedMember IBeam(double flangeMillimetres) {
  auto beam = std::make_shared<engine::codes::IBeamShape>();
  const double tf = flangeMillimetres / 1000;
  beam->Height = Si(QuantityKind::Length, 0.6);
  beam->WebThickness = Si(QuantityKind::Length, 0.015);
  beam->BottomFlangeWidth = Si(QuantityKind::Length, 0.3);
  beam->TopFlangeWidth = Si(QuantityKind::Length, 0.3);
  beam->BottomFlangeThickness = Si(QuantityKind::Length, tf);
  beam->TopFlangeThickness = Si(QuantityKind::Length, tf);
  engine::project::ResolvedMember member;
  member.Resolved = true;
  member.Section = std::move(beam);
  return member;
}

// A model that still holds its catalogue material's values (name and kind both kept).
engine::records::MemberModel Catalogue(const char* name) {
  engine::records::MemberModel model;
  model.Material = engine::records::MaterialKey{};
  model.Material->MaterialId = name;
  model.MaterialKind = "Steel";
  model.ElasticModulus = Si(QuantityKind::Stress, 200e9);
  model.YieldStrength = Si(QuantityKind::Stress, 390e6);
  model.TensileStrength = Si(QuantityKind::Stress, 540e6);
  return model;
}

// The built-in grades' bands: JIS G 3101 SS540 has yield bands up to 40 mm and a stated Fu;
// GB/T 1591 Q500 has yield and tensile bands up to 100 mm; ASTM A992 states both strengths.
TEST(StrengthTablesTest, WarnOnlyForACatalogueStrengthTakenFromBeyondTheLastBand) {
  engine::project::MaterialCatalog::Refilter();
  engine::records::MemberModel userValues = Catalogue("JIS G 3101 SS540");
  userValues.Material.reset();
  userValues.MaterialKind.reset();
  engine::records::MemberModel kindDropped = Catalogue("JIS G 3101 SS540");
  kindDropped.MaterialKind.reset();
  engine::records::MemberModel noFy = Catalogue("JIS G 3101 SS540");
  noFy.YieldStrength.reset();

  const std::string tail =
      " beyond the thickness table of %: the section's thickest plate is thicker than the table's last band, "
      "whose strength was used.";
  auto text = [&](const std::string& lead, const std::string& material) {
    std::string t = lead + tail;
    t.replace(t.find('%'), 1, material);
    return t;
  };

  struct Case {
    const char* name;
    engine::records::MemberModel model;
    engine::project::ResolvedMember member;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"30 mm lies within the yield bands", Catalogue("JIS G 3101 SS540"), IBeam(30), std::nullopt},
      {"50 mm is beyond the yield bands; Fu is stated", Catalogue("JIS G 3101 SS540"), IBeam(50),
       text("Fy lies", "JIS G 3101 SS540")},
      {"120 mm is beyond both tables", Catalogue("GB/T 1591 Q500"), IBeam(120),
       text("Fy and Fu lie", "GB/T 1591 Q500")},
      {"90 mm is within both tables", Catalogue("GB/T 1591 Q500"), IBeam(90), std::nullopt},
      {"stated strengths have no table", Catalogue("ASTM A992"), IBeam(125), std::nullopt},
      {"the user's own values", userValues, IBeam(50), std::nullopt},
      {"an edited model keeps no material kind", kindDropped, IBeam(50), std::nullopt},
      {"a strength the model does not use", noFy, IBeam(50), std::nullopt},
      {"a material the catalogue does not hold", Catalogue("No such steel"), IBeam(50), std::nullopt},
      {"an unresolved section", Catalogue("JIS G 3101 SS540"), engine::project::ResolvedMember{}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StrengthTables::BeyondTableText(c.model, c.member, 6.0), c.expected);
  }
}

}  // namespace
