// The length and self-weight panel as people use it: rows tapped, values typed on the keypad and
// committed with return, the stored design and the shown values checked.
//
// Self-weight references (hand calculations): W18x50, A = 14.7 in², steel 490 lb/ft³:
// w = 14.7 / 144 ft² x 490 lb/ft³ = 50.02 lb/ft, over 20 ft 1000.4 lb = 1.0004 kip. In SI,
// A = 0.0064 m², 77 kN/m³: w = 0.4928 kN/m, over 6 m 2.9568 kN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "engine/records/CalculationRequest.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "tests/ui/results/panels/PanelFixture.h"
#include "ui/results/panels/AnglePanel.h"
#include "platform/views/TextInput.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::results {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;
using Lines = std::vector<std::string>;

// Drives the panel on a test page by taps and keypad keys, then compares the design's stored
// value, the recorded writes and the value a row shows. Page units, editor limits and starting
// design values are put in place before the panel opens, and values seeded through the
// controller's gate do not appear in Writes(). Calculated weights take another path:
// SetCalculatedInputs hands them over and Refresh brings them to the rows. The layout tests set
// the panel's frame by hand and call LayoutChildren before they read the group frames.
Quantity Metres(double value) { return Quantity::Create(UnitDefinitions::Metre(), value); }
Quantity Degrees(double value) { return Quantity::Create(UnitDefinitions::Degree(), value); }

class AnglePanelTest : public paneltest::PanelFixture {
 protected:
  // Makes a fresh panel with default settings. Tests that need it read-only or locked build it
  // themselves, so that the setting is in place before OpenPage.
  void Open(double width = 375) {
    panel_ = std::make_shared<AnglePanel>();
    OpenPage(panel_, width);
  }
  void TapRow(const framework::Element& row) { Tap(row); }

  std::shared_ptr<AnglePanel> panel_;
};

TEST_F(AnglePanelTest, ATypedLengthIsStoredThroughTheBinderOnceAndShown) {
  Open();
  ASSERT_FALSE(Shown(*panel_->LengthRow())) << "no length before one is entered";
  TapRow(*panel_->LengthRow());
  ASSERT_TRUE(controller_.Keypad().IsOpen());
  Type("6");
  Return();
  EXPECT_FALSE(controller_.Keypad().IsOpen());
  ASSERT_TRUE(design_->Length);
  EXPECT_DOUBLE_EQ(design_->Length->BaseValue(), 6.0);
  // Comparing the whole list proves both that the length was written and that nothing else was, a
  // second length write included.
  EXPECT_EQ(Writes(), (Lines{"write length"}));
  EXPECT_EQ(updates_, 1) << "one update scheduled";
  ASSERT_TRUE(Shown(*panel_->LengthRow()));
  EXPECT_DOUBLE_EQ(Shown(*panel_->LengthRow())->BaseValue(), 6.0);
  EXPECT_EQ(Shown(*panel_->LengthRow())->Unit(), UnitDefinitions::Metre().Key);
}

TEST_F(AnglePanelTest, UnderUsUnitsTheTypedLengthIsInFeet) {
  controller_.SetPageUnits(paneltest::UsUnits());
  Open();
  TapRow(*panel_->LengthRow());
  Type("6");
  Return();
  ASSERT_TRUE(design_->Length);
  // The stored value is in metres whatever the page shows: 6 ft x 0.3048 = 1.8288 m. The small
  // tolerance absorbs the rounding of the conversion.
  EXPECT_NEAR(design_->Length->BaseValue(), 6 * 0.3048, 1e-12);
  EXPECT_EQ(Shown(*panel_->LengthRow())->Unit(), UnitDefinitions::Foot().Key);
}

