// SketchState and the records around it: what the calculation sketch is given to draw (the frame
// model, the member scenes, the results of the last calculation and the calculation's status), the
// distance measure, and the editor's records that the sketch reads (SketchEditContext).
//
// The sketch keeps no state of its own between redraws: the editor hands it these values on every
// draw. They are plain values that the editor and the calculation fill; ids are the Id texts of
// the project's nodes and members, and an absent id is an ordinary value that equals another
// absent id.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/records/DocumentPackage.h"
#include "engine/records/EditorModel.h"
#include "engine/records/PointValues.h"
#include "engine/records/ProjectDocument.h"
#include "numeric/DoubleVector.h"

namespace ui::results {
class ResultBlock;
}

namespace ui::sketch {

// The frame model the sketch draws: the project (its nodes, members and unit settings, the
// sketch's geometry) and the member designs listed with it (one design with its shape per member).
using SketchModel = engine::records::NavigationState;

// The ends of the distance measure. Each end is the node it is attached to (absent for a free end)
// and its point; an attached end follows its node.
struct Measure {
  std::optional<engine::records::DrawAnchor> From;
  std::optional<engine::records::DrawAnchor> To;

  friend bool operator==(const Measure&, const Measure&) = default;
};

// The editor's three records that the sketch reads on every draw. The editor always passes all
// three; the drawings that need a record fail with services::NullReferenceError when it is
// absent.
struct SketchEditContext {
  std::shared_ptr<const sketch::Measure> Measure;
  // The selected node (SubjectId), the pressed node (PendingId), the selected member (SelectedId)
  // and the selected member end (RelatedId).
  std::shared_ptr<const engine::records::EditorSelection> Selection;
  // The nodes of a running touch edit: the dragged node (PrimaryId), the dragged member end
  // (SecondaryId) and the node under the finger (TargetId).
  std::shared_ptr<const engine::records::EditorTouchState> Touch;
};

// The displacements of a member at evenly spaced points along it, in metres, and the member's
// result (its series along the member, which the result diagrams draw); the result is absent
// where the calculation gave only the displaced shape.
struct Deflection {
  numeric::DoubleVector Axial;
  numeric::DoubleVector Transverse;
  std::shared_ptr<const results::ResultBlock> Result = nullptr;

  friend bool operator==(const Deflection&, const Deflection&) = default;
};

// The result of one member of the last calculation.
struct MemberResult {
  std::optional<std::string> MemberId;
  // Absent when the calculation gave the member no displaced shape.
  std::optional<sketch::Deflection> Deflection;

  friend bool operator==(const MemberResult&, const MemberResult&) = default;
};

// The results of the last calculation: one entry per node that carries forces or readings
// (engine::records::NodeValues: the node's Id as Key, the force in x, the force in y and the
// moment as Values, the two readings as Position) and one per member.
struct SketchResults {
  std::vector<engine::records::NodeValues> NodeResults;
  std::vector<MemberResult> MemberResults;

  friend bool operator==(const SketchResults&, const SketchResults&) = default;
};

// The state of the calculation behind the sketch: seven flags and a kind. Which flag means what is
// decided by the calculation that fills it; the sketch's status banner reads them in a fixed order.
struct SketchStatus {
  bool StatusFlag1 = false;
  bool StatusFlag2 = false;
  bool StatusFlag3 = false;
  bool StatusFlag4 = false;
  bool StatusFlag5 = false;
  bool StatusFlag6 = false;
  bool StatusFlag7 = false;
  std::uint8_t StatusKind = 0;

  friend bool operator==(const SketchStatus&, const SketchStatus&) = default;
};

// The symbol drawing of one member that the sketch shows along it; made with the member parts.
class MemberScene;

// Everything one sketch drawing shows.
struct SketchState {
  SketchModel Model;
  // One scene per member, by the member's Id.
  std::vector<std::pair<std::optional<std::string>, std::shared_ptr<const MemberScene>>> MemberScenes;
  // Absent before the first calculation.
  std::optional<SketchResults> Results;
  std::optional<SketchStatus> Status;
};

// The tables the sketch's drawings look nodes and results up in, by Id (an absent Id is a key
// like any other). Where two entries share an Id the first one counts.
using NodeTable = std::map<std::optional<std::string>, engine::records::SketchNode>;
using NodeResultTable = std::map<std::optional<std::string>, engine::records::NodeValues>;
// The deflections of the calculation by member Id (the first entry of an Id counts).
using DeflectionTable = std::map<std::optional<std::string>, Deflection>;
// The members' view end points (start, end) by member Id.
using MemberPoints = std::map<std::optional<std::string>, std::pair<numeric::DoubleVector, numeric::DoubleVector>>;

struct SketchTables {
  // The project's nodes by Id. services::NullReferenceError when the model has no project.
  [[nodiscard]] static NodeTable Nodes(const SketchModel& model);
  // The node a member end names; std::out_of_range when the table has none of that Id.
  [[nodiscard]] static const engine::records::SketchNode& EndNode(const NodeTable& nodes,
                                                                  const std::optional<std::string>& id);
  // The node results by Id; empty when the state has no results.
  [[nodiscard]] static NodeResultTable NodeResults(const SketchState& state);
};

}  // namespace ui::sketch
