// The calculation of a project's frame: every member's inputs collected from its design, the
// frame assembled and solved under the project's design code, and the rows the screens show: one
// per node (reactions and displacements over all solutions) and one per member (its end forces
// and its own member calculation).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/calculation/driver/MemberResults.h"
#include "engine/project/frame/FrameSolutionSet.h"
#include "engine/project/frame/MemberEndForces.h"
#include "engine/records/CalculationRequest.h"
#include "engine/records/FrameModel.h"
#include "engine/records/ProjectDocument.h"
#include "engine/records/SolveStatus.h"
#include "numeric/Quantity.h"
#include "numeric/UnitPreferences.h"

namespace engine::records {
class IDesignDocument;
class ShapeModel;
}  // namespace engine::records

namespace engine::calculation {

// A member's design (its calculation context, whose Id is the member's Id in the project) and the
// custom shape its section is made from (absent for a catalogue section).
struct MemberContext {
  std::shared_ptr<const records::IDesignDocument> Design;
  std::shared_ptr<const records::ShapeModel> SectionSource;
};

// A project's frame and the contexts of its members, one per member in member order.
struct FrameInput {
  records::ProjectDocument Model;
  std::vector<MemberContext> Contexts;
};

// The inputs of one member collected with its length and inclination in the frame.
struct MemberInputEntry {
  std::string Key;
  records::CalculationInputBlock Inputs;
  std::shared_ptr<const records::ShapeModel> SectionSource;
};

using NodeEntry = std::pair<std::optional<std::string>, records::FrameNode>;

// The frame solved: its solution (the flags' HasRejectedLoad always present), the members'
// inputs in member order and the solver's nodes with their keys.
struct Evaluation {
  project::FrameSolutionSet Solution;
  std::vector<MemberInputEntry> MemberInputs;
  std::vector<NodeEntry> NodeEntries;
};

// One extreme of a node's results: the reactions (N the force along x, V along y, M the moment;
// each absent when it is zero within its bound) and the displacements in x and y in the user's
// unit of small lengths.
struct NodeValues {
  project::ForceQuantities Reactions;
  numeric::Quantity DisplacementX;
  numeric::Quantity DisplacementY;
};

// A node's results over all solutions of the frame: per component the largest and the smallest
// value (so an uplift under one combination shows beside the downward reaction of another). A
// reaction component is absent only when it is zero in every solution.
struct NodeRow {
  std::optional<std::string> Key;
  NodeValues Largest;
  NodeValues Smallest;

  // The row of a's key holding per component the larger (Largest) and the smaller (Smallest)
  // value of a and b by SI value, b on a tie; a reaction present in only one row is that one.
  [[nodiscard]] static NodeRow Merge(const NodeRow& a, const NodeRow& b);
};

struct KeyedMemberRow {
  std::string Key;
  MemberRow Row;
};

struct FrameRows {
  std::vector<NodeRow> NodeRows;
  std::vector<KeyedMemberRow> MemberRows;
};

// Rows are absent when the frame or one of its combinations has no solution; the flags say why.
struct FrameCalculationResult {
  std::optional<FrameRows> Rows;
  records::CombinationSetStatus Flags;
};

// Node key -> index in the project's node list (the first node of a key).
using NodeIndex = std::map<std::string, std::size_t, std::less<>>;

class FrameCalculation {
 public:
  // Evaluate, then the rows: a member row per element in element order (MemberResults) and the
  // node rows, when the frame and every combination have a solution. A failing member
  // calculation fails the whole run.
  [[nodiscard]] static FrameCalculationResult Run(const records::ProjectDocument& model,
                                                  std::span<const MemberContext> contexts);

  // Collects every member's inputs, assembles the frame and solves it under the project's design
  // code. Fails (std::out_of_range) for a member without a context or whose node is not in the
  // project, and (std::invalid_argument) for a member without a design.
  [[nodiscard]] static Evaluation Evaluate(const records::ProjectDocument& model,
                                           std::span<const MemberContext> contexts);

  // The inputs of member `index` collected from its design with the length and inclination of
  // its two nodes in the project.
  [[nodiscard]] static MemberInputEntry CollectMemberInputs(const records::ProjectDocument& model,
                                                            const NodeIndex& nodeIndex,
                                                            std::span<const MemberContext> contexts,
                                                            const records::SketchMember& member, std::size_t index);

  // One row per node entry from the base results, or, with combinations, the rows of every
  // combination merged (NodeRow::Merge) in order. Absent when the base or any combination has no
  // results. Fails (std::out_of_range) when a result holds fewer nodes than the entries.
  [[nodiscard]] static std::optional<std::vector<NodeRow>> NodeRows(
      const std::optional<records::FrameSolution>& base,
      std::span<const std::optional<records::FrameSolution>> combinations, std::span<const NodeEntry> entries,
      const numeric::UnitPreferences& units);

  // The unit preferences of the project (its settings' units; the SI units without them).
  [[nodiscard]] static numeric::UnitPreferences UnitsOf(const records::ProjectDocument& model);
};

}  // namespace engine::calculation
