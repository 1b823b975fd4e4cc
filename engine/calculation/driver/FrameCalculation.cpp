/*
 * Turns a project's frame and its members' designs into node rows and member rows. Run calls
 * Evaluate, which indexes the nodes, collects each member's inputs, assembles the frame and solves
 * it; the solution then feeds NodeRows and, element by element, MemberResults. Members, contexts,
 * collected inputs and elements are matched by position, as are node entries and node results, so
 * their orders must not be changed separately. A frame without a full set of solutions yields
 * flags but no rows, while wrong input throws.
 */
#include "engine/calculation/driver/FrameCalculation.h"

#include <stdexcept>
#include <utility>

#include "engine/analysis/member/MemberEnds.h"
#include "engine/project/frame/FrameAnalysis.h"
#include "engine/project/frame/FrameAssembly.h"
#include "engine/records/CalculationInputs.h"
#include "engine/records/DesignInput.h"
#include "numeric/QuantityKind.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitPreferences.h"

namespace engine::calculation {

namespace {

using numeric::Quantity;

// Members without an Id are named by their position counted from one: index 0 reads "member 1".
std::string MemberName(const records::SketchMember& member, std::size_t index) {
  return member.Id ? "member '" + *member.Id + "'" : "member " + std::to_string(index + 1);
}

// The returned reference points into the model, so the model must outlive it, and nodeIndex must
// have been built from that same model. A missing id takes the same path as an unknown one and
// throws; member, index and end serve only the message.
const records::SketchNode& NodeOf(const records::ProjectDocument& model, const NodeIndex& nodeIndex,
                                  const records::SketchMember& member, std::size_t index,
                                  const std::optional<std::string>& id, const char* end) {
  const auto found = id ? nodeIndex.find(*id) : nodeIndex.end();
  if (found == nodeIndex.end()) {
    throw std::out_of_range("The frame calculation: the " + std::string(end) + " node " +
                            (id ? "'" + *id + "'" : std::string("(none)")) + " of " + MemberName(member, index) +
                            " is not a node of the project.");
  }
  return (*model.Nodes)[found->second];
}

// The bounded value is snapped first, so a displacement that is zero within its bound is shown as
// zero and not as numerical noise.
Quantity Displacement(const numeric::BoundedDouble& value, const numeric::UnitPreferences& units) {
  return Quantity::FromBaseValue(numeric::QuantityKind::Length, value.Snapped())
      .WithPreferredDisplayUnit(numeric::QuantityKindTags::SecondaryLength, units);
}

// Entry i takes its values from node result i. Results beyond the entries are ignored, while too
// few throw before any row is built.
std::vector<NodeRow> RowsOf(const records::FrameSolution& results, std::span<const NodeEntry> entries,
                            const numeric::UnitPreferences& units) {
  if (results.NodeResults.size() < entries.size()) {
    throw std::out_of_range("The frame calculation: " + std::to_string(entries.size()) +
                            " nodes need as many node results; found " + std::to_string(results.NodeResults.size()));
  }
  std::vector<NodeRow> rows;
  rows.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const records::SixValueRecord& r = results.NodeResults[i];
    const NodeValues values{project::ForceQuantities::FromBounded(r.ToTuple(), units),
                            Displacement(r.DisplacementX, units), Displacement(r.DisplacementY, units)};
    // A single solution is its own largest and smallest, which gives Merge a valid starting row.
    rows.push_back(NodeRow{entries[i].first, values, values});
  }
  return rows;
}

// a or b by SI value: the larger (or the smaller), b on a tie.
const Quantity& Pick(const Quantity& a, const Quantity& b, bool larger) {
  const double x = a.BaseValue();
  const double y = b.BaseValue();
  return (larger ? x > y : x < y) ? a : b;
}

// An absent value does not take part as a zero: the larger of absent and -5 is -5. Only two absent
// values give an absent one.
std::optional<Quantity> Pick(const std::optional<Quantity>& a, const std::optional<Quantity>& b, bool larger) {
  if (!a) return b;
  if (!b) return a;
  return Pick(*a, *b, larger);
}

// Each component is picked on its own, so the five values of the outcome may come from different
// combinations and need not form one state of the frame.
NodeValues Pick(const NodeValues& a, const NodeValues& b, bool larger) {
  return NodeValues{{Pick(a.Reactions.N, b.Reactions.N, larger), Pick(a.Reactions.V, b.Reactions.V, larger),
                     Pick(a.Reactions.M, b.Reactions.M, larger)},
                    Pick(a.DisplacementX, b.DisplacementX, larger),
                    Pick(a.DisplacementY, b.DisplacementY, larger)};
}

}  // namespace

// Both rows must belong to the same node, since only a's key is kept. Merging a vertical reaction
// of 5 with one of -3 gives 5 in Largest and -3 in Smallest.
NodeRow NodeRow::Merge(const NodeRow& a, const NodeRow& b) {
  return NodeRow{a.Key, Pick(a.Largest, b.Largest, true), Pick(a.Smallest, b.Smallest, false)};
}

numeric::UnitPreferences FrameCalculation::UnitsOf(const records::ProjectDocument& model) {
  return model.Settings.Units ? numeric::UnitPreferences::FromMap(model.Settings.Units) : numeric::UnitPreferences();
}

