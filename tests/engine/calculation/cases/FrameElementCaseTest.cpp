// The load case of one element of a solved frame, read back through the member analysis.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/core/BoundedPolynomial.h"
#include "engine/analysis/member/AnalysisModel.h"
#include "engine/analysis/member/LoadCase.h"
#include "engine/calculation/cases/LoadCases.h"
#include "engine/project/frame/FrameAnalysis.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/InputValues.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "numeric/QuantityKind.h"
#include "tests/support/TestSupport.h"
#include "tests/engine/calculation/cases/InputBlocks.h"

namespace {

using engine::analysis::AnalysisModel;
using engine::analysis::BoundedPolynomial;
using engine::analysis::LoadCase;
using engine::calculation::LoadCases;
using engine::project::FrameAnalysis;
using engine::project::FrameSolutionSet;
using engine::records::CalculationInputBlock;
using engine::records::ComponentArray;
using engine::records::FrameElement;
using engine::records::FrameModel;
using engine::records::FrameNode;
using engine::records::InputValue;
using engine::records::LoadRecord;
using numeric::BoundedDouble;
using numeric::Quantity;
using numeric::QuantityKind;

constexpr double E = 200e9;
constexpr double I = 8e-5;
constexpr double A = 5e-3;
constexpr double L = 5;

BoundedDouble F(double v) { return BoundedDouble::FromDouble(v); }
using inputblocks::Q;

// The design of one span: E, I and A of the frame's elements, length L, no loads of its own.
CalculationInputBlock Inputs(double length = L) {
  CalculationInputBlock c;
  c.DesignId = "span";
  c.MemberLength = Q(QuantityKind::Length, length);
  auto model = std::make_shared<engine::records::MemberModel>();
  model->ElasticModulus = Q(QuantityKind::Stress, E);
  c.MemberModel = model;
  auto summary = std::make_shared<engine::records::MemberSummary>();
  summary->Area = Q(QuantityKind::Area, A);
  summary->SecondMoment = Q(QuantityKind::SecondMoment, I);
  c.MemberSummary = summary;
  return c;
}

FrameNode Node(double x, bool fixedX) {
  FrameNode n;
  n.X = x;
  n.FixedX = fixedX;
  n.FixedY = true;
  return n;
}

FrameElement Element(int start, int end) {
  FrameElement e;
  e.StartNode = start;
  e.EndNode = end;
  e.Modulus = F(E);
  e.Inertia = F(I);
  e.Area = F(A);
  return e;
}

// A uniform load of w N/m across the element (negative: downwards).
LoadRecord Uniform(const char* id, double w) {
  engine::records::DistributedLoad d;
  d.Id = id;
  d.StartPosition = BoundedDouble::Exact(0);
  d.EndPosition = F(L);
  d.StartValue = F(w);
  d.EndValue = F(w);
  return d;
}

// Two equal spans of L on three supports, both spans under the same loads.
FrameModel TwoSpans(const std::vector<LoadRecord>& loads) {
  FrameModel m;
  m.Nodes = std::make_shared<std::vector<FrameNode>>(std::vector<FrameNode>{Node(0, true), Node(L, false),
                                                                            Node(2 * L, false)});
  m.Elements = std::make_shared<std::vector<FrameElement>>(std::vector<FrameElement>{Element(0, 1), Element(1, 2)});
  m.ElementLoads = std::make_shared<std::vector<std::vector<LoadRecord>>>(
      std::vector<std::vector<LoadRecord>>{loads, loads});
  return m;
}

// The bending moment of the case's loads of the source (absent: its own) at x.
double MomentAt(const LoadCase& loadCase, const std::optional<std::string>& source, double x) {
  for (const auto& piece : AnalysisModel::EvaluatePieces(AnalysisModel::Analyse(loadCase), source)) {
    if (piece->Start().Value() <= x && x <= piece->End().Value()) {
      return BoundedPolynomial::Evaluate(piece->Values().Polynomial2, F(x)).Value();
    }
  }
  ADD_FAILURE() << "no piece holds " << x;
  return 0;
}

double DeflectionAt(const LoadCase& loadCase, double x) {
  for (const auto& piece : AnalysisModel::EvaluatePieces(AnalysisModel::Analyse(loadCase), std::nullopt)) {
    if (piece->Start().Value() <= x && x <= piece->End().Value()) {
      return BoundedPolynomial::Evaluate(piece->Values().Polynomial4, F(x)).Value();
    }
  }
  ADD_FAILURE() << "no piece holds " << x;
  return 0;
}

const engine::records::LoadComponent& OnlyComponent(const engine::records::LoadCaseValue& value) {
  const auto& components = std::get<ComponentArray>(value.Loads);
  EXPECT_EQ(1u, components->size());
  return components->front();
}

// Two equal spans under w, each span a propped cantilever (AISC Manual, Table 3-23, case 12):
// the interior support moment is wL^2/8, the largest span moment 9wL^2/128 at 3L/8, and the
// deflection wx(L^3 - 3Lx^2 + 2x^3)/(48 EI). The element's case shows the continuity that the
// member alone would not.
TEST(FrameElementCase, TheCaseOfASpanOfAContinuousBeamShowsTheMomentsOfTheFrame) {
  constexpr double w = 10e3;
  const FrameModel model = TwoSpans({Uniform("D", -w)});
  const FrameSolutionSet solution =
      FrameAnalysis::Solve(model, std::vector<engine::codes::CategorizedLoad>{{"D", 1}}, std::nullopt);
  ASSERT_TRUE(solution.Base.Results.has_value());

  const auto loadCase = LoadCases::Build(Inputs(), solution, 0, model.Elements->at(0));
  ASSERT_TRUE(loadCase.has_value());
  EXPECT_NEAR_REL(-w * L * L / 8, MomentAt(*loadCase, std::nullopt, L), 1e-9);
  EXPECT_NEAR_REL(9 * w * L * L / 128, MomentAt(*loadCase, std::nullopt, 3 * L / 8), 1e-9);
  for (const double x : {0.25 * L, 0.4215 * L, 0.8 * L}) {
    EXPECT_NEAR_REL(-w * x * (L * L * L - 3 * L * x * x + 2 * x * x * x) / (48 * E * I), DeflectionAt(*loadCase, x),
                    1e-9);
  }

  // The component is the whole member with the design's stiffness; the end data is the result's.
  const auto& component = OnlyComponent(loadCase->Model);
  EXPECT_EQ(0, component.StartPosition);
  EXPECT_EQ(L, component.EndPosition);
  EXPECT_EQ(E, component.Modulus);
  EXPECT_EQ(I, component.Inertia);
  EXPECT_TRUE(component.IsLast);
  EXPECT_FALSE(component.HasFreeEnd);
  const auto& result = solution.Base.Results->ElementResults[0];
  EXPECT_EQ(result.EndActions.first, loadCase->Model.EndActions.Start);
  EXPECT_EQ(result.EndActions.second, loadCase->Model.EndActions.End);
  EXPECT_EQ(result.Length, loadCase->Model.EndActions.Length);
  EXPECT_EQ(nullptr, loadCase->Model.NodeResults);
  EXPECT_EQ(nullptr, loadCase->Projection);
  ASSERT_NE(nullptr, loadCase->Selection);
  EXPECT_EQ(solution.Flags, *loadCase->Selection);
}

// Under a design code every combination gets its entry: the element's loads in that model and
// the interior moment of the factored loads, (sum of factor x w) L^2/8.
TEST(FrameElementCase, EveryCombinationHasTheElementsCaseUnderItsFactoredLoads) {
  constexpr double dead = 10e3;
  constexpr double live = 6e3;
  const FrameModel model = TwoSpans({Uniform("D", -dead), Uniform("L", -live)});
  const std::vector<engine::codes::CategorizedLoad> loads{{"D", 1}, {"L", 2}};
  const FrameSolutionSet solution =
      FrameAnalysis::Solve(model, loads, std::string("LRFD"));  // the strength-design code
  ASSERT_GE(solution.Combinations.size(), 2u);

  const auto loadCase = LoadCases::Build(Inputs(), solution, 1, model.Elements->at(1));
  ASSERT_TRUE(loadCase.has_value());
  ASSERT_EQ(solution.Combinations.size(), loadCase->CombinationModels->size());
  for (std::size_t k = 0; k < solution.Combinations.size(); ++k) {
    const auto& entry = (*loadCase->CombinationModels)[k];
    const std::string text = entry.Combination.Describe();
    SCOPED_TRACE(text);
    EXPECT_EQ(solution.Combinations[k].Combination.Describe(), text);
    EXPECT_EQ(solution.Combinations[k].Model.ElementLoads->at(1), entry.Responses);
    const auto lookup = FrameAnalysis::MakeLookup(entry.Combination);
    const auto factor = [&](const char* id) { return lookup.contains(id) ? lookup.at(id) : 0.0; };
    const double w = factor("D") * dead + factor("L") * live;
    // Element 1 starts at the interior support.
    EXPECT_NEAR_REL(-w * L * L / 8, MomentAt(*loadCase, text, 0), 1e-9);
    EXPECT_EQ(solution.Combinations[k].Results->ElementResults[1].EndActions.first,
              entry.CaseValue.EndActions.Start);
  }
}

TEST(FrameElementCase, InvalidInputsGiveNoCaseAndAMemberWithoutLoadsHasOne) {
  const FrameModel model = TwoSpans({});
  const FrameSolutionSet solution = FrameAnalysis::Solve(model, {}, std::nullopt);

  CalculationInputBlock momentInForce = Inputs();
  momentInForce.PointLoads = std::make_shared<const std::vector<std::shared_ptr<const InputValue>>>(
      std::vector<std::shared_ptr<const InputValue>>{std::make_shared<const InputValue>(
          engine::records::ToInputValueWithDefault(Q(QuantityKind::Length, 1), Q(QuantityKind::Force, 10e3)))});
  ASSERT_NE(engine::records::ElementKindTags::Force, (*momentInForce.PointLoads)[0]->Kind);
  struct Case {
    const char* name;
    CalculationInputBlock inputs;
  };
  const Case invalid[] = {{"length 0", Inputs(0)}, {"negative length", Inputs(-L)},
                          {"a moment entered with a force unit", momentInForce}};
  for (const Case& c : invalid) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(LoadCases::Build(c.inputs, solution, 0, model.Elements->at(0)).has_value());
  }

