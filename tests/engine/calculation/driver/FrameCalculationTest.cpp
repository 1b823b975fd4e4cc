// The frame road: node rows over the solutions, member rows, a member calculated within its frame
// and the effective-length factors its end conditions give.
#include "engine/calculation/driver/FrameCalculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/calculation/driver/Calculation.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/project/frame/FrameAnalysis.h"
#include "engine/records/CalculationInputs.h"
#include "engine/records/DesignInput.h"
#include "engine/records/ElementKindTags.h"
#include "numeric/Decimal.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "tests/engine/calculation/cases/InputBlocks.h"
#include "tests/engine/calculation/driver/DesignInputs.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::calculation::Calculation;
using engine::calculation::CalculationResult;
using engine::calculation::FrameCalculation;
using engine::calculation::FrameInput;
using engine::calculation::MemberContext;
using engine::calculation::NodeEntry;
using engine::calculation::NodeRow;
using engine::records::CalculationInputBlock;
using engine::records::DesignInput;
using engine::records::ElementKindTags;
using engine::records::FrameSolution;
using engine::records::SixValueRecord;
using engine::records::SketchMember;
using engine::records::SketchNode;
using inputblocks::Block;
using inputblocks::Node;
using inputblocks::Point;
using inputblocks::Q;
using inputblocks::Range;
using numeric::BoundedDouble;
using numeric::QuantityKind;

constexpr double L = 5;     // m, each span
constexpr double w = 10e3;  // N/m, downwards

// The inputs as a design of the catalogue's IPE 300 in S355.
std::shared_ptr<DesignInput> Design(const std::string& id, const CalculationInputBlock& block) {
  const CalculationInputBlock inputs = designinputs::Ipe300(block);
  auto design = std::make_shared<DesignInput>();
  design->Id = id;
  design->Length = inputs.MemberLength;
  design->Summary = inputs.MemberSummary;
  design->Model = inputs.MemberModel;
  design->Parameters = inputs.DesignParameters;
  design->IncludeSelfWeight = inputs.IncludeSelfWeight;
  for (const auto& p : *inputs.PointLoads) design->PointLoads->Add(p);
  for (const auto& d : *inputs.DistributedLoads) design->DistributedLoads->Add(d);
  for (const auto& n : *inputs.Nodes) design->Nodes->Add(n);
  return design;
}

SketchNode SNode(const char* id, double x, double y, bool fixedX, bool fixedY, bool fixedRotation = false) {
  SketchNode n;
  n.Id = id;
  n.Position.X = Q(QuantityKind::Length, x);
  n.Position.Y = Q(QuantityKind::Length, y);
  n.Flag1 = fixedX;
  n.Flag2 = fixedY;
  n.Flag3 = fixedRotation;
  return n;
}

SketchMember Member(const char* id, const char* start, const char* end) {
  SketchMember m;
  m.Id = id;
  m.StartNodeId = start;
  m.EndNodeId = end;
  return m;
}

FrameInput Frame(const char* id, std::vector<SketchNode> nodes, std::vector<SketchMember> members,
                 std::vector<std::shared_ptr<DesignInput>> designs, std::optional<std::string> code = "ASD") {
  FrameInput frame;
  frame.Model.Id = id;
  frame.Model.DesignCodeKey = std::move(code);
  frame.Model.Nodes = std::make_shared<const std::vector<SketchNode>>(std::move(nodes));
  frame.Model.Members = std::make_shared<const std::vector<SketchMember>>(std::move(members));
  for (auto& d : designs) frame.Contexts.push_back(MemberContext{std::move(d), nullptr});
  return frame;
}

// A span of L under the given loads (ids and category texts as given), no supports of its own.
std::shared_ptr<DesignInput> Span(const std::string& id, std::vector<engine::records::RangeInputValue> loads) {
  return Design(id, Block(L, {}, std::move(loads), {}));
}

// Two equal spans of L: pinned at A, rollers at B and C; member "left" A-B and "right" B-C.
FrameInput TwoSpans(std::vector<engine::records::RangeInputValue> loads, std::optional<std::string> code = "ASD") {
  return Frame("two spans",
               {SNode("A", 0, 0, true, true), SNode("B", L, 0, false, true), SNode("C", 2 * L, 0, false, true)},
               {Member("left", "A", "B"), Member("right", "B", "C")}, {Span("left", loads), Span("right", loads)},
               std::move(code));
}

