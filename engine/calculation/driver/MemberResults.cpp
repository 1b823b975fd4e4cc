/*
 * Assembles one result row of a solved frame by reading the same element index from several
 * parallel lists: the element results, the element load arrays and the member inputs. These
 * lookups come first, so a missing or short list ends the call with an error naming the element
 * before anything is computed. The displacements then come from the element's solved deformation
 * and its loads, while the member calculation runs on a load case built for the same index. Both
 * meet in the row's calculation entry.
 */
#include "engine/calculation/driver/MemberResults.h"

#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/analysis/member/LoadCase.h"
#include "engine/calculation/cases/LoadCases.h"
#include "engine/calculation/driver/Calculation.h"
#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/loads/LoadKernels.h"
#include "engine/project/frame/FrameBuckling.h"
#include "engine/project/frame/FrameSolutionSet.h"
#include "numeric/BoundedVector.h"
#include "services/guard/Exceptions.h"

namespace engine::calculation {

namespace {

std::string Element(std::int32_t index) { return "The member results: element " + std::to_string(index); }

// The index as a position in a list of `size` items; std::out_of_range naming the list otherwise.
std::size_t Checked(std::size_t size, std::int32_t index, const char* what) {
  // A negative index is rejected before the cast to an unsigned size. In a list of 3 items, index
  // 2 passes and 3 throws; an empty list rejects every index.
  if (index < 0 || static_cast<std::size_t>(index) >= size) {
    throw std::out_of_range(Element(index) + " is not among the " + std::to_string(size) + " " + what);
  }
  return static_cast<std::size_t>(index);
}

}  // namespace

MemberRow MemberResults::Calculate(const project::FrameSolutionSet& solution, const numeric::UnitPreferences& units,
                                   std::span<const MemberInputEntry> inputs,
                                   const std::optional<std::string>& designCode, const records::FrameElement& element,
                                   std::int32_t index) {
  if (!solution.Base.Results) throw std::out_of_range(Element(index) + " has no result: the frame is not solved");
  const auto& results = solution.Base.Results->ElementResults;
  const records::ElementResult& result = results[Checked(results.size(), index, "element results")];
  if (!solution.Base.Model.ElementLoads) throw services::NullReferenceError(Element(index) + " has no load array");
  const auto& allLoads = *solution.Base.Model.ElementLoads;
  // The lookup is by position, so a member without loads still needs an entry of its own here, an
  // empty list.
  const std::vector<records::LoadRecord>& loads = allLoads[Checked(allLoads.size(), index, "element load arrays")];
  if (!result.Deformation) throw services::NullReferenceError(Element(index) + " has no deformation");
  const MemberInputEntry& entry = inputs[Checked(inputs.size(), index, "member inputs")];

  const numeric::BoundedVector positions = numeric::BoundedVector::FromDoubleVector(
      numeric::DoubleVector::Linspace(kPositions, 0, result.Length.Value()));
  auto [axial, transverse] =
      loads::LoadKernels::EvaluateAtPositions(element, loads, result.Length, *result.Deformation, positions);

  MemberRow row;
  std::tie(row.StartLoads, row.EndLoads) = project::MemberEndForces::EndLoads(solution, index, units);

  // The load case may be absent; it is handed to the calculation as it is, and no row is refused
  // here for lack of one.
  const std::optional<analysis::LoadCase> loadCase = LoadCases::Build(entry.Inputs, solution, index, element);
  CalculationOutcome outcome = Calculation::Calculate(
      entry.Inputs.PointLoads, entry.Inputs.DistributedLoads, CalculationRequests::FromInputs(entry.Inputs),
      entry.SectionSource, true, true, loadCase, units, designCode,
      project::FrameBuckling::DefaultsFor(solution.Base.Model, index));
  // The axial values must come first: SeriesA and SeriesB have the same type, so swapped arguments
  // would compile unnoticed.
  row.Calculation = MemberCalculation{axial.ToSnappedDoubleVector(), transverse.ToSnappedDoubleVector(),
                                      outcome.Flags, std::move(outcome.Result)};
  return row;
}

}  // namespace engine::calculation
