// The design entry adapter hands its arguments to the engine.
//
// Reference: AISC Steel Construction Manual, Table 1-1: W18X50 has Iy = 40.1 in⁴ and
// A = 14.7 in² (1 in = 0.0254 m); turned by 90° the member bends about its weak axis.
#include "ui/screens/services/DesignEntryAdapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/records/DocumentPackage.h"
#include "numeric/UnitPreferences.h"
#include "tests/engine/project/editing/EditingFixture.h"
#include "tests/support/TestSupport.h"

namespace ui::screens {
namespace {

using EntryAdapterTest = engine::project::editingtest::EditingFixture;

TEST_F(EntryAdapterTest, TheSummaryAndTheEntryComeFromTheEngine) {
  const DesignEntryAdapter adapter;
  const auto w18 = Row("W18X50");
  ASSERT_TRUE(w18);
  const auto summary = adapter.CreateMemberSummary(w18.get(), 90, numeric::UnitPreferences::Create());
  ASSERT_TRUE(summary.Section);
  EXPECT_EQ(90.0, summary.Section->RotationAngle);
  EXPECT_NEAR_REL(40.1 * std::pow(0.0254, 4), summary.SecondMoment.BaseValue(), 0.005);  // tabulated to 3 digits
  EXPECT_NEAR_REL(14.7 * 0.0254 * 0.0254, summary.Area.BaseValue(), 0.005);

  const auto design = StoreDefault(engine::project::DocumentCollections::Designs);
  const engine::project::DocumentReference reference{std::string(engine::project::DocumentCollections::Designs),
                                                     design->Id, std::nullopt};
  const auto package = adapter.OpenEntry(key_, reference);
  ASSERT_TRUE(package.Design);
  EXPECT_EQ(design->Id, package.Design->Id);
  const engine::project::DocumentReference absent{std::string(engine::project::DocumentCollections::Designs),
                                                  std::string("absent"), std::nullopt};
  EXPECT_FALSE(adapter.OpenEntry(key_, absent).Design);
}

}  // namespace
}  // namespace ui::screens
