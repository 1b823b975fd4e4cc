// The header texts of the material and shape panels: one table of material records and one of
// catalogue sections, each with the value text and caption they give, and the short detail text
// of standard texts by characters, not bytes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/codes/catalogue/PropertyCode.h"
#include "engine/codes/catalogue/PropertyRegistry.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "tests/ui/results/panels/PanelFixture.h"
#include "ui/results/panels/ShapeLabel.h"
#include "ui/screens/services/DesignServices.h"

namespace ui::results {
namespace {

using OptText = ShapeLabel::Text;
using engine::codes::MaterialRecord;

// The shipped texts and section catalogue.
class ShapeLabelTest : public paneltest::PanelFixture {
 protected:
  ShapeLabelTest() {
    if (!engine::project::SectionCatalog::Current()) engine::project::SectionCatalog::CreateCurrent();
  }
};

TEST_F(ShapeLabelTest, MaterialTextsFromTheRecordsTexts) {
  MaterialRecord a36;  // as the catalogue lists it
  a36.Name = "ASTM A36";
  a36.TypeKey = "StructuralSteel";
  a36.Category = "Steel";
  a36.Region = "US";
  a36.Designation = "A36";
  MaterialRecord jis = a36;  // a designation with its standard's type key
  jis.Region = "JP";
  jis.Designation = "SS400";
  jis.Standard = "JIS G 3101";
  MaterialRecord named;  // only names: the name line becomes the value text, no caption
  named.ExtraText1 = "Douglas fir";
  named.Category = "Timber";
  MaterialRecord sameGrade = named;  // the grade text equal to the title shows once
  sameGrade.ExtraText3 = "Douglas fir";
  MaterialRecord otherGrade = named;
  otherGrade.ExtraText3 = "Select structural";
  otherGrade.ExtraText2 = "dry";
  MaterialRecord bare;  // neither name key nor kind: the source kind's name
  bare.Category = "Timber";

  struct Case {
    const char* what;
    MaterialRecord material;
    OptText first;
    OptText second;
  };
  const std::string dot = ShapeLabel::kMaterialSeparator;
  const Case cases[] = {
      {"catalogue steel", a36, "A36", "Carbon and low-alloy structural steel"},
      {"type key after the designation", jis, "SS400" + dot + "JIS G 3101", "Carbon and low-alloy structural steel"},
      {"names only", named, "Douglas fir", std::nullopt},
      {"grade equal to the title", sameGrade, "Douglas fir", std::nullopt},
      {"trailing text and another grade", otherGrade, "dry", "Douglas fir" + dot + "Select structural"},
      {"no name and no kind", bare, "Timber", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [first, second] = ShapeLabel::Build(c.material, util::LanguageChoice{});
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
}

TEST(ShapeLabel, ShortTextTakesTwoCharactersNotBytes) {
  struct Case {
    OptText text;
    OptText shortText;
  };
  const Case cases[] = {
      {"us", "US"},            // upper-cased
      {"EU", "EU"},
      {"JIS G 3101", "JI"},
      {"X", "X"},              // one character: that character
      {"", std::nullopt},      // empty: none
      {std::nullopt, std::nullopt},
      {"\u00e9cole", "\u00e9C"},  // a two-byte first character stays whole (and is not ASCII)
      {"\u4e2d\u56fd", "\u4e2d\u56fd"},  // three-byte characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("(none)"));
    EXPECT_EQ(ShapeLabel::ShortText(c.text), c.shortText);
  }
}

// A catalogue section row with the designations given (an absent one has no column).
engine::codes::PropertySet SectionNamed(const OptText& name, const OptText& secondName) {
  using engine::codes::PropertyCode;
  auto columns = std::make_shared<engine::codes::PropertyColumns>();
  std::vector<std::string> cells;
  const std::pair<PropertyCode, OptText> named[] = {{PropertyCode::Name, name}, {PropertyCode::SecondName, secondName}};
  for (const auto& [code, text] : named) {
    if (!text) continue;
    columns->Add(*engine::codes::PropertyCodes::KeyOf(code),
                 engine::codes::CatalogueColumn{std::nullopt, std::nullopt, true, false},
                 static_cast<int>(cells.size()));
    cells.push_back(*text);
  }
  engine::codes::PropertySet set;
  set.KindName = "Pipe";
  set.Regions = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"US"});
  set.Properties = std::make_shared<const engine::codes::PropertyRegistry>(std::move(columns), std::move(cells));
  return set;
}

// Names of one character, empty names and names that start with a character of two bytes, as a
// header shows them: the material's value text, caption and detail text (of its standard text),
// the section's title and subtitle (its own length unit first).
TEST_F(ShapeLabelTest, HeaderTextsOfShortEmptyAndWideNames) {
  MaterialRecord oneCharacter;
  oneCharacter.TypeKey = "StructuralSteel";
  oneCharacter.Category = "Steel";
  oneCharacter.Designation = "X";
  oneCharacter.Region = "u";
  MaterialRecord empty;  // every name empty: the source kind names it
  empty.ExtraText1 = "";
  empty.Designation = "";
  empty.Category = "Timber";
  empty.Region = "";
  MaterialRecord emptyDesignation = empty;  // an empty part leaves no separator behind
  emptyDesignation.ExtraText2 = "dry";
  emptyDesignation.ExtraText3 = "";
  MaterialRecord wide;
  wide.ExtraText1 = "\u00c9b\u00e8ne";
  wide.Category = "Timber";
  wide.Region = "\u00e9u";
  struct MaterialCase {
    const char* what;
    MaterialRecord material;
    OptText first;
    OptText second;
    OptText detail;
  };
  const MaterialCase materials[] = {
      {"one character", oneCharacter, "X", "Carbon and low-alloy structural steel", "U"},
      {"empty", empty, "Timber", std::nullopt, std::nullopt},
      {"empty designation with a trailing text", emptyDesignation, "dry", "Timber", std::nullopt},
      {"two-byte first character", wide, "\u00c9b\u00e8ne", std::nullopt, "\u00e9U"},
  };
  for (const MaterialCase& c : materials) {
    SCOPED_TRACE(c.what);
    const auto [first, second] = ShapeLabel::Build(c.material, util::LanguageChoice{});
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(ShapeLabel::ShortText(c.material.Region), c.detail);
  }

  struct SectionCase {
    const char* what;
    OptText name;
    OptText secondName;
    ShapeLabel::TextPair texts;
  };
  const SectionCase sections[] = {
      {"one character", "L", std::nullopt, {"L", "United States"}},
      {"empty name: the second designation alone", "", "HE200A", {"HE200A", "United States"}},
      {"two-byte first characters", "\u00d848.3X3.2", "\u00d81.9X0.126",
       {"\u00d848.3X3.2", "United States, \u00d81.9X0.126"}},
  };
  for (const SectionCase& c : sections) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShapeLabel::BuildDimensions(SectionNamed(c.name, c.secondName), false), c.texts);
  }
}

