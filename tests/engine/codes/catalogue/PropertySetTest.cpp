// Catalogue rows read by property code: numbers, blanks, names, required values and summaries.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/materials/MaterialFamily.h"
#include "engine/codes/materials/RegionCode.h"
#include "engine/codes/materials/TextKey.h"
#include "numeric/Culture.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace engine::codes {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;
using P = PropertyCode;

// One catalogue row: each cell filed under a key with its column description.
struct Cell {
  // A key may occur in several cells; their order in the list is then the order of the columns
  // under that key.
  std::string Key;
  std::string Text;
  CatalogueColumn Column;
};

// A column of numbers in the given unit, with neither the text flag nor flag B set. A scale
// multiplies the cell's number; without one the number is taken as it stands.
CatalogueColumn In(const numeric::UnitDefinition& unit, std::optional<double> scale = std::nullopt) {
  return CatalogueColumn{unit.Key, scale, false, false};
}
CatalogueColumn TextColumn() { return CatalogueColumn{std::nullopt, std::nullopt, true, false}; }

// Builds a one-row catalogue in which each cell has its own column. Each call makes a new region
// list, and sets compare that list by identity, so two calls with the same cells give unequal
// sets; copy a set to get an equal one.
PropertySet MakeSet(const std::vector<Cell>& cells, std::vector<std::string> regions = {"US"},
                    AttributeMap attributes = {}) {
  auto columns = std::make_shared<PropertyColumns>();
  std::vector<std::string> texts;
  for (const Cell& cell : cells) {
    // The size before the push is the index the text is about to get. With the two lines swapped,
    // each column would point one cell too far and the last one outside the row.
    columns->Add(cell.Key, cell.Column, static_cast<int>(texts.size()));
    texts.push_back(cell.Text);
  }
  PropertySet set;
  set.KindName = "IShape";
  set.Regions = std::make_shared<const std::vector<std::string>>(std::move(regions));
  set.Properties = std::make_shared<const PropertyRegistry>(std::move(columns), std::move(texts));
  set.Attributes = std::make_shared<const AttributeMap>(std::move(attributes));
  return set;
}

TEST(PropertyRegistry, ReadsCatalogueNumbersInvariantlyWhateverTheLocale) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  // Whole numbers and fractions add up, so "1 3/4" is 1 + 0.75 = 1.75. A zero or absent
  // denominator gives no value, and so do "inf", "nan" and the overflowing "1e999", so no infinity
  // reaches a quantity. "1,5" is refused instead of being read as 1.5 or 15.
  const Case cases[] = {
      {"12.5", 12.5},  {"1e3", 1000},     {" 7 ", 7},           {"-0.25", -0.25}, {"+3", 3},
      {"1 3/4", 1.75}, {"13/16", 0.8125}, {"1  1/4 ", 1.25},    {"3/", {}},       {"3/0", {}},
      {"1,5", {}},     {"1 1/2/3", {}},   {"abc", {}},          {"", {}},         {"inf", {}},
      {"nan", {}},     {"1e999", {}},     {"\xE2\x80\x93", {}}, {"0 0/1", 0},
  };
  // Runs the whole table again under another process setting; the trace names the setting in a
  // failure.
  const auto check = [&](const char* setting) {
    SCOPED_TRACE(setting);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      const auto value = PropertyRegistry::ParseNumber(c.text);
      // Presence is compared first, and the values only when both exist, so an unexpected nullopt
      // is reported instead of dereferenced.
      EXPECT_EQ(value.has_value(), c.expected.has_value());
      if (value && c.expected) {
        EXPECT_EQ(*value, *c.expected);
      }
    }
  };
  check("invariant");

  // A comma-decimal culture for the number texts, a C++ locale whose decimal point is a comma,
  // and the process's C locale set from the environment: none may change what a catalogue reads.
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
  };
  // The locale object owns the facet, so there is no delete. A locale built from a custom facet
  // has no name, and making it global need not change the C locale, which is why setlocale is
  // called separately.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  // Kept as a string because a later setlocale call may overwrite the buffer it returned.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  (void)std::setlocale(LC_ALL, "de_DE.UTF-8");  // where installed
  numeric::Culture::SetCurrent(std::make_shared<const numeric::Culture>("de-DE", ",", "-", "NaN", "∞", "-∞"));
  check("comma-decimal locale");
  // The culture and both locales belong to the whole process, so they are put back before other
  // tests run.
  numeric::Culture::SetCurrent(nullptr);
  (void)std::setlocale(LC_ALL, previousC.c_str());
  std::locale::global(previous);
}

