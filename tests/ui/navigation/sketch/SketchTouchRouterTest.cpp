// The touch router between the sketch editor's controller and the members' symbol editors, with
// recording editors in place of the symbol scenes: which consumer gets each touch phase, the
// selected and active member, commands, and the reset before new content.
#include "ui/navigation/sketch/SketchTouchRouter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "services/guard/Guard.h"
#include "tests/ui/navigation/sketch/EditorFixture.h"
#include "tests/ui/navigation/sketch/RecordingMemberEditor.h"

namespace ui::navigation {
namespace {

using sketchtest::At;
using sketchtest::RecordingMemberEditor;

class TouchRouterTest : public sketchtest::EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    // The portal frame: left column (0,0)-(0,4), beam (0,4)-(6,4), right column (6,4)-(6,0); the
    // view draws it with the columns at x = 100 and 400 and the beam at y = 200.
    Show(Draw({{At(0, 0), At(0, 4)}, {At(0, 4), At(6, 4)}, {At(6, 4), At(6, 0)}}));
    router = std::make_unique<SketchTouchRouter>(*view, *controller, false);
    router->SetEditorFactory([this] { return std::make_shared<RecordingMemberEditor>(log, "new"); });
    router->OnNavigationStateChanged(host->CurrentState());
    const char* names[] = {"left", "beam", "right"};
    for (std::size_t i = 0; i < 3; ++i) {
      keys[i] = router->Editors()->Entries[i].Member;
      Editor(i).SetName(names[i]);
    }
    log->clear();
  }
  RecordingMemberEditor& Editor(std::size_t i) {
    return dynamic_cast<RecordingMemberEditor&>(*router->Editors()->Entries[i].Editor);
  }
  std::vector<std::string> TakeLog() { return std::exchange(*log, {}); }

  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  std::unique_ptr<SketchTouchRouter> router;
  std::optional<std::string> keys[3];
};

TEST_F(TouchRouterTest, ATouchOnTheSelectedMembersSceneGoesToItsEditorAndNoWhereElse) {
  router->OnSelectionChanged(keys[1]);
  TakeLog();
  Editor(1).hits = true;
  EXPECT_TRUE(router->TouchesBegan(Touch(250, 200)));
  EXPECT_EQ(router->TouchOwner(), keys[1]);
  router->TouchesMoved(Touch(260, 200));
  (void)router->TouchesEnded(Touch(260, 200));
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"beam began", "beam moved", "beam ended", "beam highlight"}));
  EXPECT_FALSE(router->TouchOwner().has_value());
  // The controller never saw the touch: nothing was pressed or selected in the sketch.
  EXPECT_FALSE(controller->Model().Selection->PendingId.has_value());
  EXPECT_FALSE(controller->Model().Selection->SelectedId.has_value());

  // Cancelled while the editor owns it: the editor hears it, the controller does not.
  EXPECT_TRUE(router->TouchesBegan(Touch(250, 200)));
  router->TouchesCancelled();
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"beam began", "beam cancelled"}));
  EXPECT_FALSE(router->TouchOwner().has_value());
}

TEST_F(TouchRouterTest, DrawModeAndTouchesOffTheSceneGoToTheController) {
  router->OnSelectionChanged(keys[1]);
  TakeLog();
  // Off the scene: begin, move and end all reach the controller, which selects the member under
  // the finger; the member was selected already, so the tap goes on into its editor.
  (void)router->TouchesBegan(Touch(250, 200));
  EXPECT_FALSE(router->TouchOwner().has_value());
  router->TouchesMoved(Touch(251, 200));
  const SketchHit hit = router->TouchesEnded(Touch(251, 200));
  ASSERT_TRUE(hit.Member.has_value());
  EXPECT_EQ(hit.Member->Id, keys[1]);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"beam ended", "beam highlight"}));

  // A tap that selects another member passes its end to no symbol editor.
  (void)router->TouchesBegan(Touch(100, 300));
  const SketchHit other = router->TouchesEnded(Touch(100, 300));
  ASSERT_TRUE(other.Member.has_value());
  EXPECT_EQ(other.Member->Id, keys[0]);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{});

  // In draw mode even the selected member's scene never gets a touch.
  Editor(1).hits = true;
  controller->EnterDrawMode();
  router->OnSelectionChanged(keys[1]);
  TakeLog();
  (void)router->TouchesBegan(Touch(250, 200));
  EXPECT_FALSE(router->TouchOwner().has_value());
  router->TouchesCancelled();
  EXPECT_EQ(TakeLog(), std::vector<std::string>{});
}

TEST_F(TouchRouterTest, SelectionCancelsTheActiveEditorOnlyWhenTheMemberChanges) {
  router->OnSelectionChanged(keys[0]);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"left highlight"});
  // The same member again: highlighted again, its interaction kept.
  router->OnSelectionChanged(keys[0]);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"left highlight"});
  router->OnSelectionChanged(keys[2]);
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"left cancel-interaction", "right highlight"}));
  EXPECT_EQ(router->ActiveMember(), keys[2]);
  EXPECT_EQ(router->SelectedMember(), keys[2]);
  // Deselecting cancels the active editor and highlights nothing.
  router->OnSelectionChanged(std::nullopt);
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"right cancel-interaction"});
}

TEST_F(TouchRouterTest, CommandsEngagementAndOtherInteractionFollowTheSelectedMember) {
  EXPECT_FALSE(router->HandleCommand(framework::KeyKind::Backspace));
  EXPECT_FALSE(router->IsSelectedEditorEngaged());
  router->OnSelectionChanged(keys[1]);
  TakeLog();
  Editor(1).commandAnswer = false;
  EXPECT_FALSE(router->HandleCommand(framework::KeyKind::Backspace));
  Editor(1).commandAnswer = true;
  EXPECT_TRUE(router->HandleCommand(framework::KeyKind::Backspace));
  EXPECT_EQ(TakeLog(), (std::vector<std::string>{"beam command", "beam command"}));

  EXPECT_FALSE(router->IsSelectedEditorEngaged());
  Editor(1).hasSelection = true;
  EXPECT_TRUE(router->IsSelectedEditorEngaged());
  Editor(1).hasSelection = false;
  Editor(1).busy = true;
  EXPECT_TRUE(router->IsSelectedEditorEngaged());

  router->CancelOtherInteraction(&Editor(1));
  EXPECT_EQ(TakeLog(), std::vector<std::string>{});
  router->CancelOtherInteraction(&Editor(0));
  EXPECT_EQ(TakeLog(), std::vector<std::string>{"beam cancel-interaction"});
}

TEST_F(TouchRouterTest, ResetDropsEverythingButReadOnlyAndTheNextStateBuildsFreshEditors) {
  router->OnSelectionChanged(keys[1]);
  const auto before = router->Editors()->Entries[1].Editor;
  router->Reset();
  EXPECT_FALSE(router->Editors().has_value());
  EXPECT_FALSE(router->SelectedMember().has_value());
  EXPECT_FALSE(router->ActiveMember().has_value());
  EXPECT_FALSE(router->FindEditor(keys[1]));
  EXPECT_FALSE(router->ReadOnly());
  // With no editors a touch goes to the controller and a command is not handled.
  EXPECT_FALSE(router->HandleCommand(framework::KeyKind::Tab));
  router->OnNavigationStateChanged(host->CurrentState());
  EXPECT_NE(router->FindEditor(keys[1]), before);
  // Every rebuild and context change redraws the view.
  EXPECT_EQ(view->Take().back(), "appearance");
}

}  // namespace
}  // namespace ui::navigation
