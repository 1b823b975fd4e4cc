// Kind tags and the user's unit choices per tag.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"

namespace numeric {
namespace {

using U = UnitDefinitions;
using Tags = QuantityKindTags;

// Tags to kinds is many-to-one, so only the trip from kind to tag and back is checked for every
// kind. The reverse trip can lose the tag: SecondaryLength gives the kind Length, whose primary
// tag is Length.
TEST(QuantityKindTags, FifteenDistinctTagsMapToTheirKindsAndEachKindHasAPrimaryTag) {
  const auto& tags = Tags::All();
  // The set drops repeats, so a tag listed twice would not help reach 15.
  EXPECT_EQ(std::set<std::string_view>(tags.begin(), tags.end()).size(), 15u);
  for (int code = 0; code < kQuantityKindCount; ++code) {
    const auto kind = static_cast<QuantityKind>(code);
    EXPECT_EQ(Tags::KindOf(Tags::TagOf(kind)), kind);
  }
  EXPECT_EQ(Tags::TagOf(QuantityKind::Stress), Tags::Stress);
  EXPECT_EQ(Tags::TagOf(QuantityKind::Length), Tags::Length);
  EXPECT_EQ(Tags::KindOf(Tags::SecondaryLength), QuantityKind::Length);
  EXPECT_EQ(Tags::KindOf(Tags::SectionLength), QuantityKind::Length);
  EXPECT_EQ(Tags::KindOf(Tags::SecondaryStress), QuantityKind::Stress);
  // Caught by hand because the message is checked as well as the type. ADD_FAILURE records a
  // missing throw and lets the rest of the test run.
  try {
    (void)Tags::KindOf("Speed");
    ADD_FAILURE() << "expected std::out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Unknown quantity kind tag 'Speed'");
  }
  EXPECT_THROW((void)Tags::TagOf(static_cast<QuantityKind>(12)), std::out_of_range);
}

// A lookup takes the entry stored under the exact tag, or else the base unit of the tag's kind.
// All steps share one object, so each expectation depends on the choices set above it.
TEST(UnitPreferences, EachTagFallsBackToItsKindsBaseUnitAndNeverToAnotherTag) {
  UnitPreferences preferences;
  EXPECT_EQ(preferences.GetUnit(Tags::SectionLength), U::Metre().Key);
  EXPECT_EQ(preferences.GetUnit(Tags::Stress), U::Pascal().Key);
  EXPECT_EQ(preferences.GetUnit(Tags::Dimensionless), U::Unitless().Key);
  EXPECT_TRUE(preferences.IsLengthMetric());

  preferences.SetUnit(Tags::Length, U::Yard().Key);
  preferences.SetUnit(Tags::Length, U::Foot().Key);  // replaces the yard
  EXPECT_EQ(preferences.GetUnit(Tags::Length), U::Foot().Key);
  EXPECT_FALSE(preferences.IsLengthMetric());
  EXPECT_TRUE(preferences.IsOtherLengthMetric());
  // Length is now in feet, yet the unset SecondaryLength still gives metres, the base unit of its
  // kind.
  EXPECT_EQ(preferences.GetUnit(Tags::SecondaryLength), U::Metre().Key);

  preferences.SetUnit(Tags::SectionLength, U::Inch().Key);
  // SecondaryLength is still metric here, so inches for SectionLength alone are enough to make
  // this false.
  EXPECT_FALSE(preferences.IsOtherLengthMetric());
  // A choice is not checked against the tag's kind.
  preferences.SetUnit(Tags::Stress, U::Metre().Key);
  EXPECT_EQ(preferences.GetUnit(Tags::Stress), U::Metre().Key);
  // Unregistered and system-less units do not count as metric.
  preferences.SetUnit(Tags::Length, UnitKey(std::nullopt, std::string("furlong"), std::nullopt));
  EXPECT_FALSE(preferences.IsLengthMetric());
  preferences.SetUnit(Tags::Length, U::Unitless().Key);
  EXPECT_FALSE(preferences.IsLengthMetric());

  // No Force unit is chosen, and the kip passed in does not stand in for it: the base unit,
  // newton, is the answer.
  EXPECT_EQ(preferences.GetUnitOr(U::Kip().Key, Tags::Force), U::Newton().Key);
  try {
    (void)preferences.GetUnitOr(U::Kip().Key, "Speed");
    ADD_FAILURE() << "expected std::out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Unknown quantity kind tag 'Speed'");
  }
  // An entry is found before the tag's kind is asked for.
  preferences.SetUnit("Speed", U::Metre().Key);
  // The same tag threw above while it had no entry.
  EXPECT_EQ(preferences.GetUnit("Speed"), U::Metre().Key);
}

TEST(UnitPreferences, PreferencesOverOneMapShareTheirChoices) {
  auto map = std::make_shared<UnitPreferenceMap>();
  UnitPreferences first = UnitPreferences::FromMap(map);
  UnitPreferences second = UnitPreferences::FromMap(map);
  first.SetUnit(Tags::Force, U::Kip().Key);
  EXPECT_EQ(second.GetUnit(Tags::Force), U::Kip().Key);
  // The choice landed in the caller's own map, which starts with no entries for the other tags.
  EXPECT_EQ(map->size(), 1u);
  // Only second moves to the new map; first keeps the old one, and its kip is used below.
  second.SetMap(std::make_shared<UnitPreferenceMap>());
  EXPECT_EQ(second.GetUnit(Tags::Force), U::Newton().Key);
  EXPECT_EQ(UnitPreferences::Create().GetUnit(Tags::Force), U::Newton().Key);
  // The number is taken as already being in the chosen unit, so 2.5 stays 2.5 and becomes 2.5 kip
  // without conversion.
  const Quantity created = first.CreateQuantity(Tags::Force, 2.5);
  EXPECT_EQ(created.Unit(), U::Kip().Key);
  EXPECT_EQ(created.Value(), 2.5);
  EXPECT_FALSE(created.DisplayUnit().has_value());
  try {
    (void)UnitPreferences::FromMap(nullptr);
    ADD_FAILURE() << "expected services::NullReferenceError";
  } catch (const services::NullReferenceError& e) {
    EXPECT_STREQ(e.what(), "Unit preferences need a map of unit choices");
  }
}

}  // namespace
}  // namespace numeric
