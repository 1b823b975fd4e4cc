// The spring and vertical-guide views: the coil's bars for a free and a placed spring, and the
// guide's sizes, worked by hand from s = 44, e = 7.5.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/records/ElementKindTags.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "tests/ui/symbols/editor/EditorTestSupport.h"
#include "ui/symbols/editor/GuideViews.h"

namespace {

using editortest::Xy;
using ui::symbols::SpringSymbolView;
using ui::symbols::VerticalGuideSymbolView;

// The y of every line drawn, in scene coordinates (the views translate once to their touch box).
class LineProbe : public geometry::DrawingRecorder {
 public:
  LineProbe() : DrawingRecorder(600, 300) {}
  std::vector<std::pair<double, double>> ys;
  void Translate(double dx, double dy) override {
    offsetY_ += dy;
    DrawingRecorder::Translate(dx, dy);
  }
  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override {
    ys.emplace_back(offsetY_ + y1, offsetY_ + y2);
    DrawingRecorder::DrawLine(pen, x1, y1, x2, y2);
  }

 private:
  double offsetY_ = 0.0;
};

constexpr double kCoil = 51.5 * 0.375;  // s at scale 1: 19.3125

class GuideViewsTest : public editortest::EditorScene {};

TEST_F(GuideViewsTest, AFreeSpringCentresItsCoilOnItsPoint) {
  SpringSymbolView spring;
  spring.BaseArrow().Start = Xy(300, 100);
  spring.ResetArrow();
  EXPECT_DOUBLE_EQ(kCoil, spring.CoilSize());
  EXPECT_DOUBLE_EQ(0.0, spring.Bounds().Width());
  LineProbe probe;
  spring.RenderTo(probe);
  ASSERT_EQ(8u, probe.ys.size());
  EXPECT_NEAR(100.0 - 1.125 * kCoil, probe.ys.front().first, 1e-9);
  EXPECT_NEAR(100.0 + 1.125 * kCoil, probe.ys.back().second, 1e-9);
}

TEST_F(GuideViewsTest, APlacedSpringStretchesItsCoilToTheMemberAxis) {
  auto element = Element(
      engine::records::ToBoundInputValue(editortest::Metres(3), engine::records::ElementKindTags::Spring, std::nullopt));
  element->View()->BaseArrow().Start = Xy(300, 100);  // 50 above the axis at 150
  element->View()->ResetArrow();
  LineProbe probe;
  element->View()->RenderTo(probe);
  const double w = (50.0 + 3.0 * kCoil) / 4.0;
  const double firstBar = 100.0 - 1.5 * kCoil + 0.5 * w;
  ASSERT_EQ(8u, probe.ys.size());
  EXPECT_NEAR(firstBar, probe.ys.front().first, 1e-9);
  EXPECT_NEAR(firstBar + 3.0 * w, probe.ys.back().second, 1e-9);
}

TEST_F(GuideViewsTest, AVerticalGuideInAPaletteBoxHasItsScaledSizes) {
  VerticalGuideSymbolView guide;
  guide.BaseArrow().Scale = 0.4;
  guide.BaseArrow().Start = Xy(25, 25);
  guide.ResetArrow();
  EXPECT_NEAR(1.76, guide.BlockHalfSide(), 1e-12);
  EXPECT_NEAR(10.3, guide.HalfLength(), 1e-12);
  EXPECT_NEAR(3.52, guide.RailOffset(), 1e-12);
  EXPECT_NEAR(2.0 * 3.52, guide.Bounds().Width(), 1e-12);
  EXPECT_NEAR(2.0 * 10.3, guide.Bounds().Height(), 1e-12);
}

}  // namespace