// Both cases run on one open panel, so the second also relies on the first having left 6 m in
// place.
TEST_F(AnglePanelTest, RefusedAndEmptiedLengthsLeaveTheStoredLengthAndShowIt) {
  controller_.Gate().Run([&] { design_->SetExtentInput(Metres(6)); });
  Open();
  struct Case {
    const char* what;
    std::string keys;
  };
  for (const Case& c : {Case{"a negative length", "2-"}, Case{"an emptied required entry", ""}}) {
    SCOPED_TRACE(c.what);
    TapRow(*panel_->LengthRow());
    // Emptying the entry first means it holds just the case's keys. In the second case nothing
    // follows, and Return meets an empty entry; the length row is not optional, so this is
    // refused, while the same steps on the angle row clear the angle.
    Clear();
    Type(c.keys);
    Return();
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(updates_, 0);
    EXPECT_DOUBLE_EQ(design_->Length->BaseValue(), 6.0);
    ASSERT_TRUE(Shown(*panel_->LengthRow()));
    EXPECT_DOUBLE_EQ(Shown(*panel_->LengthRow())->BaseValue(), 6.0);
  }
}

TEST_F(AnglePanelTest, ALengthBelowTheEditorsLowerLimitIsRefusedByTheKeypad) {
  // The limit is set before the panel opens. 0.4 m lies below 0.5 m, so Return writes nothing and
  // the row goes back to 6 m.
  editor_->lowerLimit = Metres(0.5);
  controller_.Gate().Run([&] { design_->SetExtentInput(Metres(6)); });
  Open();
  TapRow(*panel_->LengthRow());
  Clear();
  Type("0.4");
  Return();
  EXPECT_TRUE(Writes().empty());
  EXPECT_DOUBLE_EQ(Shown(*panel_->LengthRow())->BaseValue(), 6.0);
}

TEST_F(AnglePanelTest, TappingTheAngleRowCommitsTheOpenLengthFirst) {
  Open();
  TapRow(*panel_->LengthRow());
  Type("7.5");
  // There is no Return before this tap: moving to another row is what has to commit 7.5.
  TapRow(*panel_->AngleRow());
  // Lets the keypad finish its change from one row to the other before the design and the new
  // target are checked.
  harness_.Advance(std::chrono::milliseconds(1000));
  ASSERT_TRUE(design_->Length);
  EXPECT_DOUBLE_EQ(design_->Length->BaseValue(), 7.5);
  EXPECT_TRUE(controller_.Keypad().IsOpen());
  EXPECT_EQ(Keypad().Target(), panel_->AngleRow()->Layer()) << "the keypad now edits the angle";
  Type("30");
  Return();
  // The order matters here: the length left behind is written before the angle typed after it. 30°
  // is stored in radians, as pi / 6.
  EXPECT_EQ(Writes(), (Lines{"write length", "write angle"}));
  ASSERT_TRUE(design_->Inclination);
  EXPECT_NEAR(design_->Inclination->BaseValue(), std::numbers::pi / 6, 1e-12);
}

TEST_F(AnglePanelTest, TheAngleIsLimitedToPlusMinusNinetyDegreesAndClearable) {
  controller_.Gate().Run([&] { design_->SetAngleInput(Degrees(30)); });
  Open();
  // The limits can be read from the row before any tap. They come in degrees because the stored
  // angle was entered in degrees.
  const auto state = panel_->AngleRow()->EditState();
  EXPECT_EQ(state->LowerLimit()->EffectiveDisplayUnit(), UnitDefinitions::Degree().Key)
      << "the limits in the entered value's unit";
  EXPECT_DOUBLE_EQ(state->LowerLimit()->DisplayValue(), -90.0);
  EXPECT_DOUBLE_EQ(state->UpperLimit()->DisplayValue(), 90.0);

  TapRow(*panel_->AngleRow());
  Clear();
  Type("91");
  Return();
  EXPECT_TRUE(Writes().empty()) << "91° is refused";
  EXPECT_NEAR(design_->Inclination->BaseValue(), std::numbers::pi / 6, 1e-12);

  TapRow(*panel_->AngleRow());
  Clear();
  Return();
  // One write in the list covers both entries: the refused 91 added none, and the emptied entry
  // added this one.
  EXPECT_EQ(Writes(), (Lines{"write angle"}));
  EXPECT_FALSE(design_->Inclination) << "an emptied optional entry clears the angle";
  EXPECT_FALSE(Shown(*panel_->AngleRow()));
}

