// The calculation page as the headless runner shows it, replayed from
// examples/ui/calculation-page.jsonl and calculation-page-pad.jsonl (the second moment tapped,
// typed on the page's keypad and entered with the return key, the wait past the delayed scroll,
// the turn to landscape and the dark style). On the phone the script starts from launch, as a
// user's command replays it through member-app: the documents page's import button, the received
// braced W18x50 beam picked, and the beam's calculation page opens. On the pad a design is shown
// beside the list and its page opens only from the detail header's title button, which the design
// detail covers there; the pad's script starts from a first page that is the stored beam's
// calculation page, opened from the store through the document page holder. Each replay runs
// twice and must write the same files; the pictures are compared with the reviewed goldens in
// tests/app/shell/goldens/ (scripts/update-calculation-page-script-goldens.sh rewrites them; look
// at them and review the diff before committing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/ShellApplication.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/MemberSummary.h"
#include "tests/app/shell/ProgramReplay.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/screen/ScreenPageParts.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/calculation/pages/DocumentPageHolder.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "tests/support/TestFolder.h"
#include "util/core/Platform.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;
namespace nav = ui::navigation;

// The design the page was opened on, as its controller holds it.
std::shared_ptr<const engine::records::DesignInput> calculationPageDesign;

// The example beam stored on its own in the store's default space, then its page made by the
// holder over the platform's display and opened on it.
std::shared_ptr<ui::framework::PageBase> StoredBeamPage() {
  if (!engine::project::SectionCatalog::Current()) (void)engine::project::SectionCatalog::CreateCurrent();
  if (!ui::screens::ShapeFamilyCatalog::Current()) ui::screens::ShapeFamilyCatalog::Publish();
  auto design = mainscreentest::ExampleDesign("w18x50-braced-lrfd.json");
  design->Id = std::string("AAAAAAAAAAAAAAAAAAAABQ");
  engine::project::DocumentStamping::Refresh(*design);
  const services::DocumentKey key;
  engine::project::DesignStore::SaveChecked(engine::project::DocumentCollections::Designs, *design, key);
  ui::calculation::DocumentPageHolder holder([](std::string_view) {
    nav::PageControllerServices services =
        mainscreentest::EngineServices(std::make_shared<nav::testing::FakeDocuments>());
    const auto platform = util::Platform::TryCurrent();
    if (auto display = platform ? std::dynamic_pointer_cast<const ui::ios::IosDisplayMetrics>(platform->DisplayMetrics())
                                : nullptr) {
      services.Display = std::move(display);
    }
    return services;
  });
  holder.SetRoute(key);
  holder.SetDesignName(design->Id);
  const auto page = holder.CreatePage();
  page->Controller()->SetPageUnitContext(nav::PageUnitContext{std::string("Significant"), 4});
  page->Controller()->SetPageUnits(mainscreentest::SiUnits());
  if (holder.OpenStoredDesign()) {
    calculationPageDesign =
        std::dynamic_pointer_cast<const engine::records::DesignInput>(page->Controller()->Presenter().Source());
  }
  return page;
}

fs::path CalculationPageShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-calculation-page"; }
fs::path CalculationPageGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }
constexpr const char* kCalculationPageUpdateScript = "scripts/update-calculation-page-script-goldens.sh";

std::vector<std::string> CalculationPageShotNames(const std::string& prefix) {
  std::vector<std::string> names;
  for (const char* step : {"opened", "typing", "entered", "landscape", "landscape-dark"}) {
    names.push_back(prefix + "-" + step);
  }
  return names;
}

std::string CalculationPageDump(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CalculationPageScript : public AppDelegateTest {
 protected:
  CalculationPageScript() { app::shell::ShellApplication::RegisterFirstPage([] { return StoredBeamPage(); }); }
  ~CalculationPageScript() override {
    calculationPageDesign.reset();
    ui::screens::ShapeFamilyCatalog::SetCurrent(nullptr);
  }

  void ReplayAndCompare(const char* script, bool pad, const std::string& prefix) {
    const std::vector<std::string> names = CalculationPageShotNames(prefix);
    ReplayScriptTwice(hosttests::SourceFolder() / "examples" / "ui" / script, pad, names,
                      CalculationPageShotFolder());
    // The stored design shows US units: 1000 in^4 = 1000 x (0.0254 m)^4 = 4.162314256e-4 m^4,
    // entered with the return key.
    ASSERT_TRUE(calculationPageDesign && calculationPageDesign->Summary);
    EXPECT_NEAR(calculationPageDesign->Summary->SecondMoment.BaseValue(), 4.162314256e-4, 1e-15);
    const std::string tree = CalculationPageDump(dataFolder_ / "first" / (prefix + "-landscape.txt"));
    EXPECT_NE(tree.find("ui::calculation::CalculationPageContent"), std::string::npos);
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      testsupport::ExpectScreenMatchesGoldens(CalculationPageShotFolder(), CalculationPageGoldenFolder(), name,
                                              kCalculationPageUpdateScript);
    }
  }
};

// From launch on the phone: the import button (the list header's first, at (5, 51)), the picked
// package (examples/w18x50-braced-lrfd-package.json, named from the source folder), and the
// imported beam's page is the screen every later step acts on.
TEST(CalculationPageProgram, FromLaunchAnImportedBeamOpensAsItsPageWhereASecondMomentIsEnteredTheSameEachRun) {
  const fs::path program = BuiltMemberApp();
  if (program.empty()) GTEST_SKIP() << "no member-app in this build";
  const fs::path work = testsupport::FreshTestFolder("calculation-page-");
  const std::vector<std::string> names = CalculationPageShotNames("calculation-page");
  ReplayProgramTwice(program, hosttests::SourceFolder() / "examples" / "ui" / "calculation-page.jsonl", "", names,
                     work, CalculationPageShotFolder(), CalculationPageGoldenFolder(), kCalculationPageUpdateScript);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string tree = CalculationPageDump(CalculationPageShotFolder() / (name + ".txt"));
    EXPECT_NE(tree.find("ui::calculation::CalculationPageContent"), std::string::npos);
    EXPECT_EQ(tree.find("ui::screens::DocumentsScreen"), std::string::npos) << "the page is pushed over the list";
  }
  fs::remove_all(work);
}

TEST_F(CalculationPageScript, ThePadScriptEntersASecondMomentTurnsAndDarkensTheSameEachRun) {
  ReplayAndCompare("calculation-page-pad.jsonl", true, "calculation-page-pad");
}

}  // namespace
}  // namespace shelltests
