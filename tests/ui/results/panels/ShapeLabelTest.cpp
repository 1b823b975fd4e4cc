// The header texts of the material and shape panels: one table of material records and one of
// catalogue sections, each with the value text and caption they give, and the short detail text
// of standard texts by characters, not bytes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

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
