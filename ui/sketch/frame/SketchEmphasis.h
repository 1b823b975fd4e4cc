// SketchEmphasis: how strongly a member stands out by the selection: the selected member id S
// (absent when none) and the editor's selection record E (absent counts as an empty selection,
// nothing selected in it).
//
// The record's parts read here: the selected node (SubjectId), the node selected as an end of
// the selected member (RelatedId) with that member (SelectedId), and the member end pressed at
// touch-down (StartId, of the member EndId).
#pragma once

#include <optional>
#include <string>

#include "engine/records/EditorModel.h"
#include "engine/records/ProjectDocument.h"

namespace ui::sketch {

class SketchEmphasis {
 public:
  SketchEmphasis(const engine::records::ProjectDocument& project, std::optional<std::string> selectedMemberId,
                 const engine::records::EditorSelection* selection);

  // S is absent and E selects neither a node nor a member end.
  [[nodiscard]] bool NothingSelected() const;
  [[nodiscard]] bool IsSelectedMember(const engine::records::SketchMember& member) const;
  // Not the selected member, and an end of it is the selected node or the selected member end.
  [[nodiscard]] bool TouchesSelectedNode(const engine::records::SketchMember& member) const;
  // Not the selected member, and an end of it is an end of the selected member.
  [[nodiscard]] bool SharesNodeWithSelected(const engine::records::SketchMember& member) const;
  // The fill factor of a member's section figures: 0.8 with nothing selected, 1.0 for the
  // selected member (0.5 while a node is selected too), 0.1 for its neighbours, 0 for the rest.
  [[nodiscard]] double FigureFactor(const engine::records::SketchMember& member) const;

  [[nodiscard]] const engine::records::EditorSelection& Selection() const { return selection_; }

 private:
  std::optional<std::string> selectedMemberId_;
  engine::records::EditorSelection selection_;
  std::optional<engine::records::SketchMember> selectedMember_;
};

}  // namespace ui::sketch
