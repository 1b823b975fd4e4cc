// Tests of the load model of a solved frame: components, case value, node tags and the envelope.
#include <gtest/gtest.h>

#include "engine/loads/LoadModel.h"
#include "engine/loads/LoadSystem.h"
#include "engine/records/ElementKindTags.h"
#include "tests/engine/loads/SpanFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/support/BoundedValues.h"

namespace engine::loads {
namespace {

using fixtures::Span;
using fixtures::Support;
using numeric::BoundedDouble;
using records::LoadRecord;
using records::SixValueRecord;
using Kinds = records::ElementKindTags;

using testsupport::F;
using testsupport::SameBits;

// Checks the two jobs of the load model once frames are solved: the envelope over load
// combinations, and the assembly of one solved member into components, a case value and tagged
// nodes. The envelope tests feed hand-made records, so they need no solver; the helpers below
// compare and fill all six slots of a record. The assembly test runs BuildFrameModel, then Solve,
// then Build, in that order, because Build takes the model's loads, nodes and elements together
// with the solver's results.
bool SameRecord(const SixValueRecord& a, const SixValueRecord& b) {
  return SameBits(a.ReactionX, b.ReactionX) && SameBits(a.ReactionY, b.ReactionY) &&
         SameBits(a.ReactionMoment, b.ReactionMoment) && SameBits(a.DisplacementX, b.DisplacementX) &&
         SameBits(a.DisplacementY, b.DisplacementY) && SameBits(a.Rotation, b.Rotation);
}

// One value in every slot lets a scalar rule be checked on a whole record: a slot left out of the
// merge would keep a different value and fail SameRecord.
SixValueRecord AllSlots(BoundedDouble v) { return {v, v, v, v, v, v}; }

TEST(LoadModelEnvelope, KeepsTheLargestMagnitudeWithItsSign) {
  struct Case {
    const char* source;
    BoundedDouble first, second, expected;
  };
  const BoundedDouble withinBound(1e-16, 1);  // zero within its bound of 2e-15
  // On equal magnitudes the second argument wins. The 5 and -5 pair is tried in both orders with
  // bounds 3 and 9, which shows that neither the sign nor the bound decides. A value that is zero
  // within its bound ranks as zero whatever its digits, so 1e-15 with bound 1e3 loses to 1e-20.
  const Case cases[] = {
      {"+5 and -7 give -7", F(5), F(-7), F(-7)},
      {"+5 and -5 give the later -5", BoundedDouble(5, 3), BoundedDouble(-5, 9), BoundedDouble(-5, 9)},
      {"-5 and +5 give the later +5", BoundedDouble(-5, 9), BoundedDouble(5, 3), BoundedDouble(5, 3)},
      {"zero within its bound loses to a smaller value", BoundedDouble(1e-15, 1e3), F(1e-20), F(1e-20)},
      {"... from either side", F(1e-20), BoundedDouble(1e-15, 1e3), F(1e-20)},
      {"two zeros give the later", withinBound, BoundedDouble(), BoundedDouble()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_TRUE(SameBits(c.expected, LoadModel::LargerMagnitude(c.first, c.second)));
    // The record form must apply the scalar rule slot by slot, with the same argument order for
    // ties.
    EXPECT_TRUE(SameRecord(AllSlots(c.expected), LoadModel::MaxMagnitudeValues(AllSlots(c.first), AllSlots(c.second))));
  }
}

TEST(LoadModelEnvelope, TheEnvelopeIsNewAndLeavesEveryArrayAsItWas) {
  SixValueRecord a0 = AllSlots(F(1));
  a0.ReactionY = F(-30000);
  SixValueRecord b0 = AllSlots(F(2));
  b0.ReactionY = F(20000);
  SixValueRecord c0 = AllSlots(F(-3));
  c0.ReactionY = F(25000);
  // The third combination has one node more than the first. The envelope takes its length from the
  // first array, so the record of 99s must not appear in it.
  const std::vector<std::vector<SixValueRecord>> combinations{
      {a0, AllSlots(F(4))}, {b0, AllSlots(F(-6))}, {c0, AllSlots(F(5)), AllSlots(F(99))}};
  // The copy holds its own records, so a write into the input arrays during the merge would show
  // as a difference below.
  const std::vector<std::vector<SixValueRecord>> before = combinations;

  const auto envelope = LoadModel::EnvelopeNodeResults(combinations);
  ASSERT_EQ(2u, envelope.size());
  // Each slot is chosen on its own: at node 0 ReactionY comes from the first combination (-30000
  // against 20000 and 25000), while ReactionX comes from the third (-3 against 1 and 2).
  EXPECT_EQ(-30000, envelope[0].ReactionY.Value());
  EXPECT_EQ(-3, envelope[0].ReactionX.Value());
  EXPECT_EQ(-6, envelope[1].Rotation.Value());
  for (std::size_t i = 0; i < combinations.size(); ++i) {
    ASSERT_EQ(before[i].size(), combinations[i].size());
    for (std::size_t k = 0; k < before[i].size(); ++k) EXPECT_TRUE(SameRecord(before[i][k], combinations[i][k]));
  }

  // One array: itself, value for value; none: an empty array.
  const auto single = LoadModel::EnvelopeNodeResults(std::vector<std::vector<SixValueRecord>>{combinations[2]});
  ASSERT_EQ(3u, single.size());
  for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(SameRecord(combinations[2][k], single[k]));
  EXPECT_TRUE(LoadModel::EnvelopeNodeResults({}).empty());

  // A shorter array than the first cannot be merged.
  std::vector<SixValueRecord> accumulator = combinations[2];
  // The accumulator has three nodes and the array to merge only two, so node 2 has no partner. The
  // opposite case, a longer array, is accepted above and its surplus ignored.
  EXPECT_THROW(LoadModel::MergeEnvelope(accumulator, combinations[0]), std::out_of_range);
}

TEST(LoadModelBuild, OneComponentPerSpanAndTheCaseValue) {
  // A span of 5 m and a cantilever of 2 m.
  records::DistributedLoad uniform;
  uniform.StartPosition = BoundedDouble();
  uniform.EndPosition = F(5);
  uniform.StartValue = F(-8000);
  uniform.EndValue = F(-8000);
  records::PointLoad tip;
  tip.Value = F(-12000);
  // Load positions count from the start of their own span: 2 is the tip of the cantilever, which
  // lies at 7 on the member.
  tip.Position = F(2);
  const auto a = Support("A", Kinds::Pinned, 0);
  const auto b = Support("B", Kinds::Roller, 5);
  const auto c = Support("C", Kinds::FreeEnd, 7);
  // Both spans must hold the same support object b; an equal copy would be rejected when the model
  // is built.
  const std::vector<SpanLoads> items{Span(a, b, false, {uniform}), Span(b, c, true, {tip})};
  const records::FrameModel model = LoadModel::BuildFrameModel(items);
  const auto solution = LoadSystem::Solve(model);
  ASSERT_TRUE(solution.has_value());
  // Build takes the spans without their loads, which it gets from the model, one list per element.
  const std::vector<records::LoadSpan> spans{items[0].Span, items[1].Span};

  const CaseAssembly built = LoadModel::Build(*model.ElementLoads, solution->NodeResults, solution->ElementResults,
                                              spans, *model.Nodes, *model.Elements);
  ASSERT_EQ(2u, built.Components.size());
  const records::LoadComponent& first = built.Components[0];
  const records::LoadComponent& second = built.Components[1];
  EXPECT_EQ(0, first.StartPosition);
  EXPECT_EQ(5, first.EndPosition);
  EXPECT_EQ(5, first.Length);
  // Components are placed along the whole member, so the second runs from 5 to 7 and its length 2
  // is the difference.
  EXPECT_EQ(5, second.StartPosition);
  EXPECT_EQ(7, second.EndPosition);
  EXPECT_EQ(2, second.Length);
  EXPECT_EQ(210e9, second.Modulus);
  EXPECT_FALSE(first.IsLast);
  EXPECT_TRUE(second.IsLast);
  EXPECT_FALSE(first.HasFreeEnd);
  EXPECT_TRUE(second.HasFreeEnd);
  ASSERT_NE(nullptr, second.Terms);
  // The cantilever's terms: tip load 2 + start force 2 + start moment 2, 3 transverse, 3 axial.
  EXPECT_EQ(12u, second.Terms->size());
  // The terms use member positions too: the cantilever's first term starts at 5, not at 0.
  EXPECT_EQ(5, second.Terms->front().Start.Value());

  // Loads is a variant, so the alternative is asserted before std::get, which would otherwise
  // throw.
  ASSERT_TRUE(std::holds_alternative<records::ElementLoadArrays>(built.CaseValue.Loads));
  const auto& loads = std::get<records::ElementLoadArrays>(built.CaseValue.Loads);
  ASSERT_EQ(2u, loads->size());
  EXPECT_EQ(model.ElementLoads->at(1).size(), loads->at(1).size());
  EXPECT_EQ(0, built.CaseValue.EndActions.Length.Value());

  // Node i carries span i's start support, the last node the last span's end support.
  ASSERT_NE(nullptr, built.CaseValue.NodeResults);
  const auto& tagged = *built.CaseValue.NodeResults;
  ASSERT_EQ(3u, tagged.size());
  const char* sources[] = {"A", "B", "C"};
  const double positions[] = {0, 5, 7};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sources[i], tagged[i].Source);
    EXPECT_EQ(i, tagged[i].NodeIndex);
    EXPECT_EQ(positions[i], tagged[i].Position);
    // Tagging must pass the solver's result on unchanged, bounds included, and only add source,
    // index and position.
    EXPECT_TRUE(SameRecord(solution->NodeResults[i], tagged[i].Result));
  }
  const auto projected = LoadModel::Project(solution->NodeResults, spans);
  EXPECT_EQ(3u, projected.size());

  // More spans than elements cannot be paired.
  const std::vector<records::LoadSpan> tooMany{spans[0], spans[1], spans[1]};
  EXPECT_THROW((void)LoadModel::Build(*model.ElementLoads, solution->NodeResults, solution->ElementResults, tooMany,
                                      *model.Nodes, *model.Elements),
               std::out_of_range);
}

}  // namespace
}  // namespace engine::loads
