// The material picker as the headless runner shows it: a first page that keeps a worked example
// design in the run's store and opens the picker on it, replayed from
// examples/ui/material-picker.jsonl on the phone: the picker opened, "s3" typed, the second tab
// (which holds no match), the search cleared, the list dragged, a row tapped (the detail, light and
// dark) and "choose" tapped, after which the first page shows the stored design's new material.
// The replay runs twice and must write the same files; the pictures are compared with the reviewed
// goldens in tests/app/shell/goldens/ (scripts/update-material-picker-script-goldens.sh rewrites
// them; look at them and review the diff before committing), and the view trees are checked for
// what each step shows.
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
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/records/DesignInput.h"
#include "engine/records/MemberModel.h"
#include "numeric/QuantityKindTags.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/ScreenGoldens.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/navigation/binding/PageBases.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/materials/MaterialItems.h"
#include "ui/screens/materials/MaterialPickerPage.h"
#include "ui/screens/services/DesignServices.h"

namespace shelltests {
namespace {

namespace fs = std::filesystem;

// The stored design's id: fixed, so every run looks alike.
constexpr std::string_view kPickerDesignId = "AAAAAAAAAAAAAAAAAAAAAw";

// The first page's content: a header whose title names the stored design's material and its
// modulus, as the store holds them when the page appears.
class OpenerContent : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {
 public:
  OpenerContent() : header_(std::make_shared<ui::screens::TitledScreen>()) {}
  void BuildContent() override {
    header_->SetShowLeftButton(false);
    header_->BuildHeader();
    AddChildren({header_});
  }
  void OnTreeChanged() override {
    Element::OnTreeChanged();
    header_->ApplyStyle();
  }
  void LayoutChildren() override {
    header_->SetFrame(geometry::Box2D::Init(0.0, 0.0, Bounds().Width(), ui::screens::TitledScreen::ContentTop().Y()));
  }
  [[nodiscard]] const std::shared_ptr<ui::screens::TitledScreen>& Header() const { return header_; }

 private:
  std::shared_ptr<ui::screens::TitledScreen> header_;
};

// The first page: the worked example stored in the run's store; on its first appearance it opens the
// picker for it, and each time it appears it shows what is stored.
class OpenerPage : public ui::navigation::ArgumentPage {
 public:
  OpenerPage() {
    std::ifstream in(hosttests::SourceFolder() / "examples" / "w18x50-braced-lrfd.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto reading = engine::project::DocumentJson::ReadDesign(text.str());
    auto design = std::make_shared<engine::records::DesignInput>(*reading.Document);
    design->Id = std::string(kPickerDesignId);
    engine::project::DocumentStamping::Refresh(*design);
    engine::project::DesignStore::SaveChecked(engine::project::DocumentCollections::Designs, *design, key_);
  }
  [[nodiscard]] std::shared_ptr<ui::framework::Element> CreateScreen() override {
    content_ = std::make_shared<OpenerContent>();
    return content_;
  }
  void Refresh() override {
    ArgumentPage::Refresh();
    const auto design = engine::project::DesignStore::Load(key_, engine::project::DocumentCollections::Designs,
                                                           std::string(kPickerDesignId), std::nullopt);
    if (design && design->Model && content_ && content_->Header()) {
      const auto units = ui::screens::DesignServices::MakeUnitContext(
          design->Settings.value_or(engine::records::DesignSettingsBlock{}));
      const std::string material =
          design->Model->Material ? design->Model->Material->MaterialId.value_or(std::string()) : std::string();
      const auto modulus = ui::screens::FormatMaterialQuantity(design->Model->ElasticModulus,
                                                               numeric::QuantityKindTags::Stress, units);
      content_->Header()->SetTitle(material + " \u00b7 E " + modulus.value_or(std::string()));
    }
    if (opened_) return;
    opened_ = true;
    ui::screens::MaterialPageArgument argument;
    argument.Key = key_;
    argument.First = std::string(engine::project::DocumentCollections::Designs);
    argument.Second = std::string(kPickerDesignId);
    argument.SelectedKey = design && design->Model && design->Model->Material ? design->Model->Material->MaterialId
                                                                              : std::nullopt;
    // Opened on the next turn, once this page is on the stack.
    ui::framework::DispatcherAccess::Required()->RunOnMainThread(
        [argument] { (void)ui::framework::PageNavigation::Open(argument); });
  }
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }

