// The section picker as the headless runner shows it: a first page that opens the picker on a
// stored example design (a W18X50 beam), replayed from examples/ui/section-picker.jsonl on the
// phone: the list scrolled by a drag, a section's properties, the weak-axis row turning the
// figure, the dark style, the landscape screen without the figure, and the shape panel's choice.
// The replay runs twice and must write the same files; the pictures are compared with the
// reviewed goldens in tests/app/shell/goldens/ (scripts/update-section-picker-script-goldens.sh
// rewrites them; look at them and review the diff before committing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/ExitStatus.h"
#include "app/shell/ScriptRunner.h"
#include "app/shell/ShellApplication.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "numeric/UnitDefinitions.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/engine/project/documents/DocumentTestData.h"
#include "tests/support/ScreenGoldens.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/ios/host/IosPlatform.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/sections/SectionPickerPage.h"
#include "ui/screens/services/DesignServices.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;
using ui::screens::SectionPageArgument;
using ui::screens::SectionPickerPage;

// The stored design: the engine's worked example with a fixed id, its steel left to the
// catalogue's default and its section quantities shown in inches.
constexpr std::string_view kSectionPickerDesignId = "AAAAAAAAAAAAAAAAAAAAAw";

std::string StorePickerDesign(const services::DocumentKey& key) {
  auto design = std::make_shared<engine::records::DesignInput>(engine::project::testdata::FullDesign());
  design->Id = std::string(kSectionPickerDesignId);
  auto summary = std::make_shared<engine::records::MemberSummary>(*design->Summary);
  summary->Section->Reference2.reset();
  summary->Section->Reference3.reset();
  summary->Section->RotationAngle = 0;
  design->Summary = summary;
  auto model = std::make_shared<engine::records::MemberModel>(*design->Model);
  model->Material.reset();
  design->Model = model;
  engine::records::DesignSettingsBlock settings;
  settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
  (*settings.Units)["SectionLength"] = numeric::UnitDefinitions::Inch().Key;
  (*settings.Units)["Area"] = numeric::UnitDefinitions::SquareInch().Key;
  (*settings.Units)["SectionModulus"] = numeric::UnitDefinitions::CubicInch().Key;
  (*settings.Units)["SecondMoment"] = numeric::UnitDefinitions::QuarticInch().Key;
  (*settings.Units)["Length"] = numeric::UnitDefinitions::Inch().Key;
  (*settings.Units)["ForcePerLength"] = numeric::UnitDefinitions::PoundForcePerFoot().Key;
  settings.Code = 3;
  design->Settings = settings;
  engine::project::DocumentStamping::Refresh(*design);
  engine::project::DesignStore::SaveChecked(engine::project::DocumentCollections::Designs, *design, key);
  return *design->Id;
}

// What the first page shows under the picker: nothing.
class EmptyContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {};

// The first page: an empty page that stores the design and, once shown, opens the picker on it.
class PickerFirstPage : public ui::framework::PageBase {
 public:
  PickerFirstPage() {
    // The launch makes no section catalogue current and publishes no shape families (the
    // application's first screen will); the picker lists the catalogue's sections by family.
    (void)ui::screens::DesignServices::CreateDocumentList();
    ui::screens::ShapeFamilyCatalog::Publish();
    SetContent(std::make_shared<EmptyContent>());
  }
  void WillAppearStep1() override {
    PageBase::WillAppearStep1();
    if (opened_) return;
    opened_ = true;
    SectionPageArgument argument;
    argument.First = std::string(engine::project::DocumentCollections::Designs);
    argument.Second = StorePickerDesign(argument.Key);
    ui::framework::DispatcherAccess::Required()->RunOnMainThread(
        [argument] { (void)ui::framework::PageNavigation::Open(argument); });
  }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }

 private:
  bool opened_ = false;
};

fs::path SectionPickerShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-section-picker"; }
fs::path SectionPickerGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }

class SectionPickerScript : public AppDelegateTest {
 protected:
  SectionPickerScript() {
    SectionPickerPage::Register();
    app::shell::ShellApplication::RegisterFirstPage([] { return std::make_shared<PickerFirstPage>(); });
  }
  ~SectionPickerScript() override {
    ui::framework::PageNavigation::Register<SectionPageArgument>({});
    ui::screens::ShapeFamilyCatalog::SetCurrent(nullptr);
  }
};

TEST_F(SectionPickerScript, TheExampleScriptScrollsShowsTurnsAndChoosesTheSameEachRun) {
  const fs::path script = hosttests::SourceFolder() / "examples" / "ui" / "section-picker.jsonl";
  const std::vector<std::string> names = {
      "section-picker-script-list",       "section-picker-script-scrolled",  "section-picker-script-properties",
      "section-picker-script-turned",     "section-picker-script-dark",      "section-picker-script-landscape",
      "section-picker-script-shape-panel", "section-picker-script-chosen"};
  ReplayScriptTwice(script, false, names, SectionPickerShotFolder());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    testsupport::ExpectScreenMatchesGoldens(SectionPickerShotFolder(), SectionPickerGoldenFolder(), name,
                                            "scripts/update-section-picker-script-goldens.sh");
  }
}

}  // namespace
}  // namespace shelltests