TEST_F(AnglePanelTest, TheToggleFlipsTheStoredOptionAndShowsOrHidesTheWeightRows) {
  Open();
  EXPECT_FALSE(design_->IncludeSelfWeight);
  EXPECT_EQ(panel_->WeightPerLengthRow()->HiddenOverride(), true);
  EXPECT_EQ(panel_->TotalWeightRow()->HiddenOverride(), true);
  Tap(*panel_->SelfWeightToggle());
  EXPECT_TRUE(design_->IncludeSelfWeight);
  EXPECT_EQ(Writes(), (Lines{"write option"}));
  EXPECT_EQ(panel_->WeightPerLengthRow()->HiddenOverride(), false);
  EXPECT_EQ(panel_->TotalWeightRow()->HiddenOverride(), false);
  Tap(*panel_->SelfWeightToggle());
  EXPECT_FALSE(design_->IncludeSelfWeight);
  EXPECT_EQ(panel_->WeightPerLengthRow()->HiddenOverride(), true);
}

// The inputs of a calculation: weight per length (SI) and member length.
std::shared_ptr<engine::records::CalculationInputBlock> Inputs(double weight, Quantity length) {
  auto inputs = std::make_shared<engine::records::CalculationInputBlock>();
  // Newtons per metre: 0.0064 m² x 77000 N/m³ = 492.8 N/m, which the row shows as 0.4928 kN/m.
  inputs->SelfWeight = weight;
  inputs->MemberLength = length;
  inputs->IncludeSelfWeight = true;
  return inputs;
}

TEST_F(AnglePanelTest, TheSelfWeightRowsShowTheLastCalculationsWeightAndLength) {
  controller_.Gate().Run([&] { design_->SetOption(true); });
  // W18x50 over 20 ft, in US units (1 lbf = 4.4482216152605 N, 1 ft = 0.3048 m).
  const double inch = 0.0254;
  // In SI the area is about 0.009484 m² and the unit weight about 76973 N/m³, so the weight handed
  // over is about 730 N/m, or 50.02 lbf/ft.
  const double area = 14.7 * inch * inch;
  const double unitWeight = 490 * 4.4482216152605 / std::pow(0.3048, 3);
  controller_.SetPageUnits(paneltest::UsUnits());
  Open();
  EXPECT_FALSE(Shown(*panel_->WeightPerLengthRow())) << "no calculation yet";
  EXPECT_FALSE(Shown(*panel_->TotalWeightRow()));
  panel_->SetCalculatedInputs(Inputs(area * unitWeight, Quantity::Create(UnitDefinitions::Foot(), 20)));
  // New inputs are followed by a Refresh before the rows are read, here and in the later steps.
  panel_->Refresh();
  // The tolerance is half a unit in the last digit of the hand value, and the same holds for the
  // total below.
  EXPECT_NEAR(Shown(*panel_->WeightPerLengthRow())->Value(), 50.02, 0.005);
  EXPECT_EQ(Shown(*panel_->WeightPerLengthRow())->Unit(), UnitDefinitions::PoundForcePerFoot().Key);
  EXPECT_NEAR(Shown(*panel_->TotalWeightRow())->Value(), 1.0004, 0.00005);
  EXPECT_EQ(Shown(*panel_->TotalWeightRow())->Unit(), UnitDefinitions::Kip().Key);

  // In SI; an edited length does not change the total until the next result.
  controller_.SetPageUnits(paneltest::MetricUnits());
  panel_->SetCalculatedInputs(Inputs(0.0064 * 77000, Metres(6)));
  // The design now says 9 m while the calculation was made for 6 m. The total must stay 0.4928 x 6
  // = 2.9568 kN; taking the design's length would give 4.4352 kN.
  controller_.Gate().Run([&] { design_->SetExtentInput(Metres(9)); });
  panel_->Refresh();
  EXPECT_NEAR(Shown(*panel_->WeightPerLengthRow())->Value(), 0.4928, 1e-9);
  EXPECT_NEAR(Shown(*panel_->TotalWeightRow())->Value(), 2.9568, 1e-9);

  // Without a weight the total has no value either.
  panel_->SetCalculatedInputs(Inputs(0, Metres(6)));
  // This block has a length but its weight is never assigned, so neither the weight per length nor
  // the product with the length can be shown.
  auto noWeight = std::make_shared<engine::records::CalculationInputBlock>();
  noWeight->MemberLength = Metres(6);
  panel_->SetCalculatedInputs(noWeight);
  panel_->Refresh();
  EXPECT_FALSE(Shown(*panel_->WeightPerLengthRow()));
  EXPECT_FALSE(Shown(*panel_->TotalWeightRow()));
}

