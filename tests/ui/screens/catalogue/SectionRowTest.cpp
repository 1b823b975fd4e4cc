// The rows of the section list without a native view: what they show of a section, where their
// parts go, their backgrounds, and what their own drawing puts on the target.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/core/TextRecord.h"
#include "tests/ui/screens/catalogue/CatalogueTestSupport.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/catalogue/SectionFigureElement.h"
#include "ui/screens/catalogue/SectionRow.h"

namespace ui::screens {
namespace {

constexpr std::int32_t kAreaCode = 14;
constexpr std::int32_t kWeightCode = 13;
const services::TextRecord kThreeDigits("Standard", 3);
// The display text of the catalogue's steel family.
constexpr const char* kSteel = "Carbon and low-alloy structural steel";

// Section dimensions and areas in the user's unit system.
numeric::UnitPreferences UnitsOf(bool metric) {
  auto units = numeric::UnitPreferences::Create();
  units.SetUnit(numeric::QuantityKindTags::SectionLength,
                metric ? numeric::UnitDefinitions::Millimetre().Key : numeric::UnitDefinitions::Inch().Key);
  units.SetUnit(numeric::QuantityKindTags::Area,
                metric ? numeric::UnitDefinitions::SquareCentimetre().Key : numeric::UnitDefinitions::SquareInch().Key);
  return units;
}

class SectionRows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cataloguetest::UseShippedCatalogue(); }
  cataloguetest::AppThemeScope theme_;
};

