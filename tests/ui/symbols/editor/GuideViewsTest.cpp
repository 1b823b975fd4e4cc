// The spring and vertical-guide views: the coil's bars for a free and a placed spring, and the
// guide's sizes, worked by hand from s = 44, e = 7.5; their label layers, the glyphs those draw and
// the editor refreshes their changes ask for.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/records/ElementKindTags.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "tests/support/FixedMetrics.h"
#include "tests/ui/symbols/editor/EditorTestSupport.h"
#include "tests/ui/symbols/scene/SceneFakes.h"
#include "ui/symbols/editor/GuideViews.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/LabelLanes.h"
#include "ui/symbols/scene/SymbolIcons.h"
#include "ui/symbols/scene/SymbolValueLayer.h"
#include "ui/symbols/scene/ViewLabelParts.h"

namespace {

using editortest::Xy;
using ui::symbols::LabelValue;
using ui::symbols::SpringSymbolView;
using ui::symbols::SymbolViewState;
using ui::symbols::ValueSlot;
using ui::symbols::VerticalGuideSymbolView;

// The y of every line drawn, in scene coordinates (the views translate once to their touch box).
class LineProbe : public geometry::DrawingRecorder {
 public:
  LineProbe() : DrawingRecorder(600, 300) {}
  // One pair per DrawLine call, in drawing order and with the line's start before its end, so
  // front() and back() give the first and the last bar drawn.
  std::vector<std::pair<double, double>> ys;
  void Translate(double dx, double dy) override {
    // RestoreState does not take this sum back, so the recorded values are scene coordinates only
    // while a view translates before its first line and not again afterwards.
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

// 51.5 is s + e = 44 + 7.5, so a change to either size moves each expected bar below.
constexpr double kCoil = 51.5 * 0.375;  // s at scale 1: 19.3125

class GuideViewsTest : public editortest::EditorScene {};

TEST_F(GuideViewsTest, AFreeSpringCentresItsCoilOnItsPoint) {
  SpringSymbolView spring;
  spring.BaseArrow().Start = Xy(300, 100);
  // The start, and the scale where a test sets one, go in before ResetArrow; sizes and bars are
  // read only after it.
  spring.ResetArrow();
  EXPECT_DOUBLE_EQ(kCoil, spring.CoilSize());
  EXPECT_DOUBLE_EQ(0.0, spring.Bounds().Width());
  LineProbe probe;
  spring.RenderTo(probe);
  // An assertion rather than an expectation, because front() and back() below must not run on an
  // empty vector.
  ASSERT_EQ(8u, probe.ys.size());
  // This is the placed spring's formula with a distance of 0: the pitch is 3 * 19.3125 / 4 =
  // 14.484, the first bar starts at 100 - 1.5 * 19.3125 + 14.484 / 2 = 78.273 and the last ends
  // three pitches lower, at 121.727. The bars therefore lie evenly about y = 100.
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
  // The coil reaches 1.5 coil sizes above the point and as far below the axis, a height of 50 +
  // 57.9375 = 107.9375 split into four pitches of 26.984. The bars begin half a pitch inside the
  // top, at 84.523, and end three pitches lower, at 165.477.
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
  // At scale 0.4 the size s is 17.6 and s + e is 20.6: the block's half side is a tenth of s, the
  // half length is half of s + e, and the rail offset is a fifth of s. The bounds are then twice
  // the offset wide and twice the half length high.
  EXPECT_NEAR(1.76, guide.BlockHalfSide(), 1e-12);
  EXPECT_NEAR(10.3, guide.HalfLength(), 1e-12);
  EXPECT_NEAR(3.52, guide.RailOffset(), 1e-12);
  EXPECT_NEAR(2.0 * 3.52, guide.Bounds().Width(), 1e-12);
  EXPECT_NEAR(2.0 * 10.3, guide.Bounds().Height(), 1e-12);
}

// What a label layer's icon draws into a 20 x 20 square, as the recorder writes it.
std::deque<std::string> IconOfLayer(const ui::symbols::SymbolView& view, int n) {
  geometry::DrawingRecorder recorder(100, 100);
  const auto& icon = view.LabelLayer(n)->Label().IconDrawer();
  // A layer without an icon gives an empty list, which is how the spring test tells that its angle
  // and auxiliary labels have no glyph.
  if (!icon) return {};
  icon(recorder, geometry::TextLabelStyle{}, Xy(10, 10), Xy(20, 20));
  return recorder.Elements();
}

// What the routine draws into the same square in the sense given.
std::deque<std::string> IconDrawn(ui::symbols::IconRoutine routine, double factor) {
  // Canvas, style, position and square equal those in IconOfLayer, so the two lists can be
  // compared element for element; a change to one helper must be made in the other.
  geometry::DrawingRecorder recorder(100, 100);
  routine(recorder, geometry::TextLabelStyle{}, Xy(10, 10), Xy(20, 20), factor);
  return recorder.Elements();
}

class GuideLabelsTest : public GuideViewsTest {
 protected:
  std::shared_ptr<scenetest::FakeEditor> editor_ = std::make_shared<scenetest::FakeEditor>();
  testsupport::FixedMetricMeasurer measurer_;
  ui::symbols::LabelLanes lanes_{3, 22.0};

  template <class View>
  std::shared_ptr<View> Attached() {
    // The scene gets its editor and style before the view is attached to it, and the slots are
    // filled last. The second member of a slot is the glyph's sense: the vertical reaction starts
    // at -1, the horizontal at +1, and the angle has none.
    scene_->SetEditor(editor_);
    scene_->SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
    auto view = std::make_shared<View>();
    view->BaseArrow().Start = Xy(300, 200);
    view->ResetArrow();
    view->Attach(nullptr, scene_);
    view->SetShownSlot(1, ValueSlot{LabelValue{"V", false}, -1.0});
    view->SetShownSlot(2, ValueSlot{LabelValue{"H", false}, 1.0});
    view->SetShownSlot(3, ValueSlot{LabelValue{"A", false}, {}});
    view->SetEntrySlot(3, ValueSlot{LabelValue{"90 °", false}, {}});
    return view;
  }
};

// A selected spring shows its reactions with the vertical arrow turned by the reaction's sense
// and the horizontal arrow; its angle and auxiliary labels carry no glyph and take no touches.
TEST_F(GuideLabelsTest, ASelectedSpringShowsItsReactionGlyphs) {
  const auto spring = Attached<SpringSymbolView>();
  spring->DrawLabels(measurer_, lanes_, 0.0);
  spring->DrawSecondLabels(measurer_, lanes_, 0.0);
  // The layers already exist while the spring is unselected, so this checks that they stay hidden
  // after both label passes, not that they are missing.
  for (const int n : {5, 6, 8, 9}) EXPECT_FALSE(spring->LabelLayer(n)->Label().Shown()) << n;
  spring->SetState(SymbolViewState::Edited);
  spring->DrawLabels(measurer_, lanes_, 0.0);
  spring->DrawSecondLabels(measurer_, lanes_, 0.0);
  for (const int n : {5, 6, 8, 9}) EXPECT_TRUE(spring->LabelLayer(n)->Label().Shown()) << n;

  const auto down = IconDrawn(&ui::symbols::SymbolIcons::DrawVerticalForce, -1.0);
  ASSERT_FALSE(down.empty());
  // Without this check the comparisons after it could pass with a glyph that ignores its sense.
  EXPECT_NE(IconDrawn(&ui::symbols::SymbolIcons::DrawVerticalForce, 1.0), down);
  EXPECT_EQ(down, IconOfLayer(*spring, 6));
  EXPECT_EQ(IconDrawn(&ui::symbols::SymbolIcons::DrawHorizontalForce, 1.0), IconOfLayer(*spring, 5));
  // Neither label pass runs again before the next check, so the glyph has to follow the slot's new
  // sense without a redraw of the labels.
  spring->SetShownSlot(1, ValueSlot{LabelValue{"V", false}, 1.0});
  EXPECT_EQ(IconDrawn(&ui::symbols::SymbolIcons::DrawVerticalForce, 1.0), IconOfLayer(*spring, 6));

  for (const int n : {8, 9}) {
    EXPECT_TRUE(IconOfLayer(*spring, n).empty()) << n;
    EXPECT_FALSE(spring->LabelLayer(n)->AcceptsTouch()) << n;
  }
  for (const int n : {5, 6}) EXPECT_TRUE(spring->LabelLayer(n)->AcceptsTouch()) << n;
}

TEST_F(GuideLabelsTest, AHandleChangeRefreshesTheEditorOnce) {
  const auto spring = Attached<SpringSymbolView>();
  spring->LabelLayer(6)->Invalidate();
  // The editor is shared by both views and its count is never reset, so 1 here and 2 below also
  // show that attaching a view and filling its slots ask for no refresh.
  EXPECT_EQ(1, editor_->Refreshes);
  const auto guide = Attached<VerticalGuideSymbolView>();
  guide->LabelLayer(5)->Invalidate();
  EXPECT_EQ(2, editor_->Refreshes);
}

TEST_F(GuideLabelsTest, ASelectedGuideShowsItsHorizontalReaction) {
  const auto guide = Attached<VerticalGuideSymbolView>();
  // Attached leaves this sense at +1; turning it round shows that the glyph takes the slot's sense
  // and not a fixed one.
  guide->SetShownSlot(2, ValueSlot{LabelValue{"H", false}, -1.0});
  guide->SetState(SymbolViewState::Edited);
  guide->DrawLabels(measurer_, lanes_, 0.0);
  EXPECT_TRUE(guide->LabelLayer(5)->Label().Shown());
  EXPECT_EQ(IconDrawn(&ui::symbols::SymbolIcons::DrawHorizontalForce, -1.0), IconOfLayer(*guide, 5));
  // The guide has no layer at these numbers, unlike the unselected spring, whose layers exist but
  // are hidden.
  for (const int n : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_EQ(nullptr, guide->LabelLayer(n)) << n;
}

}  // namespace
