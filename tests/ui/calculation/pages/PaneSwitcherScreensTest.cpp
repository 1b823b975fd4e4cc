// The pane switcher as the side column of a wide calculation page shows it: 320 × 768 with each of
// its three panes, light and dark. The PNG and SVG screenshots and the view trees go to
// build/screenshots/ui-calculation/side/ and are compared with the reviewed goldens in
// tests/ui/calculation/pages/goldens/ (scripts/update-side-column-goldens.sh rewrites them; look at
// them and review the diff before committing).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "engine/project/catalogue/FigureStyles.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/records/MemberSummary.h"
#include "numeric/UnitDefinitions.h"
#include "util/styles/TextOption.h"
#include "platform/views/View.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/pages/PagesFixture.h"
#include "tests/ui/calculation/pages/PaneSupport.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/ui/screens/catalogue/CatalogueTestSupport.h"
#include "ui/calculation/pages/PaneSwitcher.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/screens/services/DesignServices.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"

namespace pagestests {
namespace {

using namespace ui::calculation;

struct PaneForm {
  const char* Name;
  void (PaneSwitcher::*Show)();
};

const PaneForm kPanes[] = {
    {"shape", &PaneSwitcher::ShowShapePane},
    {"material", &PaneSwitcher::ShowMaterialPane},
    {"subject", &PaneSwitcher::ShowSubjectPane},
};

// A beam design, the subject the subject pane names.
class ShownBeamDesign final : public ui::navigation::BoundDesign {
 public:
  [[nodiscard]] std::shared_ptr<const ui::screens::PageSubject> Subject() const override {
    return std::make_shared<ui::screens::PageSubject>(ui::screens::PageSubject::Beam());
  }
};

class PaneSwitcherScreens : public PagesFixture, public ::testing::WithParamInterface<std::tuple<std::size_t, bool>> {
 protected:
  PaneSwitcherScreens() {
    cataloguetest::UseShippedCatalogue();
    engine::project::FigureThemeColors::Install(std::make_shared<ui::symbols::CurrentThemeFigureColors>());
    // The built-in materials, which the material pane lists.
    (void)ui::screens::DesignServices::RefilterMaterials();
  }
  ~PaneSwitcherScreens() override { engine::project::FigureThemeColors::Install(nullptr); }
  PublishedPaneServices services_;
};

TEST_P(PaneSwitcherScreens, ShowEachPane) {
  const auto [index, dark] = GetParam();
  const PaneForm& form = kPanes[index];
  harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
  platform_->Metrics()->SetDarkStyle(dark);
  const auto switcher = std::make_shared<PaneSwitcher>();
  switcher->SetController(&page_.controller);
  switcher->SetLockSection(std::make_shared<services::LockedSection>("page"));
  const auto view = Show<platform::View>(switcher, platform::Rect{0, 0, 320, 768});
  // A new 6 m beam design given a W18X50 of the default steel through the page's binders, as the
  // user would; then the page hands the switcher its state and asks every pane to refresh.
  const auto design = std::make_shared<ShownBeamDesign>();
  design->Summary = std::make_shared<engine::records::MemberSummary>();
  // A design carries the user's display settings from its creation on; the rows format with them.
  design->Settings = engine::records::DesignSettingsBlock::FillMissing({}, util::TextOption{});
  page_.documents->defaultDesign = design;
  page_.controller.StartNewDesign();
  page_.controller.Values().SetItem(*assemblydata::Row("W18X50"), 0);
  page_.controller.Values().SetMember(engine::project::MaterialCatalog::DefaultSteel());
  ui::navigation::ValueBinder::PushQuantity(numeric::Quantity::Create(numeric::UnitDefinitions::Metre(), 6.0),
                                            page_.controller, nullptr);
  switcher->Refresh();
  switcher->SetSubject();
  switcher->RefreshShapePane();
  switcher->RefreshMaterialPane();
  ((*switcher).*form.Show)();
  harness_.Advance(std::chrono::milliseconds(1000));

  const std::string name = std::string("panes-") + form.Name + (dark ? "-dark" : "-light");
  const auto folder = hosttests::SourceFolder() / "build" / "screenshots" / "ui-calculation" / "side";
  std::filesystem::create_directories(folder);
  harness_.ScreenshotPng(folder / (name + ".png"), view.get());
  harness_.ScreenshotSvg(folder / (name + ".svg"), view.get());
  std::ofstream(folder / (name + ".txt"), std::ios::binary) << harness_.DumpTree(view.get());
  testsupport::ExpectScreenMatchesGoldens(folder, hosttests::SourceFolder() / "tests/ui/calculation/pages/goldens",
                                          name, "scripts/update-side-column-goldens.sh");
  ui::framework::NodeTree::VisitAndNotifyB(*switcher);
  view->RemoveFromSuperview();
}

INSTANTIATE_TEST_SUITE_P(Panes, PaneSwitcherScreens,
                         ::testing::Combine(::testing::Range(std::size_t{0}, std::size(kPanes)),
                                            ::testing::Values(false, true)),
                         [](const auto& info) {
                           return std::string(kPanes[std::get<0>(info.param)].Name) +
                                  (std::get<1>(info.param) ? "Dark" : "Light");
                         });

}  // namespace
}  // namespace pagestests
