// The settings sections as laid out and tapped on the harness: the hand-worked frames of the
// number format, flag, group picker and units sections at several widths, the picks and their
// usage events, the toggle, and the unit buttons' marks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "numeric/QuantityKindTags.h"
#include "numeric/UnitCatalog.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/screens/settings/SettingsFixture.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/settings/ApplicationSettings.h"
#include "ui/screens/settings/ChoiceStyle.h"
#include "ui/screens/settings/FlagSection.h"
#include "ui/screens/settings/NumberFormatSection.h"
#include "ui/screens/settings/PropertyGroupPicker.h"
#include "ui/screens/settings/UnitsSection.h"
#include "util/core/StyledText.h"

namespace ui::screens {
namespace {

using engine::project::PropertyGroup;

// (x, y, width, height) of an element's frame.
std::vector<double> FrameOf(const framework::Element& element) {
  const geometry::Box2D frame = element.Frame();
  return {frame.X(), frame.Y(), frame.Width(), frame.Height()};
}

// Compares within a millionth because sums of fractions such as 13.2 and 30.8 have no exact binary
// value. The expected vector must hold four entries, in the order x, y, width, height.
void ExpectFrameNear(const framework::Element& element, const std::vector<double>& expected) {
  const auto frame = FrameOf(element);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(frame[i], expected[i], 1e-6) << "component " << i;
}

class SettingsSectionsTest : public settingstests::SettingsTest {
 protected:
  // Builds a section, styles it, hangs it on the window at y = 100 and lets the harness go idle,
  // so the frames read afterwards are laid out. Frames in the tests are relative to the section,
  // which is why that 100 appears in none of them.
  template <class TSection>
  std::shared_ptr<TSection> ShowSection(double width, double height) {
    auto section = std::make_shared<TSection>();
    // Section types without a SetStyle compile too; the requires check drops the call for them.
    // The default style goes in before the section is shown.
    if constexpr (requires { section->SetStyle(framework::Theme::Current()->DefaultStyle()); }) {
      section->SetStyle(framework::Theme::Current()->DefaultStyle());
    }
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
    // returning the section cannot do.
    EXPECT_NE(Show<platform::View>(section, {0, 100, width, height}), nullptr);
    harness_.RunUntilIdle();
    return section;
  }
};

TEST_F(SettingsSectionsTest, NumberFormatCellsAndFormatButtonsFollowTheHandWorkedWidths) {
  struct Case {
    double width;
    double cell;          // g = min(44, (W - 30) / 6)
    double leftWidth;     // floor(u) - 1, u = min(132, (W - 30) / 2)
    double rightX;        // 15 + floor(u)
    double rightWidth;    // floor(u)
  };
  // At 320 both limits apply: 290 / 6 = 48.3 is cut to 44 and 290 / 2 = 145 to 132, so the right
  // button starts at 15 + 132 = 147. At 200 neither does: the cells are 28.33 wide and u is 85,
  // giving 84, 100 and 85.
  for (const Case& c : {Case{320, 44, 131, 147, 132}, Case{200, 170.0 / 6.0, 84, 100, 85}}) {
    SCOPED_TRACE(c.width);
    const auto section = ShowSection<NumberFormatSection>(c.width, NumberFormatSection::kHeight);
    EXPECT_EQ(FrameOf(*section->DigitsLabel()), (std::vector<double>{15, 13, c.width - 30, 31}));
    EXPECT_EQ(FrameOf(*section->FormatLabel()), (std::vector<double>{15, 101, c.width - 30, 31}));
    ASSERT_EQ(section->DigitChoices().size(), 6U);
    for (std::size_t i = 0; i < 6; ++i) {
      const auto frame = FrameOf(*section->DigitChoices()[i].second);
      // The six choices stand for 3 to 8 digits, so index and digit count differ by three.
      EXPECT_EQ(section->DigitChoices()[i].first, static_cast<int>(i) + 3);
      EXPECT_NEAR(frame[0], 15 + static_cast<double>(i) * c.cell, 1e-9);
      // A cell gives up one point as the gap to its neighbour. At width 320 the first choice spans
      // 15 to 58 and the second starts at 59.
      EXPECT_NEAR(frame[2], c.cell - 1, 1e-9);
      EXPECT_EQ(frame[1], 44);
    }
    // The left button is the one that pays for the gap: at width 320 it ends at 15 + 131 = 146,
    // one point before the right one.
    EXPECT_EQ(FrameOf(*section->LeftFormatChoice()), (std::vector<double>{15, 132, c.leftWidth, 44}));
    EXPECT_EQ(FrameOf(*section->RightFormatChoice()), (std::vector<double>{c.rightX, 132, c.rightWidth, 44}));
    // The height ends with the format buttons: 132 + 44 = 176.
    EXPECT_EQ(section->Measure()[1], 176);
  }
}

TEST_F(SettingsSectionsTest, TheFlagToggleSitsAfterADescriptionTwoCellsWide) {
  struct Case {
    double width;
    double v;  // min((W - 30) / 3, 88)
  };
  // 345 / 3 = 115 is cut to 88, while 210 / 3 = 70 stays. In the narrow case the three cells fill
  // the width, and the toggle ends at 155 + 70 = 225, the right margin.
  for (const Case& c : {Case{375, 88}, Case{240, 70}}) {
    SCOPED_TRACE(c.width);
    const auto section = ShowSection<FlagSection>(c.width, FlagSection::kHeight);
    // Both texts end on a row's lower edge: 13.2 + 30.8 = 44 and 57.2 + 30.8 = 88. The toggle
    // fills the second row, from 44 to 88.
    ExpectFrameNear(*section->TitleText(), {15, 13.2, c.width - 30, 30.8});
    ExpectFrameNear(*section->DescriptionText(), {15, 57.2, 2 * c.v, 30.8});
    EXPECT_EQ(FrameOf(*section->Toggle()), (std::vector<double>{15 + 2 * c.v, 44, c.v, 44}));
  }
}

TEST_F(SettingsSectionsTest, TheGroupGridHasOneColumnBelow118PointsAndMeasuresOneRowPerGroupThen) {
  const std::size_t n = PropertyGroupPicker::AllGroups().size();
  // The row counts and the place of the ninth group below rest on there being ten groups.
  ASSERT_EQ(n, 10U);
  // Two columns need 2 * 44 points between margins of 15, hence 118. A width of 20 leaves less
  // than nothing between the margins and still gives one column.
  EXPECT_EQ(PropertyGroupPicker::Columns(117.9), 1);
  EXPECT_EQ(PropertyGroupPicker::Columns(118), 2);
  EXPECT_EQ(PropertyGroupPicker::Columns(20), 1);
  EXPECT_EQ(PropertyGroupPicker::Columns(390), 8);  // floor(360 / 44)
  const auto picker = ShowSection<PropertyGroupPicker>(100, 600);
  EXPECT_EQ(picker->MeasureHeight(100), 15 + 44 + 44 * 10);
  // Ten groups in eight columns take two rows, so the height is 147, against 499 for the single
  // column.
  EXPECT_EQ(picker->MeasureHeight(390), 15 + 44 + 44 * 2);
  EXPECT_EQ(FrameOf(*picker->TitleText()), (std::vector<double>{15, 13, 70, 31}));
  // Rows start at y = 44, so with one column a y of 88 is the second row.
  EXPECT_EQ(FrameOf(*picker->Buttons().at(PropertyGroup::Dimensions)), (std::vector<double>{15, 88, 43, 43}));
  const auto wide = ShowSection<PropertyGroupPicker>(390, 200);
  // The ninth group starts the second row of eight.
  EXPECT_EQ(FrameOf(*wide->Buttons().at(PropertyGroup::Torsion)), (std::vector<double>{15, 88, 43, 43}));
  EXPECT_EQ(FrameOf(*wide->Buttons().at(PropertyGroup::MajorPrincipal)), (std::vector<double>{15 + 7 * 44, 44, 43, 43}));
}

TEST_F(SettingsSectionsTest, AFirstDimensionlessTagSitsBelowTheTitleAndTwoStressTagsFormOneBlock) {
  // Replaces the launch's tags before the section is made, so that its groups come from these
  // three. The fixture's destructor clears the list, so nothing is restored here.
  util::QuantityKindList::SetCurrent(std::make_shared<util::QuantityKindList>(util::QuantityKindList{
      {std::string(numeric::QuantityKindTags::Dimensionless), std::string(numeric::QuantityKindTags::Stress),
       std::string(numeric::QuantityKindTags::SecondaryStress)}}));
  const auto section = ShowSection<UnitsSection>(300, 400);
  section->SetPreferences(numeric::UnitPreferences::Create());
  const auto& groups = section->Groups();
  ASSERT_EQ(groups.size(), 3U);
  EXPECT_FALSE(groups[0].ContinuesPrevious);
  EXPECT_FALSE(groups[1].ContinuesPrevious);
  EXPECT_TRUE(groups[2].ContinuesPrevious);
  EXPECT_TRUE(groups[0].Buttons.empty());  // the catalogue lists no dimensionless unit
  EXPECT_EQ(FrameOf(*section->TitleText()), (std::vector<double>{15, 0, 270, 44}));
  EXPECT_EQ(FrameOf(*groups[0].Header), (std::vector<double>{15, 44, 270, 22}));
  // 136.4: the title, then the first group's header, its button row, which keeps its 44 points
  // although it is empty, and the gap of 26.4 between blocks.
  const double stressTop = 44 + 22 + 44 + 26.4;
  EXPECT_NEAR(groups[1].Header->Frame().Y(), stressTop, 1e-9);
  // A group that continues the previous one follows its buttons directly, without the 26.4 gap.
  EXPECT_NEAR(groups[2].Header->Frame().Y(), stressTop + 22 + 44, 1e-9);
  const std::size_t stresses = numeric::UnitCatalog::Default().TryFamily(numeric::QuantityKind::Stress).size();
  ASSERT_GT(stresses, 0U);
  // Up to six units keep the full 44 points; seven would shrink to 270 / 7 = 38.6 so that the row
  // still fits.
  const double w = std::min(44.0, 270.0 / static_cast<double>(stresses));
  EXPECT_EQ(FrameOf(*groups[1].Buttons[1]), (std::vector<double>{15 + w, stressTop + 22, w - 1, 44}));
  // 294.8 in total: 92.4 is header, buttons and gap (22 + 44 + 26.4), and 66 is the stress group
  // that has no gap after it. The last group's gap counts towards the height.
  EXPECT_NEAR(section->Measure()[1], 44 + 92.4 + 92.4 + 66, 1e-9);
}

TEST_F(SettingsSectionsTest, PicksRestyleReportAndHandOnTheirPairAndAFormatPickNeverPassesDigitsOutside3To8) {
  const auto section = ShowSection<NumberFormatSection>(320, NumberFormatSection::kHeight);
  // Without a callback a pick still changes the section and reports.
  section->SelectDigits(6);
  EXPECT_EQ(section->Digits(), 6);
  EXPECT_EQ(UsageSent(), (std::vector<std::string>{"count-chosen"}));
  std::vector<std::pair<std::string, int>> changes;
  section->SetChanged([&](const std::string& format, std::int32_t digits) { changes.emplace_back(format, digits); });
  section->SetDigits(0);  // as a record that stored none would have loaded it before
  // The format pick hands on the digit count as well, and the stored 0 is raised to 3 on the way.
  Tap(*section->RightFormatChoice());
  ASSERT_EQ(changes.size(), 1U);
  EXPECT_EQ(changes[0], (std::pair<std::string, int>{"Engineering", 3}));
  EXPECT_EQ(section->Format(), NumberFormatSection::kRightFormatText);
  Tap(*section->DigitChoices()[5].second);
  EXPECT_EQ(changes.back(), (std::pair<std::string, int>{"Engineering", 8}));
  // The earlier count-chosen is missing because UsageSent returns just what arrived since its last
  // call. Setting the digits directly reported nothing.
  EXPECT_EQ(UsageSent(), (std::vector<std::string>{"item-shown", "count-chosen"}));
  // The selected choices carry the selected look; a count no choice offers selects none.
  const auto style = framework::Theme::Current()->DefaultStyle();
  EXPECT_EQ(section->DigitChoices()[5].second->NormalStyle().FillColor, style.Selected.Second);
  // 9 lies outside the offered 3 to 8 and "Other" is neither button's format, so after the restyle
  // the eight buttons look unselected.
  section->SetDigits(9);
  section->SetFormat("Other");
  section->Restyle();
  for (const auto& [n, choice] : section->DigitChoices()) EXPECT_EQ(choice->NormalStyle().FillColor, style.Muted.Second);
  EXPECT_EQ(section->LeftFormatChoice()->NormalStyle().FillColor, style.Muted.Second);
  EXPECT_EQ(section->RightFormatChoice()->NormalStyle().FillColor, style.Muted.Second);
}

TEST_F(SettingsSectionsTest, TheToggleFlipsTwiceBackWithTwoEventsAndMirrorsItsGlyphWhileOn) {
  const auto section = ShowSection<FlagSection>(375, FlagSection::kHeight);
  std::vector<bool> told;
  section->SetFlagChanged([&](bool flag) { told.push_back(flag); });
  const auto style = framework::Theme::Current()->DefaultStyle();
  EXPECT_EQ(section->Toggle()->NormalStyle().FillColor, style.Selected.Second);  // off: selected colours
  // The colours run opposite to those of the choices: switching on turns the fill from selected to
  // muted and flips the glyph.
  Tap(*section->Toggle());
  EXPECT_TRUE(section->Flag());
  EXPECT_TRUE(section->Toggle()->Flipped());
  EXPECT_EQ(section->Toggle()->NormalStyle().FillColor, style.Muted.Second);
  Tap(*section->Toggle());
  EXPECT_FALSE(section->Flag());
  EXPECT_FALSE(section->Toggle()->Flipped());
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  // Both directions report the same event name, so the name alone does not tell the new state.
  EXPECT_EQ(UsageSent(), (std::vector<std::string>{"option-switched", "option-switched"}));
}

TEST_F(SettingsSectionsTest, AUnitTapMarksOnlyItsButtonWritesThePreferencesAndReportsAlsoForTheChosenUnit) {
  const auto section = ShowSection<UnitsSection>(390, 1200);
  auto preferences = numeric::UnitPreferences::Create();
  section->SetPreferences(preferences);
  section->ApplyStyle();
  int told = 0;
  section->SetPreferencesChanged([&](const numeric::UnitPreferences&) { ++told; });
  const UnitGroup* lengths = section->GroupOf(numeric::QuantityKindTags::Length);
  ASSERT_NE(lengths, nullptr);
  ASSERT_GE(lengths->Buttons.size(), 2U);
  const auto& second = lengths->Buttons[1];
  Tap(*second);
  // Read from the test's own object: the section writes through to the preferences it was given.
  EXPECT_EQ(preferences.GetUnit(numeric::QuantityKindTags::Length), section->UnitOf(*second)->second);
  // Tapping the unit already chosen changes no mark, yet it calls back and reports again.
  Tap(*second);
  EXPECT_EQ(told, 2);
  int marked = 0;
  for (const auto& button : lengths->Buttons) marked += button->IsMarked() ? 1 : 0;
  EXPECT_EQ(marked, 1);
  EXPECT_TRUE(second->IsMarked());
  EXPECT_EQ(UsageSent(), (std::vector<std::string>{"item-paired", "item-paired"}));
  // The handler accepts unit buttons; another element, here the title label, makes it throw.
  EXPECT_THROW(section->OnUnitTapped(*section->TitleText()), services::InvalidCastError);
}

TEST_F(SettingsSectionsTest, GroupTapsToggleTheStoredSetAndTheLastShownGroupCannotBeRemoved) {
  const auto picker = ShowSection<PropertyGroupPicker>(390, 200);
  std::vector<PropertyGroupPicker::GroupSet> told;
  picker->SetSelectionChanged([&](const PropertyGroupPicker::GroupSet& groups) { told.push_back(groups); });
  EXPECT_EQ(PropertyGroupPicker::ShownGroups().size(), 10U);  // nothing stored: every group
  Tap(*picker->Buttons().at(PropertyGroup::Torsion));
  auto shown = PropertyGroupPicker::ShownGroups();
  EXPECT_EQ(shown.size(), 9U);
  EXPECT_FALSE(shown.contains(PropertyGroup::Torsion));
  // One tap must reach both places: the run's settings record and the settings store behind it.
  EXPECT_EQ(ApplicationSettings::ShownGroupsOf(*settings_->Record()), shown);
  EXPECT_TRUE(store_->ReadObject(util::StyledText::WrapDefault()).has_value());
  // Down to one group, then the last one stays.
  for (const PropertyGroup group : PropertyGroupPicker::AllGroups()) {
    // Torsion is already off, and a second tap would bring it back. AxisX is left out so that it
    // remains: nine shown groups less eight taps leave one.
    if (group != PropertyGroup::Torsion && group != PropertyGroup::AxisX) picker->OnButtonTapped(group);
  }
  EXPECT_EQ(PropertyGroupPicker::ShownGroups(), (PropertyGroupPicker::GroupSet{PropertyGroup::AxisX}));
  const std::size_t toldBefore = told.size();
  // Drains the events of the taps so far, so that the empty result below speaks for the refused
  // tap alone.
  UsageSent();
  Tap(*picker->Buttons().at(PropertyGroup::AxisX));
  EXPECT_EQ(PropertyGroupPicker::ShownGroups(), (PropertyGroupPicker::GroupSet{PropertyGroup::AxisX}));
  EXPECT_EQ(told.size(), toldBefore);
  EXPECT_TRUE(UsageSent().empty());
  // A store that refuses keeps the set and says so.
  std::vector<std::string> failures;
  picker->SetStoreFailed([&](const std::string& reason) { failures.push_back(reason); });
  // AxisY was removed in the loop, so this tap tries to add it. The write fails, the set stays at
  // AxisX, the reason is handed on once and the button keeps its muted look.
  store_->failWrites = true;
  Tap(*picker->Buttons().at(PropertyGroup::AxisY));
  EXPECT_EQ(PropertyGroupPicker::ShownGroups(), (PropertyGroupPicker::GroupSet{PropertyGroup::AxisX}));
  EXPECT_EQ(failures.size(), 1U);
  EXPECT_EQ(picker->Buttons().at(PropertyGroup::AxisY)->NormalStyle().FillColor,
            framework::Theme::Current()->DefaultStyle().Muted.Second);
}

TEST_F(SettingsSectionsTest, AChoiceStyleWithABaseKeepsTheBaseFontUnderThePartsColours) {
  auto control = ChoiceStyle::NewChoice("7");
  const auto style = framework::Theme::Current()->DefaultStyle();
  util::VisualStyle base;
  base.Font = framework::Theme::Current()->Font22();
  base.CornerRadius = 3.0;
  // The base supplies font and corner radius, the style the colours: Selected for the normal state
  // and SelectedStrong for the alternate one.
  ChoiceStyle::Apply(*control, style, true, base);
  EXPECT_EQ(control->NormalStyle().Font, base.Font);
  EXPECT_EQ(control->NormalStyle().CornerRadius, 3.0);
  EXPECT_EQ(control->NormalStyle().TextColor, style.Selected.Main);
  EXPECT_EQ(control->AlternateStyle().TextColor, style.SelectedStrong.Main);
  // Without a base the font comes from the style's own Base, replacing the one applied before. An
  // unselected choice takes Muted, and Accent in its alternate state.
  ChoiceStyle::Apply(*control, style, false, std::nullopt);
  EXPECT_EQ(control->NormalStyle().Font, style.Base.Font);
  EXPECT_EQ(control->NormalStyle().TextColor, style.Muted.Main);
  EXPECT_EQ(control->AlternateStyle().TextColor, style.Accent.Main);
}

}  // namespace
}  // namespace ui::screens
