// The sketch editor's state: EditorModel with its three parts, the current touch
// (EditorTouchState), the draw gesture (EditorDragState) and the selection (EditorSelection),
// and EditorTransitions, the pure functions by which every edit action makes the next state.
//
// The state is immutable: a transition returns a new model in which the part it changes is a new
// part and the other parts are the very same objects as before, so the model it started from is
// unchanged. Sketch elements are named by their Id texts; any id may be absent, which is stored
// as absent and never checked here.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/records/PointValues.h"
#include "engine/records/Record.h"

namespace engine::records {

// What the current touch is doing (the editor's interaction state).
struct EditorTouchState : Record<EditorTouchState> {
  static constexpr std::string_view kRecordName = "EditorTouchState";

  // The free node being dragged.
  std::optional<std::string> PrimaryId;
  // The node being dragged as the end of a member.
  std::optional<std::string> SecondaryId;
  // The member whose end is being dragged.
  std::optional<std::string> AnchorId;
  // The node under the finger during a drag, where the dragged node would be dropped.
  std::optional<std::string> TargetId;
  // The touch began on the selected member end, so the first move starts dragging it.
  bool Grabbed = false;
  // The touch has moved since it began: TargetId is current.
  bool HasTarget = false;

  static constexpr auto Fields() {
    using T = EditorTouchState;
    return std::tuple{Field("PrimaryId", &T::PrimaryId), Field("SecondaryId", &T::SecondaryId),
                      Field("AnchorId", &T::AnchorId),   Field("TargetId", &T::TargetId),
                      Field("Grabbed", &T::Grabbed),     Field("HasTarget", &T::HasTarget)};
  }
};

// The draw gesture (the editor's draw state).
struct EditorDragState : Record<EditorDragState> {
  static constexpr std::string_view kRecordName = "EditorDragState";

  // Where the gesture began.
  std::optional<DrawAnchor> Start;
  // Where the finger is now.
  std::optional<DrawAnchor> Current;

  static constexpr auto Fields() {
    return std::tuple{Field("Start", &EditorDragState::Start), Field("Current", &EditorDragState::Current)};
  }
};

// What is selected or pressed (the editor's selection state).
struct EditorSelection : Record<EditorSelection> {
  static constexpr std::string_view kRecordName = "EditorSelection";

  // The node under the finger at touch-down (pressed highlight).
  std::optional<std::string> PendingId;
  // The selected node.
  std::optional<std::string> SubjectId;
  // The selected member, whose symbol editor is active; the editor view follows it.
  std::optional<std::string> SelectedId;
  // The node selected as an end of the selected member.
  std::optional<std::string> RelatedId;
  // The member-end node under the finger at touch-down.
  std::optional<std::string> StartId;
  // The member of StartId.
  std::optional<std::string> EndId;
  // The selection is locked, which counts as not editable.
  bool SelectedFlag = false;

  static constexpr auto Fields() {
    using S = EditorSelection;
    return std::tuple{Field("PendingId", &S::PendingId), Field("SubjectId", &S::SubjectId),
                      Field("SelectedId", &S::SelectedId), Field("RelatedId", &S::RelatedId),
                      Field("StartId", &S::StartId),     Field("EndId", &S::EndId),
                      Field("SelectedFlag", &S::SelectedFlag)};
  }
};

// The whole editor state. A new model has three new empty parts; the parts compare deeply, so two
// new models are equal.
struct EditorModel : Record<EditorModel> {
  static constexpr std::string_view kRecordName = "EditorModel";

  std::shared_ptr<const EditorTouchState> Touch = std::make_shared<const EditorTouchState>();
  std::shared_ptr<const EditorDragState> Drag = std::make_shared<const EditorDragState>();
  std::shared_ptr<const EditorSelection> Selection = std::make_shared<const EditorSelection>();