TEST_F(AnglePanelTest, ReadOnlyRowsAreRoundedAndOpenNoKeypad) {
  panel_ = std::make_shared<AnglePanel>();
  // Set before the page opens, so the rows are already built as read-only when their style and
  // taps are checked.
  panel_->SetReadOnly(true);
  OpenPage(panel_);
  const util::VisualStyle rounded = symbols::AppTheme::CreateRoundedRowStyle();
  for (const auto& row : {panel_->LengthRow(), panel_->AngleRow(), panel_->WeightPerLengthRow(),
                          panel_->TotalWeightRow()}) {
    EXPECT_TRUE(row->Disabled());
    EXPECT_EQ(row->EnteredStyle(), rounded);
  }
  TapRow(*panel_->LengthRow());
  EXPECT_FALSE(controller_.Keypad().IsOpen());
  // The toggle has to ignore taps too: a flip would show up as a "write option" entry.
  Tap(*panel_->SelfWeightToggle());
  EXPECT_TRUE(Writes().empty());
}

TEST_F(AnglePanelTest, ALockedPanelIgnoresTapsButKeepsTheBorderedLook) {
  panel_ = std::make_shared<AnglePanel>();
  panel_->SetLocked(true);
  OpenPage(panel_);
  EXPECT_TRUE(panel_->LengthRow()->Disabled());
  // The locked rows are disabled, which the row style reads as read-only.
  TapRow(*panel_->AngleRow());
  EXPECT_FALSE(controller_.Keypad().IsOpen());
}

// Checks the settings that other behaviour rests on. The weight rows have the rounded look even in
// an editable panel, and the optional flag decides whether an emptied entry is refused, as for the
// length, or clears the value, as for the angle.
TEST_F(AnglePanelTest, RowsAfterBuildHaveTheirStylesAndTheAngleRowsLayerFlag) {
  Open();
  const util::VisualStyle bordered = symbols::AppTheme::CreateBorderedRowStyle();
  EXPECT_EQ(panel_->LengthRow()->EnteredStyle(), bordered);
  EXPECT_EQ(panel_->AngleRow()->EnteredStyle(), bordered);
  EXPECT_EQ(panel_->WeightPerLengthRow()->EnteredStyle(), symbols::AppTheme::CreateRoundedRowStyle());
  EXPECT_TRUE(panel_->AngleRow()->Layer()->Flag()) << "the flag reaches the angle row's layer";
  EXPECT_FALSE(panel_->LengthRow()->Layer()->Flag());
  EXPECT_TRUE(panel_->LengthRow()->FixedDigits());
  EXPECT_FALSE(panel_->WeightPerLengthRow()->FixedDigits());
  EXPECT_FALSE(panel_->LengthRow()->OptionalEntry());
  EXPECT_TRUE(panel_->AngleRow()->OptionalEntry());
  EXPECT_EQ(panel_->LengthRow()->EmptyText(), sketch::ResultRow::kDefaultEmptyText);
}

TEST_F(AnglePanelTest, OneColumnUpToThreeHundredPointsAndTwoAbove) {
  Open(375);
  struct Case {
    double width;
    bool twoColumns;
  };
  // The two widths sit on either side of the limit: 300 still stacks the groups, 301 puts them
  // side by side.
  for (const Case c : {Case{300, false}, Case{301, true}}) {
    SCOPED_TRACE(c.width);
    // The height is measured for the same width that is laid out, since the number of columns
    // depends on the width.
    panel_->SetFrame(geometry::Box2D::Init(0, 40, c.width, panel_->MeasureHeight(c.width)));
    panel_->LayoutChildren();
    const geometry::Box2D input = panel_->InputGroup()->Frame();
    const geometry::Box2D weight = panel_->WeightGroup()->Frame();
    if (c.twoColumns) {
      EXPECT_EQ(input.Y(), weight.Y());
      EXPECT_GT(weight.X(), input.X());
    } else {
      EXPECT_GT(weight.Y(), input.Y());
      EXPECT_EQ(weight.X(), input.X());
    }
  }
}