double Kilo(const std::optional<numeric::Quantity>& q) { return q ? q->BaseValue() / 1e3 : std::nan(""); }

// ---- Node rows ----

SixValueRecord Reactions(double rx, double ry, double dy = 0) {
  SixValueRecord r;
  r.ReactionX = BoundedDouble::FromDouble(rx);
  r.ReactionY = BoundedDouble::FromDouble(ry);
  r.DisplacementY = BoundedDouble::FromDouble(dy);
  return r;
}

FrameSolution Solved(std::vector<SixValueRecord> nodes) { return FrameSolution{std::move(nodes), {}}; }

// Hand-made solutions of one node: the rows keep per component the largest and the smallest value
// over the combinations, so an uplift under one combination shows beside the downward reaction of
// another; a reaction zero within its bound is absent, unless another solution has it.
TEST(FrameNodeRows, EveryComponentKeepsItsLargestAndSmallestValueOverTheSolutions) {
  const std::vector<NodeEntry> entries{{"A", {}}};
  const numeric::UnitPreferences units;
  const BoundedDouble tiny(1e-12, 1e4);  // zero within its bound of 2e-11
  SixValueRecord withinBound = Reactions(0, -5e3);
  withinBound.ReactionX = tiny;
  withinBound.DisplacementY = tiny;

  struct Case {
    const char* name;
    std::optional<FrameSolution> base;
    std::vector<std::optional<FrameSolution>> combinations;
    double largestY, smallestY;  // kN
    std::optional<double> largestX, smallestX;
    double largestDy, smallestDy;  // m
  };
  const Case cases[] = {
      {"no combinations: the base alone", Solved({Reactions(2e3, 18.75e3, -1e-3)}), {}, 18.75, 18.75, 2, 2, -1e-3,
       -1e-3},
      {"uplift -5 kN and +3 kN: both shown",
       Solved({Reactions(0, 1e3)}),
       {Solved({Reactions(0, -5e3, 2e-3)}), Solved({Reactions(0, 3e3, -4e-3)})},
       3, -5, std::nullopt, std::nullopt, 2e-3, -4e-3},
      {"a reaction zero in one solution, present in another",
       Solved({Reactions(0, 1e3)}),
       {Solved({withinBound}), Solved({Reactions(-7e3, 4e3)})},
       4, -5, -7, -7, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto rows = FrameCalculation::NodeRows(c.base, c.combinations, entries, units);
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(1u, rows->size());
    const NodeRow& row = rows->front();
    EXPECT_EQ("A", row.Key);
    EXPECT_DOUBLE_EQ(c.largestY, Kilo(row.Largest.Reactions.V));
    EXPECT_DOUBLE_EQ(c.smallestY, Kilo(row.Smallest.Reactions.V));
    EXPECT_EQ(c.largestX.has_value(), row.Largest.Reactions.N.has_value());
    EXPECT_EQ(c.smallestX.has_value(), row.Smallest.Reactions.N.has_value());
    if (c.largestX) {
      EXPECT_DOUBLE_EQ(*c.largestX, Kilo(row.Largest.Reactions.N));
    }
    if (c.smallestX) {
      EXPECT_DOUBLE_EQ(*c.smallestX, Kilo(row.Smallest.Reactions.N));
    }
    EXPECT_FALSE(row.Largest.Reactions.M.has_value());
    EXPECT_DOUBLE_EQ(c.largestDy, row.Largest.DisplacementY.BaseValue());
    EXPECT_DOUBLE_EQ(c.smallestDy, row.Smallest.DisplacementY.BaseValue());
    // Displacements are shown in the unit of small lengths.
    EXPECT_EQ(units.GetUnit(numeric::QuantityKindTags::SecondaryLength), row.Largest.DisplacementY.EffectiveDisplayUnit());
  }

  // No rows when the base or any combination has no solution, and none for fewer results than
  // nodes.
  EXPECT_FALSE(FrameCalculation::NodeRows(std::nullopt, {}, entries, units).has_value());
  const std::vector<std::optional<FrameSolution>> oneMissing{Solved({Reactions(0, 1)}), std::nullopt};
  EXPECT_FALSE(FrameCalculation::NodeRows(Solved({Reactions(0, 1)}), oneMissing, entries, units).has_value());
  EXPECT_THROW((void)FrameCalculation::NodeRows(Solved({}), {}, entries, units), std::out_of_range);
}

// Two spans of 5 m under 10 kN/m: reactions 3wL/8, 10wL/8, 3wL/8 = 18.75, 62.5, 18.75 kN (AISC
// Manual, Table 3-23, case 29). Unfactored they are one value per node; under the allowable-stress
// combinations of D = 10 and L = 6 kN/m the largest and smallest are those of the combinations
// with the largest and the smallest total factored load.
TEST(FrameCalculationRun, TwoSpansGiveTheContinuousBeamReactionsAndOneRowPerMember) {
  designinputs::UseShippedCatalogue();
  const FrameInput unfactored = TwoSpans({Range("D", 0, -w, L, -w, "0")});
  const auto evaluation = FrameCalculation::Evaluate(unfactored.Model, unfactored.Contexts);
  ASSERT_TRUE(evaluation.Solution.Flags.HasRejectedLoad.has_value());
  EXPECT_FALSE(*evaluation.Solution.Flags.HasRejectedLoad);
  ASSERT_EQ(2u, evaluation.MemberInputs.size());
  EXPECT_EQ("right", evaluation.MemberInputs[1].Key);
  EXPECT_EQ(L, evaluation.MemberInputs[1].Inputs.MemberLength.BaseValue());
  const auto base = FrameCalculation::NodeRows(evaluation.Solution.Base.Results, {}, evaluation.NodeEntries,
                                               FrameCalculation::UnitsOf(unfactored.Model));
  ASSERT_TRUE(base.has_value());
  ASSERT_EQ(3u, base->size());
  const double expected[] = {3 * w * L / 8, 10 * w * L / 8, 3 * w * L / 8};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR_REL(expected[i] / 1e3, Kilo((*base)[i].Largest.Reactions.V), 1e-9);
    EXPECT_EQ(Kilo((*base)[i].Largest.Reactions.V), Kilo((*base)[i].Smallest.Reactions.V));
  }

  constexpr double live = 6e3;
  const FrameInput factored = TwoSpans({Range("D", 0, -w, L, -w, "0"), Range("L", 0, -live, L, -live, "2")});
  const auto result = FrameCalculation::Run(factored.Model, factored.Contexts);
  ASSERT_TRUE(result.Rows.has_value());
  EXPECT_TRUE(result.Flags.HasSolution);
  const auto solution = FrameCalculation::Evaluate(factored.Model, factored.Contexts).Solution;
  ASSERT_GE(solution.Combinations.size(), 2u);
  double most = -1, least = 1e300;
  for (const auto& c : solution.Combinations) {
    const auto factors = engine::project::FrameAnalysis::MakeLookup(c.Combination);
    const auto f = [&](const char* id) { return factors.contains(id) ? factors.at(id) : 0.0; };
    const double total = f("D") * w + f("L") * live;
    most = std::max(most, total);
    least = std::min(least, total);
  }
  ASSERT_LT(least, most);
  const auto& rows = result.Rows->NodeRows;
  ASSERT_EQ(3u, rows.size());
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const double share = (i == 1 ? 10.0 : 3.0) * L / 8;
    EXPECT_NEAR_REL(most * share / 1e3, Kilo(rows[i].Largest.Reactions.V), 1e-9);
    EXPECT_NEAR_REL(least * share / 1e3, Kilo(rows[i].Smallest.Reactions.V), 1e-9);
  }

  // One member row per member, in member order, each with its end loads and its calculation.
  const auto& members = result.Rows->MemberRows;
  ASSERT_EQ(2u, members.size());
  EXPECT_EQ("left", members[0].Key);
  EXPECT_EQ("right", members[1].Key);
  for (const auto& m : members) {
    SCOPED_TRACE(m.Key);
    ASSERT_TRUE(m.Row.StartLoads && m.Row.EndLoads && m.Row.Calculation);
    EXPECT_EQ(engine::calculation::MemberResults::kPositions, m.Row.Calculation->SeriesB.Count());
    // Coarse resolution: 50 samples.
    EXPECT_EQ(50, m.Row.Calculation->Result.Setup->Series.Positions.Count());
    // The largest end moment over the combinations is at the interior support: w L^2 / 8.
    const auto& interior = m.Key == "left" ? m.Row.EndLoads : m.Row.StartLoads;
    ASSERT_TRUE(interior->Moment.has_value());
    EXPECT_NEAR_REL(most * L * L / 8, std::fabs(interior->Moment->Value.BaseValue()), 1e-9);
  }
  // The transverse displacement of the left span under the unfactored loads, a propped
  // cantilever's (AISC Manual, Table 3-23, case 12): -w x (L^3 - 3 L x^2 + 2 x^3) / (48 E I).
  const auto& series = members[0].Row.Calculation->SeriesB;
  const double EI = inputblocks::kModulus * inputblocks::kInertia;
  for (std::int32_t k = 0; k < series.Count(); ++k) {
    const double x = L * k / (series.Count() - 1);
    const double v = -(w + live) * x * (L * L * L - 3 * L * x * x + 2 * x * x * x) / (48 * EI);
    EXPECT_NEAR(v, series[k], 1e-9 * 1e-3) << "at x = " << x;
  }
}

