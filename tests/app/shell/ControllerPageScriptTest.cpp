// The controller page as the headless runner shows it: a first page that is the controller page
// over the stored braced W18x50 beam, replayed from examples/ui/controller-page.jsonl on the phone
// (the second moment typed on the page's keypad and entered with the return key, then the turn to
// landscape). The replay runs twice and must write the same files; the pictures are compared with
// the reviewed goldens in tests/app/shell/goldens/ (scripts/update-controller-page-script-goldens.sh
// rewrites them; look at them and review the diff before committing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/ShellApplication.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/records/MemberSummary.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/screen/ScreenPageParts.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/calculation/pages/ControllerPage.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/screens/routing/KeypadPresenter.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;
namespace nav = ui::navigation;

// The stand-alone controller page over the stored beam; shown, it refreshes its body.
class BeamControllerPage : public ui::calculation::ControllerPage {
 public:
  static inline std::shared_ptr<nav::BoundDesign> lastDesign;

  BeamControllerPage() : ControllerPage(mainscreentest::EngineServices(std::make_shared<nav::testing::FakeDocuments>())) {
    if (!engine::project::SectionCatalog::Current()) (void)engine::project::SectionCatalog::CreateCurrent();
    design_ = mainscreentest::ExampleDesign("w18x50-braced-lrfd.json");
    lastDesign = design_;
    Controller().Gate().Run([&] { Controller().Presenter().SetSource(design_); });
    Controller().SetPageUnitContext(nav::PageUnitContext{std::string("Significant"), 4});
    Controller().SetPageUnits(mainscreentest::SiUnits());
  }
  ~BeamControllerPage() override { Controller().Keypad().Close(); }
  void WillAppearStep3() override {
    ControllerPage::WillAppearStep3();
    Controller().RequestRefresh();
  }

 private:
  std::shared_ptr<nav::BoundDesign> design_;
};

fs::path ControllerPageShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-controller-page"; }
fs::path ControllerPageGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }

class ControllerPageScript : public AppDelegateTest {
 protected:
  ControllerPageScript() {
    app::shell::ShellApplication::RegisterFirstPage([] { return std::make_shared<BeamControllerPage>(); });
  }
  ~ControllerPageScript() override { BeamControllerPage::lastDesign.reset(); }
};

TEST_F(ControllerPageScript, TheExampleScriptEntersASecondMomentAndTurnsTheSameEachRun) {
  const fs::path script = hosttests::SourceFolder() / "examples" / "ui" / "controller-page.jsonl";
  const std::vector<std::string> names = {"controller-page-opened", "controller-page-typing", "controller-page-entered",
                                          "controller-page-landscape"};
  ReplayScriptTwice(script, false, names, ControllerPageShotFolder());
  // 3e8 mm^4 = 3e8 x (1e-3 m)^4 = 3e-4 m^4, entered with the return key.
  ASSERT_TRUE(BeamControllerPage::lastDesign && BeamControllerPage::lastDesign->Summary);
  EXPECT_NEAR(BeamControllerPage::lastDesign->Summary->SecondMoment.BaseValue(), 3e-4, 1e-15);
  std::ifstream dump(dataFolder_ / "first" / "controller-page-landscape.txt");
  const std::string tree((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
  EXPECT_NE(tree.find("ui::calculation::MemberInputView"), std::string::npos);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    testsupport::ExpectScreenMatchesGoldens(ControllerPageShotFolder(), ControllerPageGoldenFolder(), name,
                                            "scripts/update-controller-page-script-goldens.sh");
  }
}

}  // namespace
}  // namespace shelltests
