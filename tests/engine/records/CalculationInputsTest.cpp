/*
 * Checks how the inputs of a calculation are gathered from a design and how the member's own
 * weight becomes a load. Design() builds a member with known area and unit weight; Collect takes
 * length, angle and weight per length from it, unless the caller gives a length or angle.
 * SelfWeightLoad::FromInput then works on the collected block, so the second test always runs
 * Collect first.
 */
#include "engine/records/CalculationInputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/QuantityKind.h"

namespace {

using engine::records::CalculationInputs;
using engine::records::DesignInput;
using engine::records::SelfWeightLoad;
using numeric::Quantity;
using numeric::QuantityKind;

// Factors to metres and newtons, the units in which the base values are given.
constexpr double kInch = 0.0254;
constexpr double kFoot = 0.3048;
constexpr double kPound = 4.4482216152605;

// A W-shape of 14.7 in² in steel of 490 lb/ft³: 14.7 x 490 / 144 = 50.02 lb/ft.
DesignInput Design() {
  DesignInput design;
  design.Id = "design-1";
  design.Length = Quantity::FromBaseValue(QuantityKind::Length, 6);
  design.Inclination = Quantity::FromBaseValue(QuantityKind::Angle, 0.25);
  auto summary = std::make_shared<engine::records::MemberSummary>();
  // 14.7 in² is about 0.009484 m²; times the unit weight below, about 76 970 N/m³, it gives
  // roughly 730 N/m.
  summary->Area = Quantity::FromBaseValue(QuantityKind::Area, 14.7 * kInch * kInch);
  design.Summary = summary;
  auto model = std::make_shared<engine::records::MemberModel>();
  model->UnitWeight = Quantity::FromBaseValue(QuantityKind::ForcePerVolume, 490 * kPound / (kFoot * kFoot * kFoot));
  design.Model = model;
  design.IncludeSelfWeight = true;
  return design;
}

TEST(CalculationInputs, CollectTakesTheGivenLengthAndAngleOverTheDesignsAndWeighsTheMember) {
  const auto design = Design();
  // With neither length nor angle given, the design's own 6 and 0.25 are used.
  const auto own = CalculationInputs::Collect(design, std::nullopt, std::nullopt);
  EXPECT_EQ(6, own.MemberLength.BaseValue());
  EXPECT_EQ(0.25, own.Inclination->BaseValue());
  ASSERT_TRUE(own.SelfWeight.has_value());
  // Dividing by kPound / kFoot turns N/m back into lb/ft, to compare with the hand calculation of
  // 50.02.
  EXPECT_NEAR(14.7 * 490 / 144, *own.SelfWeight / (kPound / kFoot), 1e-9);
  const auto given = CalculationInputs::Collect(design, Quantity::FromBaseValue(QuantityKind::Length, 2),
                                                Quantity::FromBaseValue(QuantityKind::Angle, 0));
  EXPECT_EQ(2, given.MemberLength.BaseValue());
  // A given angle of 0 counts as given; it must not fall back to the design's 0.25.
  EXPECT_EQ(0, given.Inclination->BaseValue());
  EXPECT_EQ(design.Id, given.DesignId);
  // The item sets are snapshots: a load added afterwards is not in the block.
  EXPECT_EQ(0U, given.PointLoads->size());
}

TEST(CalculationInputs, OwnWeightIsAUniformDownwardLoadResolvedFromTheMemberAngle) {
  auto design = Design();
  struct Case {
    const char* name;
    std::optional<double> inclination;
    std::optional<double> direction;
  };
  // The load angle is measured from the member axis: gravity is at right angles to a level beam
  // and runs along an upright column. Without a member angle it can't be resolved, so it stays
  // absent.
  const Case cases[] = {{"beam", 0.0, std::numbers::pi / 2},
                        {"column", std::numbers::pi / 2, 0.0},
                        {"unknown angle", std::nullopt, std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The design is reused by all cases; without the reset the last one would keep the column's
    // angle.
    design.Inclination.reset();
    if (c.inclination) design.Inclination = Quantity::FromBaseValue(QuantityKind::Angle, *c.inclination);
    const auto inputs = CalculationInputs::Collect(design, std::nullopt, std::nullopt);
    const auto load = SelfWeightLoad::FromInput(inputs, nullptr);
    ASSERT_TRUE(load.has_value());
    EXPECT_EQ(0, load->StartPosition.BaseValue());
    EXPECT_EQ(6, load->EndPosition.BaseValue());
    // SelfWeight is a positive weight per length and the load carries it with a minus sign, about
    // -730 N/m at both ends.
    EXPECT_DOUBLE_EQ(-*inputs.SelfWeight, load->StartValue.BaseValue());
    EXPECT_DOUBLE_EQ(-*inputs.SelfWeight, load->EndValue.BaseValue());
    EXPECT_EQ("0", load->Category);
    EXPECT_TRUE(load->IsSelfWeight);
    // Stops the test on a mismatch, before the angle is dereferenced below.
    ASSERT_EQ(c.direction.has_value(), load->Angle.has_value());
    if (c.direction) {
      EXPECT_DOUBLE_EQ(*c.direction, load->Angle->BaseValue());
    }
  }
  design.IncludeSelfWeight = false;
  // With the option off there is no load at all, rather than a load of zero.
  EXPECT_FALSE(SelfWeightLoad::FromInput(CalculationInputs::Collect(design, std::nullopt, std::nullopt), nullptr));
}

}  // namespace
