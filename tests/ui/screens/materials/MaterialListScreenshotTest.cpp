// The material list as people see it on a phone: the first 30 catalogue materials under their
// group headers in a 390 × 844 window, scrolled down by two screens, each visible row showing the
// utilisation of the current member with its material once the calculations came back. The PNG and
// SVG screenshots and the view tree are written to build/screenshots/ui-screens-materials/ and
// compared with the reviewed goldens in tests/ui/screens/materials/goldens/
// (scripts/update-rows-goldens.sh rewrites them; look at them and review the diff before
// committing). The PNGs may differ by a rasteriser's anti-aliasing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/codes/materials/MaterialFamily.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/records/DesignInput.h"
#include "engine/records/MemberModel.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "platform/kit/Harness.h"
#include "platform/runtime/VirtualClock.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/support/Quantities.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/ios/host/NativeIosCellView.h"
#include "ui/ios/host/NativeIosListView.h"
#include "ui/screens/materials/MaterialListControl.h"
#include "ui/screens/materials/MaterialRowControl.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace ui::screens {
namespace {

namespace fs = std::filesystem;

fs::path MaterialShotFolder() {
  return hosttests::SourceFolder() / "build" / "screenshots" / "ui-screens-materials";
}
fs::path MaterialGoldenFolder() {
  return hosttests::SourceFolder() / "tests" / "ui" / "screens" / "materials" / "goldens";
}

// The material's own yield strength as its row shows it: the single value, else the thinnest
// band's (the catalogue lists its bands from the thinnest up).
numeric::Quantity YieldOf(const engine::codes::MaterialRecord& material) {
  if (material.YieldStrength) return *material.YieldStrength;
  if (material.YieldStrengthBands && !material.YieldStrengthBands->empty()) {
    return material.YieldStrengthBands->front().BandStrength;
  }
  return testsupport::Mpa(355.0);
}

// The member's utilisation with each material, as a calculation would give it: a spread from
// 0.05 to 1.21 in catalogue order, so that the stripes take every utilisation colour.
class SpreadCalculation {
 public:
  explicit SpreadCalculation(const std::vector<MaterialListItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) ratios_[items[i].Material.Name.value_or("")] = 0.05 + 0.04 * double(i);
  }
  [[nodiscard]] engine::analysis::ScreenRun operator()(const RowCalculation& item) const {
    engine::records::MemberModel model;
    model.MaterialKind = std::string(engine::codes::MaterialFamily::Steel);
    model.YieldStrength = YieldOf(item.Material);
    engine::analysis::ScreenRun run;
    run.Model = std::make_shared<const engine::records::MemberModel>(model);
    run.Run.FlexureRatio = ratios_.at(item.Material.Name.value_or(""));
    return run;
  }
  [[nodiscard]] double RatioOf(const std::string& name) const { return ratios_.at(name); }

 private:
  std::map<std::string, double> ratios_;
};

// The catalogue's first materials, their texts read through the application's texts as start-up
// loads them.
std::vector<MaterialListItem> FirstCatalogueMaterials(std::size_t count) {
  assemblydata::UseShippedCatalogues();
  static const int loaded = util::TextRegistry::LoadDocuments(util::TextRegistry::Default(),
                                                              *util::ContentSource::Current());
  EXPECT_GT(loaded, 0);
  std::vector<MaterialListItem> items = MakeMaterialItems(engine::project::MaterialCatalog::Visible());
  if (items.size() > count) items.resize(count);
  return items;
}

