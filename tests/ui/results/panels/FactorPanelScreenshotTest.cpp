// The four design-factor panels as people see them on a phone (375 x 667), each after a W18X50
// (A992) result of a 6 m member in two 3 m segments (the shear panel: a plate girder's web, h/tw =
// 150), in US units (ft, kip·ft): light under the
// allowable-stress code with nothing overridden (every row shows the factor the check used), and
// dark and read-only under the strength-design code with overrides entered. The PNG and SVG
// screenshots and the view tree are written to build/screenshots/ui-results/panels/ and compared
// with the reviewed goldens in tests/ui/results/panels/goldens/
// (scripts/update-factor-panel-goldens.sh rewrites them; look at them and review the diff before
// committing).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "engine/checks/strengths/DesignCode.h"
#include "engine/records/DesignParameters.h"
#include "numeric/Decimal.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/results/panels/FactorResults.h"
#include "tests/ui/results/panels/PanelFixture.h"
#include "ui/results/panels/DetailPanel.h"
#include "ui/results/panels/KindRowsPanel.h"
#include "ui/results/panels/PositiveValuesPanel.h"
#include "ui/results/panels/WideKindRowsPanel.h"

namespace ui::results {
namespace {

namespace fs = std::filesystem;
using numeric::Decimal;
using numeric::Quantity;
using numeric::UnitDefinitions;

fs::path FactorShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-results" / "panels"; }
fs::path FactorGoldenFolder() {
  return hosttests::SourceFolder() / "tests" / "ui" / "results" / "panels" / "goldens";
}

// The panel's name, and dark (strength design, read-only, overridden) or light (allowable stress).
using FactorParam = std::tuple<const char*, bool>;

std::shared_ptr<FactorPanel> MakeFactorPanel(const std::string& name) {
  if (name == "compression") return std::make_shared<KindRowsPanel>();
  if (name == "flexure") return std::make_shared<DetailPanel>();
  if (name == "shear") return std::make_shared<PositiveValuesPanel>();
  return std::make_shared<WideKindRowsPanel>();
}

class FactorPanelScreens : public paneltest::PanelFixture, public ::testing::WithParamInterface<FactorParam> {};

TEST_P(FactorPanelScreens, ShowTheFactorsInForce) {
  const auto [panelName, dark] = GetParam();
  harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
  platform_->Metrics()->SetDarkStyle(dark);
  auto units = paneltest::UsUnits();
  units.SetUnit(numeric::QuantityKindTags::Moment, UnitDefinitions::KipFoot().Key);
  controller_.SetPageUnits(units);
  const std::string code(dark ? engine::checks::DesignCodeKey::StrengthDesign
                              : engine::checks::DesignCodeKey::AllowableStress);
  engine::records::DesignParameters parameters;
  if (dark) {
    parameters.CompressionResistanceFactor = Decimal::FromDouble(0.85);
    parameters.EffectiveLengthFactorX = Decimal::FromDouble(0.8);
    parameters.FlexureResistanceFactor = Decimal::FromDouble(0.85);
    parameters.UnbracedLength = Quantity::Create(UnitDefinitions::Foot(), 8);
    parameters.ShearResistanceFactor = Decimal::FromDouble(0.95);
    parameters.StiffenerSpacing = Quantity::Create(UnitDefinitions::Foot(), 2);
    parameters.TensionRuptureResistanceFactor = Decimal::FromDouble(0.7);
    parameters.EffectiveAreaRatio = Decimal::FromDouble(0.85);
  }
  controller_.Gate().Run([&] { design_->SetDesignParameters(std::make_shared<engine::records::DesignParameters>(parameters)); });

  auto panel = MakeFactorPanel(panelName);
  panel->SetReadOnly(dark);
  panel->SetDesignCode(code);
  // The shear panel shows a plate girder's web, where stiffeners can raise the web's strength.
  const auto section = std::string(panelName) == "shear" ? paneltest::PlateGirderSi() : strengthtests::W18x50Si();
  panel->SetLastResult(paneltest::FactorResult(code, section, parameters));
  OpenPage(panel, 375, 667);
  // The screen lays itself out again after refreshing its panels.
  page_->content->InvalidateLayout();
  harness_.Advance(std::chrono::milliseconds(500));
  harness_.RunUntilIdle();

  fs::create_directories(FactorShotFolder());
  const std::string name = std::string("factors-") + panelName + (dark ? "-375-dark-readonly" : "-375-light");
  harness_.ScreenshotPng(FactorShotFolder() / (name + ".png"));
  harness_.ScreenshotSvg(FactorShotFolder() / (name + ".svg"));
  std::ofstream(FactorShotFolder() / (name + ".txt"), std::ios::binary) << harness_.DumpTree();
  testsupport::ExpectScreenMatchesGoldens(FactorShotFolder(), FactorGoldenFolder(), name,
                                          "scripts/update-factor-panel-goldens.sh");
}

INSTANTIATE_TEST_SUITE_P(Panels, FactorPanelScreens,
                         ::testing::Combine(::testing::Values("compression", "flexure", "shear", "tension"),
                                            ::testing::Values(false, true)),
                         [](const ::testing::TestParamInfo<FactorParam>& info) {
                           return std::string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "Dark" : "Light");
                         });

}  // namespace
}  // namespace ui::results
