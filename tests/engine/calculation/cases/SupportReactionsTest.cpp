// Support reactions against the closed forms of beam statics (any structural handbook, e.g. the
// AISC Manual, Table 3-23, cases 1, 12 and 29): a simple span (R = wL/2), a propped cantilever
// (5wL/8 and the fixed-end moment wL²/8 at the fixed end, 3wL/8 at the roller) and two equal
// spans (3wL/8 at the ends, 10wL/8 at the interior support), under w = 10 kN/m on 6 m spans.
#include "engine/calculation/cases/SupportReactions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/project/frame/FrameAnalysis.h"
#include "engine/records/ElementKindTags.h"
#include "tests/engine/calculation/cases/InputBlocks.h"

namespace {

using engine::calculation::SupportReaction;
using engine::calculation::SupportReactions;
using engine::records::ElementKindTags;
using inputblocks::Block;
using inputblocks::Node;
using inputblocks::Range;

constexpr double kW = 10e3;  // N/m, downwards
constexpr double kL = 6;     // m

// The reactions with the combinations of the design code for the loads' Ids and categories.
std::vector<SupportReaction> ReactionsOf(const engine::records::CalculationInputBlock& inputs, const char* code,
                                         const std::vector<engine::codes::CategorizedLoad>& loads,
                                         std::vector<engine::codes::LoadCombination>* used = nullptr) {
  const std::vector<engine::codes::LoadCombination> combinations =
      engine::project::CombinationSelection::Select(loads, code);
  if (used != nullptr) *used = combinations;
  return SupportReactions::Compute(inputs, combinations);
}

TEST(SupportReactions, MatchTheClosedFormsOfBeamStatics) {
  struct Case {
    const char* source;
    engine::records::CalculationInputBlock inputs;
    std::vector<double> across;  // per support, upwards positive
    std::vector<double> moments;  // per support; 0 where the support takes none
  };
  const Case cases[] = {
      {"simple span: wL/2 at each end",
       Block(kL, {}, {Range("w", 0, -kW, kL, -kW, "1")},
             {Node("A", 0, ElementKindTags::Pinned), Node("B", kL, ElementKindTags::Roller)}),
       {kW * kL / 2, kW * kL / 2},
       {0, 0}},
      {"propped cantilever: 5wL/8 and wL²/8 at the fixed end, 3wL/8 at the roller",
       Block(kL, {}, {Range("w", 0, -kW, kL, -kW, "1")},
             {Node("A", 0, ElementKindTags::Fixed), Node("B", kL, ElementKindTags::Roller)}),
       {5 * kW * kL / 8, 3 * kW * kL / 8},
       {kW * kL * kL / 8, 0}},
      {"two equal spans: 3wL/8, 10wL/8, 3wL/8",
       Block(2 * kL, {}, {Range("w", 0, -kW, 2 * kL, -kW, "1")},
             {Node("A", 0, ElementKindTags::Pinned), Node("B", kL, ElementKindTags::Roller),
              Node("C", 2 * kL, ElementKindTags::Roller)}),
       {3 * kW * kL / 8, 10 * kW * kL / 8, 3 * kW * kL / 8},
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::vector<SupportReaction> reactions = ReactionsOf(c.inputs, "ASD", {{"w", 1}});
    ASSERT_EQ(reactions.size(), c.across.size());
    for (std::size_t i = 0; i < reactions.size(); ++i) {
      SCOPED_TRACE(reactions[i].Key);
      ASSERT_EQ(reactions[i].Across.ByCategory.size(), 1u);
      EXPECT_EQ(reactions[i].Across.ByCategory[0].first, 1);
      EXPECT_NEAR(reactions[i].Across.ByCategory[0].second, c.across[i], 1e-9 * c.across[i]);
      EXPECT_EQ(reactions[i].HoldsRotation, c.moments[i] != 0);
      if (c.moments[i] != 0) {
        // The fixed end holds the member against turning clockwise: a counter-clockwise reaction.
        EXPECT_NEAR(reactions[i].Moment.ByCategory[0].second, c.moments[i], 1e-9 * c.moments[i]);
      }
      // Allowable stress: the dead load alone (D) is the one combination, at 1.0.
      ASSERT_TRUE(reactions[i].Across.Largest);
      EXPECT_NEAR(reactions[i].Across.Largest->Value, c.across[i], 1e-9 * c.across[i]);
    }
  }
}

// Dead 10 and live 5 kN/m on a simple span under strength design: 30 and 15 kN per support by
// category; the factored extremes 1.2 · 30 + 1.6 · 15 = 60 kN (1.2D + 1.6L) and 1.2 · 30 = 36 kN
// (1.2D) over the strength combinations, never the service-level ones that follow them.
TEST(SupportReactions, SplitByCategoryAndTakeTheExtremesOfTheStrengthCombinations) {
  const auto inputs = Block(kL, {}, {Range("D", 0, -kW, kL, -kW, "1"), Range("L", 0, -kW / 2, kL, -kW / 2, "2")},
                            {Node("A", 0, ElementKindTags::Pinned), Node("B", kL, ElementKindTags::Roller)});
  std::vector<engine::codes::LoadCombination> combinations;
  const std::vector<SupportReaction> reactions = ReactionsOf(inputs, "LRFD", {{"D", 1}, {"L", 2}}, &combinations);
  ASSERT_EQ(reactions.size(), 2u);
  for (const SupportReaction& r : reactions) {
    ASSERT_EQ(r.Across.ByCategory.size(), 2u);
    EXPECT_NEAR(r.Across.ByCategory[0].second, 30e3, 1e-6);
    EXPECT_NEAR(r.Across.ByCategory[1].second, 15e3, 1e-6);
    ASSERT_TRUE(r.Across.Largest && r.Across.Smallest);
    EXPECT_NEAR(r.Across.Largest->Value, 60e3, 1e-6);
    EXPECT_EQ(combinations[r.Across.Largest->Combination].Label.Kind, engine::codes::CombinationKind::Strength);
    EXPECT_NEAR(r.Across.Smallest->Value, 36e3, 1e-6);
    EXPECT_EQ(combinations[r.Across.Smallest->Combination].Label.Kind, engine::codes::CombinationKind::Strength);
  }
  EXPECT_EQ(reactions[0].Key, "A");
  EXPECT_TRUE(reactions[0].HoldsAxial);
  EXPECT_FALSE(reactions[1].HoldsAxial);
  EXPECT_DOUBLE_EQ(reactions[1].Position, kL);
}

}  // namespace
