// References: unit definitions (1 yd = 0.9144 m, 1 in = 2.54 cm): 1943 cm4 = 46.68 in4,
// 28.5 cm2 = 4.418 in2; ASTM A36 (Fy 36 ksi) for the default steel.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "engine/project/documents/DesignDefaults.h"
#include "engine/project/documents/DesignTemplates.h"
#include "engine/records/ElementKindTags.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "services/app/ApplicationContext.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "util/styles/TextOption.h"

namespace engine::project {
namespace {

using numeric::QuantityKindTags;
using numeric::UnitDefinitions;

// Each test gets a new fixture, and with it new settings and a new application context, so units
// chosen in one test do not reach the next.
class DesignDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings_ = std::make_shared<util::UserSettings>();
    // The context shares the settings object with the fixture, so a unit changed later through
    // settings_ is seen by the code under test.
    services::ApplicationContext::Publish(std::make_shared<services::ApplicationContext>(settings_));
  }
  // The context is published process-wide and would otherwise outlive the test, together with its
  // settings.
  void TearDown() override { services::ApplicationContext::Publish(nullptr); }
  void UseLength(const numeric::UnitDefinition& unit) {
    // The preferences object is a temporary; the change lasts because it is written to the map in
    // the settings that it wraps.
    numeric::UnitPreferences::FromMap(settings_->Item1).SetUnit(QuantityKindTags::Length, unit.Key);
  }
  std::shared_ptr<util::UserSettings> settings_;
};

