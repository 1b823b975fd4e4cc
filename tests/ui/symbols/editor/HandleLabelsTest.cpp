// The texts a symbol's value labels show, per kind of record, and the positions its span row
// measures to: magnitudes in the record's own units, a force's and a distributed load's angle
// (90 degrees when unset), and a load's position, a distributed load's end and the member's length
// in the unit the position is shown in.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/records/ElementKindTags.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"
#include "tests/ui/symbols/editor/EditorTestSupport.h"
#include "ui/symbols/scene/DistributedLoadView.h"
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

}  // namespace
}  // namespace editortest