  // No loads and no positions: a case of zero moments and no combinations.
  const auto unloaded = LoadCases::Build(Inputs(), solution, 0, model.Elements->at(0));
  ASSERT_TRUE(unloaded.has_value());
  EXPECT_EQ(LoadCase::NoCombinations(), unloaded->CombinationModels);
  EXPECT_NEAR(0, MomentAt(*unloaded, std::nullopt, L / 2), 1e-9);
}

// A frame that was not solved: the element's own loads over the member, no combinations, the
// solution's flags; an element the models do not hold fails naming its index.
TEST(FrameElementCase, AnUnsolvedFrameGivesTheElementsOwnLoadsAndABadIndexFails) {
  FrameSolutionSet unsolved;
  unsolved.Base.Model = TwoSpans({Uniform("D", -10e3)});
  unsolved.Flags.ThirdCondition = true;
  const auto loadCase = LoadCases::Build(Inputs(), unsolved, 1, unsolved.Base.Model.Elements->at(1));
  ASSERT_TRUE(loadCase.has_value());
  const auto& component = OnlyComponent(loadCase->Model);
  EXPECT_EQ(L, component.EndPosition);
  ASSERT_NE(nullptr, component.Terms);
  EXPECT_FALSE(component.Terms->empty());
  EXPECT_EQ(BoundedDouble(), loadCase->Model.EndActions.Length);
  EXPECT_EQ(LoadCase::NoCombinations(), loadCase->CombinationModels);
  EXPECT_TRUE(loadCase->Selection->ThirdCondition);

  const FrameSolutionSet solved = FrameAnalysis::Solve(unsolved.Base.Model, {}, std::nullopt);
  for (const int index : {-1, 2}) {
    SCOPED_TRACE(index);
    testsupport::ExpectFailure<std::out_of_range>(
        [&] { (void)LoadCases::Build(Inputs(), solved, index, solved.Base.Model.Elements->at(0)); },
        "the element load case: element " + std::to_string(index) + " has no loads in the frame model");
  }
}

}  // namespace
