// The controller page as people use it: pushed on the platform's harness over the stored braced
// W18x50 beam, with its own keypad (or a presenter shared as a screen of several pages shares
// its own), typed into through the hardware keys. Also writes the page's PNG, SVG and view tree.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/screen/ScreenPageParts.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/navigation/binding/BindingFakes.h"
#include "tests/ui/results/panels/KeypadPage.h"
#include "ui/calculation/pages/ControllerPage.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/screens/routing/KeypadPresenter.h"

namespace controllerpagetest {

namespace fs = std::filesystem;
namespace nav = ui::navigation;
using ui::calculation::ControllerPage;

class ControllerPageFixture : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  ControllerPageFixture() : documents_(std::make_shared<nav::testing::FakeDocuments>()) {
    hosttests::LoadShippedTexts();
    assemblydata::UseShippedCatalogues();
  }
  ~ControllerPageFixture() override {
    if (page_) page_->Controller().Keypad().Close();
    harness_.RunUntilIdle();
  }

  // The page's services: the display given (the phone's by default) and, for the first page of a
  // screen of several, the screen's keypad presenter.
  nav::PageControllerServices Services(std::shared_ptr<nav::testing::FakeDisplay> display = nullptr,
                                       std::shared_ptr<ui::screens::KeypadPresenter> shared = nullptr) {
    nav::PageControllerServices services = mainscreentest::EngineServices(documents_);
    if (display) services.Display = std::move(display);
    services.Keypad = std::move(shared);
    return services;
  }

  // A new page over the example design; shown at the size.
  std::shared_ptr<ControllerPage> NewPage(const nav::PageControllerServices& services) {
    page_ = std::make_shared<ControllerPage>(services);
    nav::PageController& controller = page_->Controller();
    controller.SetPageUnits(mainscreentest::SiUnits());
    controller.SetPageUnitContext(nav::PageUnitContext{std::string("Significant"), 4});
    design_ = mainscreentest::ExampleDesign("w18x50-braced-lrfd.json");
    controller.Gate().Run([&] { controller.Presenter().SetSource(design_); });
    return page_;
  }
  void Open(double width = 375, double height = 812, bool dark = false) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
    keypadpage::PushAt(harness_, Host(), page_, width, height);
    page_->Controller().RequestRefresh();
    harness_.Advance(std::chrono::milliseconds(1000));
  }

  [[nodiscard]] ui::calculation::MemberInputView& Body() const { return *page_->Content(); }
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
                                            "scripts/update-controller-page-goldens.sh");
  }
  static fs::path GoldenFolder() {
    return hosttests::SourceFolder() / "tests" / "ui" / "calculation" / "pages" / "goldens";
  }
  static fs::path ShotFolder() {
    return hosttests::SourceFolder() / "build" / "screenshots" / "ui-calculation" / "controller-page";
  }

  std::shared_ptr<nav::testing::FakeDocuments> documents_;
  std::shared_ptr<nav::BoundDesign> design_;
  std::shared_ptr<ControllerPage> page_;
};

}  // namespace controllerpagetest
