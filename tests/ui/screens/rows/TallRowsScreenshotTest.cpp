// A column of tall rows as people see it on a phone page, in light and dark style: a plain row, one
// with a subtitle, a checked one, one with a value badge, one with a separator, and a material
// group header. The PNG and SVG screenshots and the view tree are written to
// build/screenshots/ui-rows/ and compared with the reviewed goldens in tests/ui/screens/rows/goldens/
// (scripts/update-rows-goldens.sh rewrites them; look at them and review the diff before
// committing). The PNGs may differ by a rasteriser's anti-aliasing.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "platform/kit/Harness.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/screens/rows/MaterialGroupHeader.h"
#include "ui/screens/rows/TallRows.h"

namespace ui::screens {
namespace {

namespace fs = std::filesystem;

fs::path RowShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-rows"; }
fs::path RowGoldenFolder() { return hosttests::SourceFolder() / "tests" / "ui" / "screens" / "rows" / "goldens"; }

// The six rows stacked 53 points apart from the top of the page.
class RowColumn : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  std::vector<std::shared_ptr<framework::Element>> rows;
  std::shared_ptr<TallValueControl> badge;

  RowColumn() {
    auto plain = std::make_shared<TallLabeledControl>();
    plain->SetCaption(std::string("Plain row"));
    auto subtitled = std::make_shared<TallLabeledControl>();
    subtitled->SetCaption(std::string("Yield strength"));
    subtitled->SetSubtitle(std::string("Of the member's material"));
    auto checked = std::make_shared<TallLabeledControl>();
    checked->SetCaption(std::string("Metric units"));
    checked->Checkable = true;
    checked->Checked = true;
    badge = std::make_shared<TallValueControl>();
    badge->SetCaption(std::string("Flexure"));
    badge->SetSubtitle(std::string("Governing check"));
    badge->SetValueText(std::string("0.93"));
    badge->SetBadgeColor(geometry::ColorRgba{255, 213, 15, 15});
    badge->SetMaxValueWidth(66.0);
    badge->SetPadding(framework::Margins(0.0, 0.0, 15.0, 0.0));
    auto separated = std::make_shared<TallLabeledControl>();
    separated->SetCaption(std::string("Below a separator"));
    separated->SetShowSeparator(true);
    auto header = std::make_shared<MaterialGroupHeader>();
    header->SetStandard(std::string("eu"));
    header->SetSourceKind(std::string("Steel"));
    header->SetGroupText(std::string("Hot rolled"));
    header->SetSubgroupText(std::string("EN 10025-2"));
    rows = {plain, subtitled, checked, badge, separated, header};
  }

  void LayoutChildren() override {
    const auto measurer = geometry::GraphicsPlatform::RequireCurrent()->MeasuringTarget();
    badge->LayoutBadge(*measurer);
    double y = 60.0;
    for (const auto& row : rows) {
      const double height = row == rows.back() ? 44.0 : 53.0;
      row->SetFrame(geometry::Box2D::Init(0, y, Bounds().Width(), height));
      y += height;
    }
  }

 protected:
  void BuildContent() override { AddChildrenInOrder(rows); }
};

class TallRowScreenshots : private hosttests::ShippedResources,
                           public hosttests::PeerFixture,
                           public ::testing::WithParamInterface<bool> {
 protected:
  TallRowScreenshots() {
    harness_.SetInterfaceStyle(GetParam() ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(GetParam());
  }
};

TEST_P(TallRowScreenshots, MatchTheirReviewedGoldens) {
  const std::string name = std::string("rows-") + (GetParam() ? "dark" : "light");
  auto column = std::make_shared<RowColumn>();
  Show<platform::View>(column, {0, 0, 390, 844});
  column->LayoutChildren();
  harness_.RunUntilIdle();

  fs::create_directories(RowShotFolder());
  const fs::path png = RowShotFolder() / (name + ".png");
  const fs::path svg = RowShotFolder() / (name + ".svg");
  const fs::path tree = RowShotFolder() / (name + ".txt");
  harness_.ScreenshotPng(png);
  harness_.ScreenshotSvg(svg);
  std::ofstream(tree, std::ios::binary) << harness_.DumpTree();

  testsupport::ExpectScreenMatchesGoldens(RowShotFolder(), RowGoldenFolder(), name, "scripts/update-rows-goldens.sh");
}

INSTANTIATE_TEST_SUITE_P(Styles, TallRowScreenshots, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace ui::screens
