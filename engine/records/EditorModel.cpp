// The editor state transitions: each copies the model (sharing its parts) and replaces the one
// part it changes by a changed copy or a new part.
#include "engine/records/EditorModel.h"

#include <string_view>
#include <utility>

#include "services/guard/Exceptions.h"

namespace engine::records {

namespace {

// Derives the next editor model from a given one and leaves the argument untouched. A transition
// either edits a copy of one part through WithChanged or builds that part anew from its defaults;
// both ways pass the model through Complete, which throws when the touch, drag or selection part
// is null. The parts are pointers to const, so successive models can share the unchanged ones.
// Nothing is stored here: the caller has to keep the returned model.
void RequirePart(const void* part, std::string_view name) {
  if (part == nullptr) {
    throw services::NullReferenceError("the editor model's " + std::string(name) + " part is absent");
  }
}

// Every transition starts from a complete model, so none can hand on a model with a part missing.
const EditorModel& Complete(const EditorModel& model) {
  // The order decides which part the error names: a model without touch and selection is reported
  // for its touch part.
  RequirePart(model.Touch.get(), "touch");
  RequirePart(model.Drag.get(), "drag");
  RequirePart(model.Selection.get(), "selection");
  return model;
}

// A copy of the model whose part `member` is a changed copy of its part.
template <class Part, class Change>
EditorModel WithChanged(const EditorModel& model, std::shared_ptr<const Part> EditorModel::*member, Change change) {
  // Complete runs before the dereference, so a null part throws instead of being read. The part is
  // copied by value because other models may share the same object.
  Part copy = *(Complete(model).*member);
  change(copy);
  EditorModel next = model;
  next.*member = std::make_shared<const Part>(std::move(copy));
  return next;
}

EditorModel WithTouch(const EditorModel& model, auto change) { return WithChanged(model, &EditorModel::Touch, change); }
EditorModel WithDrag(const EditorModel& model, auto change) { return WithChanged(model, &EditorModel::Drag, change); }
EditorModel WithSelection(const EditorModel& model, auto change) {
  return WithChanged(model, &EditorModel::Selection, change);
}

// The selection changes that end a touch also start the next touch afresh.
EditorModel WithNewTouch(EditorModel model) {
  model.Touch = std::make_shared<const EditorTouchState>();
  return model;
}

}  // namespace

EditorModel EditorTransitions::StartNodeDrag(const EditorModel& model, const std::optional<std::string>& nodeId,
                                             const std::optional<std::string>& memberId, NodeDragKind kind) {
  return WithTouch(model, [&](EditorTouchState& touch) {
    touch.Grabbed = false;
    // One id receives the node and the other is emptied: for a free node "n1", PrimaryId is "n1"
    // and SecondaryId empty; for any other kind it is the reverse. The target fields keep their
    // earlier values.
    touch.PrimaryId = kind == NodeDragKind::FreeNode ? nodeId : std::nullopt;
    touch.SecondaryId = kind == NodeDragKind::FreeNode ? std::nullopt : nodeId;
    touch.AnchorId = memberId;
  });
}

// Keeps the ids that StartNodeDrag set, so it has to follow that call; StartNodeDrag puts Grabbed
// back to false.
EditorModel EditorTransitions::ArmEndDrag(const EditorModel& model) {
  return WithTouch(model, [](EditorTouchState& touch) { touch.Grabbed = true; });
}

EditorModel EditorTransitions::SetDropTarget(const EditorModel& model, const std::optional<std::string>& nodeId) {
  return WithTouch(model, [&](EditorTouchState& touch) {
    touch.TargetId = nodeId;
    // Set even when nodeId is empty, so a reader needs this flag to tell an empty target from
    // none. BeginTouch lowers the flag but leaves TargetId in place.
    touch.HasTarget = true;
  });
}

EditorModel EditorTransitions::BeginTouch(const EditorModel& model) {
  return WithTouch(model, [](EditorTouchState& touch) { touch.HasTarget = false; });
}

EditorModel EditorTransitions::GrabNode(const EditorModel& model, const std::optional<std::string>& nodeId) {
  // Starts from a default touch, not a copy, so no anchor, secondary id or target of an earlier
  // touch survives.
  EditorTouchState touch;
  touch.PrimaryId = nodeId;
  EditorModel next = Complete(model);
  next.Touch = std::make_shared<const EditorTouchState>(std::move(touch));
  return next;
}

EditorModel EditorTransitions::BeginDraw(const EditorModel& model, const DrawAnchor& start) {
  // A fresh drag state drops the Current of an earlier draw, so this call must come before
  // SetDrawCurrent.
  EditorDragState drag;
  drag.Start = start;
  EditorModel next = Complete(model);
  next.Drag = std::make_shared<const EditorDragState>(std::move(drag));
  return next;
}

EditorModel EditorTransitions::SetDrawCurrent(const EditorModel& model, const std::optional<DrawAnchor>& current) {
  return WithDrag(model, [&](EditorDragState& drag) { drag.Current = current; });
}

EditorModel EditorTransitions::PressNode(const EditorModel& model, const std::optional<std::string>& nodeId) {
  return WithSelection(model, [&](EditorSelection& selection) {
    // PendingId and StartId exclude each other: this press fills the first and empties the second,
    // PressMemberEnd does the opposite. EndId is left as it was.
    selection.PendingId = nodeId;
    selection.StartId.reset();
  });
}

EditorModel EditorTransitions::PressMemberEnd(const EditorModel& model, const std::optional<std::string>& nodeId,
                                              const std::optional<std::string>& memberId) {
  return WithSelection(model, [&](EditorSelection& selection) {
    selection.PendingId.reset();
    selection.StartId = nodeId;
    selection.EndId = memberId;
  });
}

EditorModel EditorTransitions::SelectNode(const EditorModel& model, const std::optional<std::string>& subjectId,
                                          const std::optional<std::string>& selectedId) {
  return WithNewTouch(WithSelection(model, [&](EditorSelection& selection) {
    // The ids passed in may refer to fields of the model's own selection, such as PendingId: the
    // resets below act on the copy and cannot empty them.
    selection.SubjectId = subjectId;
    selection.SelectedId = selectedId;
    selection.PendingId.reset();
    selection.RelatedId.reset();
    selection.StartId.reset();
  }));
}

EditorModel EditorTransitions::SelectMemberEnd(const EditorModel& model, const std::optional<std::string>& relatedId,
                                               const std::optional<std::string>& selectedId) {
  return WithNewTouch(WithSelection(model, [&](EditorSelection& selection) {
    selection.RelatedId = relatedId;
    selection.SelectedId = selectedId;
    selection.PendingId.reset();
    // Mirrors SelectNode, which fills SubjectId and empties RelatedId, so the two are not both
    // left set by these transitions.
    selection.SubjectId.reset();
    selection.StartId.reset();
  }));
}

EditorModel EditorTransitions::SelectMember(const EditorModel& model, const std::optional<std::string>& memberId,
                                            bool locked) {
  // Built anew, so a pending press and the subject or related id of an earlier selection are
  // dropped too.
  EditorSelection selection;
  selection.SelectedId = memberId;
  selection.SelectedFlag = locked;
  EditorModel next = Complete(model);
  next.Selection = std::make_shared<const EditorSelection>(std::move(selection));
  return WithNewTouch(std::move(next));
}

// Keeps the touch part, unlike the three Select transitions.
EditorModel EditorTransitions::ClearSelection(const EditorModel& model) {
  EditorModel next = Complete(model);
  next.Selection = std::make_shared<const EditorSelection>();
  return next;
}

// Takes no model, so it also works when the current one lacks a part.
EditorModel EditorTransitions::Reset() { return EditorModel{}; }

// Compares the id alone: a change of SelectedFlag on the same id gives false. Throws when either
// model is incomplete.
bool EditorTransitions::SelectedIdChanged(const EditorModel& before, const EditorModel& after) {
  return Complete(before).Selection->SelectedId != Complete(after).Selection->SelectedId;
}

}  // namespace engine::records
