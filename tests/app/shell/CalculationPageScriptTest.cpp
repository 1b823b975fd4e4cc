// The calculation page as the headless runner shows it: a first page that is the calculation page
// of the stored braced W18x50 beam, opened from the store through the document page holder, and
// replayed from examples/ui/calculation-page.jsonl on the phone and the pad (the second moment
// tapped, typed on the page's keypad and entered with the return key, the wait past the delayed
// scroll, the turn to landscape and the dark style). Each replay runs twice and must write the
// same files; the pictures are compared with the reviewed goldens in tests/app/shell/goldens/
// (scripts/update-calculation-page-script-goldens.sh rewrites them; look at them and review the
// diff before committing).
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
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/screen/ScreenPageParts.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/calculation/pages/DocumentPageHolder.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/routing/KeypadPresenter.h"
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

class CalculationPageScript : public AppDelegateTest {
 protected:
  CalculationPageScript() { app::shell::ShellApplication::RegisterFirstPage([] { return StoredBeamPage(); }); }
  ~CalculationPageScript() override {
    calculationPageDesign.reset();
    ui::screens::ShapeFamilyCatalog::SetCurrent(nullptr);
  }

  void ReplayAndCompare(const char* script, bool pad, const std::string& prefix) {
    std::vector<std::string> names;
    for (const char* step : {"opened", "typing", "entered", "landscape", "landscape-dark"}) {
      names.push_back(prefix + "-" + step);
    }
    ReplayScriptTwice(hosttests::SourceFolder() / "examples" / "ui" / script, pad, names,
                      CalculationPageShotFolder());
    // The stored design shows US units: 1000 in^4 = 1000 x (0.0254 m)^4 = 4.162314256e-4 m^4,
    // entered with the return key.
    ASSERT_TRUE(calculationPageDesign && calculationPageDesign->Summary);
    EXPECT_NEAR(calculationPageDesign->Summary->SecondMoment.BaseValue(), 4.162314256e-4, 1e-15);
    std::ifstream dump(dataFolder_ / "first" / (prefix + "-landscape.txt"));
    const std::string tree((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
    EXPECT_NE(tree.find("ui::calculation::CalculationPageContent"), std::string::npos);
    for (const std::string& name : names) {
      SCOPED_TRACE(name);
      testsupport::ExpectScreenMatchesGoldens(CalculationPageShotFolder(), CalculationPageGoldenFolder(), name,
                                              "scripts/update-calculation-page-script-goldens.sh");
    }
  }
};

TEST_F(CalculationPageScript, ThePhoneScriptEntersASecondMomentTurnsAndDarkensTheSameEachRun) {
  ReplayAndCompare("calculation-page.jsonl", false, "calculation-page");
}

TEST_F(CalculationPageScript, ThePadScriptEntersASecondMomentTurnsAndDarkensTheSameEachRun) {
  ReplayAndCompare("calculation-page-pad.jsonl", true, "calculation-page-pad");
}

}  // namespace
}  // namespace shelltests
