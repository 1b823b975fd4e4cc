/*
 * Grades members by their relation to the selection and turns the grade into a fill factor. The
 * constructor copies the selection record and the selected member, so the queries need neither the
 * project nor the caller's record afterwards.
 */
#include "ui/sketch/frame/SketchEmphasis.h"

#include <algorithm>
#include <utility>

namespace ui::sketch {

SketchEmphasis::SketchEmphasis(const engine::records::ProjectDocument& project,
                               std::optional<std::string> selectedMemberId,
                               const engine::records::EditorSelection* selection)
    : selectedMemberId_(std::move(selectedMemberId)) {
  // A selected member without a selection record is drawn as a selection with nothing else in it.
  if (selection != nullptr) selection_ = *selection;
  if (selectedMemberId_ && project.Members) {
    const auto& members = *project.Members;
    const auto found = std::find_if(members.begin(), members.end(),
                                    [&](const engine::records::SketchMember& m) { return m.Id == selectedMemberId_; });
    // An Id that matches no member leaves this copy empty: the sketch still counts as having a
    // selection, but no member has neighbours through it.
    if (found != members.end()) selectedMember_ = *found;
  }
}

bool SketchEmphasis::NothingSelected() const {
  return !selectedMemberId_ && !selection_.SubjectId && !selection_.RelatedId;
}

bool SketchEmphasis::IsSelectedMember(const engine::records::SketchMember& member) const {
  return selectedMemberId_.has_value() && member.Id == selectedMemberId_;
}

bool SketchEmphasis::TouchesSelectedNode(const engine::records::SketchMember& member) const {
  if (IsSelectedMember(member)) return false;
  const auto touches = [&](const std::optional<std::string>& node) {
    // Without the first test an absent selection would equal an absent member end and count as a
    // touch.
    return node && (node == member.StartNodeId || node == member.EndNodeId);
  };
  return touches(selection_.SubjectId) || touches(selection_.RelatedId);
}

bool SketchEmphasis::SharesNodeWithSelected(const engine::records::SketchMember& member) const {
  if (IsSelectedMember(member) || !selectedMember_) return false;
  return member.StartNodeId == selectedMember_->StartNodeId || member.StartNodeId == selectedMember_->EndNodeId ||
         member.EndNodeId == selectedMember_->StartNodeId || member.EndNodeId == selectedMember_->EndNodeId;
}

// The order matters, strongest relation first. With member N2-N3 selected and no node selected, it
// gets 1.0, member N1-N2 gets 0.1 through N2, and member N4-N5 gets 0.
double SketchEmphasis::FigureFactor(const engine::records::SketchMember& member) const {
  if (NothingSelected()) return 0.8;
  if (IsSelectedMember(member)) return selection_.SubjectId ? 0.5 : 1.0;
  if (TouchesSelectedNode(member) || SharesNodeWithSelected(member)) return 0.1;
  return 0.0;
}

}  // namespace ui::sketch