  static constexpr auto Fields() {
    return std::tuple{Field("Touch", &EditorModel::Touch), Field("Drag", &EditorModel::Drag),
                      Field("Selection", &EditorModel::Selection)};
  }
};

// Which node a drag moves: a free node, or a node dragged as the end of a member.
enum class NodeDragKind { FreeNode, MemberEnd };

// The edit actions' changes of the editor state, each a pure function from the state it starts
// from to the next state. Every function but Reset fails with services::NullReferenceError
// (naming the part) when a part of the state it is given is absent.
class EditorTransitions {
 public:
  // --- The touch in progress ---
  // A drag starts on the node: PrimaryId (a free node) or SecondaryId (a member end) is the node
  // and the other is cleared; AnchorId is the member; Grabbed is cleared; the target stays.
  [[nodiscard]] static EditorModel StartNodeDrag(const EditorModel& model, const std::optional<std::string>& nodeId,
                                                 const std::optional<std::string>& memberId, NodeDragKind kind);
  // The touch began on the selected member end: Grabbed is set.
  [[nodiscard]] static EditorModel ArmEndDrag(const EditorModel& model);
  // The node under the moving finger: TargetId is the node and HasTarget is set.
  [[nodiscard]] static EditorModel SetDropTarget(const EditorModel& model, const std::optional<std::string>& nodeId);
  // A new touch: HasTarget is cleared, TargetId kept.
  [[nodiscard]] static EditorModel BeginTouch(const EditorModel& model);
  // A new touch state holding only PrimaryId = the node.
  [[nodiscard]] static EditorModel GrabNode(const EditorModel& model, const std::optional<std::string>& nodeId);

  // --- The draw gesture ---
  // A new drag state with Start = the anchor and no Current.
  [[nodiscard]] static EditorModel BeginDraw(const EditorModel& model, const DrawAnchor& start);
  // Current = the anchor (an empty anchor empties it); Start kept.
  [[nodiscard]] static EditorModel SetDrawCurrent(const EditorModel& model, const std::optional<DrawAnchor>& current);

  // --- The selection ---
  // PendingId = the node (the pressed node), StartId cleared; the rest kept.
  [[nodiscard]] static EditorModel PressNode(const EditorModel& model, const std::optional<std::string>& nodeId);
  // PendingId cleared, StartId = the node, EndId = its member; the rest kept.
  [[nodiscard]] static EditorModel PressMemberEnd(const EditorModel& model, const std::optional<std::string>& nodeId,
                                                  const std::optional<std::string>& memberId);
  // SubjectId = the node, SelectedId = the member; PendingId, RelatedId and StartId cleared; EndId
  // and SelectedFlag kept; a new empty touch state.
  [[nodiscard]] static EditorModel SelectNode(const EditorModel& model, const std::optional<std::string>& subjectId,
                                              const std::optional<std::string>& selectedId);
  // RelatedId = the member-end node, SelectedId = the member; PendingId, SubjectId and StartId
  // cleared; EndId and SelectedFlag kept; a new empty touch state.
  [[nodiscard]] static EditorModel SelectMemberEnd(const EditorModel& model,
                                                   const std::optional<std::string>& relatedId,
                                                   const std::optional<std::string>& selectedId);
  // A new selection holding only SelectedId = the member and SelectedFlag = locked; a new empty
  // touch state.
  [[nodiscard]] static EditorModel SelectMember(const EditorModel& model, const std::optional<std::string>& memberId,
                                                bool locked);
  // A new empty selection; touch and drag kept.
  [[nodiscard]] static EditorModel ClearSelection(const EditorModel& model);
  // A new model of three new empty parts.
  [[nodiscard]] static EditorModel Reset();

  // True when the selected member differs between the two states (as text; two absent ids are
  // equal): only then is the editor view told the new SelectedId.
  [[nodiscard]] static bool SelectedIdChanged(const EditorModel& before, const EditorModel& after);
};

}  // namespace engine::records
