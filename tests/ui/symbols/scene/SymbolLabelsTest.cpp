// The value labels of the symbol views: the style of each display state, the ordinary placement
// at an anchor, the lanes of an edited element, and the labels of the concrete views.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "services/guard/Exceptions.h"
#include "tests/support/FixedMetrics.h"
#include "tests/ui/symbols/scene/SceneFakes.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/symbols/scene/DistributedLoadView.h"
#include "ui/symbols/scene/SymbolLabels.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolValueLayer.h"
#include "ui/symbols/scene/SymbolViews.h"

namespace {

using geometry::Box2D;
using numeric::DoubleVector;
using ui::symbols::DistributedLoadView;
using ui::symbols::DrawingLayer;
using ui::symbols::DrawingStyleSet;
using ui::symbols::FixedSupportView;
using ui::symbols::ForceSymbolView;
using ui::symbols::LabelLanes;
using ui::symbols::LabelPlacement;
using ui::symbols::LabelValue;
using ui::symbols::SymbolLabels;
using ui::symbols::SymbolScene;
using ui::symbols::SymbolView;
using ui::symbols::SymbolViewState;
using ui::symbols::ValueLabel;
using ui::symbols::ValueLabelSpec;
using ui::symbols::ValueSlot;

constexpr double kLabelTol = 1e-9;

ValueSlot Slot(std::string text, bool empty = false) { return ValueSlot{LabelValue{std::move(text), empty}, {}}; }

// A view with a 20 x 20 box about its arrow's start and whatever layers the test gives it.
class LabelledView final : public SymbolView {
 public:
  [[nodiscard]] Box2D Bounds() const override {
    return Box2D::FromCorners(Arrow().Start.X() - 10, Arrow().Start.Y() - 10, Arrow().Start.X() + 10,
                              Arrow().Start.Y() + 10);
  }
  void DrawSymbol(geometry::IDrawingTarget& /*target*/, const geometry::Pen& /*pen*/) const override {}
};

// A scene whose member band runs from x 0 to 300 at y 100 to 115, with a view at (150, 107.5)
// attached to a plain item.
class SymbolLabelsTest : public ::testing::Test {
 protected:
  scenetest::ThemeScope theme_{false};
  std::shared_ptr<SymbolScene> scene_ = SymbolScene::Create();
  testsupport::FixedMetricMeasurer measurer_;
  std::shared_ptr<scenetest::FixedItem> item_ = std::make_shared<scenetest::FixedItem>(0.0);

  SymbolLabelsTest() {
    scene_->SetStyle(DrawingStyleSet::CreateStandard());
    scene_->SetMemberStart(DoubleVector::CreateXY(0, 100));
    scene_->SetMemberEnd(DoubleVector::CreateXY(300, 115));
    item_->SetScene(scene_);
  }

  template <class View>
  std::shared_ptr<View> Attached(double x = 150, double y = 107.5) {
    auto view = std::make_shared<View>();
    view->Arrow().Start = DoubleVector::CreateXY(x, y);
    view->Arrow().End = DoubleVector::CreateXY(x, y);
    item_->ConfigureView(view);
    view->Attach(item_, scene_);
    return view;
  }

