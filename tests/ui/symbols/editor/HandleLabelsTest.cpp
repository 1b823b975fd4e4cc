// The texts a symbol's value labels show, per kind of record, and the positions its span row
// measures to: magnitudes in the record's own units, a force's and a distributed load's angle
// (90 degrees when unset), and a load's position, a distributed load's end and the member's length
// in the unit the position is shown in; a support's reactions from the member's support table and
// a spring's stiffness.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/records/ElementKindTags.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "tests/ui/symbols/editor/EditorTestSupport.h"
#include "ui/symbols/scene/DistributedLoadView.h"
#include "ui/symbols/scene/MemberContext.h"
#include "ui/symbols/scene/SymbolValueLayer.h"

namespace editortest {
namespace {

using numeric::Quantity;

class HandleLabelsTest : public EditorScene {
 protected:
  // The texts of entry slots 1 to 3 after the element is laid out from its record; "-" for none.
  static std::array<std::string, 3> Texts(const ui::symbols::SceneElement& element) {
    std::array<std::string, 3> texts;
    for (int n = 1; n <= 3; ++n) {
      const auto& value = element.View()->EntrySlot(n).Value;
      texts[static_cast<std::size_t>(n - 1)] = value ? value->Text : "-";
    }
    return texts;
  }
};

Quantity Degrees(double v) { return Quantity::Of(numeric::UnitDefinitions::Degree().Key, v); }

TEST_F(HandleLabelsTest, EachKindShowsItsValuesAndAngle) {
  scene_->SetNumberFormat(services::TextRecord("Standard", 3));
  struct Case {
    const char* name;
    std::shared_ptr<ui::symbols::SceneElement> element;
    std::array<std::string, 3> texts;
  };
  const Case cases[] = {
      {"force without an angle", Force(2, -10), {"10 kN", "-", "90 °"}},
      {"force at 30 degrees",
       Element(engine::records::ToInputValue(Metres(2), Kilonewtons(12.5), Degrees(30))),
       {"12.5 kN", "-", "30 °"}},
      {"moment",
       Element(engine::records::ToInputValueWithDefault(
           Metres(2), Quantity::Of(numeric::UnitDefinitions::KilonewtonMetre().Key, -5))),
       {"5 kN·m", "-", "-"}},
      {"distributed load", Span(1, 4, -2, -3), {"2 kN/m", "3 kN/m", "90 °"}},
      {"spring",
       Element(engine::records::ToBoundInputValue(Metres(3), engine::records::ElementKindTags::Spring,
                                                  KilonewtonsPerMetre(500))),
       {"-", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.element->RefreshGeometry();
    EXPECT_EQ(c.texts, Texts(*c.element));
  }
}

// The user's angle unit, radians here, is the one the angle is shown in: 90 degrees is 1.57 rad.
TEST_F(HandleLabelsTest, TheAngleIsShownInTheUsersAngleUnit) {
  scene_->SetNumberFormat(services::TextRecord("Standard", 3));
  auto units = std::make_shared<numeric::UnitPreferences>();
  units->SetUnit(numeric::QuantityKindTags::Angle, numeric::UnitDefinitions::Radian().Key);
  scene_->SetUnitPreferences(units);
  const auto force = Force(2, -10);
  force->RefreshGeometry();
  EXPECT_EQ("1.57 rad", Texts(*force)[2]);
}

// A scene whose owner set no number format still labels its values, with 4 digits.
TEST_F(HandleLabelsTest, WithoutANumberFormatTheLabelsTakeFourDigits) {
  const auto force = Force(2, -12.345);
  force->RefreshGeometry();
  EXPECT_EQ("12.35 kN", Texts(*force)[0]);
}

// The span row measures from the member start to each position and on to the member's end: a
// load at 2 m on the 6 m member; a distributed load from 1 to 4 m entered in feet, whose distances
// are shown in feet.
TEST_F(HandleLabelsTest, ThePositionLayersHoldThePositionsTheRowMeasures) {
  const auto force = Force(2, -10);
  force->RefreshGeometry();
  EXPECT_EQ(Metres(2), force->View()->PositionLayer()->Position());
  EXPECT_DOUBLE_EQ(6.0, force->View()->EndPositionLayer()->Position().BaseValue());
  EXPECT_EQ(numeric::UnitDefinitions::Metre().Key, force->View()->EndPositionLayer()->Position().EffectiveDisplayUnit());

  auto record = engine::records::ToRangeInputValue(Feet(3), KilonewtonsPerMetre(-2), Feet(12), KilonewtonsPerMetre(-2));
  const auto span = Element(record);
  span->RefreshGeometry();
  const auto& view = dynamic_cast<ui::symbols::DistributedLoadView&>(*span->View());
  EXPECT_EQ(numeric::UnitDefinitions::Foot().Key, view.PositionLayer()->Position().EffectiveDisplayUnit());
  EXPECT_NEAR(12.0, view.RangeLayer()->Position().DisplayValue(), 1e-9);
  EXPECT_NEAR(6.0 / 0.3048, view.EndPositionLayer()->Position().DisplayValue(), 1e-9);
}

// The texts and glyph senses of shown slots 1 to 3: "text/+1", "text/-1", "text" without a sense,
// "-" for none.
std::array<std::string, 3> Shown(const ui::symbols::SceneElement& element) {
  std::array<std::string, 3> texts;
  for (int n = 1; n <= 3; ++n) {
    const auto& slot = element.View()->ShownSlot(n);
    std::string text = slot.Value ? slot.Value->Text : "-";
    if (slot.Number) text += *slot.Number > 0.0 ? "/+1" : "/-1";
    texts[static_cast<std::size_t>(n - 1)] = text;
  }
  return texts;
}

std::shared_ptr<ui::symbols::IInputValue> Reaction(double kilonewtons) {
  return std::make_shared<ui::symbols::InputValueElement>(
      engine::records::ToInputValue(Metres(0), Kilonewtons(kilonewtons), std::nullopt));
}
std::shared_ptr<ui::symbols::IInputValue> MomentReaction(double kilonewtonMetres) {
  return std::make_shared<ui::symbols::InputValueElement>(engine::records::ToInputValueWithDefault(
      Metres(0), Quantity::Of(numeric::UnitDefinitions::KilonewtonMetre().Key, kilonewtonMetres)));
}

// Hand-set reactions per support kind: the labels show magnitudes, the glyphs the signs, a negative
// zero pointing the negative way; a spring's third label is its stiffness, whatever the table holds
// there; a kind the table has no entry for shows nothing.
TEST_F(HandleLabelsTest, ASupportShowsItsKindsReactionsAndASpringItsStiffness) {
  scene_->SetNumberFormat(services::TextRecord("Standard", 3));
  using Tags = engine::records::ElementKindTags;
  auto table = std::make_shared<ui::symbols::SupportTable>();
  table->push_back({std::string(Tags::Pinned), {Reaction(-12.5), Reaction(-0.0), nullptr}});
  table->push_back({std::string(Tags::Fixed),
                    {Reaction(8), Reaction(0.0), MomentReaction(-3)}});
  table->push_back({std::string(Tags::Spring), {Reaction(4), nullptr, MomentReaction(2)}});
  scene_->SetMemberContext({nullptr, nullptr, table, std::nullopt});
  const auto node = [&](std::string_view kind) {
    return Element(engine::records::ToBoundInputValue(
        Metres(3), kind, kind == Tags::Spring ? std::optional(KilonewtonsPerMetre(500)) : std::nullopt));
  };
  struct Case {
    std::string_view kind;
    std::array<std::string, 3> shown;
  };
  const Case cases[] = {
      {Tags::Pinned, {"12.5 kN/-1", "0 kN/-1", "-"}},
      {Tags::Fixed, {"8 kN/+1", "0 kN/+1", "3 kN·m/-1"}},
      {Tags::Spring, {"4 kN/+1", "-", "500 kN/m"}},
      {Tags::Roller, {"-", "-", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto element = node(c.kind);
    element->RefreshGeometry();
    EXPECT_EQ(c.shown, Shown(*element));
    EXPECT_EQ((std::array<std::string, 3>{"-", "-", "-"}), Texts(*element)) << "a support edits no value";
  }
  // The glyph reads the sense: the pinned support's vertical reaction points down.
  const auto pinned = node(Tags::Pinned);
  pinned->RefreshGeometry();
  EXPECT_EQ(-1.0, pinned->View()->ShownSlot(1).DirectionFactor());
  EXPECT_TRUE(std::signbit(pinned->View()->ShownSlot(2).DirectionFactor()));

  // A new design without a table: the reactions of the last one are not left showing.
  scene_->SetMemberContext({});
  pinned->RefreshGeometry();
  EXPECT_EQ((std::array<std::string, 3>{"-", "-", "-"}), Shown(*pinned));
}

// 500 kN/m in the user's kip/ft: 500000 N/m / (4448.2216152605 N / 0.3048 m) = 34.26 kip/ft; a spring
// without a stiffness is taken as 0 by the calculation and shows 0 in the same unit.
TEST_F(HandleLabelsTest, AStiffnessIsShownInTheUsersForcePerLengthUnit) {
  scene_->SetNumberFormat(services::TextRecord("Standard", 3));
  auto units = std::make_shared<numeric::UnitPreferences>();
  units->SetUnit(numeric::QuantityKindTags::ForcePerLength, numeric::UnitDefinitions::KipPerFoot().Key);
  scene_->SetUnitPreferences(units);
  using Tags = engine::records::ElementKindTags;
  const auto stiff = Element(engine::records::ToBoundInputValue(Metres(3), Tags::Spring, KilonewtonsPerMetre(500)));
  const auto loose = Element(engine::records::ToBoundInputValue(Metres(3), Tags::Spring, std::nullopt));
  stiff->RefreshGeometry();
  loose->RefreshGeometry();
  EXPECT_EQ("34.3 kip/ft", Shown(*stiff)[2]);
  EXPECT_EQ("0 kip/ft", Shown(*loose)[2]);
}

}  // namespace
}  // namespace editortest
