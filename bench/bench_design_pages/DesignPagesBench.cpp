// The two design pages' main-thread costs on a booted page, over an idle page controller:
// - the design detail on a tablet (768 x 1024, turned to 1024 x 768 and back): its layout pass
//   with the main calculation screen it holds and the step buttons' visibility (goal: under
//   16 ms, a frame);
// - the keypad section screen on a phone with the keypad open: the keypad placed and the
//   flexure section laid out in the shortened box (goal: under 16 ms).
// Run from the project folder, or with PROJECT_SOURCE_DIR set (the fonts, texts and catalogue).
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "bench/bench_page_controller/IdlePage.h"
#include "bench/support/BootedPlatform.h"
#include "bench/support/PositionPage.h"
#include "bench/support/ShownElement.h"
#include "bench/support/SourceRoot.h"
#include "engine/project/catalogue/FigureStyles.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "geometry/drawing/Box2D.h"
#include "numeric/Quantity.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "platform/views/View.h"
#include "services/core/Animator.h"
#include "ui/calculation/sections/PageSectionController.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "ui/screens/designpages/DesignDetail.h"
#include "ui/screens/designpages/KeypadSectionScreen.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;

void PrepareDesignPageResources() {
  static const bool prepared = [] {
    util::TextRegistry::LoadDocuments(util::TextRegistry::Default(), *util::ContentSource::Current());
    const auto resources = std::make_shared<util::ContentSource>(benchsupport::SourceRoot() / "resources");
    engine::project::SectionCatalog::CreateCurrent(resources);
    ui::screens::ShapeFamilyCatalog::Publish();
    engine::project::FigureThemeColors::Install(std::make_shared<ui::symbols::CurrentThemeFigureColors>());
    return true;
  }();
  (void)prepared;
}

// A booted page with an idle controller bound to a 6 m member in metres and kN.
struct DesignPage {
  benchsupport::BootedPlatform booted;
  std::unique_ptr<ui::navigation::PageController> controller = bench_page::MakeIdleController();
  std::shared_ptr<ui::navigation::BoundDesign> design = std::make_shared<ui::navigation::BoundDesign>();

  DesignPage() {
    PrepareDesignPageResources();
    numeric::UnitPreferences units;
    units.SetUnit(numeric::QuantityKindTags::Moment, UnitDefinitions::KilonewtonMetre().Key);
    units.SetUnit(numeric::QuantityKindTags::Length, UnitDefinitions::Metre().Key);
    controller->SetPageUnits(units);
    controller->SetPageUnitContext({std::string("Significant"), 3});
    design->Length = Quantity::Create(UnitDefinitions::Metre(), 6);
    controller->Gate().Run([&] { controller->Presenter().SetSource(design); });
  }
  static void Place(ui::framework::Element& element, double width, double height) {
    std::dynamic_pointer_cast<platform::View>(element.NativePeer())->SetFrame({0, 0, width, height});
  }
};

void BM_DesignDetailLayoutOnATablet(benchmark::State& state) {
  DesignPage page;
  auto editor =
      ui::symbols::SymbolSceneEditor::Create(nullptr, std::make_shared<services::LockedMap>(), true, true, true, {});
  editor->ResetAndApplyQuantities(page.design, *page.design->Length, std::nullopt);
  const auto detail = std::make_shared<ui::screens::DesignDetail>();
  detail->SetController(page.controller.get());
  detail->SetSymbolEditor(editor);
  benchsupport::ShowOnPage(page.booted, detail);
  bool portrait = true;
  for (auto _ : state) {
    DesignPage::Place(*detail, portrait ? 768.0 : 1024.0, portrait ? 1024.0 : 768.0);
    portrait = !portrait;
    detail->LayoutChildren();
    detail->Screen()->OnLayout();
    detail->UpdateStepButtons();
    benchmark::DoNotOptimize(detail->NextButton()->Frame());
  }
}
BENCHMARK(BM_DesignDetailLayoutOnATablet)->Unit(benchmark::kMillisecond);

void BM_KeypadSectionLayoutWithTheKeypadOpen(benchmark::State& state) {
  DesignPage page;
  const auto screen = std::make_shared<ui::screens::KeypadSectionScreen>();
  screen->SetPageController(page.controller.get());
  screen->SetDiagramPages(std::make_shared<benchsupport::PositionPage>(),
                          std::make_shared<benchsupport::PositionPage>());
  benchsupport::ShowOnPage(page.booted, screen);
  screen->SelectSection(std::string(ui::calculation::PageSectionKeys::Flexure), true);
  page.controller->Keypad().SetIsOpen(true);
  for (auto _ : state) {
    screen->LayoutChildren();
    benchmark::DoNotOptimize(screen->Keypad()->Frame());
  }
  page.controller->Keypad().SetIsOpen(false);
}
BENCHMARK(BM_KeypadSectionLayoutWithTheKeypadOpen)->Unit(benchmark::kMillisecond);

}  // namespace