TEST_F(ShapeLabelTest, KindTitle) {
  MaterialRecord steel;
  steel.TypeKey = "StructuralSteel";
  steel.Category = "Steel";
  steel.Designation = "A36";
  EXPECT_EQ(ShapeLabel::KindTitle(steel), "Carbon and low-alloy structural steel");
  MaterialRecord itself = steel;  // the kind is the source kind and there is a designation
  itself.TypeKey = "Steel";
  EXPECT_EQ(ShapeLabel::KindTitle(itself), std::nullopt);
  MaterialRecord unknown = steel;  // no registry entry: the kind itself
  unknown.TypeKey = "NoSuchKind";
  EXPECT_EQ(ShapeLabel::KindTitle(unknown), "NoSuchKind");
  MaterialRecord none;
  EXPECT_EQ(ShapeLabel::KindTitle(none), std::nullopt);
}

TEST_F(ShapeLabelTest, SectionTitleAndSubtitleFollowTheSectionLengthUnit) {
  const auto w18 = ui::screens::DesignServices::LookupCatalogEntry("W18X50");
  ASSERT_TRUE(w18);
  // Metric first: the metric designation is the title, the other follows the region.
  EXPECT_EQ(ShapeLabel::BuildDimensions(*w18, true), (ShapeLabel::TextPair{"W460X74", "United States, W18X50"}));
  EXPECT_EQ(ShapeLabel::BuildDimensions(*w18, false), (ShapeLabel::TextPair{"W18X50", "United States, W460X74"}));

  EXPECT_EQ(ShapeLabel::CombineEntries("W18X50", "W18x50 alt"), "W18X50 (W18x50 alt)");
  EXPECT_EQ(ShapeLabel::CombineEntries("W18X50", std::nullopt), "W18X50");
  EXPECT_EQ(ShapeLabel::CombineEntries("W18X50", ""), "W18X50");
  EXPECT_EQ(ShapeLabel::CombineEntries("", "W460X74"), std::nullopt);
  EXPECT_EQ(ShapeLabel::CombineEntries(std::nullopt, "W460X74"), std::nullopt);
}

}  // namespace
}  // namespace ui::results
