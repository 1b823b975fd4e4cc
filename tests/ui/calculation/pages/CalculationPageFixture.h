// The calculation page as people use it: pushed on the platform's harness over the stored braced
// W18x50 beam (simply supported, L = 35 ft, D = 0.45 kip/ft, L = 0.75 kip/ft), with a page
// controller that calculates with the engine, on a phone's display or a tablet's. Also writes the
// page's PNG, SVG and view tree.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/project/catalogue/FigureStyles.h"
#include "services/core/Animator.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/pages/PaneSupport.h"
#include "tests/ui/calculation/screen/ScreenPageParts.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "tests/ui/results/panels/KeypadPage.h"
#include "ui/calculation/pages/CalculationPage.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/screens/catalogue/ShapeFamilyCatalog.h"
#include "util/launch/LaunchOptions.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"

namespace calculationpagetest {

namespace fs = std::filesystem;
namespace nav = ui::navigation;
using ui::calculation::CalculationPage;

// The display kinds the page tells apart: a phone's is compact, a tablet's is not.
inline std::shared_ptr<nav::testing::FakeDisplay> PhoneDisplay() {
  return std::make_shared<nav::testing::FakeDisplay>(1, false);
}
inline std::shared_ptr<nav::testing::FakeDisplay> TabletDisplay() {
  return std::make_shared<nav::testing::FakeDisplay>(2, false);
}

// The side column's subject pane reads the application context the start publishes.
class CalculationPageFixture : private pagestests::PublishedPaneServices,
                               private hosttests::ShippedResources,
                               public hosttests::PeerFixture {
 protected:
  CalculationPageFixture() : documents_(std::make_shared<nav::testing::FakeDocuments>()) {
    hosttests::LoadShippedTexts();
    assemblydata::UseShippedCatalogues();
    // The side column's section pane lists the shipped shape families.
    util::QuantityKindList::SetCurrent(util::LaunchOptions::Build().QuantityKinds);
    ui::screens::ShapeFamilyCatalog::Publish();
    engine::project::FigureThemeColors::Install(std::make_shared<ui::symbols::CurrentThemeFigureColors>());
  }
  ~CalculationPageFixture() override {
    if (page_ && page_->Controller()) page_->Controller()->Keypad().Close();
    harness_.RunUntilIdle();
    while (stack_->Controllers().size() > 1) (void)stack_->Pop(false);
    harness_.RunUntilIdle();
    page_.reset();
    harness_.RunUntilIdle();
    ui::screens::ShapeFamilyCatalog::SetCurrent(nullptr);
    engine::project::FigureThemeColors::Install(nullptr);
    util::QuantityKindList::SetCurrent(nullptr);
  }

  // A new page over the example design on the display; not yet shown. `allowsWide` false builds
  // the page in the compact form on any display.
  std::shared_ptr<CalculationPage> NewPage(std::shared_ptr<nav::testing::FakeDisplay> display, bool allowsWide = true) {
    nav::PageControllerServices services = mainscreentest::EngineServices(documents_);
    services.Display = display;
    page_ = std::make_shared<CalculationPage>();
    page_->SetDisplay(display);
    page_->SetAllowsWideForm(allowsWide);
    page_->SetController(std::make_unique<nav::PageController>(mainscreentest::EngineOptions(), services));
    nav::PageController& controller = *page_->Controller();
    controller.SetPageUnits(mainscreentest::SiUnits());
    controller.SetPageUnitContext(nav::PageUnitContext{std::string("Significant"), 4});
    design_ = mainscreentest::ExampleDesign("w18x50-braced-lrfd.json");
    controller.Gate().Run([&] { controller.Presenter().SetSource(design_); });
    editor_ =
        ui::symbols::SymbolSceneEditor::Create(nullptr, std::make_shared<services::LockedMap>(), true, true, true, {});
    if (design_->Length) editor_->ResetAndApplyQuantities(design_, *design_->Length, std::nullopt);
    page_->SetSymbolEditor(editor_);
    return page_;
  }
  // Shows the page at the size and style and lets it calculate.
  void Open(double width = 375, double height = 812, bool dark = false, platform::Insets insets = {}) {
    SetDark(dark);
    if (width >= 768) harness_.SetIdiom(platform::Idiom::Pad);
    harness_.SetScreenSize(platform::Size{width, height}, insets);
    harness_.ResizeWindow(width, height);
    Host().PushPage(page_, std::any(), std::nullopt, 1, [](const std::any&) {});
    harness_.Advance(std::chrono::milliseconds(500));
    Calculate();
  }
  void SetDark(bool dark) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
  }
  // The page's update, and time past the longest channel delay (1000 ms) for its result.
  void Calculate() {
    Controller().Updates().Schedule(nullptr, true, false);
    harness_.Advance(std::chrono::milliseconds(1500));
    harness_.RunUntilIdle();
  }

  [[nodiscard]] nav::PageController& Controller() const { return *page_->Controller(); }
  [[nodiscard]] ui::calculation::MainCalculationScreen& Body() const { return *page_->Body(); }
  [[nodiscard]] double ContentOffsetY() const {
    return std::dynamic_pointer_cast<ui::framework::IScrollPeer>(Body().NativePeer())->ContentOffset().Y();
  }
  void Type(const std::string& keys) {
    for (const char c : keys) harness_.PressKey(0, 0, std::string(1, c));
    harness_.Advance(std::chrono::milliseconds(50));
  }
  void ClearEntry() {
    for (int i = 0; i < 16; ++i) harness_.PressBackspace();
  }

  std::string Shoot(const std::string& name) {
    fs::create_directories(ShotFolder());
    harness_.ScreenshotPng(ShotFolder() / (name + ".png"));
    harness_.ScreenshotSvg(ShotFolder() / (name + ".svg"));
    std::string tree = harness_.DumpTree();
    std::ofstream(ShotFolder() / (name + ".txt"), std::ios::binary) << tree;
    return tree;
  }
  static void ExpectGolden(const std::string& name) {
    testsupport::ExpectScreenMatchesGoldens(ShotFolder(), GoldenFolder(), name,
                                            "scripts/update-calculation-page-goldens.sh");
  }
  static fs::path GoldenFolder() {
    return hosttests::SourceFolder() / "tests" / "ui" / "calculation" / "pages" / "goldens";
  }
  static fs::path ShotFolder() {
    return hosttests::SourceFolder() / "build" / "screenshots" / "ui-calculation" / "page";
  }

  std::shared_ptr<nav::testing::FakeDocuments> documents_;
  std::shared_ptr<nav::BoundDesign> design_;
  std::shared_ptr<ui::symbols::SymbolSceneEditor> editor_;
  std::shared_ptr<CalculationPage> page_;
};

}  // namespace calculationpagetest
