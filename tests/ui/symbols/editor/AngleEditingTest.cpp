// Angle rows and the angle setter, against the bounds of one turn (2 pi = 6.283185307179586), and
// the kind text helper of the display settings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "engine/records/InputValues.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "tests/support/MessageReporter.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/editor/AngleEditing.h"
#include "ui/symbols/scene/IInputValue.h"

namespace {

using numeric::Quantity;
using ui::symbols::AngleEditing;
using ui::symbols::ElementKind;
using ui::symbols::InputValueElement;

// The static outlives every caller, which matters because the case table below keeps references to
// the keys, not copies.
const numeric::UnitKey& RadianKey() {
  static const numeric::UnitKey key = numeric::UnitDefinitions::Radian().Key;
  return key;
}
const numeric::UnitKey& DegreeKey() {
  static const numeric::UnitKey key = numeric::UnitDefinitions::Degree().Key;
  return key;
}

// A force of -1 kN at 1 m; pass nullopt for one without an angle.
InputValueElement AngledForce(std::optional<Quantity> angle) {
  return InputValueElement(engine::records::ToInputValue(Quantity::Of(numeric::UnitDefinitions::Metre().Key, 1),
                                                         Quantity::Of(numeric::UnitDefinitions::Kilonewton().Key, -1),
                                                         std::move(angle)));
}

// 7 rad is held at 2 pi in radians; -400 degrees at -360 degrees, still shown in degrees; an angle
// within the turn is stored as typed. Each clamp is reported through the soft guard, after the
// value is stored.
TEST(AngleEditingTest, SetAngleHoldsAnAngleWithinOneTurn) {
  struct Case {
    Quantity typed;
    double stored;  // in the display unit
    const numeric::UnitKey& shownIn;
    bool reported;
  };
  // The last row sits exactly on the bound: doubling pi is exact in binary, so it equals the
  // negative limit and must pass without a report.
  const Case cases[] = {{Quantity::Of(RadianKey(), 7.0), 6.283185307179586, RadianKey(), true},
                        {Quantity::Of(DegreeKey(), -400.0), -360.0, DegreeKey(), true},
                        {Quantity::Of(DegreeKey(), 30.0), 30.0, DegreeKey(), false},
                        {Quantity::Of(RadianKey(), -2.0 * std::numbers::pi), -2.0 * std::numbers::pi, RadianKey(),
                         false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.Value());
    // Made afresh for each case, as is the force, so the count below belongs to this one call.
    testsupport::CapturedReports reports(services::Guard::Soft());
    auto force = AngledForce(std::nullopt);
    AngleEditing::SetAngle(force, c.typed);
    const auto& angle = force.AsInputValue()->Angle;
    ASSERT_TRUE(angle);
    EXPECT_EQ(c.shownIn, angle->EffectiveDisplayUnit());
    // The tolerance is for conversion: an angle shown in degrees may pass through radians and come
    // back slightly off -360.
    EXPECT_NEAR(c.stored, angle->DisplayValue(), 1e-12);
    EXPECT_EQ(c.reported ? 1u : 0u, reports->messages.size());
  }
  auto force = AngledForce(std::nullopt);
  AngleEditing::SetAngle(force, std::nullopt);
  EXPECT_FALSE(force.AsInputValue()->Angle) << "an absent angle stays absent";
  // The other half of the rule: setting nullopt on a force that has 45 degrees removes the angle.
  auto angled = AngledForce(Quantity::Of(DegreeKey(), 45));
  AngleEditing::SetAngle(angled, std::nullopt);
  EXPECT_FALSE(angled.AsInputValue()->Angle);
}

TEST(AngleEditingTest, ExactlyOneTurnIsValidAndTheNextDoubleIsNot) {
  const double turn = 6.283185307179586;
  EXPECT_TRUE(AngleEditing::IsValidAngle(Quantity::Of(RadianKey(), turn)));
  EXPECT_TRUE(AngleEditing::IsValidAngle(Quantity::Of(RadianKey(), -turn)));
  // nextafter gives the closest double beyond the bound, so the check has no tolerance at all; a
  // margin of even one step would fail here.
  EXPECT_FALSE(AngleEditing::IsValidAngle(
      Quantity::Of(RadianKey(), std::nextafter(turn, std::numeric_limits<double>::infinity()))));
  EXPECT_FALSE(AngleEditing::IsValidAngle(
      Quantity::Of(RadianKey(), std::nextafter(-turn, -std::numeric_limits<double>::infinity()))));
  // NaN compares false with both bounds, so a check that only asked whether the angle lies beyond
  // a limit would accept it.
  EXPECT_FALSE(AngleEditing::IsValidAngle(Quantity::Of(RadianKey(), std::nan(""))));
}

// Without an angle the row opens at 90 degrees with its limits shown in radians; with one, at the
// angle with the limits in its unit. The row refuses what the setter would clamp.
TEST(AngleEditingTest, TheRowOpensAtTheAngleOrAtNinetyDegrees) {
  auto unset = AngledForce(std::nullopt);
  const auto row = AngleEditing::CreateAngleRow(unset);
  ASSERT_TRUE(row->Entered());
  EXPECT_DOUBLE_EQ(90.0, *row->Entered());
  EXPECT_EQ(DegreeKey(), row->Unit());
  // Both limits are dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(row->LowerLimit() && row->UpperLimit());
  EXPECT_EQ(RadianKey(), row->LowerLimit()->EffectiveDisplayUnit());
  EXPECT_DOUBLE_EQ(-6.283185307179586, row->LowerLimit()->BaseValue());
  EXPECT_DOUBLE_EQ(6.283185307179586, row->UpperLimit()->BaseValue());
  // The limits are held in radians here, yet a value in degrees is judged correctly: 7 rad exceeds
  // 6.283, while -360 degrees is exactly the lower limit and is allowed.
  EXPECT_TRUE(row->ViolatesLimits(Quantity::Of(RadianKey(), 7.0)));
  EXPECT_FALSE(row->ViolatesLimits(Quantity::Of(DegreeKey(), -360.0)));

  auto angled = AngledForce(Quantity::Of(DegreeKey(), 30));
  const auto second = AngleEditing::CreateAngleRow(angled);
  EXPECT_DOUBLE_EQ(30.0, *second->Entered());
  // The limits follow the unit of the existing angle. The next check is a near one because 360 is
  // converted from the bound in radians.
  EXPECT_EQ(DegreeKey(), second->UpperLimit()->EffectiveDisplayUnit());
  EXPECT_NEAR(360.0, second->UpperLimit()->DisplayValue(), 1e-9);
}

TEST(AngleEditingTest, ANodeCarriesNoAngle) {
  // A bound input value is a different kind of record from the one AngledForce makes, so the cast
  // to a record with an angle fails.
  InputValueElement node(engine::records::ToBoundInputValue(Quantity::Of(numeric::UnitDefinitions::Metre().Key, 1),
                                                            "Pinned", std::nullopt));
  EXPECT_THROW((void)AngleEditing::CreateAngleRow(node), services::InvalidCastError);
  // It throws even for nullopt, so removing an angle is no harmless no-op on a node; callers must
  // check the kind of element first.
  EXPECT_THROW(AngleEditing::SetAngle(node, std::nullopt), services::InvalidCastError);
}

TEST(ElementKindTest, BringsASubjectsKindTextIntoTheDocumentKindsForm) {
  struct Case {
    std::optional<std::string_view> text;
    std::optional<std::string> expected;
  };
  // The rows fix the edges: absent stays absent and is distinct from empty, and the match is
  // case-sensitive, so "document" is kept. "DocumentDocument" becomes empty, so every occurrence
  // goes; dropping one suffix would leave "Document".
  const Case cases[] = {{std::nullopt, std::nullopt},
                        {"DesignDocument", "Design"},
                        {"ProjectDocument", "Project"},
                        {"Design", "Design"},
                        {"", ""},
                        {"DocumentDocument", ""},
                        {"document", "document"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.value_or("(none)")));
    EXPECT_EQ(c.expected, ElementKind::Of(c.text));
  }
}

}  // namespace
