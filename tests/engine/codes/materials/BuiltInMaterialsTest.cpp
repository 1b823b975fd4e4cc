// The built-in materials against the published tables they come from.
//
// References:
//   - EN 10025-2:2019, Hot rolled products of structural steels (non-alloy structural steels),
//     Table 7: minimum yield strength ReH and tensile strength Rm by nominal thickness.
//   - IS 2062:2011, Hot rolled medium and high tensile structural steel, Table 2.
//   - AISC Steel Construction Manual, 15th ed., Table 2-4: applicable ASTM materials, minimum Fy
//     and Fu in ksi.
//   - AS/NZS 3679.1:2016, Structural steel: hot-rolled bars and sections, Table 2.
//   - ASTM SI 10 / NIST SP 811: 1 psi = 6 894.757 293 168 361 Pa (exact chain of the inch and the
//     pound-force).
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/codes/materials/BuiltInMaterials.h"
#include "engine/codes/materials/MaterialFamily.h"
#include "engine/codes/materials/RegionCode.h"
#include "engine/codes/materials/SteelGrades.h"
#include "engine/codes/materials/TextKey.h"
#include "engine/codes/materials/TypicalMaterials.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/Quantities.h"
#include "tests/support/TestSupport.h"

namespace engine::codes {
namespace {

using numeric::UnitDefinitions;

using testsupport::kMpa;

constexpr double kMm = 1e-3;

const MaterialRecord& ByName(std::string_view name) {
  for (const auto& record : BuiltInMaterials::All()) {
    if (record.Name == name) return record;
  }
  throw std::invalid_argument("no built-in material " + std::string(name));
}

// The strength a band list gives a product of kind `kind` and thickness t (SI): the first band
// of that kind or of kind 0 whose inclusive limit is at or above t; absent above every limit.
// (The consumer's rule, written out here to read the tables.)
std::optional<double> StrengthAt(const StrengthBandList& bands, int kind, double t) {
  if (!bands) return std::nullopt;
  for (const auto& band : *bands) {
    if ((band.ProductKind == kind || band.ProductKind == 0) && band.MaxThickness.BaseValue() >= t) {
      return band.BandStrength.BaseValue();
    }
  }
  return std::nullopt;
}

TEST(BuiltInMaterials, JoinsTheSixSteelGroupsAndTheTypicalMaterialsInCatalogueOrder) {
  EXPECT_EQ(SteelGradesUs::DefaultGrade().size(), 1u);
  EXPECT_EQ(SteelGradesUs::OtherGrades().size(), 12u);
  EXPECT_EQ(SteelGradesEurope::Grades().size(), 3u);
  EXPECT_EQ(SteelGradesIndia::Grades().size(), 9u);
  EXPECT_EQ(SteelGradesChina::Grades().size(), 11u);
  EXPECT_EQ(SteelGradesAustralia::Grades().size(), 7u);
  EXPECT_EQ(SteelGradesJapan::Grades().size(), 11u);
  EXPECT_EQ(TypicalMaterials::Materials().size(), 14u);

  const auto all = BuiltInMaterials::All();
  ASSERT_EQ(all.size(), 68u);
  EXPECT_EQ(all[0].Designation, "A36");
  EXPECT_EQ(all[0], SteelGradesUs::DefaultGrade()[0]);
  EXPECT_EQ(all[13].Designation, "S235");
  EXPECT_EQ(all[13], SteelGradesEurope::Grades()[0]);
  EXPECT_EQ(all[54], TypicalMaterials::Materials()[0]);
  EXPECT_EQ(all[67].Name, "White spruce");
  // The group lists are parts of the joined list: one record each, band lists included.
  EXPECT_EQ(&all[13], SteelGradesEurope::Grades().data());
  EXPECT_EQ(&all[54], TypicalMaterials::Materials().data());
  EXPECT_EQ(all[13].YieldStrengthBands, SteelGradesEurope::Grades()[0].YieldStrengthBands);
  // Made once: every call hands out the same records.
  EXPECT_EQ(BuiltInMaterials::All().data(), all.data());

  std::set<std::string> names;
  for (const auto& record : all) {
    ASSERT_TRUE(record.Name.has_value());
    EXPECT_TRUE(names.insert(*record.Name).second) << "name used twice: " << *record.Name;
  }
}

// Which records share a text: every text of the field is held by exactly the records of one of
// the expected groups (given as indices into the joined list), all other records holding it
// alone or not at all.
void ExpectSharing(const std::optional<std::string> MaterialRecord::*field, const std::vector<std::vector<int>>& shared,
                   const char* what) {
  SCOPED_TRACE(what);
  std::map<std::string, std::vector<int>> holders;
  const auto all = BuiltInMaterials::All();
  for (int i = 0; i < static_cast<int>(all.size()); ++i) {
    if (const auto& text = all[static_cast<std::size_t>(i)].*field) holders[*text].push_back(i);
  }
  std::set<std::vector<int>> expected(shared.begin(), shared.end());
  for (const auto& [text, indices] : holders) {
    if (indices.size() > 1) {
      EXPECT_EQ(expected.erase(indices), 1u) << "\"" << text << "\" is shared unexpectedly";
    }
  }
  EXPECT_TRUE(expected.empty()) << "a group expected to share a text does not";
}

TEST(BuiltInMaterials, SharesTextsExactlyWhereTheCatalogueSaysSo) {
  // Joined indices: 0 A36; 1-12 other US grades; 13-15 Europe; ...; 43-53 Japan.
  ExpectSharing(&MaterialRecord::Designation, {{2, 3, 4}, {5, 6}, {7, 8}}, "designations: A500, A501, A529");
  ExpectSharing(&MaterialRecord::Grade, {{1, 6}, {7, 9}}, "grades: Grade B, Grade 50");
  ExpectSharing(&MaterialRecord::Standard, {{43, 44, 45, 46}, {47, 48, 49, 50, 51}, {52, 53}},
                "standards: JIS G 3101, G 3106, G 3136");
  const auto all = BuiltInMaterials::All();
  EXPECT_EQ(all[7].Grade, all[9].Grade);
  EXPECT_NE(all[2].Grade, all[1].Grade);  // A500 Grade B round has its own grade text
}

TEST(BuiltInMaterials, CarriesRegionsFamiliesAndTheTwoHiddenTimbers) {
  const auto all = BuiltInMaterials::All();
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(*all[i].Name);
    const bool steel = i < 54;
    const bool usTypical = i >= 54 && i < 62;
    if (i < 13) {
      EXPECT_EQ(all[i].Region, RegionCode::Us);
    }
    if (i >= 13 && i < 16) {
      EXPECT_EQ(all[i].Region, RegionCode::Europe);
    }
    if (usTypical) {
      EXPECT_EQ(all[i].Region, RegionCode::Us);
    }
    if (i >= 62) {
      EXPECT_FALSE(all[i].Region || all[i].Designation);
    }
    EXPECT_EQ(all[i].Category == MaterialFamily::Steel, steel);
    EXPECT_EQ(all[i].IsHidden, i == 66 || i == 67);
    EXPECT_EQ(all[i].ShearModulus.has_value(), steel);
    EXPECT_FALSE(all[i].ExtraText1 || all[i].ExtraText2 || all[i].ExtraText3 || all[i].ExtraText4);
    EXPECT_FALSE(all[i].ExtraQuantity1 || all[i].ExtraQuantity2 || all[i].ExtraQuantity5 || all[i].ExtraItems);
    // A single yield strength or bands, never both; at most one form of tensile strength.
    EXPECT_FALSE(all[i].YieldStrength && all[i].YieldStrengthBands);
    EXPECT_LE(int(all[i].TensileStrength.has_value()) + int(all[i].TensileStrengthRange.has_value()) +
                  int(all[i].TensileStrengthBands != nullptr),
              1);
    EXPECT_TRUE(TextKeyFromName(*all[i].TypeKey).has_value());
  }
  EXPECT_EQ(all[66].Name, "Douglas fir");
  EXPECT_EQ(all[11].TypeKey, ToString(TextKey::StainlessSteel));
  EXPECT_EQ(all[12].TypeKey, ToString(TextKey::ToolSteel));
  EXPECT_EQ(all[16].Region, RegionCode::India);
  EXPECT_EQ(all[25].Region, RegionCode::China);
  EXPECT_EQ(all[36].Region, RegionCode::Australia);
  EXPECT_EQ(all[43].Region, RegionCode::Japan);
}

TEST(BuiltInMaterials, UsGradesHaveNoBandsAndEuropeanAndGbT1591GradesNoSingleTensileStrength) {
  const auto all = BuiltInMaterials::All();
  for (std::size_t i = 0; i < 13; ++i) {
    EXPECT_FALSE(all[i].YieldStrengthBands || all[i].TensileStrengthBands) << *all[i].Name;
  }
  for (std::size_t i : {13u, 14u, 15u, 28u, 29u, 30u, 31u, 32u, 33u, 34u, 35u}) {
    EXPECT_FALSE(all[i].TensileStrength) << *all[i].Name;
    EXPECT_TRUE(all[i].TensileStrengthBands) << *all[i].Name;
  }
}

TEST(BuiltInMaterials, KeepTheUnitsTheyWereMadeIn) {
  const auto gpa = UnitDefinitions::Gigapascal().Key;
  const auto mpa = UnitDefinitions::Megapascal().Key;
  const auto ksi = UnitDefinitions::KipPerSquareInch().Key;
  const auto mm = UnitDefinitions::Millimetre().Key;
  const auto kgf = UnitDefinitions::KilogramForcePerCubicMetre().Key;
  for (const auto& record : BuiltInMaterials::All()) {
    SCOPED_TRACE(*record.Name);
    EXPECT_EQ(record.ElasticModulus.Unit(), gpa);
    EXPECT_EQ(record.UnitWeight.Unit(), kgf);
    const bool us = record.Region == RegionCode::Us && record.Category == MaterialFamily::Steel;
    if (record.YieldStrength) {
      EXPECT_EQ(record.YieldStrength->Unit(), us ? ksi : mpa);
    }
    if (record.TensileStrength) {
      EXPECT_EQ(record.TensileStrength->Unit(), us ? ksi : mpa);
    }
    for (const auto* list : {&record.YieldStrengthBands, &record.TensileStrengthBands}) {
      if (!*list) continue;
      for (const auto& band : **list) {
        EXPECT_EQ(band.MaxThickness.Unit(), mm);
        EXPECT_EQ(band.BandStrength.Unit(), mpa);
      }
    }
  }
  // 7850 kgf/m³ x 9.80665 m/s² = 76 982.2 N/m³ (about 77 kN/m³).
  EXPECT_NEAR_REL(76982.2025, ByName("ASTM A36").UnitWeight.BaseValue(), 1e-12);
}

TEST(BuiltInMaterials, UsGradesAreTheMinimumStrengthsOfAiscTable2_4) {
  struct Case {
    const char* name;
    double fy;                 // ksi
    std::optional<double> fu;  // ksi, single value
    std::optional<double> fuRangeMin;
    std::optional<double> fuRangeMax;
  };
  const Case cases[] = {
      {"ASTM A36", 36, 58, {}, {}},
      {"ASTM A53 Grade B", 35, 60, {}, {}},
      {"ASTM A500 Grade B, round", 42, 58, {}, {}},
      {"ASTM A500 Grade B, rectangular", 46, 58, {}, {}},
      {"ASTM A500 Grade C, rectangular", 50, 62, {}, {}},
      {"ASTM A501 Grade A", 36, 58, {}, {}},
      {"ASTM A501 Grade B", 50, 70, {}, {}},
      {"ASTM A529 Grade 50", 50, {}, 65, 100},
      {"ASTM A529 Grade 55", 55, {}, 70, 100},
      {"ASTM A572 Grade 50", 50, 65, {}, {}},
      {"ASTM A992", 50, 65, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MaterialRecord& grade = ByName(c.name);
    ASSERT_TRUE(grade.YieldStrength);
    EXPECT_EQ(grade.YieldStrength->Value(), c.fy);
    EXPECT_EQ(grade.TensileStrength.has_value(), c.fu.has_value());
    if (c.fu) {
      EXPECT_EQ(grade.TensileStrength->Value(), *c.fu);
    }
    if (c.fuRangeMin) {
      ASSERT_TRUE(grade.TensileStrengthRange);
      EXPECT_EQ(grade.TensileStrengthRange->Minimum.Value(), *c.fuRangeMin);
      EXPECT_EQ(grade.TensileStrengthRange->Maximum.Value(), *c.fuRangeMax);
    }
    // US grades carry E = 200 GPa (29 000 ksi would be 199.948 GPa).
    EXPECT_EQ(grade.ElasticModulus.BaseValue(), 200e9);
    EXPECT_EQ(grade.ShearModulus->BaseValue(), 77.2e9);
  }
  // 36 ksi through the exact psi factor: 36 000 x 6 894.757 293 168 361 Pa = 248.211 262 554 06 MPa.
  EXPECT_NEAR_REL(248.21126255406e6, ByName("ASTM A36").YieldStrength->BaseValue(), 1e-13);
}

TEST(BuiltInMaterials, EuropeanAndIndianBandsAreTheMinimumsOfTheirStandards) {
  struct Case {
    const char* source;
    const char* name;
    double thicknessMm;
    std::optional<double> fyMpa;  // absent: beyond the table
    std::optional<double> fuMpa;
  };
  const Case cases[] = {
      // EN 10025-2 Table 7; a limit belongs to the band it closes.
      {"EN 10025-2 S355, t <= 16", "EN 10025-2 S355", 16, 355, 470},
      {"EN 10025-2 S355, 16 < t <= 40", "EN 10025-2 S355", 16.1, 345, 470},
      {"EN 10025-2 S355, 40 < t <= 63", "EN 10025-2 S355", 63, 335, 470},
      {"EN 10025-2 S355, 63 < t <= 80", "EN 10025-2 S355", 80, 325, 470},
      {"EN 10025-2 S355, 80 < t <= 100", "EN 10025-2 S355", 100, 315, 470},
      {"EN 10025-2 S355, 100 < t <= 150", "EN 10025-2 S355", 150, 295, 450},
      {"EN 10025-2 S355, 150 < t <= 200", "EN 10025-2 S355", 200, 285, 450},
      {"EN 10025-2 S355, 200 < t <= 250", "EN 10025-2 S355", 250, 275, 450},
      {"EN 10025-2 S355, 250 < t <= 400", "EN 10025-2 S355", 400, 265, 450},
      {"EN 10025-2 S355, thin plate Rm", "EN 10025-2 S355", 2, 355, 510},
      {"EN 10025-2 S235, t <= 16", "EN 10025-2 S235", 10, 235, 360},
      {"EN 10025-2 S235, 16 < t <= 40", "EN 10025-2 S235", 40, 225, 360},
      {"EN 10025-2 S235, 63 < t <= 100", "EN 10025-2 S235", 90, 215, 360},
      {"EN 10025-2 S235, 100 < t <= 150", "EN 10025-2 S235", 120, 195, 350},
      {"EN 10025-2 S235, 250 < t <= 400", "EN 10025-2 S235", 300, 165, 330},
      {"EN 10025-2 S235, beyond 400", "EN 10025-2 S235", 401, {}, {}},
      {"EN 10025-2 S275, t < 3 Rm", "EN 10025-2 S275", 2.5, 275, 430},
      // Kept as the catalogue has always had it: 3 mm itself takes the thin-plate Rm.
      {"EN 10025-2 S275, exactly 3 mm", "EN 10025-2 S275", 3, 275, 430},
      {"EN 10025-2 S275, 3 < t <= 100 Rm", "EN 10025-2 S275", 3.5, 275, 410},
      {"EN 10025-2 S275, 63 < t <= 80", "EN 10025-2 S275", 70, 245, 410},
      {"EN 10025-2 S275, 80 < t <= 100", "EN 10025-2 S275", 100, 235, 410},
      {"EN 10025-2 S275, 150 < t <= 250", "EN 10025-2 S275", 220, 205, 380},
      {"IS 2062 E250, t < 20", "IS 2062 E250", 12, 250, {}},
      {"IS 2062 E250, exactly 20 mm", "IS 2062 E250", 20, 250, {}},
      {"IS 2062 E250, 20 <= t <= 40", "IS 2062 E250", 25, 240, {}},
      {"IS 2062 E250, t > 40", "IS 2062 E250", 60, 230, {}},
      {"IS 2062 E250, beyond the table", "IS 2062 E250", 120, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const MaterialRecord& grade = ByName(c.name);
    const double t = c.thicknessMm * kMm;
    const auto fy = StrengthAt(grade.YieldStrengthBands, 1, t);
    EXPECT_EQ(fy.has_value(), c.fyMpa.has_value());
    if (fy && c.fyMpa) {
      EXPECT_NEAR_REL(*c.fyMpa * kMpa, *fy, 1e-15);
    }
    if (grade.TensileStrengthBands) {
      const auto fu = StrengthAt(grade.TensileStrengthBands, 1, t);
      EXPECT_EQ(fu.has_value(), c.fuMpa.has_value());
      if (fu && c.fuMpa) {
        EXPECT_NEAR_REL(*c.fuMpa * kMpa, *fu, 1e-15);
      }
    }
  }
  // IS 2062 Table 2: E250 has a minimum tensile strength of 410 MPa.
  EXPECT_EQ(ByName("IS 2062 E250").TensileStrength->BaseValue(), 410e6);
  // A thickness above the last limit of a two-band grade lies outside its table.
  EXPECT_FALSE(StrengthAt(ByName("JIS G 3101 SS540").YieldStrengthBands, 1, 45 * kMm));
}

TEST(BuiltInMaterials, AustralianGradesBandSectionsAndSolidBarsApart) {
  // AS/NZS 3679.1 Table 2, Grade 300: sections up to 11 mm 320 MPa, bars up to 50 mm 300 MPa.
  const MaterialRecord& grade300 = ByName("AS/NZS 3679.1 Grade 300");
  EXPECT_EQ(StrengthAt(grade300.YieldStrengthBands, 1, 11 * kMm), 320e6);
  EXPECT_EQ(StrengthAt(grade300.YieldStrengthBands, 2, 11 * kMm), 300e6);
  EXPECT_EQ(StrengthAt(grade300.YieldStrengthBands, 1, 17 * kMm), 300e6);
  EXPECT_EQ(StrengthAt(grade300.YieldStrengthBands, 2, 120 * kMm), 280e6);
  for (const auto& record : SteelGradesAustralia::Grades().subspan(3)) {
    SCOPED_TRACE(*record.Name);
    ASSERT_TRUE(record.YieldStrengthBands);
    bool barsBegun = false;
    for (const auto& band : *record.YieldStrengthBands) {
      EXPECT_NE(band.ProductKind, 0);
      if (band.ProductKind == 2) barsBegun = true;
      EXPECT_FALSE(barsBegun && band.ProductKind == 1) << "sections after bars";
    }
  }
}

TEST(TypicalMaterials, HoldTheirTableValuesAndNoValueWhereNoneIsGiven) {
  const auto typical = TypicalMaterials::Materials();
  // Aluminium 6061-T6: E 68.9 GPa, 2700 kgf/m³, Fy 255, Fu 290, shear 186 MPa.
  EXPECT_EQ(typical[1].Designation, "6061-T6");
  EXPECT_NEAR_REL(68.9e9, typical[1].ElasticModulus.BaseValue(), 1e-15);
  EXPECT_EQ(typical[1].YieldStrength->BaseValue(), 255e6);
  EXPECT_EQ(typical[1].ShearStrength->BaseValue(), 186e6);
  EXPECT_EQ(typical[1].Category, MaterialFamily::Aluminium);
  // Cast irons have no yield strength: absent, not zero.
  EXPECT_FALSE(typical[2].YieldStrength || typical[2].YieldStrengthBands);
  EXPECT_FALSE(typical[3].YieldStrength);
  // The concretes keep their compressive strength in the shear-yield field and nothing else.
  for (std::size_t i : {8u, 9u}) {
    EXPECT_FALSE(typical[i].TensileStrength || typical[i].CompressiveStrength || typical[i].YieldStrength);
  }
  EXPECT_EQ(typical[8].ShearYieldStrength->BaseValue(), 12e6);
  EXPECT_EQ(typical[9].ShearYieldStrength->BaseValue(), 38e6);
  EXPECT_NEAR_REL(9.65e9, typical[13].ElasticModulus.BaseValue(), 1e-15);
  EXPECT_EQ(typical[13].CompressiveStrength->BaseValue(), 36e6);
  for (const auto& record : typical) {
    EXPECT_FALSE(record.ShearModulus || record.YieldStrengthBands || record.TensileStrengthBands ||
                 record.TensileStrengthRange || record.Standard || record.Grade);
    EXPECT_NE(record.Category, MaterialFamily::Steel);
  }
}

}  // namespace
}  // namespace engine::codes
