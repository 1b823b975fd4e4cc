/*
 * Tests how the loads of a member get their category and how its inputs expand into a solved load
 * case. The first part builds a category table from the inputs and looks up single load records in
 * it, counting the reports raised. The second part sends whole input blocks through Expand and
 * compares reactions, components, combinations and flags with hand-calculated values or with the
 * combination selection itself. Inputs that cannot be calculated give no case, while a member
 * without loads or supports still gives one, with no combinations.
 */
#include "engine/calculation/cases/LoadCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/project/frame/FrameAnalysis.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/LoadCaseRecords.h"
#include "tests/engine/calculation/cases/InputBlocks.h"
#include "engine/records/InputValues.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"

namespace {

using engine::calculation::LoadCases;
using engine::records::CalculationInputBlock;
using engine::records::DistributedLoad;
using engine::records::InputValue;
using engine::records::PointLoad;
using engine::records::RangeInputValue;

// Collects the reports raised during a test in a message list, so that a test can count them for
// each lookup.
class LoadCategories : public ::testing::Test {
 protected:
  testsupport::CapturedReports reports_{services::Guard::SoftAnalysis()};
};

// Own weight is permanent (0) whatever the table says; every other load takes the frame road's
// rule: its entered code, else a live load (2), an out-of-range code reported.
TEST_F(LoadCategories, OwnWeightIsPermanentAndOtherLoadsFollowTheirEnteredCategory) {
  // Only the design's Id and the loads are filled in: the category table needs neither length nor
  // section.
  CalculationInputBlock inputs;
  inputs.DesignId = "design";
  auto point = [](const char* id, std::optional<std::string> category) {
    InputValue v;
    v.Id = id;
    v.Category = std::move(category);
    return std::make_shared<const InputValue>(v);
  };
  inputs.PointLoads = std::make_shared<const std::vector<std::shared_ptr<const InputValue>>>(
      std::vector<std::shared_ptr<const InputValue>>{point("dead", "1"), point("live", std::nullopt),
                                                     point("wind", "13"), point("odd", "x"), point("far", "40")});
  RangeInputValue snow;
  snow.Id = "snow";
  snow.Category = "12";
  inputs.DistributedLoads = std::make_shared<const std::vector<std::shared_ptr<const RangeInputValue>>>(
      std::vector<std::shared_ptr<const RangeInputValue>>{std::make_shared<const RangeInputValue>(snow)});
  // Built once for all cases. Messages are cleared before each lookup, so a report counted below
  // comes from CategoryOf and not from building the table.
  const auto table = LoadCases::Categories(inputs);

  struct Case {
    const char* id;
    bool distributed;
    std::int32_t category;
    std::size_t reports;
  };
  // Three ways lead to the live load default of 2: no text ("live"), text that is no number
  // ("odd") and a number out of range ("far"), of which only the last is reported. "unknown" is
  // not in the table and also gets 2. "design" is the design's own Id, which marks the own weight
  // and gives 0.
  const Case cases[] = {{"dead", false, 1, 0},  {"live", false, 2, 0}, {"wind", false, 13, 0},
                        {"odd", false, 2, 0},   {"far", false, 2, 1},  {"snow", true, 12, 0},
                        {"design", true, 0, 0}, {"unknown", true, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    reports_->messages.clear();
    // CategoryOf takes the variant of load kinds, so the record is built as the kind the case
    // names; only its Id is set.
    engine::records::LoadRecord load;
    if (c.distributed) {
      DistributedLoad d;
      d.Id = c.id;
      load = d;
    } else {
      PointLoad p;
      p.Id = c.id;
      load = p;
    }
    const auto categorized = LoadCases::CategoryOf(load, table, inputs.DesignId);
    EXPECT_EQ(c.id, categorized.Key);
    EXPECT_EQ(c.category, categorized.Category);
    EXPECT_EQ(c.reports, reports_->messages.size());
  }
}

}  // namespace

namespace {

using engine::analysis::LoadCase;
using engine::records::ComponentArray;
using engine::records::ElementKindTags;
using inputblocks::Block;
using inputblocks::Node;
using inputblocks::Point;
using inputblocks::Range;

// Returns a reference into the array the value holds, so the load case must outlive it. std::get
// throws if Loads holds another alternative.
const std::vector<engine::records::LoadComponent>& Components(const engine::records::LoadCaseValue& value) {
  return *std::get<ComponentArray>(value.Loads);
}

// The vertical reactions in the order of the projection's nodes, signs kept; the tests compare
// absolute values. Projection is dereferenced unchecked and is null for a case without loads, so
// call this for solved cases only.
std::vector<double> Reactions(const LoadCase& c) {
  std::vector<double> out;
  for (const auto& node : *c.Projection) out.push_back(node.Result.ReactionY.Value());
  return out;
}

// A simple span of 6 m under dead 10 kN/m and live 5 kN/m (no category text: live). The
// unfactored solution carries R = (10 + 5) x 6 / 2 = 45 kN at each end; one entry per combination
// the allowable-stress code gives for a dead and a live load, each with its own solved value.
TEST(LoadCaseExpansion, ASimpleSpanIsSolvedForItsLoadsAndEveryCombination) {
  // "D" is entered with category 0, while "L" has none and therefore counts as live, 2.
  const auto inputs = Block(6, {}, {Range("D", 0, -10e3, 6, -10e3, "0"), Range("L", 0, -5e3, 6, -5e3)},
                            {Node("A", 0, ElementKindTags::Pinned), Node("B", 6, ElementKindTags::Roller)});
  const std::optional<LoadCase> c = LoadCases::Expand(std::string("ASD"), inputs);
  ASSERT_TRUE(c);
  ASSERT_EQ(1u, Components(c->Model).size());
  EXPECT_FALSE(Components(c->Model)[0].Terms->empty());
  const auto reactions = Reactions(*c);
  ASSERT_EQ(2u, reactions.size());
  EXPECT_NEAR(45e3, std::abs(reactions[0]), 1e-6);
  EXPECT_NEAR(45e3, std::abs(reactions[1]), 1e-6);

  // The same categories written out by hand. If Expand read the texts differently, its
  // combinations would differ from the ones selected here.
  const std::vector<engine::codes::CategorizedLoad> categories{{"D", 0}, {"L", 2}};
  const auto expected = engine::project::CombinationSelection::Select(categories, "ASD");
  // Without this an empty selection would match an empty result, and the loop below would check
  // nothing.
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(expected.size(), c->CombinationModels->size());
  // Entries must come in the order of the selection, compared through their descriptions.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& entry = (*c->CombinationModels)[i];
    SCOPED_TRACE(entry.Combination.Describe());
    EXPECT_EQ(expected[i].Describe(), entry.Combination.Describe());
    EXPECT_EQ(1u, Components(entry.CaseValue).size());
    EXPECT_FALSE(entry.Responses.empty());
  }
  ASSERT_TRUE(c->Selection);
  EXPECT_TRUE(c->Selection->HasSolution);
  // Both loads end exactly at the member's end, 6 m, which does not count as off the member, so
  // OptionA stays false.
  EXPECT_EQ(false, c->OptionA);
  EXPECT_EQ(false, c->OptionC);
}

// Two equal spans of 6 m under 10 kN/m: reactions 3wL/8, 10wL/8, 3wL/8 = 22.5, 75, 22.5 kN.
TEST(LoadCaseExpansion, ContinuousBeamHasOneComponentPerSpan) {
  // One load runs over both spans, across the support at 6 m, and has to be divided between the
  // two components. The expected reactions add up to 22.5 + 75 + 22.5 = 120 kN, the whole 10 kN/m
  // x 12 m.
  const auto inputs = Block(12, {}, {Range("D", 0, -10e3, 12, -10e3, "0")},
                            {Node("A", 0, ElementKindTags::Pinned), Node("B", 6, ElementKindTags::Roller),
                             Node("C", 12, ElementKindTags::Roller)});
  const auto c = LoadCases::Expand(std::string("LRFD"), inputs);
  ASSERT_TRUE(c);
  ASSERT_EQ(2u, Components(c->Model).size());
  const auto reactions = Reactions(*c);
  ASSERT_EQ(3u, reactions.size());
  // Unfactored values, although a design code is given: the model's own solution carries the loads
  // as entered, and factors appear only in the combinations.
  const double expected[] = {22.5e3, 75e3, 22.5e3};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(expected[i], std::abs(reactions[i]), 1e-6) << i;
}

TEST(LoadCaseExpansion, CasesWithoutLoadsOrSolutionHaveNoCombinationsAndInvalidInputsNoCase) {
  // Shared by the blocks below that are supported, so that loads, length or modulus make the
  // difference between them.
  const std::vector supports{Node("A", 0, ElementKindTags::Pinned), Node("B", 6, ElementKindTags::Roller)};
  {
    SCOPED_TRACE("no loads: one component per span without terms, every check cleared by the flags");
    const auto c = LoadCases::Expand(std::string("ASD"), Block(6, {}, {}, supports));
    ASSERT_TRUE(c);
    EXPECT_EQ(LoadCase::NoCombinations(), c->CombinationModels);
    ASSERT_EQ(1u, Components(c->Model).size());
    EXPECT_TRUE(Components(c->Model)[0].Terms->empty());
    // With nothing solved there is no projection, which is why this block does not ask for
    // reactions.
    EXPECT_EQ(nullptr, c->Projection);
    EXPECT_TRUE(c->Selection->ThirdCondition);
  }
  {
    SCOPED_TRACE("no supports: the frame has no solution and the flags say it is not supported");
    // Missing supports are no input fault: a case is still returned, and its flags tell why it has
    // no solution.
    const auto c = LoadCases::Expand(std::string("ASD"), Block(6, {Point("P", 2, -50e3)}, {}, {}));
    ASSERT_TRUE(c);
    EXPECT_EQ(LoadCase::NoCombinations(), c->CombinationModels);
    EXPECT_FALSE(c->Selection->HasSolution);
    EXPECT_TRUE(c->Selection->FourthCondition);
  }
  {
    SCOPED_TRACE("a load off the member is flagged");
    // P at 2 m is on the member and Q at 7 m lies beyond its 6 m. One stray load is enough to set
    // OptionA, and the case is still built.
    const auto c = LoadCases::Expand(std::nullopt, Block(6, {Point("P", 2, -50e3), Point("Q", 7, -1e3)}, {}, supports));
    ASSERT_TRUE(c);
    EXPECT_EQ(true, c->OptionA);
    EXPECT_EQ(false, c->OptionB);
  }
  // Length 0 fails the input check, so no case comes back, unlike the unsupported member above.
  EXPECT_FALSE(LoadCases::Expand(std::nullopt, Block(0, {Point("P", 0, -50e3)}, {}, {})));
  auto noModulus = Block(6, {}, {}, supports);
  // A fresh model replaces the steel one, so no elastic modulus is entered; the section and
  // supports remain valid.
  noModulus.MemberModel = std::make_shared<engine::records::MemberModel>();
  EXPECT_FALSE(LoadCases::Expand(std::nullopt, noModulus));
}

}  // namespace