TEST(PropertyRegistry, CountsAbsentEmptyWhiteAndPlaceholderCellsAsBlank) {
  // Both the en dash, with or without blanks around it, and a single hyphen stand for "no value".
  for (std::optional<std::string_view> text :
       {std::optional<std::string_view>(), std::optional<std::string_view>(""), std::optional<std::string_view>(" \t"),
        std::optional<std::string_view>("\xE2\x80\x93"), std::optional<std::string_view>(" \xE2\x80\x93 "),
        std::optional<std::string_view>("-")}) {
    EXPECT_TRUE(PropertyRegistry::IsBlank(text)) << (text ? *text : "(absent)");
  }
  // Only those exact placeholders count: a double hyphen and an em dash are text, and "0" is a
  // real value.
  for (std::string_view text : {"0", "--", "\xE2\x80\x94" /* em dash */, "x"}) {
    EXPECT_FALSE(PropertyRegistry::IsBlank(text)) << text;
  }
}

TEST(PropertySet, ReadsQuantitiesFromTheFirstListedColumnOnly) {
  const auto mm = UnitDefinitions::Millimetre();
  // Height is filed twice, with the blank cell first, to tell the quantity look-up from the text
  // look-up.
  const PropertySet set = MakeSet({
      {"Height", "\xE2\x80\x93", In(mm)},  // the published tables' "no value"
      {"Height", "457", In(mm)},
      {"Width", "250", In(mm, 0.1)},  // a column in 10^-1 mm
      {"Name", "W18X50", TextColumn()},
      {"Area", "9480", CatalogueColumn{mm.Key, std::nullopt, false, true}},  // flag B: no quantity
  });
  // The first Height column decides alone: its cell is blank, so there is no quantity, although
  // the next column holds 457.
  EXPECT_FALSE(set.TryGetQuantity(P::Height));
  EXPECT_EQ(set.Properties->TryGet("Height"), "457");  // the text look-up skips the blank cell
  const Quantity width = set.Width();
  // 250 times the scale 0.1 gives 25; the unit key stays that of the millimetre.
  EXPECT_EQ(width.Value(), 25);
  EXPECT_EQ(width.Unit(), mm.Key);
  EXPECT_FALSE(width.DisplayUnit());
  EXPECT_FALSE(set.TryGetQuantity(P::Name));  // flag A: a text column
  EXPECT_FALSE(set.TryGetQuantity(P::Area));
  EXPECT_FALSE(set.TryGetQuantity(P::WebThickness));  // no column at all
  EXPECT_EQ(set.GetText(P::Name), "W18X50");

  // Every key with a quantity, in the order of the column index.
  const auto listed = set.ListQuantities();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].first, "Width");

  // A column index outside the row is a fault of the catalogue.
  auto columns = std::make_shared<PropertyColumns>();
  // The column points to cell 3 of a row that has one cell. This must throw, not pass for a
  // missing value, or a damaged catalogue would look like one with blanks.
  columns->Add("Height", In(mm), 3);
  const PropertyRegistry shortRow(columns, {"1"});
  testsupport::ExpectFailure<std::out_of_range>([&] { (void)shortRow.TryGetQuantity(P::Height); },
                                                "catalogue cell 3 is outside the row of 1 cells");
}