// A frame without a solution (a beam on a single pin) has flags but no rows.
TEST(FrameCalculationRun, AFrameWithoutASolutionHasFlagsButNoRows) {
  const FrameInput loose = Frame("loose", {SNode("A", 0, 0, true, true), SNode("B", L, 0, false, false)},
                                 {Member("beam", "A", "B")}, {Span("beam", {Range("D", 0, -w, L, -w, "0")})});
  const auto result = FrameCalculation::Run(loose.Model, loose.Contexts);
  EXPECT_FALSE(result.Rows.has_value());
  EXPECT_FALSE(result.Flags.HasSolution);
}

TEST(FrameCalculationRun, MembersWithoutNodesOrDesignsFailByName) {
  const FrameInput frame = TwoSpans({});
  FrameInput missingNode = frame;
  missingNode.Model.Members = std::make_shared<const std::vector<SketchMember>>(
      std::vector<SketchMember>{Member("left", "A", "B"), Member("right", "B", "X")});
  testsupport::ExpectFailure<std::out_of_range>(
      [&] { (void)FrameCalculation::Evaluate(missingNode.Model, missingNode.Contexts); },
      "The frame calculation: the end node 'X' of member 'right' is not a node of the project.");
  FrameInput oneDesign = frame;
  oneDesign.Contexts.pop_back();
  testsupport::ExpectFailure<std::out_of_range>(
      [&] { (void)FrameCalculation::Evaluate(oneDesign.Model, oneDesign.Contexts); },
      "The frame calculation: member 'right' has no design (1 designs for the members).");
  // A member of zero length cannot be calculated: the frame fails, naming it.
  FrameInput zeroLength = frame;
  zeroLength.Model.Members = std::make_shared<const std::vector<SketchMember>>(
      std::vector<SketchMember>{Member("left", "A", "B"), Member("right", "B", "B")});
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { (void)FrameCalculation::Run(zeroLength.Model, zeroLength.Contexts); },
      "member \"right\" has zero length: its end nodes coincide");
}

