// The material panel with the shape panel below it, as people see them: the catalogue's A992 on a
// W18X50 with the section's properties, in US units, on a phone (375 x 812) and a tablet
// (768 x 1024), light and dark; read-only with the user's own material values (the catalogue
// material would leave only its header) and the own weight applied. The PNG and SVG screenshots
// and the view tree are written to build/screenshots/ui-results/panels/; four are compared with
// the reviewed goldens in tests/ui/results/panels/goldens/ (scripts/update-item-panel-goldens.sh
// rewrites them; look at them and review the diff before committing).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/records/MemberModel.h"
#include "engine/records/MemberSummary.h"
#include "engine/records/SectionProperties.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/results/panels/CatalogueSamples.h"
#include "tests/ui/results/panels/PanelFixture.h"
#include "ui/results/panels/MaterialPanel.h"
#include "ui/results/panels/ShapePanel.h"
#include "ui/screens/services/DesignServices.h"

namespace ui::results {
namespace {

namespace fs = std::filesystem;
using numeric::Quantity;
using numeric::UnitDefinitions;

fs::path ItemShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-results" / "panels"; }
fs::path ItemGoldenFolder() { return hosttests::SourceFolder() / "tests" / "ui" / "results" / "panels" / "goldens"; }

// Width, dark, read-only.
using ItemParam = std::tuple<int, bool, bool>;

class ItemPanelScreens : public paneltest::PanelFixture, public ::testing::WithParamInterface<ItemParam> {
 protected:
  [[nodiscard]] static std::string Name() {
    const auto [width, dark, readOnly] = GetParam();
    return "item-panels-" + std::to_string(width) + (dark ? "-dark" : "-light") + (readOnly ? "-readonly" : "");
  }
};

TEST_P(ItemPanelScreens, ShowTheMaterialAndTheSection) {
  const auto [width, dark, readOnly] = GetParam();
  harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
  platform_->Metrics()->SetDarkStyle(dark);
  engine::project::MaterialCatalog::Refilter();
  if (!engine::project::SectionCatalog::Current()) engine::project::SectionCatalog::CreateCurrent();
  controller_.SetPageUnits(paneltest::SectionUnits(true));
  const auto w18 = ui::screens::DesignServices::LookupCatalogEntry("W18X50");
  ASSERT_TRUE(w18);

  engine::records::MemberModel model;
  if (!readOnly) {
    engine::records::MaterialKey key;
    key.MaterialId = "ASTM A992";
    key.Flag = true;
    model.Material = key;
    model.MaterialKind = "Steel";
  }
  model.ElasticModulus = Quantity::Create(UnitDefinitions::KipPerSquareInch(), 29000);
  model.ShearModulus = Quantity::Create(UnitDefinitions::KipPerSquareInch(), 11200);
  model.UnitWeight = Quantity::Create(UnitDefinitions::PoundForcePerCubicFoot(), 490);
  model.YieldStrength = Quantity::Create(UnitDefinitions::KipPerSquareInch(), 50);
  model.TensileStrength = Quantity::Create(UnitDefinitions::KipPerSquareInch(), 65);
  model.MemberStrength1 = Quantity::Create(UnitDefinitions::KipPerSquareInch(), 30);
  model.MemberStrength3 = Quantity::Create(UnitDefinitions::KipPerSquareInch(), 20);
  const engine::records::MemberSummary summary = paneltest::CatalogueSummary(*w18, "W18X50");
  controller_.Gate().Run([&] {
    design_->Model = std::make_shared<const engine::records::MemberModel>(model);
    design_->Summary = std::make_shared<const engine::records::MemberSummary>(summary);
    design_->IncludeSelfWeight = readOnly;
  });

  const engine::records::SectionProperties properties = paneltest::CatalogueProperties(*w18);

  auto material = std::make_shared<MaterialPanel>();
  material->SetReadOnly(readOnly);
  auto shape = std::make_shared<ShapePanel>();
  shape->SetReadOnly(readOnly);
  shape->SetController(&controller_);
  // A tall phone (375 x 812), so that both panels fit on the screen.
  OpenPage(material, width, width >= 768 ? 1024 : 812, {shape});
  shape->Refresh();
  shape->ShowSectionProperties(properties);
  page_->content->InvalidateLayout();
  harness_.Advance(std::chrono::milliseconds(500));
  harness_.RunUntilIdle();

  fs::create_directories(ItemShotFolder());
  const std::string name = Name();
  harness_.ScreenshotPng(ItemShotFolder() / (name + ".png"));
  harness_.ScreenshotSvg(ItemShotFolder() / (name + ".svg"));
  const std::string tree = harness_.DumpTree();
  std::ofstream(ItemShotFolder() / (name + ".txt"), std::ios::binary) << tree;
  shape->SetController(nullptr);

  if ((width == 375 && !dark && !readOnly) || (width == 375 && dark && readOnly) ||
      (width == 768 && dark && !readOnly) || (width == 768 && !dark && readOnly)) {
    testsupport::ExpectScreenMatchesGoldens(ItemShotFolder(), ItemGoldenFolder(), name,
                                            "scripts/update-item-panel-goldens.sh");
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ItemPanelScreens,
                         ::testing::Combine(::testing::Values(375, 768), ::testing::Values(false, true),
                                            ::testing::Values(false, true)),
                         [](const ::testing::TestParamInfo<ItemParam>& info) {
                           return std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Dark" : "Light") +
                                  (std::get<2>(info.param) ? "ReadOnly" : "");
                         });

}  // namespace
}  // namespace ui::results