  static std::shared_ptr<DrawingLayer> Layer() { return std::make_shared<ui::symbols::SymbolValueLayer>(); }
};

void ExpectAt(double x, double y, const ValueLabel& label) {
  EXPECT_NEAR(x, label.Geometry().Placement().Anchor.X(), kLabelTol);
  EXPECT_NEAR(y, label.Geometry().Placement().Anchor.Y(), kLabelTol);
}

TEST_F(SymbolLabelsTest, ResolveStyleForEachState) {
  const DrawingStyleSet set = scene_->Style();
  const LabelValue value{"12 kN", false};
  struct Case {
    const char* name;
    SymbolViewState state;
    bool pressed;
    bool itemFlag;
    bool editable;
    bool shown;
    bool hittable;
    std::int32_t align;
    double padX;
    double padY;
    DoubleVector direction;
    bool hideIcon;
  };
  const Case cases[] = {
      {"ordinary", SymbolViewState::Normal, false, false, true, true, false, 0, 1.0, 1.0, DoubleVector::CreateXY(0, -1),
       true},
      {"edited in an emphasising scene", SymbolViewState::Edited, false, false, true, true, true, 1, 8.0, 1.0,
       DoubleVector::CreateXY(1, 0), false},
      {"dimmed on a model item: suppressed", SymbolViewState::Dimmed, false, false, true, false, false, 0, 8.0, 1.0,
       DoubleVector(), true},
      {"dimmed and pressed: suppressed", SymbolViewState::Dimmed, true, true, true, false, false, 0, 8.0, 1.0,
       DoubleVector(), true},
      {"dimmed on an auxiliary item: ordinary", SymbolViewState::Dimmed, false, true, true, true, false, 0, 1.0, 1.0,
       DoubleVector::CreateXY(0, -1), true},
      {"a state beyond edited: suppressed", static_cast<SymbolViewState>(3), false, false, true, false, false, 0, 8.0,
       1.0, DoubleVector(), true},
  };
  for (const Case& c : cases) {
    ValueLabel label;
    const auto style = SymbolLabels::ResolveStyle(value, label, false, c.pressed, false, c.state, set, true, c.editable,
                                                  c.itemFlag);
    EXPECT_EQ(c.shown, label.Shown()) << c.name;
    EXPECT_EQ(c.hittable, label.Hittable()) << c.name;
    EXPECT_EQ(c.align, style.HorizontalAlign) << c.name;
    EXPECT_EQ(1, style.VerticalAlign) << c.name;
    EXPECT_EQ(c.padX, style.InsetX) << c.name;
    EXPECT_EQ(c.padY, style.InsetY) << c.name;
    EXPECT_EQ(c.direction, style.Direction) << c.name;
    EXPECT_EQ(c.hideIcon, style.HideIcon) << c.name;
    EXPECT_EQ(5.0, style.CornerRadius) << c.name;
    if (!c.shown) {
      EXPECT_EQ(geometry::ColorRgba::Transparent, style.TextColor) << c.name;
    }
  }
}

TEST_F(SymbolLabelsTest, DimmedLabelsFadeAndInvalidEntriesHighlight) {
  const DrawingStyleSet set = scene_->Style();
  const LabelValue value{"3 m", false};
  ValueLabel normal;
  ValueLabel dimmed;
  const auto plain = SymbolLabels::ResolveStyle(value, normal, false, false, false, SymbolViewState::Normal, set, true,
                                                true, true);
  const auto faded = SymbolLabels::ResolveStyle(value, dimmed, true, false, false, SymbolViewState::Dimmed, set, true,
                                                true, true);
  EXPECT_EQ(plain.TextColor.MultiplyAlpha(0.6), faded.TextColor);
  EXPECT_FALSE(normal.Highlighted());
  EXPECT_TRUE(dimmed.Highlighted());
  // An empty value is styled but not shown, in any state.
  ValueLabel empty;
  (void)SymbolLabels::ResolveStyle(LabelValue{"", true}, empty, false, false, false, SymbolViewState::Edited, set, true,
                             true, false);
  EXPECT_FALSE(empty.Shown());
  EXPECT_TRUE(empty.Hittable());
}

TEST_F(SymbolLabelsTest, VisibleLabelsStandTwentyTwoApartAboutTheAnchor) {
  auto view = Attached<LabelledView>();
  const std::array layers{Layer(), Layer(), Layer(), Layer()};
  const std::array valueLabels{ValueLabelSpec{Slot("1"), layers[0], true, true},
                         ValueLabelSpec{Slot("hidden"), layers[1], false, true},
                         ValueLabelSpec{Slot("2"), layers[2], true, true},
                         ValueLabelSpec{Slot("3"), layers[3], true, true}};
  LabelPlacement placement;
  placement.X = 150;
  placement.Anchor = DoubleVector::CreateXY(150, 60);
  placement.Direction = DoubleVector::CreateXY(1, 0);
  SymbolLabels::Draw(*view, valueLabels, measurer_, placement);
  // The entry that is not shown is laid out but counts neither in n nor in the index.
  ExpectAt(128, 60, layers[0]->Label());
  ExpectAt(150, 60, layers[2]->Label());
  ExpectAt(172, 60, layers[3]->Label());
  EXPECT_FALSE(layers[1]->Label().Shown());
  EXPECT_FALSE(layers[1]->Label().Geometry().Size().IsAbsent());
  for (const auto* layer : {&layers[0], &layers[2], &layers[3]}) EXPECT_TRUE((*layer)->Label().Shown());
  EXPECT_EQ(item_, std::dynamic_pointer_cast<ui::symbols::SymbolValueLayer>(layers[0])->Owner());
}

TEST_F(SymbolLabelsTest, AnchorsAreDerivedAndLeftwardLabelsTurnAround) {
  auto view = Attached<LabelledView>(150, 107.5);
  const auto layer = Layer();
  const std::array valueLabels{ValueLabelSpec{Slot("abcd"), layer, true, true}};
  // No anchor and no AnchorY: 6 below the top of the touch box (box 20 high grown by 15 each way).
  LabelPlacement derived;
  derived.X = 150;
  SymbolLabels::Draw(*view, valueLabels, measurer_, derived);
  ExpectAt(150, 107.5 - 10 - 15 + 6, layer->Label());
  // An anchor left of X: the label moves one width along the direction and reads the other way.
  LabelPlacement left;
  left.X = 150;
  left.Anchor = DoubleVector::CreateXY(120, 107.5);
  SymbolLabels::Draw(*view, valueLabels, measurer_, left);
  const double w = layer->Label().Geometry().Size().X();
  EXPECT_GT(w, 0.0);
  ExpectAt(120 - w, 107.5, layer->Label());
  EXPECT_EQ(DoubleVector::CreateXY(30, 0), layer->Label().Geometry().Placement().Style.Direction);
}

TEST_F(SymbolLabelsTest, LabelsTooWideForTheMemberOrOfAHiddenViewAreHidden) {
  auto view = Attached<LabelledView>();
  const auto layer = Layer();
  LabelPlacement placement;
  placement.X = 150;
  placement.Anchor = DoubleVector::CreateXY(150, 60);
  // Hidden once 1.5 w exceeds the member's 300.
  const std::array wide{ValueLabelSpec{Slot(std::string(40, 'x')), layer, true, true}};
  SymbolLabels::Draw(*view, wide, measurer_, placement);
  EXPECT_GT(1.5 * layer->Label().Geometry().Size().X(), 300.0);
  EXPECT_FALSE(layer->Label().Shown());
  const std::array fits{ValueLabelSpec{Slot(std::string(25, 'x')), layer, true, true}};
  SymbolLabels::Draw(*view, fits, measurer_, placement);
  EXPECT_LT(1.5 * layer->Label().Geometry().Size().X(), 300.0);
  EXPECT_TRUE(layer->Label().Shown());
  view->SetHidden(true);
  SymbolLabels::Draw(*view, fits, measurer_, placement);
  EXPECT_FALSE(layer->Label().Shown());
}

TEST_F(SymbolLabelsTest, AnEditedElementsLabelsStackInTheLanes) {
  auto view = Attached<LabelledView>(290, 107.5);
  view->SetState(SymbolViewState::Edited);
  LabelLanes lanes(3, 22.0);
  const std::array layers{Layer(), Layer()};
  const std::array valueLabels{ValueLabelSpec{Slot("aaaa"), layers[0], true, true},
                         ValueLabelSpec{Slot("bbbb"), layers[1], true, true}};
  LabelPlacement placement;
  placement.X = 290;
  placement.Strip = &lanes;
  placement.Y = 8.5;
  SymbolLabels::Draw(*view, valueLabels, measurer_, placement);
  // Two lanes: H = 22 x 2 + 2 = 46; both centres held half a label width inside the member end;
  // the second overlaps the first and goes one lane (24) up.
  const double w = layers[0]->Label().Geometry().Size().X();
  EXPECT_GT(w, 20.0);
  ExpectAt(300 - w / 2, 8.5 + 23, layers[0]->Label());
  ExpectAt(300 - w / 2, 8.5 + 23 - 24, layers[1]->Label());
  EXPECT_EQ(1U, lanes.Lanes()[0].Ranges().size());
  EXPECT_EQ(1U, lanes.Lanes()[1].Ranges().size());
}

TEST_F(SymbolLabelsTest, FixedSupportShowsItsReactionsOnlyWhileEdited) {
  scene_->SetBounds(Box2D::FromCorners(0, 0, 300, 200));  // centre y 100
  auto view = Attached<FixedSupportView>(150, 180);
  view->SetShownSlot(1, ValueSlot{LabelValue{"V", false}, -1.0});
  view->SetShownSlot(2, Slot("H"));
  view->SetShownSlot(3, Slot("M"));
  LabelLanes lanes(3, 22.0);
  view->DrawLabels(measurer_, lanes, 0.0);
  for (const int n : {5, 6, 7}) EXPECT_FALSE(view->LabelLayer(n)->Label().Shown()) << n;
  view->SetState(SymbolViewState::Edited);
  scene_->SetEmphasizeSelection(false);  // ordinary placement: side by side at the anchor
  view->DrawLabels(measurer_, lanes, 0.0);
  // Moment, vertical, horizontal, 22 apart about the support, at the fixed height whatever y.
  const double y = 100 - 59.400000000000006;
  ExpectAt(128, y, view->LabelLayer(7)->Label());
  ExpectAt(150, y, view->LabelLayer(6)->Label());
  ExpectAt(172, y, view->LabelLayer(5)->Label());
  for (const int n : {5, 6, 7}) EXPECT_TRUE(view->LabelLayer(n)->Label().Shown()) << n;
  EXPECT_EQ(-1.0, view->ShownSlot(1).DirectionFactor());
  EXPECT_EQ(1.0, view->ShownSlot(2).DirectionFactor());  // a value without a number
  EXPECT_EQ(1.0, (ValueSlot{std::nullopt, -1.0}.DirectionFactor()));  // a number without a value
}

TEST_F(SymbolLabelsTest, ForceLabelHangsSevenBeyondTheTail) {
  auto view = Attached<ForceSymbolView>(100, 100);
  view->Arrow().StartValue = 1.0;
  view->Arrow().Shape->LengthFactor = 1.0;  // the arrow centred on its point: the foot at y 74.25
  view->SetEntrySlot(1, Slot("10 kN"));
  LabelLanes lanes(3, 22.0);
  view->DrawLabels(measurer_, lanes, 0.0);
  ExpectAt(100, 132.75, view->LabelLayer(1)->Label());
  // The second label is the spring value, shown only while edited in the scene.
  view->SetEntrySlot(3, Slot("5 kN/m"));
  view->DrawSecondLabels(measurer_, lanes, 0.0);
  EXPECT_FALSE(view->LabelLayer(4)->Label().Shown());
}

TEST_F(SymbolLabelsTest, DistributedLoadShowsOneMiddleLabelForEqualEnds) {
  auto view = Attached<DistributedLoadView>(50, 107.5);
  view->Arrow().End = DoubleVector::CreateXY(250, 107.5);
  view->Arrow().StartValue = view->Arrow().EndValue = 1.0;
  view->Arrow().StartWeight = view->Arrow().EndWeight = 2.0;
  LabelLanes lanes(3, 22.0);
  view->SetEntrySlot(1, Slot("2 kN/m"));
  view->SetEntrySlot(2, Slot("2 kN/m"));
  view->DrawLabels(measurer_, lanes, 0.0);
  // L = 40.5; the label gap 5 plus the full arrow beyond each tail, the middle of the two.
  ExpectAt(150, 107.5 + 45.5, view->LabelLayer(1)->Label());
  EXPECT_FALSE(view->LabelLayer(3)->Label().Shown());
  // Different texts: one label at each end, and the end label shows again.
  view->SetEntrySlot(2, Slot("3 kN/m"));
  view->DrawLabels(measurer_, lanes, 0.0);
  ExpectAt(50, 107.5 + 45.5, view->LabelLayer(1)->Label());
  ExpectAt(250, 107.5 + 45.5, view->LabelLayer(3)->Label());
  EXPECT_TRUE(view->LabelLayer(3)->Label().Shown());
  // Edited in an emphasising scene: two labels even for equal texts.
  view->SetEntrySlot(2, Slot("2 kN/m"));
  view->SetState(SymbolViewState::Edited);
  view->DrawLabels(measurer_, lanes, 0.0);
  EXPECT_TRUE(view->LabelLayer(3)->Label().Shown());
}

TEST_F(SymbolLabelsTest, LayersInDrawingOrderAndTheirChangesRefreshTheEditor) {
  auto editor = std::make_shared<scenetest::FakeEditor>();
  scene_->SetEditor(editor);
  auto force = Attached<ForceSymbolView>();
  const std::vector<std::shared_ptr<DrawingLayer>> forceLayers{force->LabelLayer(1), force->LabelLayer(4),
                                                               force->PositionLayer(), force->EndPositionLayer()};
  EXPECT_EQ(forceLayers, force->AllLayers());
  auto load = Attached<DistributedLoadView>();
  const std::vector<std::shared_ptr<DrawingLayer>> loadLayers{load->LabelLayer(1), load->LabelLayer(3),
                                                              load->LabelLayer(4), load->PositionLayer(),
                                                              load->RangeLayer(), load->EndPositionLayer()};
  EXPECT_EQ(loadLayers, load->AllLayers());
  EXPECT_EQ(3, load->PositionLayer()->Kind());
  EXPECT_EQ(4, load->RangeLayer()->Kind());
  EXPECT_EQ(5, load->EndPositionLayer()->Kind());
  EXPECT_EQ(item_, load->RangeLayer()->Owner());
  for (const auto& layer : loadLayers) layer->Invalidate();
  EXPECT_EQ(6, editor->Refreshes);
}

TEST_F(SymbolLabelsTest, LayersKeptBeyondTheirViewNoLongerReachIt) {
  std::shared_ptr<ui::symbols::SymbolValueLayer> kept;
  {
    auto view = std::make_shared<ForceSymbolView>();
    kept = std::dynamic_pointer_cast<ui::symbols::SymbolValueLayer>(view->LabelLayer(1));
    ASSERT_TRUE(kept->Label().IconDrawer());
  }
  // The keypad may still hold the layer: its callbacks went with the view.
  EXPECT_FALSE(kept->Label().IconDrawer());
  EXPECT_THROW(kept->Invalidate(), services::NullReferenceError);
}

}  // namespace
