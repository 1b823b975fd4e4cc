// The main calculation screen as a page shows it: the screen as the whole content of a page of the
// platform's harness, over a real page controller that calculates with the engine, a bound design
// (by default the stored braced W18x50 beam: simply supported, L = 35 ft, D = 0.45 kip/ft and
// L = 0.75 kip/ft) and a symbol scene editor over that design. Also writes a screen's PNG, SVG and
// view tree.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/core/Animator.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/screen/ScreenPageParts.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/navigation/binding/BinderFixture.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "ui/calculation/screen/MainCalculationScreen.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"

namespace mainscreentest {

namespace fs = std::filesystem;
namespace nav = ui::navigation;
using ui::calculation::MainCalculationScreen;

// The page: the screen fills it.
class ScreenPage : public ui::framework::PageBase {
 public:
  explicit ScreenPage(std::shared_ptr<MainCalculationScreen> screen) : screen_(std::move(screen)) {
    SetContent(screen_);
  }
  [[nodiscard]] bool ShowsStatusBar() const override { return false; }

 private:
  std::shared_ptr<MainCalculationScreen> screen_;
};

class MainScreenFixture : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  MainScreenFixture()
      : documents_(std::make_shared<nav::testing::FakeDocuments>()),
        controller_(EngineOptions(), EngineServices(documents_)) {
    hosttests::LoadShippedTexts();
    assemblydata::UseShippedCatalogues();
    controller_.SetPageUnits(SiUnits());
    controller_.SetPageUnitContext(nav::PageUnitContext{std::string("Significant"), 4});
    editor_ =
        ui::symbols::SymbolSceneEditor::Create(nullptr, std::make_shared<services::LockedMap>(), true, true, true, {});
  }
  ~MainScreenFixture() override {
    controller_.NotifyC.SetHandler({});
    controller_.Keypad().Close();
    harness_.RunUntilIdle();
  }

  // Binds the design and gives the editor its scene.
  void Bind(std::shared_ptr<nav::BoundDesign> design) {
    design_ = design;
    controller_.Gate().Run([&] { controller_.Presenter().SetSource(design); });
    if (design->Length) editor_->ResetAndApplyQuantities(design, *design->Length, std::nullopt);
  }

  // A new screen with the flags, not yet shown. A read-only screen's page shows in the alternate
  // style variant, as the direct calculation screen sets it.
  std::shared_ptr<MainCalculationScreen> NewScreen(bool readOnly = false, bool panelOption = false,
                                                   bool omitInfo = false) {
    controller_.SetStyleVariant(readOnly ? 1 : 0);
    auto screen = std::make_shared<MainCalculationScreen>();
    screen->SetController(&controller_);
    screen->SetSymbolEditor(editor_);
    screen->SetIsReadOnly(readOnly);
    screen->SetPanelOption(panelOption);
    screen->SetOmitInfoTextSection(omitInfo);
    return screen;
  }

  // Pushes a page that holds the screen at the window size (a pad from 768 wide) and style.
  void Open(const std::shared_ptr<MainCalculationScreen>& screen, double width = 375, double height = 812,
            bool dark = false) {
    screen_ = screen;
    if (width >= 768) harness_.SetIdiom(platform::Idiom::Pad);
    harness_.SetScreenSize(platform::Size{width, height}, platform::Insets{});
    harness_.ResizeWindow(width, height);
    SetDark(dark);
    page_ = std::make_shared<ScreenPage>(screen);
    Host().PushPage(page_, std::any(), std::nullopt, 1, [](const std::any&) {});
    harness_.Advance(std::chrono::milliseconds(1000));
  }

  void SetDark(bool dark) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
  }

  // Every result entry the page takes goes to the screen, as the calculation page binds it.
  void DeliverResultsToTheScreen() {
    controller_.NotifyC.SetHandler([this](nav::ChannelValue value) {
      ++delivered_;
      screen_->ApplyResult(*std::static_pointer_cast<const ui::results::ResultEntry>(value));
    });
  }
  // Runs the page's update and waits for its result.
  void Calculate() {
    controller_.Updates().Schedule(nullptr, true, false);
    harness_.Advance(std::chrono::milliseconds(1000));
    harness_.RunUntilIdle();
  }

  // Writes the screenshot (PNG, SVG) and the view tree under
  // build/screenshots/ui-calculation/main-screen/ and answers the tree.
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
                                            "scripts/update-main-screen-goldens.sh");
  }
  static fs::path ShotFolder() {
    return hosttests::SourceFolder() / "build" / "screenshots" / "ui-calculation" / "main-screen";
  }
  static fs::path GoldenFolder() {
    return hosttests::SourceFolder() / "tests" / "ui" / "calculation" / "screen" / "goldens";
  }

  std::shared_ptr<nav::testing::FakeDocuments> documents_;
  nav::PageController controller_;
  std::shared_ptr<ui::symbols::SymbolSceneEditor> editor_;
  std::shared_ptr<nav::BoundDesign> design_;
  std::shared_ptr<MainCalculationScreen> screen_;
  std::shared_ptr<ScreenPage> page_;
  int delivered_ = 0;
};

}  // namespace mainscreentest
