// The shipped section tables (resources/catalogue/*.csv): loading, published values, source
// handling, and every row's published properties against those computed from its dimensions.
//
// References:
// - AISC Shapes Database v16.0 (American Institute of Steel Construction); the values quoted for
//   W18X50 and W14X132 agree with v15.0.
// - European profile tables of resources/catalogue/source/eu-profiles (Paulo Cachim, MIT licence):
//   IPE 300 and HEB 200, y = strong axis.
// - AISC 360-16, G2.1(a) and its user note: at Fy = 50 ksi every W, S and HP shape but eight W
//   shapes has h/tw <= 2.24 sqrt(E/Fy), so Omega = 1.50 and phi = 1.00.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/sections/SectionPropertiesBuilder.h"
#include "engine/codes/catalogue/PropertyRegistry.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/catalogue/SectionQuantities.h"
#include "engine/records/MemberModel.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/TestSupport.h"
#include "util/core/ContentSource.h"

namespace engine::project {
namespace {

namespace fs = std::filesystem;
using codes::PropertyCode;
using codes::PropertySet;
using codes::ShapeKinds;
using numeric::UnitDefinitions;
using P = PropertyCode;

// Without PROJECT_SOURCE_DIR the path is relative to the working directory, so the tests must then
// be started from the directory that contains "resources".
fs::path SourceResources() {
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  return fs::path(root ? root : ".") / "resources";
}

// Loaded once for the whole file: reading the tables is what the tests examine, not repeat.
const SectionCatalog& Shipped() {
  // A function-local static is initialised on the first call only, even with several threads. If
  // loading throws, the static stays uninitialised and the next call tries again.
  static const std::shared_ptr<SectionCatalog> catalogue = [] {
    auto source = std::make_shared<util::ContentSource>(SourceResources());
    auto loaded = std::make_shared<SectionCatalog>(source);
    loaded->Load(SectionCatalog::ListResources(*source));
    return loaded;
  }();
  // The static pointer keeps the catalogue alive until the program ends, so tests may hold the
  // reference. It is const because they all read the same object.
  return *catalogue;
}

// The items are gathered kind by kind from ShapeKinds::kAll. A row of a kind that is not in that
// list would be missed by every test that loops over this result.
std::vector<CatalogueItem> AllItems() {
  std::vector<CatalogueItem> items;
  for (std::string_view kind : ShapeKinds::kAll) {
    for (const auto& [name, item] : *Shipped().ItemsOf(kind)) items.push_back(item);
  }
  return items;
}

// A row without a designation gets the empty family name, so it shows up as an unexpected family
// in the counts instead of throwing.
std::string Family(const PropertySet& item) { return item.GetText(P::Designation).value_or(""); }

// The values are given in mixed units, ksi for stiffness and strength and N/m³ for the unit
// weight. Each Quantity carries its unit, so they need no conversion here.
engine::records::MemberModel Steel() {
  engine::records::MemberModel model;
  model.ElasticModulus = numeric::Quantity(UnitDefinitions::KipPerSquareInch().Key, 29000);
  model.UnitWeight = numeric::Quantity(UnitDefinitions::NewtonPerCubicMetre().Key, 77000);
  model.YieldStrength = numeric::Quantity(UnitDefinitions::KipPerSquareInch().Key, 50);
  return model;
}

// The expected counts add up to 2160, the row total that the last test of this group requires as
// well. A change to the tables must be followed in both places.
TEST(ShippedCatalogue, EveryShippedRowLoads) {
  EXPECT_TRUE(Shipped().Reports().empty());
  std::map<std::string, int> families;
  // The subscript starts a new family at zero, so families that nobody expected are counted too
  // and make the map comparison fail.
  for (const auto& item : AllItems()) ++families[Family(*item)];
  const std::map<std::string, int> expected = {
      {"W", 289},   {"M", 16},    {"S", 28},    {"HP", 22},  {"C", 32},  {"MC", 40},  {"L", 137},
      {"WT", 289},  {"MT", 14},   {"ST", 28},   {"HSS", 714}, {"PIPE", 51}, {"IPE", 18}, {"HEA", 24},
      {"HEB", 24},  {"HEM", 24},  {"RHS", 125}, {"SHS", 123}, {"CHS", 162}};
  EXPECT_EQ(families, expected);  // no double angles (2L) among them
}

struct Published {
  const char* name;
  PropertyCode code;
  // The number is written as published, in the unit beside it, and is converted only when it is
  // compared.
  double value;
  numeric::UnitDefinition unit;
};

// The values must match to 1e-9, which leaves room for conversion error but not for rounding. A
// figure here must therefore be the very one the table holds, digit for digit.
TEST(ShippedCatalogue, AcceptanceRowsCarryTheirPublishedValues) {
  const auto in = UnitDefinitions::Inch(), in2 = UnitDefinitions::SquareInch(), in3 = UnitDefinitions::CubicInch(),
             in4 = UnitDefinitions::QuarticInch(), in6 = UnitDefinitions::SexticInch();
  const auto cm = UnitDefinitions::Centimetre(), cm2 = UnitDefinitions::SquareCentimetre(),
             cm3 = UnitDefinitions::CubicCentimetre(), cm4 = UnitDefinitions::QuarticCentimetre(),
             cm6 = UnitDefinitions::SexticCentimetre(), one = UnitDefinitions::Unitless();
  const Published cases[] = {
      {"W18X50", P::Area, 14.7, in2}, {"W18X50", P::Height, 18.0, in}, {"W18X50", P::Width, 7.50, in},
      {"W18X50", P::WebThickness, 0.355, in}, {"W18X50", P::FlangeThickness, 0.570, in},
      {"W18X50", P::FilletDistance, 0.972, in}, {"W18X50", P::SecondMomentX, 800, in4},
      {"W18X50", P::PlasticModulusX, 101, in3}, {"W18X50", P::SectionModulusX, 88.9, in3},
      {"W18X50", P::RadiusOfGyrationX, 7.38, in}, {"W18X50", P::SecondMomentY, 40.1, in4},
      {"W18X50", P::RadiusOfGyrationY, 1.65, in}, {"W18X50", P::TorsionConstant, 1.24, in4},
      {"W18X50", P::WarpingConstant, 3040, in6}, {"W18X50", P::WebSlenderness, 45.2, one},
      {"W14X132", P::Area, 38.8, in2}, {"W14X132", P::Height, 14.7, in}, {"W14X132", P::Width, 14.7, in},
      {"W14X132", P::WebThickness, 0.645, in}, {"W14X132", P::FlangeThickness, 1.03, in},
      {"W14X132", P::FilletDistance, 1.63, in}, {"W14X132", P::SecondMomentX, 1530, in4},
      {"W14X132", P::PlasticModulusX, 234, in3}, {"W14X132", P::SectionModulusX, 209, in3},
      {"W14X132", P::RadiusOfGyrationX, 6.28, in}, {"W14X132", P::SecondMomentY, 548, in4},
      {"W14X132", P::RadiusOfGyrationY, 3.76, in}, {"W14X132", P::TorsionConstant, 12.3, in4},
      {"W14X132", P::WarpingConstant, 25500, in6}, {"W14X132", P::WebSlenderness, 17.7, one},
      {"IPE 300", P::Height, 30.0, cm}, {"IPE 300", P::Width, 15.0, cm}, {"IPE 300", P::WebThickness, 0.71, cm},
      {"IPE 300", P::FlangeThickness, 1.07, cm}, {"IPE 300", P::RootRadius, 1.5, cm},
      {"IPE 300", P::Area, 53.81, cm2}, {"IPE 300", P::SecondMomentX, 8356, cm4},
      {"IPE 300", P::SecondMomentY, 603.8, cm4}, {"IPE 300", P::SectionModulusX, 557.1, cm3},
      {"IPE 300", P::PlasticModulusX, 628.4, cm3}, {"IPE 300", P::PlasticModulusY, 125.2, cm3},
      {"IPE 300", P::TorsionConstant, 19.75, cm4}, {"IPE 300", P::WarpingConstant, 124260, cm6},
      {"HEB 200", P::Height, 20.0, cm}, {"HEB 200", P::Width, 20.0, cm}, {"HEB 200", P::WebThickness, 0.9, cm},
      {"HEB 200", P::FlangeThickness, 1.5, cm}, {"HEB 200", P::RootRadius, 1.8, cm},
      {"HEB 200", P::Area, 78.08, cm2}, {"HEB 200", P::SecondMomentX, 5696, cm4},
      {"HEB 200", P::SecondMomentY, 2003, cm4}, {"HEB 200", P::PlasticModulusX, 642.5, cm3},
      {"HEB 200", P::PlasticModulusY, 305.8, cm3}, {"HEB 200", P::TorsionConstant, 59.59, cm4},
      {"HEB 200", P::WarpingConstant, 167060, cm6},
  };
  for (const Published& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + codes::ToString(c.code));
    const auto item = Shipped().FindByName(c.name);
    // A missing row or column ends the test at once, since the lines that follow dereference the
    // result.
    ASSERT_TRUE(item);
    const auto quantity = item->TryGetQuantity(c.code);
    ASSERT_TRUE(quantity);
    // Both sides are compared in base units, so it does not matter which unit the table uses. The
    // 18.0 in of W18X50, for example, is compared as 0.4572 m.
    EXPECT_NEAR_REL(numeric::Quantity(c.unit.Key, c.value).BaseValue(), quantity->BaseValue(), 1e-9);
  }
}

// The builder gets the catalogue item together with its shape, and its record must then repeat the
// published values to 1e-9. The last test passes no item and compares what is computed from the
// dimensions, with far wider tolerances.
TEST(ShippedCatalogue, CatalogueSectionsBuildTheirPublishedPropertiesAndDerivedRadius) {
  // These are powers of one inch in metres, as the record holds plain numbers in base units. Ix of
  // W18X50 is 800 in4 times 4.1623e-7, about 3.33e-4 m4.
  constexpr double kIn = 0.0254, kIn2 = kIn * kIn, kIn3 = kIn2 * kIn, kIn4 = kIn2 * kIn2, kIn6 = kIn4 * kIn2;
  constexpr double kCm4 = 1e-8, kCm3 = 1e-6;
  struct Case {
    const char* name;
    // All values are in powers of a metre. The European warping constants are written as cm6 times
    // 1e-12, so 124.26e3 is the same 124260 cm6 as in the test above.
    double ix, sx, zx, iy, j, cw;
  };
  const Case cases[] = {
      {"W18X50", 800 * kIn4, 88.9 * kIn3, 101 * kIn3, 40.1 * kIn4, 1.24 * kIn4, 3040 * kIn6},
      {"W14X132", 1530 * kIn4, 209 * kIn3, 234 * kIn3, 548 * kIn4, 12.3 * kIn4, 25500 * kIn6},
      {"IPE 300", 8356 * kCm4, 557.1 * kCm3, 628.4 * kCm3, 603.8 * kCm4, 19.75 * kCm4, 124.26e3 * 1e-12},
      {"HEB 200", 5696 * kCm4, 569.6 * kCm3, 642.5 * kCm3, 2003 * kCm4, 59.59 * kCm4, 167.06e3 * 1e-12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto item = Shipped().FindByName(c.name);
    ASSERT_TRUE(item);
    std::shared_ptr<const codes::ParametricShape> shape = codes::ShapeFactory::Create(*item);
    const auto record = analysis::SectionPropertiesBuilder::Build(Steel(), item, shape, 0);
    EXPECT_NEAR_REL(c.ix, record.InertiaX, 1e-9);
    EXPECT_NEAR_REL(c.sx, record.SectionModulusX, 1e-9);
    EXPECT_NEAR_REL(c.zx, record.PlasticModulusX, 1e-9);
    EXPECT_NEAR_REL(c.iy, record.InertiaY, 1e-9);
    EXPECT_NEAR_REL(c.j, *record.TorsionConstant, 1e-9);
    EXPECT_NEAR_REL(c.cw, *record.WarpingConstant, 1e-9);
  }
  // W18X50: r = 0.75 (kdes - tf) = 0.75 (0.972 - 0.570) = 0.3015 in.
  const auto shape = codes::ShapeFactory::Create(*Shipped().FindByName("W18X50"));
  const auto* beam = dynamic_cast<const codes::IBeamShape*>(shape.get());
  ASSERT_NE(beam, nullptr);
  ASSERT_TRUE(beam->RootRadius);
  // The radius is not a column value but is derived from two others. Expected is 0.3015 in times
  // 0.0254, about 0.007658 m.
  EXPECT_NEAR_REL(0.3015 * kIn, beam->RootRadius->BaseValue(), 1e-9);
}

TEST(ShippedCatalogue, ShearFactorsOfRolledShapesFollowTheirWebSlenderness) {
  // h/tw <= 2.24 sqrt(E/Fy) with E = 29,000 ksi and Fy = 50 ksi.
  const double limit = 2.24 * std::sqrt(29000.0 / 50.0);
  std::set<std::string> reduced;
  int checked = 0;
  for (const auto& [name, item] : *Shipped().ItemsOf(ShapeKinds::IBeam)) {
    const std::string family = Family(*item);
    if (family != "W" && family != "S" && family != "HP") continue;
    const auto slenderness = item->TryGetQuantity(P::WebSlenderness);
    ASSERT_TRUE(slenderness) << *item->Name();
    ++checked;
    // A shape exactly at the limit still counts as within it, in keeping with the "<=" of the
    // rule.
    if (slenderness->Value() > limit) reduced.insert(*item->Name());  // (1.67, 0.90)
  }
  // The sum, 339 rows, proves that the loop reached every row of the three families. Without it,
  // rows dropped by the filter could go unnoticed, as the set holds only names above the limit.
  EXPECT_EQ(checked, 289 + 28 + 22);
  const std::set<std::string> expected = {"W44X230", "W40X149", "W36X135", "W33X118",
                                          "W30X90",  "W24X55",  "W16X26",  "W12X14"};
  EXPECT_EQ(reduced, expected);
}

TEST(ShippedCatalogue, EveryItemHasADefaultMaterialOfItsFamily) {
  // The material catalogue is reached through static calls, so its state is shared by the whole
  // process. It is prepared here before the first query and cleared at the end of the test.
  MaterialCatalog::Refilter();
  std::set<std::string> withoutRow;
  for (const auto& item : AllItems()) {
    // Families are collected and not rows, so a family with hundreds of rows is reported once.
    if (!MaterialCatalog::DefaultKeysFor(SectionQuantities::SelectionOf(*item))) withoutRow.insert(Family(*item));
  }
  // EXPECT lets the test run on after a failure, so the material catalogue is cleared in that case
  // too.
  EXPECT_TRUE(withoutRow.empty()) << ::testing::PrintToString(withoutRow);
  MaterialCatalog::Clear();
}

TEST(ShippedCatalogue, SourceFaultsAreHandledAsDocumented) {
  for (const auto& item : AllItems()) {
    const std::string family = Family(*item);
    SCOPED_TRACE(*item->Name());
    // The kind is tested first and the family inside, because the corner rule differs by family:
    // the outer radius is twice the wall for HSS and 1.5 times the wall for the others. The inner
    // radius equals the wall in both.
    if (item->KindName == ShapeKinds::RectangularHollow) {
      const double wall = item->GetQuantity(P::WallThickness).BaseValue();
      const double outer = item->GetQuantity(P::OuterCornerRadius).BaseValue();
      const double inner = item->GetQuantity(P::InnerCornerRadius).BaseValue();
      if (family == "HSS") {
        EXPECT_NEAR_REL(2 * wall, outer, 1e-9);  // both to three figures; 2 x tdes is exact here
        EXPECT_NEAR_REL(wall, inner, 1e-9);
      } else {
        EXPECT_NEAR_REL(1.5 * wall, outer, 0.02);  // r = 1.5 t as the source gives it
        EXPECT_NEAR_REL(wall, inner, 1e-9);
      }
    }
    // Rounding a number to four figures changes it by at most half a unit in the fourth, 0.5 in
    // 1000, which is the relative tolerance of 5e-4 used for J below.
    if (family == "CHS") {
      const std::pair<P, P> axes[] = {{P::SecondMomentX, P::SecondMomentY},
                                      {P::SectionModulusX, P::SectionModulusY},
                                      {P::PlasticModulusX, P::PlasticModulusY},
                                      {P::RadiusOfGyrationX, P::RadiusOfGyrationY}};
      // A round tube has the same properties about both axes, so the stored numbers must be equal
      // without any tolerance.
      for (const auto& [x, y] : axes) EXPECT_EQ(item->GetQuantity(x).Value(), item->GetQuantity(y).Value());
      // J = 2 I, written to four figures.
      EXPECT_NEAR_REL(2 * item->GetQuantity(P::SecondMomentX).BaseValue(),
                      item->GetQuantity(P::TorsionConstant).BaseValue(), 5e-4);
    }
  }
}

// The typed text may differ from the name in case and blanks, and may leave out the family letter,
// as "18x50" does for W18X50.
TEST(ShippedCatalogue, TypedDesignationsFindTheirItem) {
  struct Case {
    std::string_view kind;
    const char* query;
    const char* name;
  };
  const Case cases[] = {
      {ShapeKinds::IBeam, "w18x50", "W18X50"},
      {ShapeKinds::IBeam, "W 18 X 50", "W18X50"},
      {ShapeKinds::IBeam, "18x50", "W18X50"},
      {ShapeKinds::IBeam, "heb200", "HEB 200"},
      {ShapeKinds::IBeam, "HEB 200", "HEB 200"},
      {ShapeKinds::IBeam, "ipe300", "IPE 300"},
      {ShapeKinds::RectangularHollow, "hss8x8x1/2", "HSS8X8X1/2"},
      {ShapeKinds::RectangularHollow, "RHS 50x30x2.5", "RHS 50X30X2.5"},
      {ShapeKinds::CircularHollow, "chs26.9x3.2", "CHS 26.9X3.2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    bool found = false;
    // The item needs only to be among the results. Its position and the number of other hits are
    // not checked.
    for (const auto& item : Shipped().Search(c.kind, c.query)) found = found || *item->Name() == c.name;
    EXPECT_TRUE(found);
    EXPECT_TRUE(Shipped().FindByName(c.name));
  }
  EXPECT_TRUE(Shipped().FindByName("W460X74"));   // the metric label of W18X50
  EXPECT_TRUE(Shipped().FindByName("IPE300"));    // the source key
  EXPECT_TRUE(Shipped().FindByName("HSS8X8X.500"));  // the EDI name
}

// The catalogue start-up makes answers a look-up from the shipped name index, which must be that
// of the shipped tables; every name a row is found by then gives the row of the loaded tables.
TEST(ShippedCatalogue, TheNameIndexIsThatOfTheTablesAndFindsEveryNameAsTheirLoadDoes) {
  const auto source = std::make_shared<util::ContentSource>(SourceResources());
  std::vector<std::pair<std::string, std::string>> tables;
  for (const std::string& name : SectionCatalog::ListResources(*source)) {
    // Names and texts are paired in the order ListResources gives, the same order in which the
    // tables are handed to both catalogues.
    tables.emplace_back(name, *source->ReadResourceText(name));
  }
  // The index is compared as a whole text, so a change to the tables that alters the index must
  // come with a rebuilt index resource.
  EXPECT_EQ(SectionCatalog::BuildNameIndex(tables), source->ReadResourceText(SectionCatalog::kIndexResource));

  // This second catalogue reads the same source but loads on demand, so its answers can be set
  // against those of the fully loaded one.
  SectionCatalog onDemand(source);
  onDemand.LoadOnDemand(SectionCatalog::ListResources(*source));
  for (const auto& item : AllItems()) {
    // The names the row reader gives are joined by the item's four name fields. A name that occurs
    // in both is simply looked up twice.
    std::vector<std::string> names = RowReader::NamesOf(*item);
    for (auto name : {item->Name(), item->AlternativeName(), item->SecondName(), item->SecondAlternativeName()}) {
      if (name) names.push_back(*name);
    }
    for (const std::string& name : names) {
      // An item may carry an empty name, which is no name to look up.
      if (name.empty()) continue;
      SCOPED_TRACE(name);
      // The two look-ups are compared with each other and not with the item the name came from.
      // Where two rows share a name, the catalogues need only agree on which of them it finds.
      const auto indexed = onDemand.FindByName(name);
      const auto loaded = Shipped().FindByName(name);
      ASSERT_TRUE(indexed && loaded);
      EXPECT_EQ(indexed->KindName, loaded->KindName);
      // Contents are compared and not pointers, as the two catalogues build their own objects.
      EXPECT_EQ(indexed->Properties->Cells(), loaded->Properties->Cells());
      EXPECT_EQ(*indexed->Regions, *loaded->Regions);
      EXPECT_EQ(*indexed->Attributes, *loaded->Attributes);
      EXPECT_EQ(*indexed->Extra, *loaded->Extra);
    }
  }
}

// ---- Published against computed

// A row or a whole family whose column lies beyond its tolerance for a known reason (explained in
// resources/catalogue/SOURCES.md).
struct Exception {
  // Either the full name of one row or a family designation; Excepted tries both.
  const char* rowOrFamily;
  // This is the short label from the check list of the last test, such as "Ix" or "h/tw", and not
  // the name of a catalogue column. Renaming a label there makes its exceptions stop matching.
  const char* column;
  // The reason is for the reader; the matching does not look at it.
  const char* reason;
};

// clang-format off
constexpr Exception kExceptions[] = {
#include "ShippedCatalogueExceptions.inc"
};
// clang-format on

bool Excepted(const PropertySet& item, std::string_view column) {
  // An entry lifts the check for one column only. An entry for family "W" and column "J" would
  // excuse J in every W row, while the other columns of those rows are still checked.
  for (const Exception& e : kExceptions) {
    if (column != e.column) continue;
    // The comparison has a std::string on its right side, so it compares characters and not
    // addresses.
    if (e.rowOrFamily == *item.Name() || e.rowOrFamily == Family(item)) return true;
  }
  return false;
}

// The item with only its dimension columns: what the shape is built from.
std::shared_ptr<const PropertySet> DimensionsOnly(const PropertySet& item) {
  // Published results such as the area or the second moments must stay out of this list. If one
  // were added, the shape could be built from the very values that the test wants to verify. The
  // transparent std::less<> allows a look-up by other string types without making a std::string.
  static const std::set<std::string, std::less<>> kDimensions = {
      "Kind",          "Name",        "Designation",  "Height",           "Width",
      "FlangeThickness", "WebThickness", "Thickness", "WallThickness",    "FilletDistance",
      "RootRadius",    "OuterCornerRadius", "InnerCornerRadius"};
  auto columns = std::make_shared<codes::PropertyColumns>();
  for (const auto& [key, entries] : item.Properties->Columns().Keys()) {
    if (!kDimensions.contains(key)) continue;
    // The entry keeps its cell index, which still refers to the full row of cells. The cells are
    // therefore passed on whole below, and only the columns leading to them are thinned out.
    for (const auto& entry : entries) columns->Add(key, entry.Column, entry.CellIndex);
  }
  // The set is copied before its properties are replaced, so the item shared by all tests keeps
  // its full columns.
  auto dimensions = std::make_shared<PropertySet>(item);
  dimensions->Properties = std::make_shared<const codes::PropertyRegistry>(columns, item.Properties->Cells());
  return dimensions;
}

// Every row is built anew from its dimensions and compared with its published properties, within 2
// percent for most columns and 5 percent for J and Cw. Deviations are gathered over all rows and
// reported together, so one run shows the whole list.
TEST(ShippedCatalogue, PublishedPropertiesAgreeWithThoseOfTheDimensions) {
  struct Check {
    const char* column;
    PropertyCode code;
    // The tolerance is relative to the published value: 0.02 allows an area of 14.7 in2 to be off
    // by about 0.29 in2.
    double tolerance;
    // A plain function pointer is enough, because the lambdas in the list capture nothing.
    double (*computed)(const engine::records::SectionProperties&);
  };
  using R = engine::records::SectionProperties;
  const Check checks[] = {
      {"A", P::Area, 0.02, [](const R& r) { return r.Area; }},
      {"Ix", P::SecondMomentX, 0.02, [](const R& r) { return r.InertiaX; }},
      {"Iy", P::SecondMomentY, 0.02, [](const R& r) { return r.InertiaY; }},
      {"Sx", P::SectionModulusX, 0.02, [](const R& r) { return r.SectionModulusX; }},
      {"Sy", P::SectionModulusY, 0.02, [](const R& r) { return r.SectionModulusY; }},
      {"Zx", P::PlasticModulusX, 0.02, [](const R& r) { return r.PlasticModulusX; }},
      {"Zy", P::PlasticModulusY, 0.02, [](const R& r) { return r.PlasticModulusY; }},
      {"rx", P::RadiusOfGyrationX, 0.02, [](const R& r) { return r.RadiusOfGyrationX; }},
      {"ry", P::RadiusOfGyrationY, 0.02, [](const R& r) { return r.RadiusOfGyrationY; }},
      {"h/tw", P::WebSlenderness, 0.02,
       [](const R& r) { return r.WebHeight && r.WebThickness ? *r.WebHeight / *r.WebThickness : NAN; }},
      {"J", P::TorsionConstant, 0.05, [](const R& r) { return r.TorsionConstant.value_or(NAN); }},
      {"Cw", P::WarpingConstant, 0.05, [](const R& r) { return r.WarpingConstant.value_or(NAN); }},
  };
  const auto model = Steel();
  std::ostringstream beyond;
  int rows = 0, deviations = 0;
  std::set<std::string> usedExceptions;
  for (const auto& item : AllItems()) {
    std::shared_ptr<const codes::ParametricShape> shape = codes::ShapeFactory::Create(*DimensionsOnly(*item));
    // No item is passed, so the record has nothing but the shape and the material to draw on.
    // Giving the item here would compare published values with themselves.
    const auto record = analysis::SectionPropertiesBuilder::Build(model, nullptr, shape, 0);
    ++rows;
    for (const Check& check : checks) {
      const auto published = item->TryGetQuantity(check.code);
      // A property the row does not publish is left out and does not count as a deviation.
      if (!published) continue;
      // The slenderness is a ratio, compared as the number stored. The others are converted to
      // base units, in which the builder gives its results.
      const double expected = check.code == P::WebSlenderness ? published->Value() : published->BaseValue();
      const double computed = check.computed(record);
      // The sign is kept for the report: a positive error means that the computed value is larger
      // than the published one.
      const double error = (computed - expected) / expected;
      // A computed value that is missing arrives as NAN. Every comparison with NAN is false, so it
      // does not pass as within tolerance and is counted unless an exception names it.
      if (std::fabs(error) <= check.tolerance) continue;
      if (Excepted(*item, check.column)) continue;
      ++deviations;
      // The error is printed in percent with one decimal: 0.0234 gives 23.4, rounded to 23 and
      // divided by 10, so 2.3%.
      beyond << *item->Name() << "," << check.column << "," << expected << "," << computed << ","
             << std::round(error * 1000) / 10 << "%\n";
    }
  }
  // The row count shows that the comparison covered the whole catalogue, so zero deviations cannot
  // come from an empty or shortened loop.
  EXPECT_EQ(rows, 2160);
  EXPECT_EQ(deviations, 0) << "rows beyond tolerance (row, column, published, computed, deviation):\n"
                           << beyond.str();
}

}  // namespace
}  // namespace engine::project
