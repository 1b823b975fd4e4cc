// The design detail as the headless runner shows it on the pad: a first page that holds the
// detail over the stored braced W18x50 beam, calculated by its page, replayed from
// examples/ui/design-detail.jsonl (a scroll down to the drawing, a tap that selects the loads so
// the step buttons show, the next and the previous step, then the dark style). The
// replay runs twice and must write the same files; the pictures are compared with the reviewed
// goldens in tests/app/shell/goldens/ (scripts/update-design-detail-script-goldens.sh rewrites
// them; look at them and review the diff before committing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/ShellApplication.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "services/core/Animator.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/screen/ScreenPageParts.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/designpages/DesignDetail.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;
namespace nav = ui::navigation;

// The first page: the detail over the stored beam; the editor's changes reach the controller's
// editor-state slot, as the documents page will wire them.
class DesignDetailScriptPage : public ui::framework::PageBase {
 public:
  static inline std::shared_ptr<ui::symbols::SymbolSceneEditor> lastEditor;

  DesignDetailScriptPage()
      : documents_(std::make_shared<nav::testing::FakeDocuments>()),
        controller_(mainscreentest::EngineOptions(), mainscreentest::EngineServices(documents_)) {
    if (!engine::project::SectionCatalog::Current()) (void)engine::project::SectionCatalog::CreateCurrent();
    design_ = mainscreentest::ExampleDesign("w18x50-braced-lrfd.json");
    controller_.Gate().Run([&] { controller_.Presenter().SetSource(design_); });
    controller_.SetPageUnitContext(nav::PageUnitContext{std::string("Significant"), 4});
    controller_.SetPageUnits(mainscreentest::SiUnits());
    editor_ =
        ui::symbols::SymbolSceneEditor::Create(nullptr, std::make_shared<services::LockedMap>(), true, true, true, {});
    editor_->ResetAndApplyQuantities(design_, *design_->Length, std::nullopt);
    // The detail draws in the alternate style set, which the controller's own editor would hand
    // the scene; this page's controller has a stand-in editor.
    editor_->Scene()->SetStyle(ui::symbols::DrawingStyleSet::CreateAlternate());
    auto& callbacks = editor_->Callbacks();
    // The screen's drawing takes the interaction callback for itself; the editor's change report
    // follows every selection and interaction change.
    const auto stateChanged = [this] { controller_.CallbackK()(); };
    callbacks.SelectionChanged = stateChanged;
    callbacks.Changed = stateChanged;
    callbacks.ElementsChanged = [] {};
    callbacks.Dragged = [] {};
    lastEditor = editor_;
    detail_ = std::make_shared<ui::screens::DesignDetail>();
    detail_->SetController(&controller_);
    detail_->SetSymbolEditor(editor_);
    SetContent(detail_);
  }
  ~DesignDetailScriptPage() override { controller_.Keypad().Close(); }
  [[nodiscard]] bool ShowsStatusBar() const override { return false; }
  // Shown, the page resets its input and calculates its design.
  void WillAppearStep3() override {
    controller_.CallbackF()();
    controller_.Updates().Schedule(nullptr, true, false);
  }

 private:
  std::shared_ptr<nav::testing::FakeDocuments> documents_;
  nav::PageController controller_;
  std::shared_ptr<nav::BoundDesign> design_;
  std::shared_ptr<ui::symbols::SymbolSceneEditor> editor_;
  std::shared_ptr<ui::screens::DesignDetail> detail_;
};

fs::path DesignDetailShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-design-detail"; }
fs::path DesignDetailGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }

class DesignDetailScript : public AppDelegateTest {
 protected:
  DesignDetailScript() {
    app::shell::ShellApplication::RegisterFirstPage([] { return std::make_shared<DesignDetailScriptPage>(); });
  }
  ~DesignDetailScript() override { DesignDetailScriptPage::lastEditor.reset(); }
};

// The step buttons' lines in a dump: hidden or not, at (15, 1256) and (943, 1256) on the pad
// (1366 - 44 - 66 = 1256; 1024 - 15 - 66 = 943).
std::vector<std::string> StepButtonLines(const fs::path& dump) {
  std::ifstream in(dump);
  std::vector<std::string> found;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("(15, 1256, 66, 66)") != std::string::npos || line.find("(943, 1256, 66, 66)") != std::string::npos)
      found.push_back(line);
  }
  return found;
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(DesignDetailScript, TheExampleScriptSelectsALoadAndStepsTheSelectionBothWaysTheSameEachRun) {
  const fs::path script = hosttests::SourceFolder() / "examples" / "ui" / "design-detail.jsonl";
  const std::vector<std::string> names = {"design-detail-opened", "design-detail-drawing", "design-detail-selected",
                                          "design-detail-next",   "design-detail-previous", "design-detail-previous-dark"};
  ReplayScriptTwice(script, true, names, DesignDetailShotFolder());
  const fs::path first = dataFolder_ / "first";
  // Hidden until the tap selects the load, then shown.
  for (const char* name : {"design-detail-opened", "design-detail-drawing", "design-detail-selected"}) {
    SCOPED_TRACE(name);
    const auto lines = StepButtonLines(first / (std::string(name) + ".txt"));
    ASSERT_EQ(lines.size(), 2U);
    const bool selected = std::string(name) == "design-detail-selected";
    for (const std::string& line : lines) EXPECT_EQ(line.find(" hidden ") == std::string::npos, selected) << line;
  }
  // The next button moved the selection to another element; the previous button brought it back.
  EXPECT_NE(FileBytes(first / "design-detail-next.png"), FileBytes(first / "design-detail-selected.png"));
  EXPECT_EQ(FileBytes(first / "design-detail-previous.png"), FileBytes(first / "design-detail-selected.png"));
  ASSERT_TRUE(DesignDetailScriptPage::lastEditor);
  EXPECT_TRUE(DesignDetailScriptPage::lastEditor->SelectedByKey());
  for (const char* name : {"design-detail-opened", "design-detail-selected", "design-detail-next",
                                  "design-detail-previous-dark"}) {
    SCOPED_TRACE(name);
    testsupport::ExpectScreenMatchesGoldens(DesignDetailShotFolder(), DesignDetailGoldenFolder(), name,
                                            "scripts/update-design-detail-script-goldens.sh");
  }
}

}  // namespace
}  // namespace shelltests