// The member is 8 of a unit derived from the preferred one, not 8 of the preferred unit itself.
// Feet lead to yards, so 8 times 0.9144 = 7.3152 m, and millimetres lead to metres, so 8 m.
TEST_F(DesignDefaultsTest, TheDefaultMemberIsEightOfTheDefaultLengthUnit) {
  struct Case {
    const char* name;
    numeric::UnitDefinition unit;
    double metres;
  };
  const Case cases[] = {{"feet: yards", UnitDefinitions::Foot(), 8 * 0.9144},
                        {"millimetres: metres", UnitDefinitions::Millimetre(), 8.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unit has to be set before the design is created, as the length is chosen during
    // creation.
    UseLength(c.unit);
    const auto design = DesignDefaults::CreateDefault(false);
    ASSERT_TRUE(design->Length);
    EXPECT_NEAR(c.metres, design->Length->BaseValue(), 1e-12);
  }
}

TEST_F(DesignDefaultsTest, TheDefaultDesignCarriesTheDefaultSteelAndParameters) {
  const auto design = DesignDefaults::CreateDefault(true);
  EXPECT_EQ(design->PointLoads->Count(), 0u);
  EXPECT_EQ(design->DistributedLoads->Count(), 0u);
  EXPECT_EQ(design->Nodes->Count(), 0u);
  ASSERT_TRUE(design->Parameters);
  EXPECT_EQ(design->Parameters->SegmentRatio, numeric::Decimal(360));
  EXPECT_FALSE(design->Parameters->ShearSafetyFactor);
  // Model and yield strength are asserted together, because the next lines read through both.
  ASSERT_TRUE(design->Model && design->Model->YieldStrength);
  // 36 ksi times 6.894757e6 Pa is about 248.2 MPa.
  EXPECT_NEAR_REL(36 * 6.894757293168e6, design->Model->YieldStrength->BaseValue(), 1e-9);
  EXPECT_NEAR_REL(200e9, design->Model->ElasticModulus.BaseValue(), 1e-9);  // the catalogue's A36 record
  ASSERT_TRUE(design->Summary && design->Summary->Section);
  EXPECT_EQ(design->Summary->Section->Reference1, std::string(DesignDefaults::DefaultSectionName));
  EXPECT_TRUE(design->Settings);  // completed with the current settings
  // The argument decides whether the summary names a section: with true it is the default section,
  // with false there is none.
  EXPECT_FALSE(DesignDefaults::CreateDefault(false)->Summary->Section);
}

// Choosing other units changes only what is displayed. The area stays stored as 28.5 cm2 and is
// shown as 28.5 / 6.4516, about 4.42 in2.
TEST_F(DesignDefaultsTest, TheDefaultSummaryIsShownInTheUsersUnitsAndStoredInCentimetres) {
  // These preferences are passed in directly and are separate from those in the fixture's
  // settings.
  numeric::UnitPreferences inches = numeric::UnitPreferences::Create();
  inches.SetUnit(QuantityKindTags::SecondMoment, UnitDefinitions::QuarticInch().Key);
  inches.SetUnit(QuantityKindTags::Area, UnitDefinitions::SquareInch().Key);
  const records::MemberSummary summary = DesignDefaults::CreateDefaultSummary(false, inches);
  EXPECT_NEAR(46.68, summary.SecondMoment.DisplayValue(), 0.005);
  EXPECT_NEAR(4.42, summary.Area.DisplayValue(), 0.005);
  EXPECT_EQ(summary.SecondMoment.Unit(), UnitDefinitions::QuarticCentimetre().Key);
  EXPECT_DOUBLE_EQ(summary.Area.Value(), 28.5);
}

// This test does without the fixture, whose SetUp would publish a context. Null is published
// explicitly, so the result does not depend on which tests ran before.
TEST(DesignDefaults, WithoutAnApplicationContextTheDefaultDesignFailsByName) {
  services::ApplicationContext::Publish(nullptr);
  testsupport::ExpectFailure<services::NullReferenceError>(
      [] { (void)DesignDefaults::CreateDefault(false); },
      "no application context is installed to give the design settings");
}

TEST_F(DesignDefaultsTest, TemplatesPlaceTheirElementsInTheDefaultLengthUnit) {
  // The preference for feet makes the templates work in yards, as it does for the default member,
  // so the positions below are in yards.
  UseLength(UnitDefinitions::Foot());
  const auto simple = DesignTemplates::Create("simple-span-point-force", false);
  ASSERT_TRUE(simple);
  ASSERT_EQ(simple->Nodes->Count(), 2u);
  EXPECT_EQ(simple->Nodes->Snapshot()->at(1)->Position.Unit(), UnitDefinitions::Yard().Key);
  EXPECT_DOUBLE_EQ(simple->Nodes->Snapshot()->at(1)->Position.Value(), 8.0);
  // The load stands at half of the 8 yd span and its value is negative.
  EXPECT_DOUBLE_EQ(simple->PointLoads->Snapshot()->at(0)->Position.Value(), 4.0);
  EXPECT_DOUBLE_EQ(simple->PointLoads->Snapshot()->at(0)->Value.Value(), -1.0);

  const auto four = DesignTemplates::Create("four-spans", false);
  std::vector<double> positions;
  for (const auto& node : *four->Nodes->Snapshot()) positions.push_back(node->Position.Value());
  // The total length stays 8 and is divided into four spans of 2.
  EXPECT_EQ(positions, (std::vector<double>{0, 2, 4, 6, 8}));
  const auto partial = DesignTemplates::Create("fixed-ends-hinge-partial-load", false);
  // The partial load runs from 0.2 to 0.8 of the length: 0.2 times 8 is 1.6 and 0.8 times 8 is
  // 6.4.
  EXPECT_DOUBLE_EQ(partial->DistributedLoads->Snapshot()->at(0)->StartPosition.Value(), 1.6);
  EXPECT_DOUBLE_EQ(partial->DistributedLoads->Snapshot()->at(0)->EndPosition.Value(), 6.4);
  EXPECT_EQ(partial->Nodes->Snapshot()->at(1)->Kind, std::string(records::ElementKindTags::Hinge));
  const auto spring = DesignTemplates::Create("two-springs-point-force", false);
  ASSERT_TRUE(spring->Nodes->Snapshot()->at(0)->SpringStiffness);
  EXPECT_DOUBLE_EQ(spring->Nodes->Snapshot()->at(0)->SpringStiffness->Value(), 1.0);

  // An unknown key gives null and no exception, so a caller has to test the result.
  EXPECT_EQ(DesignTemplates::Create("no-such-template", false), nullptr);
  const auto table = DesignTemplates::CreateTable(false);
  ASSERT_EQ(table.size(), 21u);
  std::set<std::string_view> keys;
  for (const auto& entry : table) keys.insert(entry.Key);
  // The set drops repeated keys, so 21 keys for 21 entries means that each is unique.
  EXPECT_EQ(keys.size(), 21u);
  EXPECT_EQ(DesignTemplates::ListFactories(false).size(), 21u);
}

// The template table has 21 entries, and index 0, the default, must not be drawn, which leaves 1
// to 20. The seeds are fixed, so the outcome is the same on every run.
TEST(DesignTemplates, RandomDrawsCoverOneToTwentyAndNeverTheDefault) {
  std::map<std::size_t, int> seen;
  for (std::uint32_t seed = 0; seed < 2000; ++seed) ++seen[DesignTemplates::DrawIndex(seed)];
  EXPECT_EQ(seen.count(0), 0u);
  // count is used because the subscript would itself insert index 0 and spoil the size checked
  // next.
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(seen.begin()->first, 1u);
  // Twenty different whole numbers with 1 as the smallest and 20 as the largest leave no gap, so
  // every index in the range was drawn.
  EXPECT_EQ(seen.rbegin()->first, 20u);
}

}  // namespace
}  // namespace engine::project
