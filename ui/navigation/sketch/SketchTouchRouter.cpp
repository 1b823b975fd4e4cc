/*
 * Sends each touch on the sketch either to the selected member's symbol editor or to the
 * controller. TouchesBegan picks an owner, the moves follow it while that member still has an
 * editor, and the end or a cancel clears it. The selection arrives through OnSelectionChanged, and
 * editors exist only after the first OnNavigationStateChanged; until then FindEditor gives null
 * and touches go to the controller.
 */
#include "ui/navigation/sketch/SketchTouchRouter.h"

#include <stdexcept>
#include <string>

#include "platform/runtime/Runtime.h"
#include "ui/navigation/sketch/NavigationCommands.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchEditorController.h"

namespace ui::navigation {

void RequireSketchMainThread(const char* what) {
  // With no main loop installed the check passes on whatever thread calls.
  if (platform::Runtime::HasMain() && !platform::Runtime::IsMainThread()) {
    throw std::logic_error(std::string("the sketch editor takes ") + what + " on the main thread only");
  }
}

SketchTouchRouter::SketchTouchRouter(ISketchView& view, SketchEditorController& controller, bool readOnly)
    : view_(&view), controller_(&controller), readOnly_(readOnly) {}

NavigationHost& SketchTouchRouter::Host() const { return view_->Host(); }

std::shared_ptr<IMemberEditor> SketchTouchRouter::FindEditor(const Key& member) const {
  return editors_ ? editors_->Find(member) : nullptr;
}

bool SketchTouchRouter::IsSelectedEditorEngaged() const {
  const auto editor = FindEditor(selectedMember_);
  if (!editor) return false;
  return editor->Busy() || editor->ValidSelectedElement().has_value();
}

bool SketchTouchRouter::TouchesBegan(const framework::PointerInput& input) {
  RequireSketchMainThread("touches");
  if (controller_->Mode() == SketchEditMode::Select && selectedMember_) {
    if (const auto editor = FindEditor(selectedMember_)) {
      // A touch that misses the editor's scene clears the owner, so this touch and its later moves
      // and end go to the controller.
      touchOwner_ = editor->HitsScene(input) ? selectedMember_ : std::nullopt;
      if (touchOwner_) {
        editor->TouchesBegan(input);
        return true;
      }
    }
  }
  return controller_->TouchesBegan(input);
}

void SketchTouchRouter::TouchesMoved(const framework::PointerInput& input) {
  RequireSketchMainThread("touches");
  if (touchOwner_) {
    if (const auto editor = FindEditor(touchOwner_)) {
      editor->TouchesMoved(input);
      return;
    }
  }
  controller_->TouchesMoved(input);
}

SketchHit SketchTouchRouter::TouchesEnded(const framework::PointerInput& input) {
  RequireSketchMainThread("touches");
  if (touchOwner_) {
    if (const auto editor = FindEditor(touchOwner_)) {
      editor->TouchesEnded(input);
      editor->SetHighlight(true);
    }
    touchOwner_.reset();
    return {};
  }
  // Read before the controller handles the end: a selection made during that call would otherwise
  // make a newly tapped member look as if it had been selected already.
  const Key before = selectedMember_;
  SketchHit hit = controller_->TouchesEnded(input);
  const Key under = hit.Member ? hit.Member->Id : std::nullopt;
  if (hit.Member && under == before) {
    // A tap on the member already selected goes on into its symbol editor.
    if (const auto editor = FindEditor(under)) {
      editor->TouchesEnded(input);
      editor->SetHighlight(true);
    }
  }
  touchOwner_.reset();
  return hit;
}

void SketchTouchRouter::TouchesCancelled() {
  RequireSketchMainThread("touches");
  if (touchOwner_) {
    if (const auto editor = FindEditor(touchOwner_)) editor->TouchesCancelled();
    touchOwner_.reset();
    return;
  }
  controller_->TouchesCancelled();
}

void SketchTouchRouter::OnSelectionChanged(const Key& member) {
  selectedMember_ = member;
  // Going from member A to B cancels A's interaction and makes B active. Selecting A again leaves
  // its running interaction alone and only sets the highlight.
  if (member != activeMember_) {
    if (const auto active = FindEditor(activeMember_)) active->CancelInteraction();
    activeMember_ = member;
  }
  if (const auto editor = FindEditor(member)) editor->SetHighlight(true);
}

bool SketchTouchRouter::HandleCommand(std::optional<framework::KeyKind> command) {
  const auto editor = FindEditor(selectedMember_);
  return editor ? editor->HandleCommand(command) : false;
}

void SketchTouchRouter::CancelOtherInteraction(const IMemberEditor* editor) {
  const auto selected = FindEditor(selectedMember_);
  // A null argument matches no editor, so it cancels the selected member's interaction too.
  if (selected && selected.get() != editor) selected->CancelInteraction();
}

void SketchTouchRouter::OnNavigationStateChanged(const MemberEditors::State& state) {
  const MemberEditorServices services{factory_, Host().Keypad(), keypadOwner_, this};
  // Build reads the previous set through a pointer, null the first time; the assignment replaces
  // that set only after Build has returned.
  editors_ = MemberEditors::Build(state, editors_ ? &*editors_ : nullptr, readOnly_, services);
  Redraw();
}

void SketchTouchRouter::OnEditorContextChanged(const std::any& setup) {
  if (!editors_) return;
  // The pointer form of any_cast gives null for another type instead of throwing, so a foreign
  // value becomes a default context. A context that comes before the first navigation state is
  // dropped, not kept for later.
  const auto* context = std::any_cast<EditorContext>(&setup);
  editors_ = MemberEditors::Update(*editors_, context != nullptr ? *context : EditorContext{});
  Redraw();
}

void SketchTouchRouter::ApplyMemberEdit(const Key& member) { Host().Commands().UpdateMember(member); }

void SketchTouchRouter::Redraw() {
  RequireSketchMainThread("redraws");
  view_->RefreshAppearance();
}

// The view, the controller, the editor factory and the keypad owner stay, so the next navigation
// state can build editors without setting them again.
void SketchTouchRouter::Reset() {
  editors_.reset();
  touchOwner_.reset();
  activeMember_.reset();
  selectedMember_.reset();
  controller_->Actions().ResetQuiet();
}

}  // namespace ui::navigation
