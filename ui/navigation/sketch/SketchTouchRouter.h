// SketchTouchRouter: decides, touch by touch, whether the symbol editor of the selected member or
// the sketch editor's controller takes a touch; keeps track of the selected member and of the
// member whose editor was activated last; and holds the member editors, rebuilt with every new
// navigation state of the frame.
//
// Main thread only: a touch from another thread is a std::logic_error.
#pragma once

#include <any>
#include <optional>
#include <string>

#include "ui/framework/elements/PointerInput.h"
#include "ui/framework/pages/KeyKind.h"
#include "ui/navigation/sketch/MemberEditors.h"

namespace ui::navigation {

class ISketchView;
class NavigationHost;
class SketchEditorController;
struct SketchHit;

class SketchTouchRouter {
 public:
  using Key = std::optional<std::string>;

  // The controller and the view it draws on outlive the router.
  SketchTouchRouter(ISketchView& view, SketchEditorController& controller, bool readOnly);

  [[nodiscard]] SketchEditorController& Controller() const { return *controller_; }
  void SetController(SketchEditorController& controller) { controller_ = &controller; }
  [[nodiscard]] const std::optional<MemberEditors>& Editors() const { return editors_; }
  [[nodiscard]] const Key& TouchOwner() const { return touchOwner_; }
  [[nodiscard]] const Key& ActiveMember() const { return activeMember_; }
  [[nodiscard]] const Key& SelectedMember() const { return selectedMember_; }
  [[nodiscard]] bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Where the editors of new members come from (the real symbol editor by default), and the
  // element their keypad opens over.
  void SetEditorFactory(MemberEditorFactory factory) { factory_ = std::move(factory); }
  void SetKeypadOwner(framework::Element* owner) { keypadOwner_ = owner; }

  [[nodiscard]] NavigationHost& Host() const;
  [[nodiscard]] std::shared_ptr<IMemberEditor> FindEditor(const Key& member) const;
  [[nodiscard]] bool IsSelectedEditorEngaged() const;

  // Whether the touch was taken (by the selected member's editor or by the controller).
  bool TouchesBegan(const framework::PointerInput& input);
  void TouchesMoved(const framework::PointerInput& input);
  SketchHit TouchesEnded(const framework::PointerInput& input);
  void TouchesCancelled();

  void OnSelectionChanged(const Key& member);
  // The selected member's editor's answer; false when the selected member has none.
  bool HandleCommand(std::optional<framework::KeyKind> command);
  void CancelOtherInteraction(const IMemberEditor* editor);
  void OnNavigationStateChanged(const MemberEditors::State& state);
  // The set-up value of the host: an EditorContext, or anything else for none.
  void OnEditorContextChanged(const std::any& setup);
  // Stores the member's design again through the host's commands.
  void ApplyMemberEdit(const Key& member);
  void Redraw();
  // Back to the state before the first navigation (ReadOnly stays); the controller's edit state
  // is reset without notifications.
  void Reset();

 private:
  ISketchView* view_;
  SketchEditorController* controller_;
  std::optional<MemberEditors> editors_;
  Key touchOwner_;
  Key activeMember_;
  Key selectedMember_;
  bool readOnly_;
  MemberEditorFactory factory_;
  framework::Element* keypadOwner_ = nullptr;
};

// std::logic_error when called off the main thread (while a main loop is installed).
void RequireSketchMainThread(const char* what);

}  // namespace ui::navigation
