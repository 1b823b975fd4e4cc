// The engine's section view of a page.
#include "ui/navigation/binding/EngineSectionView.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/analysis/assembly/PageCalculation.h"
#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/checks/runners/SegmentSet.h"
#include "engine/codes/combinations/LoadCombination.h"
#include "engine/records/DesignInput.h"
#include "numeric/BoundedVector.h"
#include "services/guard/Exceptions.h"

namespace ui::navigation {

namespace {

// The member cut at its nodes, as the checks cut it.
std::vector<engine::records::BoundedSegment> SegmentsOf(const engine::calculation::CalculationResult& result) {
  // Positions are gathered as base values, the same measure as the member length passed with them
  // below. A missing node list or a null node adds nothing, so a member without nodes hands over
  // an empty list.
  std::vector<double> positions;
  if (result.Request.Nodes) {
    for (const auto& node : *result.Request.Nodes) {
      if (node) positions.push_back(node->Position.BaseValue());
    }
  }
  return engine::checks::SegmentSet::FromPositions(positions, result.Request.MemberLength.BaseValue());
}

// The page's position as the picked point and the selected element's positions as the items.
std::optional<results::DiagramSelection> SelectionOf(const PositionSpanValue& span) {
  // Position 0 with no element positions counts as nothing picked. Position 0 with element
  // positions {2.0} still gives a selection: the point at 0 and one item at 2.0.
  if (span.Positions.empty() && span.Current == 0.0) return std::nullopt;
  results::DiagramSelection selection;
  selection.Point = results::SelectionPoint{numeric::BoundedVector::FromDoubles(std::vector<double>{span.Current}), {}};
  for (double x : span.Positions) {
    selection.Items.push_back(results::SelectionPoint{numeric::BoundedVector::FromDoubles(std::vector<double>{x}), {}});
  }
  return selection;
}

}  // namespace

SectionPresentation EngineSectionView::Build(const SectionBuildRequest& request) {
  const auto& design = request.Inputs.Design;
  // Tested up front because both the run and the member part below dereference the design.
  if (!design) throw services::NullReferenceError("the page has no design to calculate");

  engine::analysis::PagePositions positions;
  positions.Position = numeric::BoundedDouble::FromDouble(request.Positions.Current);
  for (double x : request.Positions.Positions) positions.Positions.push_back(numeric::BoundedDouble::FromDouble(x));
  std::optional<numeric::BoundedDouble> selected;
  // The run takes one selected position besides the full list, and the first one stands for the
  // element: {1.5, 3.0} gives 1.5. Without element positions it stays empty and only the page's
  // own position is passed.
  if (!positions.Positions.empty()) selected = positions.Positions.front();
  std::optional<engine::codes::LoadCombination> combination;
  if (request.Combination) combination = *request.Combination;

  auto run = std::make_shared<const engine::analysis::PageRun>(engine::analysis::PageCalculation::Run(
      *design, request.Inputs.Companion, std::nullopt, selected, positions, request.Units, combination));

  auto result = std::make_shared<PresentationResult>();
  // Starts with the length entered in the design, which stays when the run yields no result.
  // Otherwise the length the engine worked with replaces it.
  PresentationMemberPart member{design->Length};
  if (run->Result) {
    const auto& calculated = *run->Result;
    member.Length = calculated.Request.MemberLength;
    result->Segments = SegmentsOf(calculated);
    if (calculated.Combinations) {
      // The entry's value has no meaning of its own here: the run's set-up of the same
      // combination holds its series.
      for (const auto& entry : *calculated.Combinations) {
        result->CombinationEntries.push_back({entry.Combination.Describe(), 0.0});
      }
    }
  }
  // Set outside the result test, so a run without a result still carries the selection and the run
  // itself, with no segments or combination entries.
  result->Selection = SelectionOf(request.Positions);
  // Moved last, since the block above reads the calculated result through this pointer.
  result->Run = std::move(run);

  SectionPresentation presentation;
  presentation.MemberPart = std::move(member);
  presentation.Result = std::move(result);
  return presentation;
}

}  // namespace ui::navigation
