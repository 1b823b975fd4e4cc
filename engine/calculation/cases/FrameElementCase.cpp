// The load case of one element of a solved frame: the element's loads and end forces as the case
// of the member that the element stands for.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/core/LoadFunctions.h"
#include "engine/analysis/member/LoadCase.h"
#include "engine/calculation/cases/InputCheck.h"
#include "engine/calculation/cases/LoadCases.h"
#include "engine/loads/LoadKernels.h"
#include "engine/project/frame/FrameSolutionSet.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/LoadCaseRecords.h"
#include "engine/records/SpanRecords.h"

namespace engine::calculation {

namespace {

using numeric::BoundedDouble;
using ElementLoads = std::vector<records::LoadRecord>;

// The member as one span from 0 to its length, without supports: the stiffness is the design's,
// so the member's pieces are those of the design even when the frame's element differs.
records::LoadSpan MemberSpan(const records::CalculationInputBlock& inputs) {
  records::LoadSpan span;
  span.IsLast = true;
  span.Modulus = inputs.MemberModel->ElasticModulus.BaseValue();
  span.Inertia = inputs.MemberSummary->SecondMoment.BaseValue();
  span.Area = inputs.MemberSummary->Area.BaseValue();
  span.StartPosition = 0;
  span.EndPosition = inputs.MemberLength.BaseValue();
  return span;
}

records::ComponentArray OneComponent(const records::LoadSpan& span, std::vector<records::PieceValues> terms) {
  auto shared = std::make_shared<const std::vector<records::PieceValues>>(std::move(terms));
  return std::make_shared<const std::vector<records::LoadComponent>>(
      std::vector<records::LoadComponent>{records::LoadComponent::FromSpan(span, std::move(shared))});
}

std::string Where(std::int32_t index, const char* what) {
  return "the element load case: element " + std::to_string(index) + " has no " + what;
}

const ElementLoads& LoadsAt(const records::FrameModel& model, std::int32_t index, const char* which) {
  if (!model.ElementLoads) throw std::out_of_range(Where(index, which));
  if (index < 0 || static_cast<std::size_t>(index) >= model.ElementLoads->size()) {
    throw std::out_of_range(Where(index, which));
  }
  return (*model.ElementLoads)[static_cast<std::size_t>(index)];
}

// The element's result in the results, or null when the results have none for it.
const records::ElementResult* ResultAt(const std::optional<records::FrameSolution>& results, std::int32_t index) {
  if (!results || index < 0 || static_cast<std::size_t>(index) >= results->ElementResults.size()) return nullptr;
  return &results->ElementResults[static_cast<std::size_t>(index)];
}

}  // namespace

records::LoadCaseValue LoadCases::BuildCaseValue(const records::CalculationInputBlock& inputs,
                                                 const records::FrameElement& element,
                                                 std::span<const records::LoadRecord> elementLoads,
                                                 const records::ElementResult& elementResult) {
  const records::LoadSpan span = MemberSpan(inputs);
  records::LoadCaseValue value;
  // The analysis reads a case's pieces from a component array only.
  value.Loads = OneComponent(span, loads::LoadKernels::CollectForModel(element, span, elementLoads, elementResult));
  value.EndActions.Start = elementResult.EndActions.first;
  value.EndActions.End = elementResult.EndActions.second;
  value.EndActions.Length = elementResult.Length;
  return value;
}

std::optional<analysis::LoadCase> LoadCases::Build(const records::CalculationInputBlock& inputs,
                                                   const project::FrameSolutionSet& solution, std::int32_t index,
                                                   const records::FrameElement& element) {
  if (!InputCheck::IsValid(inputs)) return std::nullopt;

  analysis::LoadCase loadCase;
  loadCase.Selection = std::make_shared<const records::CombinationSetStatus>(solution.Flags);
  // The frame's flags say whether any member had a load off it; the case says whether this one did.
  const auto position = static_cast<std::size_t>(index);
  if (index >= 0 && position < solution.ElementLoadOffMember.size()) {
    loadCase.OptionA = solution.ElementLoadOffMember[position];
  }
  const ElementLoads& baseLoads = LoadsAt(solution.Base.Model, index, "loads in the frame model");
  const records::ElementResult* baseResult = ResultAt(solution.Base.Results, index);
  if (baseResult == nullptr) {
    // Not solved: the element's own loads over the member, so the calculation still shows them.
    const records::LoadSpan span = MemberSpan(inputs);
    loadCase.Model.Loads = OneComponent(
        span, analysis::LoadFunctions::FromLoads(baseLoads, BoundedDouble(), BoundedDouble::FromDouble(span.EndPosition),
                                                 BoundedDouble::FromDouble(span.Modulus),
                                                 BoundedDouble::FromDouble(span.Inertia)));
    return loadCase;
  }

  loadCase.Model = BuildCaseValue(inputs, element, baseLoads, *baseResult);
  auto entries = std::make_shared<std::vector<analysis::CombinationEntry>>();
  entries->reserve(solution.Combinations.size());
  for (const project::CombinationSolution& combination : solution.Combinations) {
    const ElementLoads& loads = LoadsAt(combination.Model, index, "loads in a combination's model");
    const records::ElementResult* result = ResultAt(combination.Results, index);
    if (result == nullptr) {
      throw std::out_of_range(Where(index, "result under the combination ") + combination.Combination.Describe());
    }
    entries->push_back({combination.Combination, BuildCaseValue(inputs, element, loads, *result), loads});
  }
  if (!entries->empty()) loadCase.CombinationModels = std::move(entries);
  return loadCase;
}

}  // namespace engine::calculation
