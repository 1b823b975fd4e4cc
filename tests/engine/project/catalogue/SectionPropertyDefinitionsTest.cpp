// The section property definition table, its registry and the catalogue header cells.
#include "engine/project/catalogue/SectionPropertyDefinitions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/codes/materials/RegionCode.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/project/catalogue/CatalogueHeader.h"
#include "geometry/drawing/LabelLayout.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/Log.h"
#include "tests/support/TestSupport.h"
#include "util/core/LocalizedText.h"

namespace engine::project {
namespace {

using codes::PropertyCode;
using codes::RegionCode;
using codes::ShapeKinds;

std::string SymbolText(const std::shared_ptr<const geometry::ILabelContent>& symbol) {
  return symbol ? symbol->ToString() : std::string("<none>");
}

// The size fixes the number of rows and the set fixes the number of distinct codes. As both are
// 107, no code can appear twice. Adding a property to the table means raising both numbers.
TEST(SectionPropertyDefinitions, TheTableHoldsEveryCodeButTwoOnceInItsOrder) {
  const auto table = SectionPropertyDefinitions::BuildTable();
  ASSERT_EQ(table.size(), 107u);
  std::set<int> codes;
  for (const auto& definition : table) {
    // ASSERT ends the test here when a row has no code, because the code is dereferenced two lines
    // further on.
    ASSERT_TRUE(definition.Code);
    ASSERT_TRUE(definition.Group);
    codes.insert(static_cast<int>(*definition.Code));
  }
  EXPECT_EQ(codes.size(), 107u);
  EXPECT_FALSE(codes.contains(2));
  EXPECT_FALSE(codes.contains(21));
  // Table order: the text codes first, code 8 after 11, the lip length last.
  EXPECT_EQ(*table[9].Code, PropertyCode::Standard);
  EXPECT_EQ(*table[106].Code, PropertyCode::LipLength);
  // Every call builds new symbol objects.
  EXPECT_NE(table[12].Symbol, SectionPropertyDefinitions::BuildTable()[12].Symbol);
}

// Lookup by name is exact and case-sensitive, so "secondmomentx" gives null although
// "SecondMomentX" is found. A name that belongs to a code without a row gives null just as an
// unknown name does.
TEST(SectionPropertyDefinitions, TryGetFindsDefinedCodesByMemberNameOnly) {
  const auto& registry = SectionPropertyRegistry::Instance();
  EXPECT_EQ(registry.Count(), 107u);
  ASSERT_NE(registry.TryGet("SecondMomentX"), nullptr);
  EXPECT_EQ(registry.TryGet("SecondMomentX")->Kind, numeric::QuantityKind::SecondMoment);
  EXPECT_EQ(registry.TryGet("FlangeSlope"), nullptr);  // code 21: a name, no definition
  EXPECT_EQ(registry.TryGet("secondmomentx"), nullptr);
  EXPECT_EQ(registry.TryGet("NoSuchProperty"), nullptr);
  // Code 70's fixed unit is the custom unit; its kind is none.
  const auto* extra = registry.Find(PropertyCode::ExtraValue);
  // The pointer is asserted first because the checks after it read through it.
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->FixedUnit, numeric::UnitDefinitions::CustomUnit().Key);
  EXPECT_FALSE(extra->Kind);
  // Codes 77-82 are fractions sharing one name key.
  EXPECT_EQ(SymbolText(registry.Find(PropertyCode::WebSlenderness)->Symbol), "h/tw");
}

TEST(SectionPropertyDefinitions, DescribePicksTheStandardsSymbolAndTheShapesName) {
  const auto& registry = SectionPropertyRegistry::Instance();
  const util::LanguageChoice english{};
  struct Case {
    const char* name;
    std::string_view shape;
    std::string_view standard;
    bool present;
    const char* symbol;
  };
  const Case cases[] = {
      {"Height", ShapeKinds::IBeam, RegionCode::Extra1, true, "D"},  // K2: T06
      {"Height", ShapeKinds::IBeam, RegionCode::Us, true, "d"},      // K0: no variant, T04
      {"Height", ShapeKinds::IBeam, RegionCode::Europe, true, "h"},  // K1: T05
      {"WebThickness", ShapeKinds::IBeam, RegionCode::Australia, true, "sw"},  // K7: T13_T12
      {"Name", ShapeKinds::IBeam, RegionCode::Us, true, "<none>"},
      {"Identifier", ShapeKinds::IBeam, RegionCode::Us, true, "<none>"},
      {"MaterialName", ShapeKinds::IBeam, RegionCode::Us, true, "M"},
      {"FlangeSlope", ShapeKinds::IBeam, RegionCode::Us, false, ""},
      {"Unknown", ShapeKinds::IBeam, RegionCode::Us, false, ""},
  };
  for (const Case& c : cases) {
    // The trace adds the property and the standard to a failure message, as several cases share
    // the property name and differ only in the standard.
    SCOPED_TRACE(std::string(c.name) + " " + std::string(c.standard));
    const auto caption = registry.Describe(c.name, c.shape, c.standard, english);
    // Presence is asserted against the case before the caption is read. Absent cases then leave
    // the loop on the next line, so an empty caption is never dereferenced.
    ASSERT_EQ(caption.has_value(), c.present);
    if (!c.present) continue;
    EXPECT_EQ(SymbolText(caption->Symbol), c.symbol);
  }
  // Text-valued codes 0-12 have no name; the name of a defined code comes from its key.
  EXPECT_EQ(registry.Describe("Kind", ShapeKinds::IBeam, RegionCode::Us, english)->Name, "");
  // The group is filled in even where the name is empty, so a caption can be present without
  // having a name to show.
  EXPECT_EQ(registry.Describe("Kind", ShapeKinds::IBeam, RegionCode::Us, english)->Group, PropertyGroup::Texts);
}

TEST(SectionPropertyDefinitions, NameKeysFollowTheShapeOverrides) {
  const auto& registry = SectionPropertyRegistry::Instance();
  struct Case {
    PropertyCode code;
    std::string_view shape;
    const char* key;
  };
  const Case cases[] = {
      {PropertyCode::Height, ShapeKinds::Angle, "9"},
      {PropertyCode::Height, ShapeKinds::IBeam, "5"},
      {PropertyCode::Height, ShapeKinds::RectangularHollow, "7"},
      {PropertyCode::Width, ShapeKinds::RectangularHollow, "10"},
      {PropertyCode::Width, ShapeKinds::IBeam, "11"},
      {PropertyCode::Width, ShapeKinds::Rectangle, "10"},
      {PropertyCode::UserDistanceA, ShapeKinds::IBeam, "UserDistanceA"},
      {PropertyCode::MaterialName, ShapeKinds::IBeam, "65"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(codes::ToString(c.code) + " " + std::string(c.shape));
    const auto* definition = registry.Find(c.code);
    ASSERT_NE(definition, nullptr);
    // A definition may have no name keys, as the loop over the text codes below shows, so this is
    // asserted before KeyFor is called through it.
    ASSERT_TRUE(definition->NameKeys);
    EXPECT_EQ(definition->NameKeys->KeyFor(c.shape), c.key);
  }
  // The text codes 0 to 12 must have neither name keys nor a symbol, and must have FlagA set.
  for (int code = 0; code <= 12; ++code) {
    const auto* definition = registry.Find(static_cast<PropertyCode>(code));
    // The table has no row for code 2, so a gap in this range is passed over and not counted as a
    // failure.
    if (definition == nullptr) continue;
    SCOPED_TRACE(code);
    EXPECT_FALSE(definition->NameKeys);
    EXPECT_FALSE(definition->Symbol);
    EXPECT_TRUE(definition->FlagA);
  }
}

// One text is exchanged for another and a text without an alias comes back unchanged. The
// fraction's plain text puts a slash between numerator and denominator and runs "t" and "w"
// together, giving "h/tw".
TEST(SectionPropertyDefinitions, AliasTextReplacesOnlyItsOneText) {
  EXPECT_EQ(SectionPropertyDefinitions::AliasText("Steel"), "StructuralSteel");
  EXPECT_EQ(SectionPropertyDefinitions::AliasText("Timber"), "Timber");
  EXPECT_EQ(SectionPropertyDefinitions::Fraction("h", "", "t", "w")->ToString(), "h/tw");
}

// ---- Header cells

TEST(CatalogueHeader, ParseCellReadsNameAnnotationsAndFlags) {
  // The extra units are registered first, before the cases take their unit keys and before the
  // cells are parsed, since the cells name units by text.
  numeric::UnitDefinitions::RegisterExtras();
  const auto inch4 = numeric::UnitDefinitions::QuarticInch().Key;
  struct Case {
    const char* cell;
    const char* name;
    std::optional<numeric::UnitKey> unit;
    // Zero means that the cell has no number annotation; the loop below derives from it whether a
    // scale is expected.
    double number;
    std::optional<numeric::QuantityKind> kind;
    bool flagA, flagC;
  };
  // The cases show that annotations may come in either order, with or without blanks: "[in4]
  // [1000]" and "[ 1e3 ][inch^4]" give the same unit and number. An unknown column name such as
  // "Whatever" is accepted and merely has no kind.
  const Case cases[] = {
      {"Height", "Height", std::nullopt, 0, numeric::QuantityKind::Length, false, false},
      {"  Name  ", "Name", std::nullopt, 0, std::nullopt, true, false},
      {"Whatever [in4]", "Whatever", inch4, 0, std::nullopt, false, false},
      {"SecondMomentX [in4] [1000]", "SecondMomentX", inch4, 1000, numeric::QuantityKind::SecondMoment, false, false},
      {"SecondMomentX [ 1e3 ][inch^4]", "SecondMomentX", inch4, 1000, numeric::QuantityKind::SecondMoment, false, false},
      {"Area [aux]", "Area", std::nullopt, 0, numeric::QuantityKind::Area, false, true},
      {"Remark", "Remark", std::nullopt, 0, std::nullopt, true, true},
      {"ExtraValue [custom-unit]", "ExtraValue", numeric::UnitDefinitions::CustomUnit().Key, 0, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const auto column = CatalogueHeader::ParseCell(c.cell);
    EXPECT_EQ(column.Name, c.name);
    EXPECT_EQ(column.Unit, c.unit);
    EXPECT_EQ(column.Number, c.number);
    // The scale must be present exactly when a number was given, so "[1000]" yields one and a cell
    // with only a unit does not.
    EXPECT_EQ(column.Scale.has_value(), c.number != 0);
    EXPECT_EQ(column.Kind, c.kind);
    EXPECT_EQ(column.FlagA, c.flagA);
    // FlagC is set by the "aux" annotation, as for Area, but also for Remark without any
    // annotation, so it cannot be deduced from the cell's brackets alone.
    EXPECT_EQ(column.FlagC, c.flagC);
  }
}

TEST(CatalogueHeader, BadCellsFailNamingWhatIsWrong) {
  // Each entry pairs a bad cell with the exception type and the message expected. A unit being
  // known is not enough: "in" is recognised but refused for Area, because its kind differs from
  // that of the column.
  testsupport::ExpectFailures({
      {"unknown annotation", [] { (void)CatalogueHeader::ParseCell("Area [furlong]"); },
       testsupport::FailsWith<std::invalid_argument>,
       "The catalogue header annotation 'furlong' of column 'Area' is no number, known unit or 'aux'"},
      {"unit of another kind", [] { (void)CatalogueHeader::ParseCell("Area [in]"); },
       testsupport::FailsWith<std::invalid_argument>,
       "The catalogue column 'Area' holds quantities of kind 1 but its unit 'in' is of kind 0"},
      {"unclosed", [] { (void)CatalogueHeader::ParseCell("Area [in2"); },
       testsupport::FailsWith<std::invalid_argument>,
       "The catalogue header cell 'Area [in2' has an annotation that is not closed; expected [annotation]"},
      {"closing bracket in the name", [] { (void)CatalogueHeader::ParseCell("Ar]ea [in2]"); },
       testsupport::FailsWith<std::invalid_argument>,
       "The catalogue header cell 'Ar]ea [in2]' has a closing bracket in its name; a name is followed by "
       "[annotations]"},
  });
}

// Blanks around the number, a leading sign and an exponent are accepted: " -1.5e3 " is -1.5 times
// 1000, so -1500.
TEST(CatalogueHeader, TryNumberTakesPlainDecimalNumbersOnly) {
  EXPECT_EQ(CatalogueHeader::TryNumber(" -1.5e3 "), -1500.0);
  EXPECT_EQ(CatalogueHeader::TryNumber("+2"), 2.0);
  // The standard strtod would take "0x10", "inf" and "nan", and would stop after the first number
  // in "1 2". All of these must give no value here, as must digit grouping, currency signs and
  // accounting brackets.
  for (const char* text : {"", "1,000", "0x10", "inf", "nan", "(1)", "$1", "1 2", "++1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(CatalogueHeader::TryNumber(text));
  }
}

TEST(CatalogueHeader, DuplicateDisplayTextsAreLoggedOnceWithTheirCount) {
  std::vector<std::string> lines;
  const auto previous = services::Log::Subscriber();
  // Only lines containing "catalogue header" are collected, so messages logged by other code do
  // not disturb the counts below.
  services::Log::SetOutput([&lines](std::string_view line) {
    if (line.find("catalogue header") != std::string_view::npos) lines.emplace_back(line);
  });
  // Height occurs twice, which must give a single line with the count 2, not one line for each
  // repeated column.
  const std::vector<std::string> sameName = {"Height", "Width", "Height"};
  (void)CatalogueHeader::ParseAll(sameName);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("has 2 columns named 'Height'"), std::string::npos) << lines[0];
  lines.clear();
  // All four columns are named Height, yet their annotations make the display texts differ, so
  // nothing may be logged. Duplicates are judged by the whole display text and not by the bare
  // name.
  const std::vector<std::string> twoUnits = {"Height [in]", "Height [mm]", "Height [aux]", "Height [aux] [in]"};
  (void)CatalogueHeader::ParseAll(twoUnits);
  EXPECT_TRUE(lines.empty());
  services::Log::SetOutput(previous);
}

}  // namespace
}  // namespace engine::project
