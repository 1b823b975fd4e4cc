// The main calculation screen as the headless runner shows it: a first page that holds the screen
// over the stored braced W18x50 beam, calculated by its page, replayed from
// examples/ui/main-calculation-screen.jsonl on the phone (a tap on the design code, a scroll, the
// turn to landscape and the dark style), and from examples/ui/main-calculation-screen-pad.jsonl on
// the pad (the wide form, a scroll to the check table, the turn and the dark style). Each replay
// runs twice and must write the same files; the pictures are compared with the reviewed goldens
// in tests/app/shell/goldens/ (scripts/update-main-screen-script-goldens.sh rewrites them; look at
// them and review the diff before committing), and the view trees are checked for the screen and
// its scroll.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/ExitStatus.h"
#include "app/shell/ScriptRunner.h"
#include "app/shell/ShellApplication.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "services/core/Animator.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/screen/ScreenPageParts.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/calculation/screen/MainCalculationScreen.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;
namespace nav = ui::navigation;
using ui::calculation::MainCalculationScreen;

// The first page: the screen over the stored beam, every result of the page handed to it, the
// panels refreshed from the design as the calculation page will.
class MainScreenPage : public ui::framework::PageBase {
 public:
  MainScreenPage()
      : documents_(std::make_shared<nav::testing::FakeDocuments>()),
        controller_(mainscreentest::EngineOptions(), mainscreentest::EngineServices(documents_)) {
    // The launch loads the section tables as start work, which may run after the first
    // calculation; the page needs them for its first one.
    if (!engine::project::SectionCatalog::Current()) (void)engine::project::SectionCatalog::CreateCurrent();
    design_ = mainscreentest::ExampleDesign("w18x50-braced-lrfd.json");
    controller_.Gate().Run([&] { controller_.Presenter().SetSource(design_); });
    controller_.SetPageUnitContext(nav::PageUnitContext{std::string("Significant"), 4});
    controller_.SetPageUnits(mainscreentest::SiUnits());
    editor_ =
        ui::symbols::SymbolSceneEditor::Create(nullptr, std::make_shared<services::LockedMap>(), true, true, true, {});
    editor_->ResetAndApplyQuantities(design_, *design_->Length, std::nullopt);
    screen_ = std::make_shared<MainCalculationScreen>();
    screen_->SetController(&controller_);
    screen_->SetSymbolEditor(editor_);
    controller_.NotifyC.SetHandler([this](nav::ChannelValue value) {
      screen_->ApplyResult(*std::static_pointer_cast<const ui::results::ResultEntry>(value));
      Refresh();
    });
    SetContent(screen_);
  }
  ~MainScreenPage() override {
    controller_.NotifyC.SetHandler({});
    controller_.Keypad().Close();
  }
  [[nodiscard]] bool ShowsStatusBar() const override { return false; }
  // Shown, the page calculates its design.
  void WillAppearStep3() override { controller_.Updates().Schedule(nullptr, true, false); }

 private:
  void Refresh() {
    mainscreentest::RefreshAsThePageWill(*screen_);
  }

  std::shared_ptr<nav::testing::FakeDocuments> documents_;
  nav::PageController controller_;
  std::shared_ptr<nav::BoundDesign> design_;
  std::shared_ptr<ui::symbols::SymbolSceneEditor> editor_;
  std::shared_ptr<MainCalculationScreen> screen_;
};

fs::path MainScreenShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-main-screen"; }
fs::path MainScreenGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }

class MainScreenScript : public AppDelegateTest {
 protected:
  MainScreenScript() {
    app::shell::ShellApplication::RegisterFirstPage([] { return std::make_shared<MainScreenPage>(); });
  }
};

// The scroll view of the screen in a dump: its line, whose frame says where the window shows it.
std::string ScreenLine(const fs::path& dump) {
  std::ifstream in(dump);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find("ui::calculation::MainCalculationScreen") != std::string::npos) return line;
  }
  return {};
}

TEST_F(MainScreenScript, TheExampleScriptScrollsTurnsAndDarkensTheScreenTheSameEachRun) {
  const fs::path script = hosttests::SourceFolder() / "examples" / "ui" / "main-calculation-screen.jsonl";
  const std::vector<std::string> names = {"main-calculation-screen-top", "main-calculation-screen-scrolled",
                                          "main-calculation-screen-landscape",
                                          "main-calculation-screen-landscape-dark"};
  ReplayScriptTwice(script, false, names, MainScreenShotFolder());
  const fs::path first = dataFolder_ / "first";
  // The screen fills the phone's window, then the turned one.
  EXPECT_NE(ScreenLine(first / "main-calculation-screen-top.txt").find("(0, 0, 390, 844)"), std::string::npos);
  EXPECT_NE(ScreenLine(first / "main-calculation-screen-landscape.txt").find("(0, 0, 844, 390)"), std::string::npos);
  // The drag scrolled the content: the pictures before and after it differ.
  std::ifstream top(first / "main-calculation-screen-top.png", std::ios::binary);
  std::ifstream scrolled(first / "main-calculation-screen-scrolled.png", std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(top)), std::istreambuf_iterator<char>());
  const std::string after((std::istreambuf_iterator<char>(scrolled)), std::istreambuf_iterator<char>());
  EXPECT_NE(before, after);
  // The page's calculation reached the screen: the flexure values show.
  std::ifstream dump(first / "main-calculation-screen-top.txt");
  const std::string tree((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
  EXPECT_EQ(tree.find("hidden ui::results::ResultValueSectionB"), std::string::npos);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    testsupport::ExpectScreenMatchesGoldens(MainScreenShotFolder(), MainScreenGoldenFolder(), name,
                                            "scripts/update-main-screen-script-goldens.sh");
  }
}

// The same screen on the pad, from examples/ui/main-calculation-screen-pad.jsonl: the wide form
// from the start (1024 is above the one-column width), a scroll down to the check table, the turn
// to landscape and the dark style.
TEST_F(MainScreenScript, ThePadScriptShowsTheWideFormScrollsAndTurnsTheSameEachRun) {
  const fs::path script = hosttests::SourceFolder() / "examples" / "ui" / "main-calculation-screen-pad.jsonl";
  const std::vector<std::string> names = {"main-calculation-screen-pad-top", "main-calculation-screen-pad-scrolled",
                                          "main-calculation-screen-pad-landscape",
                                          "main-calculation-screen-pad-landscape-dark"};
  ReplayScriptTwice(script, true, names, MainScreenShotFolder());
  const fs::path first = dataFolder_ / "first";
  EXPECT_NE(ScreenLine(first / "main-calculation-screen-pad-top.txt").find("(0, 0, 1024, 1366)"), std::string::npos);
  EXPECT_NE(ScreenLine(first / "main-calculation-screen-pad-landscape.txt").find("(0, 0, 1366, 1024)"),
            std::string::npos);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    testsupport::ExpectScreenMatchesGoldens(MainScreenShotFolder(), MainScreenGoldenFolder(), name,
                                            "scripts/update-main-screen-script-goldens.sh");
  }
}

}  // namespace
}  // namespace shelltests
