// SketchEditActions: the sketch editor's edit state and the named actions that change it. Each
// action makes the next state from the current one through the editor's transitions (only the
// part it changes is new), makes it current and, where the change shows, refreshes the view.
// When the selected member changes, the touch router and then the navigation host are told.
#pragma once

#include <optional>
#include <string>

#include "engine/records/EditorModel.h"

namespace ui::navigation {

// What the actions ask of the view that shows the state: its tool-button refreshes and redraw,
// its touch router and navigation host, and the platform host's presented content.
class ISketchEditView {
 public:
  virtual ~ISketchEditView() = default;
  virtual void RefreshSelectionTools() = 0;
  virtual void RefreshMemberEndTools() = 0;
  virtual void RefreshNodeTools() = 0;
  virtual void RefreshMemberTools() = 0;
  virtual void Redraw() = 0;
  // The touch router: closes the previous member's editor interaction and highlights the new one.
  virtual void RouterSelectionChanged(const std::optional<std::string>& memberKey) = 0;
  // The navigation host's item channel.
  virtual void PassItem(const std::optional<std::string>& memberKey) = 0;
  virtual void ClosePresentedContent() = 0;
};

class SketchEditActions {
 public:
  using Key = std::optional<std::string>;
  using Model = engine::records::EditorModel;

  [[nodiscard]] const Model& State() const { return state_; }
  void SetState(Model state) { state_ = std::move(state); }
  [[nodiscard]] ISketchEditView* View() const { return view_; }
  // The view's builder sets itself here right after construction.
  void SetView(ISketchEditView* view) { view_ = view; }

  // ---- The touch in progress: from the given state, no redraw, no notification.
  void BeginTouch(const Model& from);
  void SetDropTarget(const Model& from, const Key& nodeKey);
  void ArmEndDrag(const Model& from);
  // `free`: a free node is dragged, else a member's end.
  void StartNodeDrag(const Model& from, const Key& nodeKey, const Key& memberKey, bool free);
  void SetDrawCurrent(const Model& from, const std::optional<engine::records::DrawAnchor>& current);

  // ---- The visible state: from State. The view is required (services::NullReferenceError).
  void BeginDraw(const engine::records::DrawAnchor& start);
  void PressNode(const Key& nodeKey);
  void PressMemberEnd(const Key& nodeKey, const Key& memberKey);
  void GrabNode(const Key& nodeKey);
  void SelectNode(const Key& nodeKey, const Key& memberKey);
  void SelectMemberEnd(const Key& nodeKey, const Key& memberKey);
  void SelectMember(const Key& memberKey, bool locked);
  // The caller redraws.
  void ClearSelection();
  // A new empty state: full refresh (member-end tools first), then the notification, then
  // presented content closed.
  void Reset();
  void ResetQuiet();

  // Tells the router and then the host of the new selected member, when it differs from the old.
  void OnStateChanged(const Model& before, const Model& after);

 private:
  ISketchEditView& RequireView() const;
  void FullRefresh();
  // Makes the state current and notifies.
  void Select(Model next);

  Model state_;
  ISketchEditView* view_ = nullptr;
};

}  // namespace ui::navigation
