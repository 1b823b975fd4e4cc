// The material list's items: categories, the search filter, the detail line in the user's units
// and the ratio a row shows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/assembly/DesignModels.h"
#include "engine/analysis/assembly/ScreenCalculation.h"
#include "engine/calculation/driver/CalculationResult.h"
#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/codes/materials/MaterialFamily.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberStrengths.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/support/Quantities.h"
#include "ui/screens/materials/MaterialItems.h"
#include "ui/screens/services/UnitContext.h"

namespace ui::screens {
namespace {

using engine::codes::MaterialFamily;
using engine::codes::MaterialRecord;

// The value is stored under the ksi unit's own key, so conversion to another unit is left to the
// code under test.
numeric::Quantity Ksi(double value) {
  return numeric::Quantity(numeric::UnitDefinitions::KipPerSquareInch().Key, value);
}

// Builds a bare catalogue record without strengths. The kind goes into both Category and TypeKey,
// so it is copied twice and not moved; the group text lands in ExtraText1. An argument of nullopt
// leaves its field unset, which differs from an empty string.
MaterialRecord Material(std::string name, std::optional<std::string> kind, std::optional<std::string> designation,
                        std::optional<std::string> region, std::optional<std::string> group = std::nullopt) {
  MaterialRecord material;
  material.Name = std::move(name);
  material.Category = kind;
  material.TypeKey = kind;
  material.Designation = std::move(designation);
  material.Region = std::move(region);
  material.ExtraText1 = std::move(group);
  return material;
}

// Category 2 is where unrecognised kinds end up as well as concrete: a missing kind lands there,
// and so does lower-case "steel", because the comparison is case-sensitive.
TEST(MaterialCategory, TheCatalogueKindsFallIntoThreeCategories) {
  const struct {
    std::optional<std::string> kind;
    int category;
  } cases[] = {{std::string(MaterialFamily::Steel), 0},
               {std::string(MaterialFamily::Timber), 1},
               {std::string(MaterialFamily::Aluminium), 1},
               {std::string(MaterialFamily::Concrete), 2},
               {std::string("steel"), 2},
               {std::nullopt, 2}};
  for (const auto& c : cases) EXPECT_EQ(MaterialCategory::Of(c.kind), c.category) << c.kind.value_or("none");
}

TEST(MaterialFilter, SearchWordsAndCategoryNarrowTheList) {
  // The expected positions below are indexes into this list: 0 and 1 are steels, 2 is timber, 3
  // aluminium, 4 concrete. Inserting or reordering items changes them.
  std::vector<MaterialListItem> items = {
      MakeMaterialItem(Material("S355", std::string(MaterialFamily::Steel), "S355", "eu", "Hot rolled")),
      MakeMaterialItem(Material("A992", std::string(MaterialFamily::Steel), "A992", "us", "Wide flange")),
      MakeMaterialItem(Material("Fir", std::string(MaterialFamily::Timber), "Douglas Fir", "us")),
      MakeMaterialItem(Material("6061", std::string(MaterialFamily::Aluminium), "6061-T6", "us")),
      MakeMaterialItem(Material("C30", std::string(MaterialFamily::Concrete), "C30/37", "eu"))};
  using Positions = std::vector<std::size_t>;
  // A row must be in the category and contain every search word, though the words may come from
  // different texts. "hot s355" finds item 0 through its group "Hot rolled" and its name. "hot
  // a992" finds nothing, as item 0 lacks "a992" and item 1 lacks "hot". "EU" gives only item 4,
  // because item 0 shares the region but is in category 0.
  const struct {
    const char* what;
    int category;
    std::optional<std::string> text;
    Positions shown;
  } cases[] = {
      {"no search, category 1: timber and aluminium", 1, std::nullopt, {2, 3}},
      {"blanks only: the category alone", 0, std::string("   "), {0, 1}},
      {"two words found in two different texts", 0, std::string("hot s355"), {0}},
      {"a word in no text hides the row", 0, std::string("hot a992"), {}},
      {"mixed case matches lower-cased texts", 1, std::string("  dOUGLAS "), {2}},
      {"the region is searched too", 2, std::string("EU"), {4}},
  };
  for (const auto& c : cases) EXPECT_EQ(MaterialFilter::Apply(items, c.category, c.text), c.shown) << c.what;
  // Runs of blanks separate words without producing empty ones, and the words come out lower-cased
  // to match the lower-cased texts.
  EXPECT_EQ(MaterialFilter::SearchWords(std::string("  Hot   Rolled ")), (std::vector<std::string>{"hot", "rolled"}));
}

TEST(MaterialItems, TitlesDropTheFamilyOfADesignatedSteelAndOnlySteelCarriesACatalogueFlag) {
  const auto steel = MakeMaterialItem(Material("A36", std::string(MaterialFamily::Steel), "A36", "us"));
  EXPECT_EQ(steel.Title, "A36");
  EXPECT_TRUE(steel.CatalogFlag.has_value());
  // The record's name "Fir" differs from its designation "Douglas Fir", so the title shows which
  // of the two it is built from.
  auto fir = Material("Fir", std::string(MaterialFamily::Timber), "Douglas Fir", "us");
  fir.Grade = "No. 1";
  EXPECT_EQ(MakeMaterialItem(fir).Title, "Douglas Fir \u00b7 No. 1");
  // Only TypeKey changes here and Category still holds the timber kind. A type that differs from
  // the kind now leads the title, ahead of designation and grade.
  fir.TypeKey = "Softwood";
  const auto timber = MakeMaterialItem(fir);
  EXPECT_EQ(timber.Title, "Softwood \u00b7 Douglas Fir \u00b7 No. 1");
  EXPECT_FALSE(timber.CatalogFlag.has_value());
}

// The largest ratio, 0.93, is set between two smaller ones, so taking merely the first or the last
// ratio set would fail. A summary without ratios must give no value, which a row can tell apart
// from a ratio of 0.
TEST(GoverningRatio, TheLargestRatioOfTheSummaryElseNone) {
  engine::calculation::RunSummary summary;
  EXPECT_EQ(GoverningRatio(summary), std::nullopt);
  summary.ShearRatio = 0.4;
  summary.FlexureRatio = 0.93;
  summary.DeflectionRatio = 0.2;
  EXPECT_EQ(GoverningRatio(summary), 0.93);
}

// Unit contexts showing stresses in MPa or in ksi, 8 significant digits.
UnitContext StressesIn(const numeric::UnitDefinition& unit) {
  // Both stress tags get the same unit, so a text mixing values of the two kinds still reads in
  // one unit.
  UnitContext context;
  context.Preferences.SetUnit(numeric::QuantityKindTags::Stress, unit.Key);
  context.Preferences.SetUnit(numeric::QuantityKindTags::SecondaryStress, unit.Key);
  context.Code = 8;
  return context;
}

// The base that the tests below copy and alter. It leaves MemberStrength1 and MemberStrength2
// unset, and each test changes only the fields its case depends on.
engine::records::MemberModel SteelModel() {
  engine::records::MemberModel model;
  model.MaterialKind = std::string(MaterialFamily::Steel);
  model.ElasticModulus = Ksi(29000.0);
  model.YieldStrength = Ksi(50.0);
  return model;
}

TEST(MaterialDetailText, StrengthsReadInTheUsersUnitsAgreeWithHandConversions) {
  // 1 ksi = 6.894757293 MPa: E 29,000 ksi = 199,947.96 MPa; Fy 50 ksi = 344.73786 MPa; Fu 65 ksi
  // = 448.15922 MPa.
  engine::records::MemberStrengths strengths;
  // These strengths supply the pair after the comma, while the model's own YieldStrength supplies
  // the value before it. Both yields are 50 ksi here, so the text repeats the figure.
  strengths.YieldStrength = engine::records::BandedStrength{Ksi(50.0), true};
  strengths.TensileStrength = engine::records::BandedStrength{Ksi(65.0), true};
  const auto steel = SteelModel();
  const std::string metric = MaterialDetailText(steel, strengths, StressesIn(numeric::UnitDefinitions::Megapascal()));
  // Eight significant digits are just enough to show 344.73786 in full. Only the digits are
  // searched for, which leaves the rest of the metric text open; the ksi text below is compared
  // whole.
  EXPECT_NE(metric.find("344.73786"), std::string::npos) << metric;
  EXPECT_NE(metric.find("448.15922"), std::string::npos) << metric;
  const std::string us = MaterialDetailText(steel, strengths, StressesIn(numeric::UnitDefinitions::KipPerSquareInch()));
  EXPECT_EQ(us, "50 ksi, 50 ksi/65 ksi");

  // Only the kind differs from the steel, so the kind alone switches the text from strengths to
  // the elastic modulus: 29,000 x 6.894757293 = 199,947.96 MPa.
  auto timber = SteelModel();
  timber.MaterialKind = std::string(MaterialFamily::Timber);
  const std::string modulus = MaterialDetailText(timber, strengths, StressesIn(numeric::UnitDefinitions::Megapascal()));
  EXPECT_NE(modulus.find("199947.96"), std::string::npos) << modulus;
}

TEST(MaterialDetailText, EachKindShowsItsOwnValues) {
  const UnitContext mpa = StressesIn(numeric::UnitDefinitions::Megapascal());
  engine::records::MemberStrengths s355;
  s355.YieldStrength = engine::records::BandedStrength{testsupport::Mpa(355.0), true};
  s355.TensileStrength = engine::records::BandedStrength{testsupport::Mpa(490.0), true};
  engine::records::MemberModel en = SteelModel();
  en.YieldStrength = testsupport::Mpa(355.0);
  // Equal fy and fu collapse to one figure. The model used with them yields at 355 MPa, so "355
  // MPa, 240 MPa" shows that the collapse compares the two strengths with each other and not with
  // the model's value.
  engine::records::MemberStrengths same;
  same.YieldStrength = engine::records::BandedStrength{testsupport::Mpa(240.0), true};
  same.TensileStrength = engine::records::BandedStrength{testsupport::Mpa(240.0), true};
  engine::records::MemberModel aluminium = SteelModel();
  aluminium.MaterialKind = std::string(MaterialFamily::Aluminium);
  aluminium.MemberStrength1 = testsupport::Mpa(240.0);
  aluminium.MemberStrength2 = testsupport::Mpa(260.0);
  // Without its two member strengths an aluminium shows an empty text, even though this copy still
  // has an elastic modulus and a yield strength and is given the S355 strengths: there is no
  // fallback to them.
  engine::records::MemberModel bare = aluminium;
  bare.MemberStrength1.reset();
  bare.MemberStrength2.reset();
  // A model with no kind at all counts as a custom material and shows its modulus, ignoring the
  // strengths passed along.
  engine::records::MemberModel custom = SteelModel();
  custom.MaterialKind.reset();
  custom.ElasticModulus = testsupport::Mpa(70000.0);

  // The cases refer to the models and strengths above without copying them, so a later change to
  // one of those locals would change its case too.
  const struct {
    const char* what;
    const engine::records::MemberModel& model;
    const engine::records::MemberStrengths& strengths;
    std::string detail;
  } cases[] = {
      {"an EN grade: Fy, then fy/fu", en, s355, "355 MPa, 355 MPa/490 MPa"},
      {"a steel whose fy and fu read the same shows one", en, same, "355 MPa, 240 MPa"},
      {"aluminium: its two member strengths", aluminium, s355, "240 MPa, 260 MPa"},
      {"aluminium without them: empty", bare, s355, ""},
      {"a custom material: the elastic modulus", custom, s355, "70000 MPa"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaterialDetailText(c.model, c.strengths, mpa), c.detail) << c.what;
}

// From the catalogue through the screens' calculation to the row's text: EN 10025-2 S355 on an
// IPE 200 (flange 8.5 mm, web 5.6 mm). The grade's own tables (EN 10025-2, Table 7) give fy =
// 355 MPa up to 16 mm and fu = 470 MPa from 3 to 100 mm, so the row reads Fy, then fy/fu.
TEST(MaterialDetailText, ACatalogueGradeShowsTheStrengthsOfItsThicknessBand) {
  const auto row = assemblydata::Row("IPE200");
  ASSERT_NE(row, nullptr);
  const auto s355 = engine::project::MaterialCatalog::FindOrDefault("EN 10025-2 S355").Material;
  ASSERT_TRUE(s355.has_value());
  const auto units = numeric::UnitPreferences::Create();
  auto [summary, model] = engine::analysis::DesignModels::BuildForSection(std::nullopt, *row, 0, units,
                                                                         testsupport::Metres(4.0));
  auto design = std::make_shared<engine::records::DesignInput>();
  design->DesignCodeKey = "LRFD";
  design->Length = testsupport::Metres(4.0);
  design->Summary = std::make_shared<const engine::records::MemberSummary>(std::move(summary));
  design->Model = std::move(model);

  // The grade enters the calculation here as an argument. The text is then read from the run's own
  // model and strengths, not from the design's model built above.
  const auto run =
      engine::analysis::ScreenCalculation::RunWithOverrides(design, nullptr, *s355, units, std::nullopt, false);
  // The next line dereferences the model, so a run without one has to stop the test here.
  ASSERT_TRUE(run.Model);
  EXPECT_EQ(MaterialDetailText(*run.Model, run.Value, StressesIn(numeric::UnitDefinitions::Megapascal())),
            "355 MPa, 355 MPa/470 MPa");
}

}  // namespace
}  // namespace ui::screens