// ---- A member within its frame ----

bool HasNote(const CalculationResult& r, std::string_view text) {
  return std::any_of(r.Notes.begin(), r.Notes.end(), [&](const auto& n) { return n.Text == text; });
}

// Either member of the two-span beam, calculated in its frame, carries the interior support
// moment w L^2 / 8 = 31.25 kN m, which governs its flexure.
TEST(CalculationRunCase, EachSpanOfTheTwoSpanBeamCarriesTheInteriorSupportMoment) {
  designinputs::UseShippedCatalogue();
  const FrameInput frame = TwoSpans({Range("D", 0, -w, L, -w, "0")});
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& design = frame.Contexts[i].Design;
    SCOPED_TRACE(*design->GetId());
    const auto outcome =
        Calculation::RunCase(std::string("ASD"), frame, design, nullptr, false, numeric::UnitPreferences());
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(static_cast<std::int32_t>(i), outcome->ElementIndex);
    EXPECT_EQ(L, outcome->Inputs.MemberLength.BaseValue());
    const auto& moment = outcome->Result.Setup->Series.Polynomial2;
    const double interior = i == 0 ? moment[moment.Count() - 1].Value() : moment[0].Value();
    EXPECT_NEAR_REL(-w * L * L / 8, interior, 1e-9);
    ASSERT_TRUE(outcome->Result.Evaluation->Flexure.Value);
    EXPECT_NEAR_REL(w * L * L / 8, outcome->Result.Evaluation->Flexure.Value->Demand.Value(), 1e-9);
    EXPECT_EQ(engine::checks::CheckState::Passes, outcome->Result.Evaluation->Flexure.Status.State);
  }

  // A design that is not a member of the frame is never calculated as another member.
  const auto stranger = Span("stranger", {});
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { (void)Calculation::RunCase(std::string("ASD"), frame, stranger, nullptr, true, numeric::UnitPreferences()); },
      "The design 'stranger' is not a member of the frame 'two spans'; it cannot be calculated in it.");
}

