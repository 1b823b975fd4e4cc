// The load and support lists as people see them on a 375-point phone: three loads (a point load,
// a point moment and a distributed load, the force with a category) and three supports of a 6 m
// member, light and dark, editable, read-only and compact. The PNG and SVG screenshots and the
// view tree are written to build/screenshots/ui-results/lists/ and compared with the reviewed
// goldens in tests/ui/results/lists/goldens/ (scripts/update-list-goldens.sh rewrites them; look at
// them and review the diff before committing).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "tests/support/ScreenGoldens.h"
#include "tests/ui/results/lists/ListFixture.h"
#include "ui/results/lists/LoadList.h"
#include "ui/results/lists/SupportList.h"

namespace ui::results {
namespace {

namespace fs = std::filesystem;
using listtest::Kilonewtons;
using listtest::KilonewtonsPerMetre;
using listtest::Metres;
using Kinds = engine::records::ElementKindTags;

fs::path ShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-results" / "lists"; }
fs::path GoldenFolder() { return hosttests::SourceFolder() / "tests" / "ui" / "results" / "lists" / "goldens"; }

// Supports (else loads), dark, read-only, compact.
using Param = std::tuple<bool, bool, bool, bool>;

class ListScreens : public listtest::ListFixture, public ::testing::WithParamInterface<Param> {
 protected:
  [[nodiscard]] static std::string Name() {
    const auto [supports, dark, readOnly, compact] = GetParam();
    return std::string(supports ? "supports" : "loads") + (dark ? "-dark" : "-light") + (readOnly ? "-readonly" : "") +
           (compact ? "-compact" : "");
  }
};

TEST_P(ListScreens, ShowEveryElementWithItsSymbolLabelAndValues) {
  const auto [supports, dark, readOnly, compact] = GetParam();
  harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
  platform_->Metrics()->SetDarkStyle(dark);
  auto force = engine::records::ToInputValue(Metres(1.5), Kilonewtons(-12), std::nullopt);
  force.Id = "force";
  force.Category = "1";
  // A page with a subject shows the loads' category controls.
  bound_->subject = std::make_shared<const ui::screens::PageSubject>(ui::screens::PageSubject::Beam());
  auto moment = engine::records::ToInputValueWithDefault(
      Metres(4.5), numeric::Quantity::Create(numeric::UnitDefinitions::KilonewtonMetre(), 8));
  moment.Id = "moment";
  auto spread = engine::records::ToRangeInputValue(Metres(0.5), KilonewtonsPerMetre(-2), Metres(3.5),
                                                    KilonewtonsPerMetre(-4));
  spread.Id = "spread";
  design_->PointLoads->Add(force);
  design_->PointLoads->Add(moment);
  design_->DistributedLoads->Add(spread);
  for (const auto& [id, position, kind] : {std::tuple{"left", 0.0, Kinds::Fixed}, std::tuple{"middle", 3.0, Kinds::Spring},
                                           std::tuple{"right", 6.0, Kinds::Roller}}) {
    auto node = engine::records::ToBoundInputValue(Metres(position), kind,
                                                   kind == Kinds::Spring ? std::optional(KilonewtonsPerMetre(500))
                                                                         : std::nullopt);
    node.Id = id;
    design_->Nodes->Add(node);
  }
  std::shared_ptr<ItemListView> list;
  if (supports) {
    auto view = std::make_shared<SupportListView>();
    // Hand-worked reactions of the fixed end, the spring and the roller are not asked here: the
    // screen shows what the source gives, so round sample values serve.
    view->SetReactions([](const std::string& key) -> std::optional<SupportReactions> {
      if (key == "left") {
        return SupportReactions{Kilonewtons(10.5), Kilonewtons(0),
                                numeric::Quantity::Create(numeric::UnitDefinitions::KilonewtonMetre(), 12.25),
                                std::nullopt};
      }
      if (key == "middle") return SupportReactions{Kilonewtons(6), std::nullopt, std::nullopt, Metres(0.012)};
      return SupportReactions{Kilonewtons(3.5), std::nullopt, std::nullopt, std::nullopt};
    });
    list = view;
  } else {
    list = std::make_shared<LoadListView>();
  }
  list->SetReadOnly(readOnly);
  list->SetCompact(compact);
  OpenPage(list);
  harness_.RunUntilIdle();
  fs::create_directories(ShotFolder());
  const std::string name = Name();
  harness_.ScreenshotPng(ShotFolder() / (name + ".png"));
  harness_.ScreenshotSvg(ShotFolder() / (name + ".svg"));
  const std::string tree = harness_.DumpTree();
  std::ofstream(ShotFolder() / (name + ".txt"), std::ios::binary) << tree;
  EXPECT_NE(tree.find(supports ? "Supports" : "Loads"), std::string::npos) << "the title is shown";
  EXPECT_EQ(list->Entries().size(), 3u);
  testsupport::ExpectScreenMatchesGoldens(ShotFolder(), GoldenFolder(), name, "scripts/update-list-goldens.sh");
}

INSTANTIATE_TEST_SUITE_P(Looks, ListScreens,
                         ::testing::Values(Param{false, false, false, false}, Param{false, true, false, false},
                                           Param{false, false, true, false}, Param{false, false, false, true},
                                           Param{true, false, false, false}, Param{true, true, true, false},
                                           Param{true, false, false, true}));

}  // namespace
}  // namespace ui::results