class MaterialListScreens : private hosttests::ShippedResources,
                            public hosttests::PeerFixture,
                            public ::testing::WithParamInterface<bool> {
 protected:
  MaterialListScreens() {
    harness_.SetInterfaceStyle(GetParam() ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(GetParam());
  }
};

TEST_P(MaterialListScreens, ThirtyMaterialsScrolledByTwoScreensShowTheirRatios) {
  const std::string name = std::string("material-list-") + (GetParam() ? "dark" : "light");
  const std::vector<MaterialListItem> items = FirstCatalogueMaterials(30);
  ASSERT_EQ(items.size(), 30U);
  // The family key of the grades reads as its English text.
  const auto s275 = std::find_if(items.begin(), items.end(), [](const MaterialListItem& i) {
    return i.Material.Name == std::optional<std::string>("EN 10025-2 S275");
  });
  ASSERT_NE(s275, items.end());
  EXPECT_EQ(s275->Title, "Carbon and low-alloy structural steel \u00b7 S275");
  const auto calculation = std::make_shared<SpreadCalculation>(items);
  auto list = std::make_shared<MaterialListControl>(
      harness_.Clock().Pool(), harness_.Clock().Main(), 2,
      [calculation](const RowCalculation& item) { return (*calculation)(item); });
  auto design = std::make_shared<engine::records::DesignInput>();
  design->Id = std::string("beam");
  list->Source().Subject = design;
  // A metric user: stresses in MPa, four significant digits.
  engine::records::DesignSettingsBlock settings;
  settings.Code = 4;
  settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
  (*settings.Units)[std::string(numeric::QuantityKindTags::Stress)] = numeric::UnitDefinitions::Megapascal().Key;
  (*settings.Units)[std::string(numeric::QuantityKindTags::SecondaryStress)] = numeric::UnitDefinitions::Megapascal().Key;
  list->Source().Settings = settings;
  list->SetSelectedKey(items[24].Material.Name);
  list->AttachCallbacks();
  list->SetAllItems(items);

  const auto view = Show<ui::ios::NativeIosListView>(list, {0, 0, 390, 844});
  ASSERT_NE(view, nullptr);
  list->ShowItems(false);
  harness_.RunUntilIdle();
  // Two screens down, a screen's height at a time; then the calculations of the rows bound on the
  // way come back.
  harness_.ScrollBy(view, {0, 844});
  harness_.ScrollBy(view, {0, 844});
  harness_.RunUntilIdle();
  EXPECT_GT(view->ContentOffset().y, 0.0);

  // Every visible row is bound to the material of its place, with that material's ratio shown.
  const auto rows = view->VisibleRows();
  ASSERT_FALSE(rows.empty());
  std::size_t shown = 0;
  for (const auto& path : rows) {
    const auto cell = std::dynamic_pointer_cast<ui::ios::NativeIosCellView>(view->CellAt(path));
    ASSERT_NE(cell, nullptr);
    const auto row = std::dynamic_pointer_cast<MaterialRowControl>(cell->CellOwner());
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->Key().has_value());
    const auto item = std::find_if(items.begin(), items.end(),
                                   [&row](const MaterialListItem& i) { return i.Material.Name == row->Key(); });
    ASSERT_NE(item, items.end());
    EXPECT_EQ(row->Title(), item->Title);
    ASSERT_TRUE(row->Outcome().has_value()) << *row->Key();
    ASSERT_TRUE(row->Outcome()->has_value()) << *row->Key();
    EXPECT_DOUBLE_EQ(**row->Outcome(), calculation->RatioOf(*row->Key()));
    EXPECT_EQ(row->Selected(), row->Key() == items[24].Material.Name);
    ++shown;
  }
  // Fewer rows were made than the list holds: the rows scrolled in reuse the cells scrolled out.
  EXPECT_LT(view->CellElementsMade(), items.size());
  EXPECT_GE(shown, 10U);

  fs::create_directories(MaterialShotFolder());
  const fs::path png = MaterialShotFolder() / (name + ".png");
  const fs::path svg = MaterialShotFolder() / (name + ".svg");
  const fs::path tree = MaterialShotFolder() / (name + ".txt");
  harness_.ScreenshotPng(png);
  harness_.ScreenshotSvg(svg);
  std::ofstream(tree, std::ios::binary) << harness_.DumpTree();

  testsupport::ExpectScreenMatchesGoldens(MaterialShotFolder(), MaterialGoldenFolder(), name, "scripts/update-rows-goldens.sh");
  list->DetachCallbacks();
}

INSTANTIATE_TEST_SUITE_P(Styles, MaterialListScreens, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace ui::screens