// Only the member whose own load lies beyond its end is told that a load was left out, on both
// frame roads; the frame's flag still says that some member had one.
TEST(CalculationRunCase, OnlyTheMemberWithALoadOffItCarriesTheNote) {
  designinputs::UseShippedCatalogue();
  const auto dead = Range("D", 0, -w, L, -w, "0");
  FrameInput frame = TwoSpans({dead});
  frame.Contexts[0].Design = Design("left", Block(L, {Point("beyond", L + 1, -1e3, "0")}, {dead}, {}));

  const auto evaluation = FrameCalculation::Evaluate(frame.Model, frame.Contexts);
  EXPECT_EQ(std::optional<bool>(true), evaluation.Solution.Flags.HasRejectedLoad);
  EXPECT_EQ((std::vector<bool>{true, false}), evaluation.Solution.ElementLoadOffMember);

  const auto result = FrameCalculation::Run(frame.Model, frame.Contexts);
  ASSERT_TRUE(result.Rows.has_value());
  const auto& members = result.Rows->MemberRows;
  ASSERT_EQ(2u, members.size());
  constexpr std::string_view note = "A load lies off the member and was left out.";
  for (std::size_t i = 0; i < 2; ++i) {
    const bool off = i == 0;
    SCOPED_TRACE(members[i].Key);
    ASSERT_TRUE(members[i].Row.Calculation.has_value());
    EXPECT_EQ(off, HasNote(members[i].Row.Calculation->Result, note));
    const auto outcome = Calculation::RunCase(std::string("ASD"), frame, frame.Contexts[i].Design, nullptr, true,
                                              numeric::UnitPreferences());
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(off, HasNote(outcome->Result, note));
  }
}

// The edited design replaces its stored counterpart before the frame is solved.
TEST(CalculationRunCase, TheDesignAsEditedIsTheOneTheFrameIsSolvedWith) {
  designinputs::UseShippedCatalogue();
  const FrameInput frame = TwoSpans({Range("D", 0, -w, L, -w, "0")});
  const auto edited = Span("left", {Range("D", 0, -2 * w, L, -2 * w, "0")});
  const auto outcome = Calculation::RunCase(std::string("ASD"), frame, edited, nullptr, true, numeric::UnitPreferences());
  ASSERT_TRUE(outcome.has_value());
  // Spans of equal stiffness under 2w and w: the support moment (2w + w) L^2 / 16.
  const auto& moment = outcome->Result.Setup->Series.Polynomial2;
  EXPECT_NEAR_REL(-3 * w * L * L / 16, moment[moment.Count() - 1].Value(), 1e-9);
}