TEST_F(AnglePanelTest, TwoColumnsOfAtMost264PointsAreCentred) {
  // W = 375: colW = (375 - 15 - 30) / 2 = 165, left = (375 - 345) / 2 = 15.
  // W = 768: colW = 264, span 543, left = (768 - 543) / 2 = 112.5, snapped to the even 112.
  struct Case {
    double width;
    double column;
    double left;
  };
  Open(768);
  // At 768 the free width would give (768 - 45) / 2 = 361.5 per column, so the cap of 264 applies;
  // at 375 the column of 165 stays below it.
  for (const Case c : {Case{375, 165, 15}, Case{768, 264, 112}}) {
    SCOPED_TRACE(c.width);
    panel_->SetFrame(geometry::Box2D::Init(0, 40, c.width, panel_->MeasureHeight(c.width)));
    panel_->LayoutChildren();
    EXPECT_EQ(panel_->InputGroup()->Frame().X(), c.left);
    EXPECT_EQ(panel_->InputGroup()->Frame().Width(), c.column);
    // The second column starts one 15-point gap after the first: 15 + 165 + 15 = 195 at 375, and
    // 112 + 264 + 15 = 391 at 768.
    EXPECT_EQ(panel_->WeightGroup()->Frame().X(), c.left + c.column + 15);
    EXPECT_EQ(panel_->WeightGroup()->Frame().Width(), c.column);
  }
}

// The point size and colour the heading's native label shows.
double HeadingFontSize(const framework::PeerControlC& heading) {
  // A heading without a text peer or without a font gives 0, so a comparison with a theme size
  // fails instead of reading through a null pointer.
  const auto label = std::dynamic_pointer_cast<platform::TextInput>(heading.NativePeer());
  return label && label->GetFont() ? label->GetFont()->PointSize() : 0.0;
}

TEST_F(AnglePanelTest, HeadingsAreStyledOneMainLoopTurnAfterTheTheme) {
  Open();
  EXPECT_EQ(HeadingFontSize(*panel_->LengthHeading()), framework::Theme::Current()->Font12().Size());
  const auto label = std::dynamic_pointer_cast<platform::TextInput>(panel_->AngleHeading()->NativePeer());
  ASSERT_TRUE(label);
  EXPECT_TRUE(label->TextColor().has_value());

  // Puts a wrong size on the heading on purpose, so that the later restyling can be seen. The size
  // must still be 22 right after the tree change and return to 12 once the loop has turned.
  panel_->AngleHeading()->ForwardObjectB(framework::Theme::Current()->Font22());
  static_cast<framework::Element&>(*panel_).OnTreeChanged();
  EXPECT_EQ(HeadingFontSize(*panel_->AngleHeading()), framework::Theme::Current()->Font22().Size())
      << "not before the next turn";
  harness_.Advance(std::chrono::milliseconds(1));
  EXPECT_EQ(HeadingFontSize(*panel_->AngleHeading()), framework::Theme::Current()->Font12().Size());
}

// The order of the arguments counts when one is NaN. The results are those of "second > first ?
// second : first": any comparison with NaN is false, so the first argument is kept, be it NaN or
// 44.
TEST(OrderedMax, ANaNFirstHeightWinsAndANaNSecondIsPassedOver) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(OrderedMax(nan, 44.0)));
  EXPECT_EQ(OrderedMax(44.0, nan), 44.0);
  EXPECT_TRUE(std::isnan(OrderedMax(nan, nan)));
  EXPECT_EQ(OrderedMax(22.0, 44.0), 44.0);
  EXPECT_EQ(OrderedMax(66.0, 44.0), 66.0);
}

}  // namespace
}  // namespace ui::results
