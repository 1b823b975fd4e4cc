#include "engine/project/frame/FrameAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameModels.h"
#include "engine/codes/combinations/CombinationGenerators.h"
#include "engine/checks/strengths/DesignCode.h"
#include "engine/loads/LoadSystem.h"
#include "tests/support/FrameSolutions.h"

namespace {

using namespace frametest;
using engine::codes::CategorizedLoad;
using engine::project::FrameAnalysis;
using engine::project::FrameEquilibrium;

constexpr double L = 5.0;
constexpr double w = -10e3;  // 10 kN/m downwards on a beam laid along +x

double Ry(const engine::records::FrameSolution& s, int node) { return s.NodeResults[node].ReactionY.Value(); }

struct Case {
  const char* name;
  FrameModel model;
};

std::vector<Case> Frames() {
  const double c = std::cos(std::numbers::pi / 6), s = std::sin(std::numbers::pi / 6);
  FrameModel portal = Model({Fixed(0, 0), Node(0, 4), Node(6, 4), Fixed(6, 0)},
                            {Element(0, 1), Element(1, 2), Element(2, 3)}, {{}, {Uniform("D", w, 6)}, {}});
  (*portal.Nodes)[1].LoadX = 20e3;
  return {
      {"simple span", Model({Pinned(0, 0), Node(L, 0, false, true)}, {Element(0, 1)}, {{Uniform("D", w, L)}})},
      {"two equal spans",
       Model({Pinned(0, 0), Node(L, 0, false, true), Node(2 * L, 0, false, true)}, {Element(0, 1), Element(1, 2)},
             {{Uniform("D", w, L)}, {Uniform("D", w, L)}})},
      {"fixed-fixed", Model({Fixed(0, 0), Fixed(L, 0)}, {Element(0, 1)}, {{Uniform("D", w, L), Point("P", -3e3, 1.5)}})},
      {"portal under a lateral load", portal},
      // Gravity on a member at 30 degrees: the load's angle from the member axis is -(90 + 30) degrees.
      {"inclined member under gravity",
       Model({Pinned(0, 0), Node(L * c, L * s, false, true)}, {Element(0, 1)},
             {{Uniform("D", 10e3, L, -std::numbers::pi * 2 / 3), Point("P", 2e3, 2, 0.3)}})},
  };
}

// Hand statics: the sum of applied loads, in global axes, for loads given in element axes.
TEST(FrameAnalysis, ReactionsBalanceTheAppliedLoadsAndEveryElementBalances) {
  for (const auto& [name, model] : Frames()) {
    SCOPED_TRACE(name);
    const auto outcome = FrameAnalysis::SolveModel(model);
    ASSERT_TRUE(outcome.Status.HasSolution);
    EXPECT_FALSE(outcome.Status.SolutionFlagged);
    const auto& r = *outcome.Results;
    double fx = 0, fy = 0, scale = 0;
    for (std::size_t k = 0; k < model.Nodes->size(); ++k) {
      fx += r.NodeResults[k].ReactionX.Value() + (*model.Nodes)[k].LoadX.value_or(0);
      fy += r.NodeResults[k].ReactionY.Value() + (*model.Nodes)[k].LoadY.value_or(0);
    }
    for (std::size_t i = 0; i < model.Elements->size(); ++i) {
      const auto& e = (*model.Elements)[i];
      const auto& s = (*model.Nodes)[e.StartNode];
      const auto& t = (*model.Nodes)[e.EndNode];
      const double len = std::hypot(t.X - s.X, t.Y - s.Y), c = (t.X - s.X) / len, sn = (t.Y - s.Y) / len;
      for (const auto& load : (*model.ElementLoads)[i]) {
        double total = 0, angle = std::numbers::pi / 2;
        if (const auto* d = std::get_if<DistributedLoad>(&load)) {
          total = d->StartValue.Value() * (d->EndPosition.Value() - d->StartPosition.Value());
          if (d->Angle) angle = d->Angle->Value();
        } else if (const auto* p = std::get_if<PointLoad>(&load)) {
          total = p->Value.Value();
          if (p->Angle) angle = p->Angle->Value();
        }
        const double along = total * std::cos(angle), across = total * std::sin(angle);
        fx += along * c - across * sn;
        fy += along * sn + across * c;
        scale += std::fabs(total);
      }
    }
    EXPECT_NEAR(0, fx, 1e-9 * scale);
    EXPECT_NEAR(0, fy, 1e-9 * scale);
    EXPECT_FALSE(FrameEquilibrium::NodesUnbalanced(model, r));
    for (int i = 0; i < static_cast<int>(model.Elements->size()); ++i) {
      EXPECT_EQ((engine::project::ElementBalance{}), FrameEquilibrium::Balance(model, r, i)) << "element " << i;
    }
  }
}

// The tests see a fault: a reaction off by 1 N unbalances its node, an end shear off by 1 N its
// element.
TEST(FrameAnalysis, TheEquilibriumTestsFindATamperedSolution) {
  const auto model = Frames()[1].model;
  auto r = *FrameAnalysis::SolveModel(model).Results;
  auto node = r;
  node.NodeResults[1].ReactionY = node.NodeResults[1].ReactionY + BoundedDouble::Exact(1);
  EXPECT_TRUE(FrameEquilibrium::NodesUnbalanced(model, node));
  auto element = r;
  auto& v1 = std::get<1>(element.ElementResults[0].EndActions.first);
  v1 = v1 + BoundedDouble::Exact(1);
  EXPECT_TRUE(FrameEquilibrium::Balance(model, element, 0).ForcesDiffer);
  EXPECT_TRUE(FrameEquilibrium::AnyElementUnbalanced(model, element));
}

// Continuous beam tables: two equal spans 3wL/8, 10wL/8, 3wL/8, support moment wL²/8; fixed-fixed
// end moments wL²/12; simple span wL/2.
TEST(FrameAnalysis, BeamReactionsAndMomentsMatchTheTextbookValues) {
  const auto frames = Frames();
  const auto simple = *FrameAnalysis::SolveModel(frames[0].model).Results;
  EXPECT_NEAR(25e3, Ry(simple, 0), 1e-6);
  EXPECT_NEAR(25e3, Ry(simple, 1), 1e-6);
  const auto two = *FrameAnalysis::SolveModel(frames[1].model).Results;
  EXPECT_NEAR(18.75e3, Ry(two, 0), 1e-6);
  EXPECT_NEAR(62.5e3, Ry(two, 1), 1e-6);
  EXPECT_NEAR(18.75e3, Ry(two, 2), 1e-6);
  EXPECT_NEAR(31.25e3, std::fabs(std::get<2>(two.ElementResults[0].EndActions.second).Value()), 1e-6);
  const auto fixedModel = Model({Fixed(0, 0), Fixed(L, 0)}, {Element(0, 1)}, {{Uniform("D", w, L)}});
  const auto fixed = *FrameAnalysis::SolveModel(fixedModel).Results;
  EXPECT_NEAR(10e3 * L * L / 12, std::fabs(fixed.NodeResults[0].ReactionMoment.Value()), 1e-6);
  EXPECT_NEAR(10e3 * L * L / 12, std::fabs(fixed.NodeResults[1].ReactionMoment.Value()), 1e-6);
}

// AISC Design Example F.1-1A: D = 0.45 kip/ft, L = 0.75 kip/ft; ASD D + L = 1.20, LRFD 1.2D + 1.6L
// = 1.74 kip/ft. The simple-span reaction is w·L/2 of the governing combination.
// Solved together (one stiffness, one elimination with a right-hand side per model), every
// combination and the unfactored model come out to the last bit as solved one by one: a two-span
// member with a settled middle support under permanent, office, snow and wind loads of every kind
// (uniform, partial linearly varying, point, moment), in each code.
TEST(FrameAnalysis, SolvingTheCombinationsTogetherChangesNoBit) {
  DistributedLoad wind;
  wind.Id = "W";
  wind.StartValue = F(3.7e3);
  wind.EndValue = F(-1.3e3);
  wind.StartPosition = F(0.7);
  wind.EndPosition = F(3.9);
  engine::records::PointMoment snowMoment;
  snowMoment.Id = "S";
  snowMoment.Value = F(2.3e3);
  snowMoment.Position = F(1.1);
  auto model = Model({Pinned(0, 0), Node(L, 0, false, true), Node(2 * L, 0, false, true)},
                     {Element(0, 1), Element(1, 2)},
                     {{Uniform("G", w, L), Point("Q", -7.3e3, 1.7), wind},
                      {Uniform("G", w, L), Uniform("Q", -4.1e3, L), snowMoment, Point("S", -1.9e3, 3.3)}});
  (*model.Nodes)[1].SettlementY = -4.3e-3;
  const std::vector<CategorizedLoad> loads{{"G", 1}, {"Q", 4}, {"S", 12}, {"W", 13}};
  for (const char* code : {"LRFD", "ASD", "EU"}) {
    SCOPED_TRACE(code);
    const auto set = FrameAnalysis::Solve(model, loads, std::string(code));
    ASSERT_GT(set.Combinations.size(), 3u);
    EXPECT_TRUE(set.Flags.HasSolution);
    const auto alone = FrameAnalysis::SolveModel(model);
    ASSERT_TRUE(set.Base.Results && alone.Results);
    testsupport::ExpectSameSolution(*alone.Results, *set.Base.Results);
    for (const auto& c : set.Combinations) {
      SCOPED_TRACE(c.Combination.Describe());
      const auto one = FrameAnalysis::EvaluateCombination(model, c.Combination);
      ASSERT_TRUE(one.Results && c.Results);
      EXPECT_FALSE(one.Status.SolutionFlagged);
      testsupport::ExpectSameSolution(*one.Results, *c.Results);
    }
  }
}

// A model whose nodes or elements are not those of the others cannot share their stiffness.
TEST(FrameAnalysis, ModelsSolvedTogetherShareTheirFrame) {
  const auto a = Model({Pinned(0, 0), Node(L, 0, false, true)}, {Element(0, 1)}, {{Uniform("D", w, L)}});
  const auto b = Model({Pinned(0, 0), Node(L, 0, false, true)}, {Element(0, 1)}, {{Uniform("D", w, L)}});
  const std::vector<const FrameModel*> models{&a, &b};
  EXPECT_THROW((void)engine::loads::LoadSystem::SolveEach(models), std::invalid_argument);
  EXPECT_TRUE(engine::loads::LoadSystem::SolveEach({}).empty());
}

TEST(FrameAnalysis, CombinationsFactorTheLoadsOfTheChosenCode) {
  constexpr double kipPerFt = 4448.2216152605 / 0.3048;
  const auto model = Model({Pinned(0, 0), Node(L, 0, false, true)}, {Element(0, 1)},
                           {{Uniform("D", -0.45 * kipPerFt, L), Uniform("L", -0.75 * kipPerFt, L)}});
  const std::vector<CategorizedLoad> loads{{"D", 0}, {"L", 2}};
  struct Row {
    const char* code;
    double governing;  // kip/ft
  };
  for (const auto& [code, governing] : {Row{"ASD", 1.20}, Row{"LRFD", 1.74}}) {
    SCOPED_TRACE(code);
    const auto set = FrameAnalysis::Solve(model, loads, std::string(code));
    ASSERT_FALSE(set.Combinations.empty());
    EXPECT_TRUE(set.Flags.HasSolution);
    EXPECT_TRUE(set.Notes.empty());
    double largest = 0;
    for (const auto& s : set.Solutions()) largest = std::max(largest, Ry(*s.Results, 0) + Ry(*s.Results, 1));
    EXPECT_NEAR(governing * kipPerFt * L, largest, 1e-6 * largest);
  }
}

// Partial-factor code: G = 10 kN/m (code 1), Q = 5 kN/m (category A, code 3); the fundamental
// combination 1.35 G + 1.5 Q = 21 kN/m governs. An uncategorised (live) load under the
// strength-design code is factored 1.6 (1.2D + 1.6L with no D), not 1.4 or 1.2.
TEST(FrameAnalysis, TheGoverningCombinationOfEachCodeFactorsTheLoadsByHand) {
  struct Row {
    const char* name;
    std::string code;
    std::vector<CategorizedLoad> loads;
    double governing;  // N/m
  };
  const std::string partial(engine::checks::DesignCodeKey::PartialFactor);
  const Row rows[] = {{"partial factor", partial, {{"G", 1}, {"Q", 3}}, 21e3},
                      {"live by default", "LRFD", {{"G", 2}}, 1.6 * 10e3}};
  for (const auto& [name, code, loads, governing] : rows) {
    SCOPED_TRACE(name);
    std::vector<LoadRecord> applied{Uniform("G", -10e3, L)};
    if (loads.size() > 1) applied.push_back(Uniform("Q", -5e3, L));
    const auto model = Model({Pinned(0, 0), Node(L, 0, false, true)}, {Element(0, 1)}, {applied});
    const auto set = FrameAnalysis::Solve(model, loads, code);
    double largest = 0;
    for (const auto& s : set.Solutions()) largest = std::max(largest, Ry(*s.Results, 0) + Ry(*s.Results, 1));
    EXPECT_NEAR(governing * L, largest, 1e-9 * largest);
  }
}

// The partial-factor example with G, W (code 13) and S (code 12): the two fundamental combinations
// with a leading variable load carry the effective factors 1.5 x 0.5 and 1.5 x 0.6 (the double
// product 0.8999999999999999). The combination count is the generator's own (its tests hold it).
TEST(FrameAnalysis, SelectionRunsTheGeneratorOfTheCode) {
  const std::vector<CategorizedLoad> loads{{"G", 1}, {"W", 13}, {"S", 12}};
  const auto combinations =
      engine::project::CombinationSelection::Select(loads, engine::checks::DesignCodeKey::PartialFactor);
  EXPECT_EQ(engine::codes::CombinationGenerators::BuildPartialFactorCode(loads, {}).size(), combinations.size());
  bool sawHalf = false, sawSixTenths = false;
  for (const auto& c : combinations) {
    for (const auto& t : *c.Terms) {
      sawHalf = sawHalf || t.EffectiveFactor() == 0.75;
      sawSixTenths = sawSixTenths || t.EffectiveFactor() == 0.8999999999999999;
    }
  }
  EXPECT_TRUE(sawHalf);
  EXPECT_TRUE(sawSixTenths);
  EXPECT_THROW((void)engine::project::CombinationSelection::Select(loads, "XYZ"), std::out_of_range);
}

TEST(FrameAnalysis, AbsentOrUnknownCodesRunTheAllowableStressCombinations) {
  const auto model = Model({Pinned(0, 0), Node(L, 0, false, true)}, {Element(0, 1)}, {{Uniform("D", w, L)}});
  const std::vector<CategorizedLoad> loads{{"D", 0}};
  const auto asd = engine::codes::CombinationGenerators::BuildAllowableStressCode(loads);
  const auto none = FrameAnalysis::Solve(model, loads, std::nullopt);
  EXPECT_EQ(asd.size(), none.Combinations.size());
  EXPECT_TRUE(none.Notes.empty());
  const auto unknown = FrameAnalysis::Solve(model, loads, std::string("XYZ"));
  EXPECT_EQ(asd.size(), unknown.Combinations.size());
  ASSERT_EQ(1U, unknown.Notes.size());
  EXPECT_NE(std::string::npos, unknown.Notes[0].find("XYZ"));
  // Without loads there is no combination, and the one solution is the base model.
  const auto unloaded = FrameAnalysis::Solve(model, {}, std::string("LRFD"));
  EXPECT_TRUE(unloaded.Combinations.empty());
  EXPECT_EQ(1U, unloaded.Solutions().size());
}

TEST(FrameAnalysis, ACombinationDropsTheLoadsItDoesNotNameAndScalesTheOthers) {
  const auto model = Model({Pinned(0, 0), Node(L, 0, false, true)}, {Element(0, 1)},
                           {{Uniform("D", w, L), Point("Q", -1e3, 2), Point(std::string(), 5, 1)}});
  using engine::codes::LoadCombination;
  using engine::codes::PartialFactor;
  auto terms = std::make_shared<std::vector<PartialFactor>>(
      std::vector<PartialFactor>{PartialFactor(CategorizedLoad("D", 0), 1.35, std::nullopt),
                                 PartialFactor(CategorizedLoad("X", 0), 0.0)});
  const LoadCombination combination({"1.35 D", engine::codes::CombinationKind::Ultimate}, std::nullopt, terms,
                                    std::nullopt);
  const auto combined = FrameAnalysis::ApplyCombination(model, combination);
  ASSERT_EQ(1U, (*combined.ElementLoads)[0].size());
  const auto& d = std::get<DistributedLoad>((*combined.ElementLoads)[0][0]);
  EXPECT_DOUBLE_EQ(1.35 * w, d.StartValue.Value());
  EXPECT_DOUBLE_EQ(1.35 * w, d.EndValue.Value());
  // A zero factor keeps the load at value 0 with bound 0.
  const auto zeroed = FrameAnalysis::ScaleLoad(FrameAnalysis::MakeLookup(combination), Point("X", 7, 1));
  EXPECT_EQ(0.0, std::get<PointLoad>(zeroed).Value.Value());
  EXPECT_EQ(0.0, std::get<PointLoad>(zeroed).Value.Error());
  // The source model keeps its loads.
  EXPECT_EQ(3U, (*model.ElementLoads)[0].size());
}

TEST(FrameAnalysis, FlagsTellUnsupportedFromUnstableFrames) {
  const std::vector<CategorizedLoad> loads{{"D", 0}};
  // No elements: nothing is flagged even though nothing solves.
  const auto empty = FrameAnalysis::Solve(Model({Pinned(0, 0)}, {}), {}, std::nullopt);
  EXPECT_FALSE(empty.Flags.ThirdCondition);
  EXPECT_FALSE(empty.Flags.FourthCondition);
  EXPECT_FALSE(empty.Flags.FifthCondition);
  // A free-floating beam: unsupported.
  const auto floating =
      FrameAnalysis::Solve(Model({Node(0, 0), Node(L, 0)}, {Element(0, 1)}, {{Uniform("D", w, L)}}), loads, "ASD");
  EXPECT_FALSE(floating.Flags.HasSolution);
  EXPECT_TRUE(floating.Flags.FourthCondition);
  EXPECT_FALSE(floating.Flags.FifthCondition);
  // Two rollers only: a supported mechanism.
  const auto mechanism = FrameAnalysis::Solve(
      Model({Node(0, 0, false, true), Node(L, 0, false, true)}, {Element(0, 1)}, {{Uniform("D", w, L)}}), loads,
      "ASD");
  EXPECT_FALSE(mechanism.Flags.HasSolution);
  EXPECT_FALSE(mechanism.Flags.FourthCondition);
  EXPECT_TRUE(mechanism.Flags.FifthCondition);
  // An element without loads: unloaded.
  const auto unloaded = FrameAnalysis::Solve(Model({Pinned(0, 0), Pinned(L, 0)}, {Element(0, 1)}), {}, "ASD");
  EXPECT_TRUE(unloaded.Flags.ThirdCondition);
  EXPECT_TRUE(unloaded.Flags.HasSolution);
}

}  // namespace
