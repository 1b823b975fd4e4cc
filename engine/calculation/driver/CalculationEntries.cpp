// The entries that choose the road of a calculation: a member on its own, or a member of its
// solved frame.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/member/LoadCase.h"
#include "engine/analysis/member/MemberEnds.h"
#include "engine/calculation/cases/LoadCases.h"
#include "engine/calculation/driver/Calculation.h"
#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/project/frame/FrameBuckling.h"
#include "engine/records/CalculationInputs.h"
#include "engine/records/DesignInput.h"
#include "numeric/DoubleVector.h"
#include "numeric/UnitPreferences.h"

namespace engine::calculation {

namespace {

// Keeps a missing Id apart from an empty one in the messages: the first reads (no Id), the second
// shows as two quotes.
std::string Quoted(const std::optional<std::string>& id) { return id ? "'" + *id + "'" : std::string("(no Id)"); }

// The position of the first member of the design's Id; a design that is not in the frame is a
// failure, never another member calculated in its place.
std::size_t MemberIndexOf(const records::ProjectDocument& model, const std::optional<std::string>& designId) {
  // A design without an Id must not reach the comparison: two absent optionals compare equal, so
  // it would match the first member that has no Id either. If an Id occurs twice, the earlier
  // member wins.
  if (designId) {
    const auto& members = *model.Members;
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (members[i].Id == designId) return i;
    }
  }
  throw std::invalid_argument("The design " + Quoted(designId) + " is not a member of the frame " +
                              Quoted(model.Id) + "; it cannot be calculated in it.");
}

// Valid indices run from 0 to the count less one, so node 4 of 4 fails. The returned reference
// points into the model, which must outlive it.
const records::FrameNode& NodeAt(const records::FrameModel& model, std::int32_t node, std::size_t element) {
  if (node < 0 || static_cast<std::size_t>(node) >= model.Nodes->size()) {
    throw std::out_of_range("The frame calculation: element " + std::to_string(element) + " refers to node " +
                            std::to_string(node) + " of " + std::to_string(model.Nodes->size()));
  }
  return (*model.Nodes)[static_cast<std::size_t>(node)];
}

}  // namespace

std::optional<CaseOutcome> Calculation::RunCase(const std::optional<std::string>& designCode,
                                                const FrameInput& frameInput,
                                                const std::shared_ptr<const records::IDesignDocument>& design,
                                                const std::shared_ptr<const records::ShapeModel>& sectionSource,
                                                bool coarse, const numeric::UnitPreferences& units) {
  if (!design) throw std::invalid_argument("The frame calculation: no design to calculate.");
  const records::ProjectDocument& model = frameInput.Model;
  const std::optional<std::string>& id = design->GetId();
  // Looked up before the frame is solved, so a design that is not in the frame fails without the
  // cost of a solution.
  const std::size_t index = MemberIndexOf(model, id);

  // The frame is solved with the design as it is now, not as it was stored.
  std::vector<MemberContext> contexts;
  contexts.reserve(frameInput.Contexts.size());
  for (const MemberContext& c : frameInput.Contexts) {
    // The design pointer is tested before its Id is read, so contexts without a design pass
    // through unchanged. A match replaces the design and its section source together; if no
    // context matches, none is added.
    const bool current = c.Design && c.Design->GetId() == id;
    contexts.push_back(current ? MemberContext{design, sectionSource} : c);
  }
  auto solution = std::make_shared<const project::FrameSolutionSet>(FrameCalculation::Evaluate(model, contexts).Solution);

  const records::FrameModel& frame = solution->Base.Model;
  // The index was found in the project's member list but is used on the solved frame's elements,
  // so the two lists must run in the same order. This test catches only a list that is too short.
  if (index >= frame.Elements->size()) {
    throw std::out_of_range("The frame calculation: member " + std::to_string(index) + " is not among the " +
                            std::to_string(frame.Elements->size()) + " elements of the frame");
  }
  const records::FrameElement& element = (*frame.Elements)[index];
  const records::FrameNode& start = NodeAt(frame, element.StartNode, index);
  const records::FrameNode& end = NodeAt(frame, element.EndNode, index);
  // The member's length and angle come from its two end nodes in the solved frame, read in the
  // project's own units, and are handed to the collected inputs.
  const analysis::MemberGeometry geometry =
      analysis::MemberEnds::Distance(numeric::DoubleVector::CreateXY(start.X, start.Y),
                                     numeric::DoubleVector::CreateXY(end.X, end.Y), FrameCalculation::UnitsOf(model));
  records::CalculationInputBlock inputs = records::CalculationInputs::Collect(*design, geometry.Length, geometry.Angle);

  const auto elementIndex = static_cast<std::int32_t>(index);
  const std::optional<analysis::LoadCase> loadCase = LoadCases::Build(inputs, *solution, elementIndex, element);
  // The inputs are passed by reference here and must stay whole until the call returns; they are
  // moved into the outcome only afterwards.
  CalculationOutcome outcome =
      Calculate(inputs.PointLoads, inputs.DistributedLoads, CalculationRequests::FromInputs(inputs), sectionSource,
                coarse, true, loadCase, units, designCode, project::FrameBuckling::DefaultsFor(frame, elementIndex));
  // Moving the solution hands over the shared pointer, not the object behind it, so the element
  // reference is still valid when it is read after the move.
  return CaseOutcome{std::move(outcome.Result), outcome.Flags, std::move(inputs), std::move(solution), elementIndex,
                     element};
}

RunSummary Calculation::Run(const std::optional<std::string>& designCode,
                            const std::shared_ptr<const records::IDesignDocument>& design,
                            const std::optional<FrameInput>& frameInput,
                            const std::shared_ptr<const records::ShapeModel>& sectionSource) {
  // Tested before the roads divide, because the single-member road dereferences the design at
  // once.
  if (!design) throw std::invalid_argument("The calculation: no design to calculate.");
  // No unit choices: every quantity the calculation makes carries the SI unit of its kind.
  const numeric::UnitPreferences units;
  if (!frameInput) {
    // Without a frame there are no end nodes to measure, so length and inclination are passed as
    // absent.
    const records::CalculationInputBlock inputs =
        records::CalculationInputs::Collect(*design, std::nullopt, std::nullopt);
    return RunSummary::FromResult(RunSingle(designCode, inputs, sectionSource, true, units).Result);
  }
  const std::optional<CaseOutcome> outcome = RunCase(designCode, *frameInput, design, sectionSource, true, units);
  if (!outcome) {
    throw std::logic_error("The calculation of the design " + Quoted(design->GetId()) + " in its frame gave no result.");
  }
  return RunSummary::FromResult(outcome->Result);
}

}  // namespace engine::calculation