MemberInputEntry FrameCalculation::CollectMemberInputs(const records::ProjectDocument& model,
                                                       const NodeIndex& nodeIndex,
                                                       std::span<const MemberContext> contexts,
                                                       const records::SketchMember& member, std::size_t index) {
  const records::SketchNode& start = NodeOf(model, nodeIndex, member, index, member.StartNodeId, "start");
  const records::SketchNode& end = NodeOf(model, nodeIndex, member, index, member.EndNodeId, "end");
  const analysis::MemberGeometry geometry = analysis::MemberEnds::Combine(start, end, UnitsOf(model));
  // The nodes are looked up before this check, so a member with both a wrong node and no context
  // is reported for its node.
  if (index >= contexts.size()) {
    throw std::out_of_range("The frame calculation: " + MemberName(member, index) + " has no design (" +
                            std::to_string(contexts.size()) + " designs for the members).");
  }
  const MemberContext& context = contexts[index];
  if (!context.Design) {
    throw std::invalid_argument("The frame calculation: " + MemberName(member, index) + " has no design.");
  }
  // A member without an Id gets an empty key, so several members can share it; position is what
  // tells them apart.
  return MemberInputEntry{member.Id.value_or(""),
                          records::CalculationInputs::Collect(*context.Design, geometry.Length, geometry.Angle),
                          context.SectionSource};
}

// The model's node and member lists must be present, since both are dereferenced directly.
Evaluation FrameCalculation::Evaluate(const records::ProjectDocument& model, std::span<const MemberContext> contexts) {
  NodeIndex nodeIndex;
  for (std::size_t i = 0; i < model.Nodes->size(); ++i) {
    const auto& id = (*model.Nodes)[i].Id;
    // emplace leaves an existing key alone, so the first of two nodes with the same Id is the one
    // found. Nodes without an Id cannot be looked up.
    if (id) nodeIndex.emplace(*id, i);
  }

  Evaluation evaluation;
  evaluation.MemberInputs.reserve(model.Members->size());
  project::MemberInputs assemblyInputs;
  assemblyInputs.reserve(model.Members->size());
  for (std::size_t i = 0; i < model.Members->size(); ++i) {
    MemberInputEntry entry = CollectMemberInputs(model, nodeIndex, contexts, (*model.Members)[i], i);
    // The assembly list takes its copy before the entry is moved into the evaluation; in the other
    // order it would read a moved-from entry.
    assemblyInputs.emplace_back(entry.Key, entry.Inputs);
    evaluation.MemberInputs.push_back(std::move(entry));
  }

  project::FrameAssemblyResult assembly = project::FrameAssembly::Build(model, assemblyInputs);
  evaluation.Solution = project::FrameAnalysis::Solve(assembly.Model, assembly.CategorisedLoads, model.DesignCodeKey);
  // Solve returns the whole solution set, so what the assembly found out about loads off the
  // members has to be written in afterwards.
  evaluation.Solution.Flags.HasRejectedLoad = assembly.LoadOffMember;
  evaluation.Solution.ElementLoadOffMember = std::move(assembly.ElementLoadOffMember);
  evaluation.NodeEntries = std::move(assembly.NodeEntries);
  return evaluation;
}

std::optional<std::vector<NodeRow>> FrameCalculation::NodeRows(
    const std::optional<records::FrameSolution>& base,
    std::span<const std::optional<records::FrameSolution>> combinations, std::span<const NodeEntry> entries,
    const numeric::UnitPreferences& units) {
  // The base must have results even when combinations exist, although its values then do not enter
  // the rows.
  if (!base) return std::nullopt;
  for (const auto& c : combinations) {
    if (!c) return std::nullopt;
  }
  if (combinations.empty()) return RowsOf(*base, entries, units);
  std::vector<NodeRow> merged = RowsOf(*combinations.front(), entries, units);
  for (const auto& c : combinations.subspan(1)) {
    const std::vector<NodeRow> rows = RowsOf(*c, entries, units);
    // RowsOf returns one row per entry in entry order for every combination, so merged and rows
    // have equal length and index i is the same node in both.
    for (std::size_t i = 0; i < merged.size(); ++i) merged[i] = NodeRow::Merge(merged[i], rows[i]);
  }
  return merged;
}

FrameCalculationResult FrameCalculation::Run(const records::ProjectDocument& model,
                                             std::span<const MemberContext> contexts) {
  const Evaluation evaluation = Evaluate(model, contexts);
  const project::FrameSolutionSet& solution = evaluation.Solution;
  // The node rows take their extremes over the solutions the strength checks read.
  std::vector<std::optional<records::FrameSolution>> combinationResults;
  for (auto& s : solution.Solutions()) combinationResults.push_back(std::move(s.Results));

  FrameCalculationResult result;
  // The flags are set before the early return below, so a caller without rows still learns why.
  result.Flags = solution.Flags;
  const numeric::UnitPreferences units = UnitsOf(model);
  std::optional<std::vector<NodeRow>> nodeRows =
      NodeRows(solution.Base.Results, combinationResults, evaluation.NodeEntries, units);
  if (!nodeRows) return result;

  FrameRows rows;
  rows.NodeRows = std::move(*nodeRows);
  const auto& elements = *solution.Base.Model.Elements;
  rows.MemberRows.reserve(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    rows.MemberRows.push_back(KeyedMemberRow{
        evaluation.MemberInputs.at(i).Key,
        MemberResults::Calculate(solution, units, evaluation.MemberInputs, model.DesignCodeKey, elements[i],
                                 static_cast<std::int32_t>(i))});
  }
  result.Rows = std::move(rows);
  return result;
}

}  // namespace engine::calculation