// A member on its own and the same member as the one member of a frame with the same supports
// give the same series and governing values.
TEST(CalculationRunCase, AOneMemberFrameGivesTheResultsOfTheMemberOnItsOwn) {
  designinputs::UseShippedCatalogue();
  constexpr double span = 6;
  const auto dead = Range("w", 0, -w, span, -w, "0");
  struct Case {
    const char* name;
    CalculationInputBlock inputs;
    SketchNode start, end;
  };
  const Case cases[] = {
      {"simple span under w",
       Block(span, {}, {dead}, {Node("A", 0, ElementKindTags::Pinned), Node("B", span, ElementKindTags::Roller)}),
       SNode("A", 0, 0, true, true), SNode("B", span, 0, false, true)},
      {"simple span under P at a",
       Block(span, {Point("P", 2, -50e3, "0")}, {},
             {Node("A", 0, ElementKindTags::Pinned), Node("B", span, ElementKindTags::Roller)}),
       SNode("A", 0, 0, true, true), SNode("B", span, 0, false, true)},
      {"fixed-fixed under w",
       Block(span, {}, {dead}, {Node("A", 0, ElementKindTags::Fixed), Node("B", span, ElementKindTags::Fixed)}),
       SNode("A", 0, 0, true, true, true), SNode("B", span, 0, true, true, true)},
      {"cantilever under w", Block(span, {}, {dead}, {Node("A", 0, ElementKindTags::Fixed)}),
       SNode("A", 0, 0, true, true, true), SNode("B", span, 0, false, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto design = Design("member", c.inputs);
    const CalculationResult single =
        Calculation::RunSingle(std::string("LRFD"),
                               engine::records::CalculationInputs::Collect(*design, std::nullopt, std::nullopt),
                               nullptr, false, numeric::UnitPreferences())
            .Result;
    const FrameInput frame = Frame("one member", {c.start, c.end}, {Member("member", "A", "B")}, {design}, "LRFD");
    const auto framed = Calculation::RunCase(std::string("LRFD"), frame, design, nullptr, false,
                                             numeric::UnitPreferences());
    ASSERT_TRUE(framed.has_value());
    const CalculationResult& r = framed->Result;

    const auto same = [](const numeric::BoundedVector& a, const numeric::BoundedVector& b, const char* what) {
      SCOPED_TRACE(what);
      ASSERT_EQ(a.Count(), b.Count());
      double scale = 0;
      for (int i = 0; i < a.Count(); ++i) scale = std::max(scale, std::fabs(a[i].Value()));
      for (int i = 0; i < a.Count(); ++i) ASSERT_NEAR(a[i].Value(), b[i].Value(), 1e-9 * scale) << "sample " << i;
    };
    same(single.Setup->Series.Positions, r.Setup->Series.Positions, "positions");
    same(single.Setup->Series.Polynomial0, r.Setup->Series.Polynomial0, "shear");
    same(single.Setup->Series.Polynomial2, r.Setup->Series.Polynomial2, "moment");
    same(single.Setup->Series.Polynomial4, r.Setup->Series.Polynomial4, "deflection");
    same(single.Vectors.Polynomial2, r.Vectors.Polynomial2, "enveloped moment");
    ASSERT_EQ(single.Combinations->size(), r.Combinations->size());
    using Governing = engine::analysis::GoverningValue;
    const std::pair<const char*, std::pair<std::optional<Governing>, std::optional<Governing>>> entries[] = {
        {"flexure", {single.Evaluation->Flexure.Value, r.Evaluation->Flexure.Value}},
        {"shear", {single.Evaluation->Shear.Value, r.Evaluation->Shear.Value}}};
    for (const auto& [name, pair] : entries) {
      SCOPED_TRACE(name);
      const auto& [a, b] = pair;
      ASSERT_TRUE(a && b);
      EXPECT_NEAR_REL(a->Demand.Value(), b->Demand.Value(), 1e-9);
      ASSERT_TRUE(a->Ratio && b->Ratio);
      EXPECT_NEAR_REL(a->Ratio->Value(), b->Ratio->Value(), 1e-9);
    }
  }
}

// A cantilever column of a frame (fixed base, free top, axial load at the top) buckles with the
// factor of its end conditions, K = 2.1 (AISC 360 Commentary, Table C-A-7.1, case e), unless the
// user gives K; the same column on its own takes 1.0.
TEST(CalculationRunCase, AFrameColumnTakesTheEffectiveLengthFactorOfItsEndConditions) {
  designinputs::UseShippedCatalogue();
  constexpr double height = 4;
  const auto axial = [&] {
    auto top = Point("P", height, -100e3, "0");
    top.Angle = numeric::Quantity::Create(numeric::UnitDefinitions::Degree(), 0);
    return top;
  }();
  const auto column = [&](const char* kx, const char* ky) {
    CalculationInputBlock inputs = Block(height, {axial}, {}, {Node("A", 0, ElementKindTags::Fixed)});
    auto parameters = std::make_shared<engine::records::DesignParameters>();
    if (kx) parameters->EffectiveLengthFactorX = numeric::Decimal::Parse(kx);
    if (ky) parameters->EffectiveLengthFactorY = numeric::Decimal::Parse(ky);
    inputs.DesignParameters = parameters;
    return Design("column", inputs);
  };
  const auto frameOf = [&](const std::shared_ptr<DesignInput>& design) {
    return Frame("column", {SNode("A", 0, 0, true, true, true), SNode("B", 0, height, false, false)},
                 {Member("column", "A", "B")}, {design});
  };

  struct Case {
    const char* name;
    bool framed;
    const char* givenKx;
    const char* givenKy;
    double kx, ky;
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {"frame defaults", true, nullptr, nullptr, 2.1, 2.1, {"K = 2.1 assumed (frame end conditions, probe)"}},
      {"the user's Kx", true, "1.0", nullptr, 1.0, 2.1,
       {"Kx = 1.0 given", "Ky = 2.1 assumed (frame end conditions, probe)"}},
      {"a single member", false, nullptr, nullptr, 1.0, 1.0, {"K = default 1.0"}},
      {"a single member with K = 2.1 given", false, "2.1", "2.1", 2.1, 2.1, {"K = 2.1 given"}},
  };
  std::vector<double> capacities;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto design = column(c.givenKx, c.givenKy);
    const CalculationResult r =
        c.framed ? Calculation::RunCase(std::string("ASD"), frameOf(design), design, nullptr, true,
                                        numeric::UnitPreferences())
                       ->Result
                 : Calculation::RunSingle(std::string("ASD"),
                                          engine::records::CalculationInputs::Collect(*design, std::nullopt, std::nullopt),
                                          nullptr, true, numeric::UnitPreferences())
                       .Result;
    ASSERT_TRUE(r.Checks->Compression);
    EXPECT_EQ(c.kx, r.Checks->Compression->EffectiveLengthFactorX);
    EXPECT_EQ(c.ky, r.Checks->Compression->EffectiveLengthFactorY);
    for (const auto& note : c.notes) EXPECT_TRUE(HasNote(r, note)) << note;
    ASSERT_TRUE(r.Evaluation->Compression.Value);
    EXPECT_NEAR_REL(100e3, r.Evaluation->Compression.Value->Demand.Value(), 1e-9);
    ASSERT_TRUE(r.Evaluation->Compression.Value->Capacity);
    capacities.push_back(r.Evaluation->Compression.Value->Capacity->Value());
  }
  // The frame's factor is the buckling length of the check, Lc = 2.1 L: the capacity of the same
  // column with K = 2.1 given, well below that of K = 1.0.
  ASSERT_EQ(4u, capacities.size());
  EXPECT_NEAR_REL(capacities[3], capacities[0], 1e-12);
  EXPECT_LT(capacities[0], 0.5 * capacities[2]);
}

// The interactive entry: the design on its own without a frame, else the design's member of the
// frame; coarse, in SI units, reduced to the run summary.
TEST(CalculationRun, TheSummaryComesFromTheSingleOrTheFrameRoad) {
  designinputs::UseShippedCatalogue();
  // The left span with supports of its own, so that it can be calculated alone too.
  const auto left = Design("left", Block(L, {}, {Range("D", 0, -w, L, -w, "0")},
                                         {Node("A", 0, ElementKindTags::Pinned), Node("B", L, ElementKindTags::Roller)}));
  FrameInput frame = TwoSpans({Range("D", 0, -w, L, -w, "0")});
  frame.Contexts[0].Design = left;

  const numeric::UnitPreferences si;
  const auto single = Calculation::Run(std::string("ASD"), left, std::nullopt, nullptr);
  const auto alone = engine::calculation::RunSummary::FromResult(
      Calculation::RunSingle(std::string("ASD"),
                             engine::records::CalculationInputs::Collect(*left, std::nullopt, std::nullopt), nullptr,
                             true, si)
          .Result);
  const auto framed = Calculation::Run(std::string("ASD"), left, frame, nullptr);
  const auto inFrame = engine::calculation::RunSummary::FromResult(
      Calculation::RunCase(std::string("ASD"), frame, left, nullptr, true, si)->Result);
  ASSERT_TRUE(single.FlexureRatio && alone.FlexureRatio && framed.FlexureRatio && inFrame.FlexureRatio);
  EXPECT_EQ(*alone.FlexureRatio, *single.FlexureRatio);
  EXPECT_EQ(*inFrame.FlexureRatio, *framed.FlexureRatio);
  EXPECT_EQ(inFrame.FlexureStatus.State, framed.FlexureStatus.State);
  // Simply supported the span carries w L^2 / 8 at mid-span; continuous, the same moment at the
  // interior support: the same flexure demand, so the same ratio (one segment, Lb the span).
  EXPECT_NEAR_REL(*single.FlexureRatio, *framed.FlexureRatio, 1e-3);
}

}  // namespace