TEST_F(SectionRows, DesignationsFollowTheUsersUnitSystem) {
  // The W18X50 is listed as W460X74 in metric tables; the IPE 200 has no US designation, so a US
  // user sees its metric one and the reverse.
  const struct {
    const char* section;
    bool metric;
    const char* title;
    const char* subtitle;
  } cases[] = {
      {"W18X50", false, "W18X50", "United States \xC2\xB7 W460X74"},
      {"W18X50", true, "W460X74", "United States \xC2\xB7 W18X50"},
      {"IPE 200", true, "IPE 200", "Europe"},
      {"IPE 200", false, "IPE 200", "Europe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + (c.metric ? " metric" : " US"));
    SectionRow row;
    row.Fill(cataloguetest::Shipped(c.section), 0, std::nullopt, UnitsOf(c.metric), kThreeDigits);
    EXPECT_EQ(row.TitleText(), c.title);
    EXPECT_EQ(row.SubtitleText(), c.subtitle);
    EXPECT_EQ(row.ValueText(), "");
    EXPECT_EQ(row.OwnerTag(), kSteel);
  }
  // A section with a metric designation only, shown to a US user, takes it as its title.
  const auto sections = cataloguetest::SectionsOf("Kind,Name,SecondName,Regions,Area [cm2]\nIBeam,,W310X21,US,27.2\n");
  SectionRow row;
  row.Fill(sections.front(), 0, std::nullopt, UnitsOf(false), kThreeDigits);
  EXPECT_EQ(row.TitleText(), "W310X21");
  EXPECT_EQ(row.SubtitleText(), "United States");
}

TEST_F(SectionRows, TheValueIsTheChosenPropertyInTheUsersUnit) {
  // Published tables: IPE 200 A = 28.48 cm2; W18X50 A = 14.7 in2, 50 lb/ft.
  const struct {
    const char* section;
    bool metric;
    std::int32_t code;
    const char* value;
  } cases[] = {
      {"IPE 200", true, kAreaCode, "28.5 cm\xC2\xB2"},
      {"W18X50", false, kAreaCode, "14.7 in\xC2\xB2"},
  };
  for (const auto& c : cases) {
    SectionRow row;
    row.Fill(cataloguetest::Shipped(c.section), 0, c.code, UnitsOf(c.metric), kThreeDigits);
    EXPECT_EQ(row.ValueText(), c.value) << c.section;
  }
  // A property the section lacks leaves the value column empty.
  const auto sections = cataloguetest::SectionsOf("Kind,Name,SecondName,Regions,Area [cm2]\nIBeam,W4X13,,US,\n");
  SectionRow row;
  row.Fill(sections.front(), 0, kAreaCode, UnitsOf(false), kThreeDigits);
  EXPECT_EQ(row.ValueText(), "");
  row.Fill(sections.front(), 0, kWeightCode, UnitsOf(false), kThreeDigits);
  EXPECT_EQ(row.ValueText(), "");
}

TEST_F(SectionRows, LayoutOfPhoneAndNarrowRows) {
  // By hand for a 44-point row: figure (23, 8, 28, 28); right = w - 15; room = right - 51 - 15;
  // title width 0.6 room at x 66, y (44 - 24.2 - 15.4) / 2 = 2.2; value width room - title - 15,
  // never below 0.
  const struct {
    double width;
    double titleWidth;
    double valueX;
    double valueWidth;
  } cases[] = {
      {320, 143.4, 224.4, 80.6},
      {375, 176.4, 257.4, 102.6},
      {120, 23.4, 104.4, 0.6},
      {100, 11.4, 85.0, 0.0},
      {60, 0.0, 45.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    const SectionRowLayout layout = SectionRow::LayoutOf(c.width, 44);
    EXPECT_DOUBLE_EQ(layout.Figure.Left(), 23);
    EXPECT_DOUBLE_EQ(layout.Figure.Top(), 8);
    EXPECT_DOUBLE_EQ(layout.Figure.Width(), 28);
    EXPECT_DOUBLE_EQ(layout.Figure.Height(), 28);
    EXPECT_DOUBLE_EQ(layout.Title.Left(), 66);
    EXPECT_NEAR(layout.Title.Top(), 2.2, 1e-12);
    EXPECT_NEAR(layout.Title.Width(), c.titleWidth, 1e-12);
    EXPECT_NEAR(layout.Title.Height(), 24.2, 1e-12);
    EXPECT_NEAR(layout.Subtitle.Top(), 26.4, 1e-12);
    EXPECT_NEAR(layout.Subtitle.Height(), 15.4, 1e-12);
    EXPECT_NEAR(layout.Value.Left(), c.valueX, 1e-12);
    EXPECT_NEAR(layout.Value.Width(), c.valueWidth, 1e-12);
    EXPECT_NEAR(layout.Value.Top(), 2.2, 1e-12);
    EXPECT_DOUBLE_EQ(layout.TagRight, c.width - 15);
    EXPECT_NEAR(layout.TagTop, 26.4, 1e-12);
  }
}

TEST_F(SectionRows, EvenAndOddRowsAlternateTheirBackground) {
  const auto section = cataloguetest::Shipped("IPE 200");
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    theme_.SetDark(dark);
    const auto style = framework::Theme::Current()->DefaultStyle();
    std::vector<geometry::ColorRgba> backgrounds;
    for (std::int32_t index = 0; index < 6; ++index) {
      SectionRow row;
      row.Fill(section, index, std::nullopt, UnitsOf(true), kThreeDigits);
      backgrounds.push_back(row.ZebraBackground());
      EXPECT_EQ(row.AppliedBackground(), row.ZebraBackground());
    }
    const geometry::ColorRgba even = style.Background.A != 0 ? style.Background : framework::Theme::Transparent();
    const geometry::ColorRgba odd = style.Text.Main.WithAlpha(dark ? 22 : 12);
    EXPECT_EQ(backgrounds, (std::vector<geometry::ColorRgba>{even, odd, even, odd, even, odd}));
    EXPECT_NE(even, odd);
  }
}

TEST_F(SectionRows, SelectionAndPressTakeTheirColoursAndGiveTheZebraBack) {
  SectionRow row;
  row.Fill(cataloguetest::Shipped("IPE 200"), 1, std::nullopt, UnitsOf(true), kThreeDigits);
  const auto style = framework::Theme::Current()->DefaultStyle();
  const auto orClear = [](const framework::StylePart& part) {
    return part.Second && part.Second->A != 0 ? *part.Second : framework::Theme::Transparent();
  };
  row.SetSelected(true);
  EXPECT_EQ(row.AppliedBackground(), orClear(style.Selected));
  row.OnPressChanged(true);
  EXPECT_EQ(row.AppliedBackground(), orClear(style.Accent));
  row.OnPressChanged(false);
  row.SetSelected(false);
  EXPECT_EQ(row.AppliedBackground(), row.ZebraBackground());
}

TEST_F(SectionRows, EveryFillAndClearIsANewBindingAndClearEmptiesTheRow) {
  SectionRow row;
  const auto first = row.CurrentBindToken();
  row.Fill(cataloguetest::Shipped("IPE 200"), 1, kAreaCode, UnitsOf(true), kThreeDigits);
  const auto filled = row.CurrentBindToken();
  EXPECT_NE(filled, first);
  row.SetUtilisation(row.Section(), {true, 0.5});
  ASSERT_NE(row.Figure()->Figure(), nullptr);
  // The same section bound again is still a new binding.
  row.Fill(row.Section(), 1, kAreaCode, UnitsOf(true), kThreeDigits);
  EXPECT_NE(row.CurrentBindToken(), filled);
  EXPECT_EQ(row.Utilisation(), SectionUtilisation{});
  EXPECT_EQ(row.Figure()->Figure(), nullptr);

  row.SetSelected(true);
  const auto beforeClear = row.CurrentBindToken();
  row.Clear();
  EXPECT_NE(row.CurrentBindToken(), beforeClear);
  EXPECT_EQ(row.Section(), nullptr);
  EXPECT_EQ(row.Figure()->Figure(), nullptr);
  for (const auto* text : {&row.TitleText(), &row.SubtitleText(), &row.ValueText(), &row.OwnerTag(), &row.EntriesTag()}) {
    EXPECT_EQ(*text, "");
  }
  EXPECT_EQ(row.ZebraBackground(), framework::Theme::Transparent());
  EXPECT_FALSE(row.OwnerColour());
  EXPECT_FALSE(row.IsSelected());
  EXPECT_EQ(row.Utilisation(), SectionUtilisation{});
}

TEST_F(SectionRows, TheStripAndTheTagsAreDrawnByTheRow) {
  SectionRow row;
  row.Fill(cataloguetest::Shipped("IPE 200"), 0, kAreaCode, UnitsOf(true), kThreeDigits);
  ASSERT_EQ(row.EntriesTag(), "IPE");
  ASSERT_EQ(row.OwnerTag(), kSteel);
  ASSERT_TRUE(row.OwnerColour());

  // Two tags ending at 305 on a 320-point row: each box is its text plus 4 x 1 points around, the
  // owner's box ends 2 points before the entries' box.
  geometry::DrawingRecorder measurer(320, 44);
  const double entriesWidth = measurer.MeasureText("IPE", SectionRow::DetailFont()).X();
  const double ownerWidth = measurer.MeasureText(kSteel, SectionRow::DetailFont()).X();
  geometry::DrawingRecorder recorder(320, 44);
  const double afterEntries = SectionRow::DrawTag(recorder, row.EntriesTag(), 305, 26.4, *row.OwnerColour());
  EXPECT_NEAR(afterEntries, 305 - 2 - entriesWidth - 8, 1e-9);
  const double afterOwner = SectionRow::DrawTag(recorder, row.OwnerTag(), afterEntries, 26.4, *row.OwnerColour());
  EXPECT_NEAR(afterOwner, afterEntries - 2 - ownerWidth - 8, 1e-9);
  // An empty tag takes no room.
  EXPECT_EQ(SectionRow::DrawTag(recorder, "", afterOwner, 26.4, *row.OwnerColour()), afterOwner);

  // No strip until a ratio arrives (the row has no frame here: its drawing is the strip and the
  // tags only).
  geometry::DrawingRecorder before(320, 44);
  row.DrawContent(before);
  row.SetUtilisation(row.Section(), {true, 0.6});
  geometry::DrawingRecorder after(320, 44);
  row.DrawContent(after);
  EXPECT_EQ(after.Elements().size(), before.Elements().size() + 1);
  geometry::DrawingRecorder strip(320, 44);
  SectionQueries::DrawUtilisationMarker(strip, row.Bounds().Height(), {true, 0.6});
  ASSERT_EQ(strip.Elements().size(), 1u);
  EXPECT_EQ(after.Elements().front(), strip.Elements().front());
}

}  // namespace
}  // namespace ui::screens