 private:
  services::DocumentKey key_;
  std::shared_ptr<OpenerContent> content_;
  bool opened_ = false;
};

fs::path PickerShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "app-material-picker"; }
fs::path PickerGoldenFolder() { return hosttests::SourceFolder() / "tests" / "app" / "shell" / "goldens"; }

class MaterialPickerScript : public AppDelegateTest {
 protected:
  MaterialPickerScript() {
    ui::screens::MaterialPickerPage::Register();
    app::shell::ShellApplication::RegisterFirstPage([] { return std::make_shared<OpenerPage>(); });
  }
  ~MaterialPickerScript() override {
    ui::framework::PageNavigation::Register<ui::screens::MaterialPageArgument>({});
  }
};

// The lines of a dump that name the class, in order.
std::vector<std::string> LinesNaming(const fs::path& dump, std::string_view text) {
  std::ifstream in(dump);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(text) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

TEST_F(MaterialPickerScript, TheExampleScriptPicksAMaterialOnThePhoneAndTheFirstPageShowsIt) {
  const std::vector<std::string> names = {
      "material-picker-opened", "material-picker-searched",    "material-picker-tab",   "material-picker-cleared",
      "material-picker-dragged", "material-picker-detail", "material-picker-detail-dark", "material-picker-chosen"};
  const fs::path script = hosttests::SourceFolder() / "examples" / "ui" / "material-picker.jsonl";
  ReplayScriptTwice(script, false, names, PickerShotFolder());

  // The search field and the tabs at the frames worked by hand (the phone: T = 47, so the header is
  // 99 high): the field at (49, 51), 390 - 49 - 5 = 336 wide (no page is registered for the
  // trailing button); the tabs (390 - 10) / 3 = 126.67 wide from x = 5 at y = 99.
  const auto fields = LinesNaming(PickerShotFolder() / "material-picker-opened.txt", "(49, 51, 336, 44)");
  EXPECT_EQ(fields.size(), 1U);
  const auto tabs = LinesNaming(PickerShotFolder() / "material-picker-opened.txt", "(5, 99, 126.67, 33)");
  EXPECT_EQ(tabs.size(), 1U);
  // The detail's choose button: (0, 844 - 53 - (34 + 15), 390, 53) less 15 each side.
  const auto button = LinesNaming(PickerShotFolder() / "material-picker-detail.txt", "(15, 742, 360, 53)");
  EXPECT_EQ(button.size(), 1U);

  // The tapped timber's detail, and after "choose" the first page back with the stored design
  // rebuilt on it: Douglas fir, E = 1.9 x 10^3 ksi.
  EXPECT_EQ(LinesNaming(PickerShotFolder() / "material-picker-detail.txt", "(49, 57.6, 292, 30.8) \"Timber\"").size(),
            1U);
  EXPECT_EQ(LinesNaming(PickerShotFolder() / "material-picker-chosen.txt", "\"Douglas fir \u00b7 E 1.9E3 ksi\"").size(),
            1U);
  EXPECT_TRUE(LinesNaming(PickerShotFolder() / "material-picker-chosen.txt", "MaterialPickerScreen").empty());

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    testsupport::ExpectScreenMatchesGoldens(PickerShotFolder(), PickerGoldenFolder(), name,
                                            "scripts/update-material-picker-script-goldens.sh");
  }
}

}  // namespace
}  // namespace shelltests