TEST(PropertySet, GivesAlternativeNamesOnlyWhenTheyDiffer) {
  struct Case {
    const char* source;
    std::vector<Cell> cells;
    std::optional<std::string> alternative;
    std::optional<std::string> secondAlternative;
  };
  const auto t = TextColumn();
  // The numbers in the case names are property codes: 6 and 7 are Name and AlternativeName, and 3,
  // 4 and 5 are SecondName, SecondAlternativeName and SecondAlternativeName2. Code 5 is consulted
  // only when 4 is blank or absent; a 4 that merely repeats 3 ends the search with no alternative.
  const Case cases[] = {
      {"6 and 7 equal", {{"Name", "W18X50", t}, {"AlternativeName", "W18X50", t}}, {}, {}},
      {"6 and 7 differ", {{"Name", "W18X50", t}, {"AlternativeName", "W460X74", t}}, "W460X74", {}},
      {"3 and 4 equal", {{"SecondName", "HE 300 A", t}, {"SecondAlternativeName", "HE 300 A", t}}, {}, {}},
      {"4 missing, 5 differs",
       {{"SecondName", "HE 300 A", t}, {"SecondAlternativeName", "", t}, {"SecondAlternativeName2", "HEA 300", t}},
       {},
       "HEA 300"},
      {"4 missing, 5 equal", {{"SecondName", "HEA 300", t}, {"SecondAlternativeName2", "HEA 300", t}}, {}, {}},
      {"4 present: 5 is not read",
       {{"SecondName", "HE 300 A", t}, {"SecondAlternativeName", "HE 300 A", t}, {"SecondAlternativeName2", "X", t}},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const PropertySet set = MakeSet(c.cells);
    EXPECT_EQ(set.AlternativeName(), c.alternative);
    EXPECT_EQ(set.SecondAlternativeName(), c.secondAlternative);
  }
}

TEST(PropertySet, SecondMomentsFallBackToTheOneValueForBothAxes) {
  const auto in4 = UnitDefinitions::QuarticInch();
  // With a single SecondMoment column, as for a round section, both axes give that value.
  const PropertySet round = MakeSet({{"SecondMoment", "12.3", In(in4)}});
  EXPECT_EQ(round.SecondMomentY().Value(), 12.3);
  EXPECT_EQ(round.SecondMomentX().Value(), 12.3);
  const PropertySet wide = MakeSet({{"SecondMomentX", "800", In(in4)}, {"SecondMomentY", "40.1", In(in4)}});
  EXPECT_EQ(wide.SecondMomentX().Value(), 800);
  EXPECT_EQ(wide.SecondMomentY().Value(), 40.1);

  // The dash makes the fallback cell blank too. A required value then throws instead of returning
  // zero, which a calculation could take for a real property.
  const PropertySet none = MakeSet({{"SecondMoment", "\xE2\x80\x93", In(in4)}});
  testsupport::ExpectFailure<services::StrictGuardFailure>([&] { (void)none.SecondMomentY(); },
                                                           "A required value of the catalogue section is missing");
  // A key without a column fails in the same way as a key with a blank cell.
  testsupport::ExpectFailure<services::StrictGuardFailure>([&] { (void)none.Area(); },
                                                           "A required value of the catalogue section is missing");
}

TEST(PropertySet, SummarisesOwnerRegionsKindAndDesignation) {
  const auto t = TextColumn();
  const PropertySet steel = MakeSet({{"Kind", "IShape", t}, {"Designation", "W", t}}, {"US", "X1"});
  // Without a material attribute the category falls back to steel; the timber set below shows the
  // attribute taking over.
  EXPECT_EQ(steel.GetMaterialCategory(), MaterialFamily::Steel);  // no material attribute
  const PropertySetSummary summary = steel.CreateSummary();
  EXPECT_EQ(summary.Owner, MaterialFamily::Steel);
  // Compares shared pointers, so the summary must hold the set's own list and not a copy with
  // equal texts.
  EXPECT_EQ(summary.Source, steel.Regions);  // the very list
  EXPECT_EQ(summary.Entry10, "IShape");
  EXPECT_EQ(summary.Entry11, "W");
  EXPECT_EQ(summary.Clone(), summary);
  EXPECT_EQ(summary.Clone().GetHashCode(), summary.GetHashCode());

  const PropertySet timber =
      MakeSet({{"Kind", "Rectangle", t}}, {"EU"}, {{std::string(PropertySet::kMaterialAttribute), "Timber"}});
  EXPECT_EQ(timber.GetMaterialCategory(), "Timber");
  EXPECT_EQ(timber.CreateSummary().Owner, "Timber");
  // This row has no Designation cell, so the entry stays empty.
  EXPECT_FALSE(timber.CreateSummary().Entry11);
}

TEST(PropertySet, EqualsByKindTextAndByIdentityOfItsSharedParts) {
  const PropertySet a = MakeSet({{"Name", "W18X50", TextColumn()}});
  // The copy shares the region list, registry and attribute map with the original, which is what
  // makes the two equal.
  PropertySet b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  b.Regions = std::make_shared<const std::vector<std::string>>(*a.Regions);
  EXPECT_FALSE(a == b);  // equal region texts in another list
  // With returns a changed copy and leaves the original as it was, so the two now differ in the
  // kind text alone.
  EXPECT_FALSE(a == a.With(&PropertySet::KindName, std::string("Channel")));
  EXPECT_TRUE(a.Extra && a.Extra->empty());
}

TEST(PropertySet, TextFormCopesWithShortAbsentKindsAndNoRegions) {
  const auto t = TextColumn();
  struct Case {
    const char* source;
    std::vector<Cell> cells;
    std::vector<std::string> regions;
    std::optional<std::string> kind;
    std::string expected;
  };
  // The text form is the first region, the name, and up to four characters of the kind in
  // brackets; a part that is absent leaves out its separator or brackets as well. "Ø×ÄÖÜ" uses two
  // bytes per character, so a cut at four bytes would show only "Ø×".
  const Case cases[] = {
      {"four characters of the kind", {{"Name", "W18X50", t}}, {"US", "EU"}, "W-Shapes", "US W18X50 (W-Sh)"},
      {"a shorter kind", {{"Name", "W18X50", t}}, {"US"}, "W", "US W18X50 (W)"},
      {"characters, not bytes", {{"Name", "X", t}}, {"EU"}, "Ø×ÄÖÜ", "EU X (Ø×ÄÖ)"},
      {"no kind", {{"Name", "IPE 300", t}}, {"EU"}, {}, "EU IPE 300"},
      {"code 3 when 6 is missing", {{"SecondName", "HE 300 A", t}}, {"EU"}, {}, "EU HE 300 A"},
      {"no regions", {{"Name", "W18X50", t}}, {}, "W", "W18X50 (W)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    AttributeMap attributes;
    // The kind shown comes from this attribute and not from KindName, which MakeSet sets to
    // "IShape" in each set; without the attribute no bracket is printed.
    if (c.kind) attributes[std::string(PropertySet::kKindAttribute)] = *c.kind;
    const PropertySet set = MakeSet(c.cells, c.regions, attributes);
    EXPECT_EQ(set.ToString(), c.expected);
    EXPECT_EQ(set.GetKind(), c.kind);
  }
}

TEST(PropertySet, ExtraEntriesGiveCode69Or70ByTheAttribute) {
  const auto key = std::string(PropertySet::kExtraEntryAttribute);
  // The attribute's text selects the code: the length text gives 69 and the other constant 70. An
  // unknown text or a missing attribute gives no code, not a default.
  EXPECT_EQ(MakeSet({}, {"US"}, {{key, std::string(PropertySet::kExtraEntryLength)}}).ExtraEntries(),
            static_cast<PropertyCode>(69));
  EXPECT_EQ(MakeSet({}, {"US"}, {{key, std::string(PropertySet::kExtraEntryText)}}).ExtraEntries(),
            static_cast<PropertyCode>(70));
  EXPECT_FALSE(MakeSet({}, {"US"}, {{key, "other"}}).ExtraEntries());
  EXPECT_FALSE(MakeSet({}).ExtraEntries());
}

TEST(PropertyCodes, KeyTextsAreTheMemberNamesBothWays) {
  const PropertyCode named[] = {P::Name,
                                P::SecondMomentX,
                                P::SecondPrincipalRadiusOfGyration,
                                P::HorizontalShearCentreOffset,
                                P::PlasticNeutralAxisDistance,
                                P::WebSlenderness,
                                P::PolarRadiusOfGyrationAboutShearCentre,
                                P::FlexuralConstant,
                                P::FilletDistance};
  for (PropertyCode code : named) {
    const auto key = PropertyCodes::KeyOf(code);
    // ASSERT, because the next lines dereference the key.
    ASSERT_TRUE(key);
    EXPECT_EQ(PropertyCodes::FromKey(*key), code);
    EXPECT_EQ(ToString(code), *key);
  }
  // Pins the numeric values, so that a member added or removed in the middle of the enumeration is
  // noticed.
  EXPECT_EQ(static_cast<int>(P::SecondPrincipalRadiusOfGyration), 54);
  EXPECT_EQ(static_cast<int>(P::FlexuralConstant), 86);
  // Numbers without a member have no key, whether they fall in a gap (2) or outside the range
  // (109, -1); ToString then gives the plain number.
  EXPECT_FALSE(PropertyCodes::KeyOf(static_cast<PropertyCode>(2)));
  EXPECT_FALSE(PropertyCodes::KeyOf(static_cast<PropertyCode>(109)));
  EXPECT_FALSE(PropertyCodes::KeyOf(static_cast<PropertyCode>(-1)));
  EXPECT_EQ(ToString(static_cast<PropertyCode>(2)), "2");
  // Keys are case-sensitive: "Name" is a key, "name" is not.
  EXPECT_FALSE(PropertyCodes::FromKey("name"));
}

TEST(RegionCode, TheDefaultListHoldsTheElevenCodesUsFirstIndiaLast) {
  const std::vector<std::string> list = RegionCode::DefaultList();
  ASSERT_EQ(list.size(), 11u);
  EXPECT_EQ(list.front(), RegionCode::Us);
  EXPECT_EQ(list.back(), RegionCode::India);
  EXPECT_EQ(list[1], RegionCode::Europe);
  // Compares each pair once, 55 pairs for 11 codes, so a code listed twice fails.
  for (std::size_t i = 0; i < list.size(); ++i) {
    for (std::size_t j = i + 1; j < list.size(); ++j) EXPECT_NE(list[i], list[j]);
  }
}

TEST(PropertySet, RegionTextsComeFromTheTextRegistryOrStayCodes) {
  // The resources are found from PROJECT_SOURCE_DIR, or from the working directory when it is not
  // set.
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  const util::ContentSource resources(std::filesystem::path(root != nullptr ? root : ".") / "resources");
  const auto document = resources.ReadResourceText("texts/materials.json");
  ASSERT_TRUE(document);
  // Fills the shared default registry and does not empty it again, so later tests in the same
  // process also see these texts.
  util::KeyedRegistry::Load(util::TextRegistry::Default(), *document);

  const PropertySet set = MakeSet({}, {"US", "X1", "IN"});
  // "X1" has no entry in the registry and comes back as the code itself.
  EXPECT_EQ(set.RegionTexts(), (std::vector<std::string>{"United States", "X1", "India"}));
  // Every material type key has its type name.
  for (int value = 0; value < 30; ++value) {
    const std::string name = ToString(static_cast<TextKey>(value));
    if (TextKeyFromName(name)) {
      EXPECT_TRUE(util::TextRegistry::Default().TryGet(name)) << name;
    }
  }
}

}  // namespace
}  // namespace engine::codes
