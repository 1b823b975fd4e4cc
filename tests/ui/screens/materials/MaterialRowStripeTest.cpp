// The material row's stripe, drawn as the list shows the row: placed through the platform's
// harness and filled in the utilisation scale's colour of its ratio.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/SolidBrush.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "ui/results/curves/UtilizationColor.h"
#include "ui/screens/materials/MaterialRowControl.h"

namespace ui::screens {
namespace {

// Logs the rectangles filled with a solid colour.
class FillLog : public geometry::DrawingRecorder {
 public:
  FillLog() : DrawingRecorder(390, 44) {}
  struct Fill {
    double x, y, width, height;
    geometry::ColorRgba colour;
  };
  std::vector<Fill> fills;
  void FillRectangle(const geometry::Brush* brush, double x, double y, double width, double height) override {
    const auto* solid = dynamic_cast<const geometry::SolidBrush*>(brush);
    if (solid != nullptr) fills.push_back({x, y, width, height, solid->Color()});
  }
};

class MaterialRowStripe : private hosttests::ShippedResources, public hosttests::PeerFixture {};

TEST_F(MaterialRowStripe, TheStripeFillsTheLeftEdgeInTheColourOfTheRatio) {
  auto row = std::make_shared<MaterialRowControl>();
  Show<platform::View>(row, {0, 0, 390, 44});
  row->Bind(std::string("S355"), "S355", false, true);
  FillLog unbound;
  row->Draw(unbound);
  EXPECT_TRUE(unbound.fills.empty());

  for (const double ratio : {0.0, 0.6, 1.0, 1.5}) {
    row->ShowResult("355 MPa", ratio);
    FillLog log;
    row->Draw(log);
    ASSERT_EQ(log.fills.size(), 1U) << ratio;
    const auto& fill = log.fills[0];
    EXPECT_EQ(fill.x, 0.0);
    EXPECT_EQ(fill.y, 1.0);
    EXPECT_EQ(fill.width, 7.0);
    EXPECT_EQ(fill.height, 43.0);
    EXPECT_EQ(fill.colour, results::UtilizationColor::FromRatio(ratio)) << ratio;
  }
  // Beyond 1 the scale is clamped: 1.5 reads as 1.0.
  EXPECT_EQ(results::UtilizationColor::FromRatio(1.5), results::UtilizationColor::FromRatio(1.0));

  // A model-only run shows its detail text but no stripe.
  row->ShowResult("355 MPa", std::nullopt);
  FillLog modelOnly;
  row->Draw(modelOnly);
  EXPECT_TRUE(modelOnly.fills.empty());
}

}  // namespace
}  // namespace ui::screens
