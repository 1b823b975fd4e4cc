// The symbol editor view on a page with a real page controller and a real symbol editor: its
// measured height and label place for a turned drawing, dragging a point load with the harness,
// the value label's tap, and the read-only view that draws no separator and ignores touches.
#include "ui/results/lists/SymbolEditorView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "engine/records/DesignInput.h"
#include "engine/records/ElementKindTags.h"
#include "engine/records/InputValues.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/Animator.h"
#include "tests/ui/results/lists/ListsFixture.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/symbols/editor/SymbolSceneEditor.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolValueLayer.h"
#include "ui/symbols/scene/SymbolView.h"

namespace ui::results {
namespace {

using numeric::Quantity;
using numeric::UnitDefinitions;

constexpr double kPi = std::numbers::pi;

std::vector<double> Corners(const geometry::Box2D& box) {
  return {box.Start().X(), box.Start().Y(), box.Width(), box.Height()};
}

// H = (height of the eight turned points) + 44, by hand: unturned ±198, so 440 at any width; a
// quarter turn puts the x values on the height: 2 max(|a - 44|, |a|) + 44.
TEST(SymbolEditorGeometry, MeasuresTheTurnedFrameAndPlacesTheLabelOnTheHandleRow) {
  EXPECT_DOUBLE_EQ(SymbolEditorView::MeasuredHeight(0, 0), 440);
  EXPECT_DOUBLE_EQ(SymbolEditorView::MeasuredHeight(375, 0), 440);
  EXPECT_NEAR(SymbolEditorView::MeasuredHeight(375, kPi / 2), 2 * 187.5 + 44, 1e-9);
  EXPECT_NEAR(SymbolEditorView::MeasuredHeight(667, kPi / 2), 2 * 333.5 + 44, 1e-9);
  // No width: a = 0, the points (±44, ±198) and (0, ±154); turned a quarter, 2 x 44 + 44.
  EXPECT_NEAR(SymbolEditorView::MeasuredHeight(0, kPi / 2), 2 * 44 + 44, 1e-9);

  // Centred 154 above the view's centre unturned, 154 below when turned half round.
  const auto up = Corners(SymbolEditorView::LabelFrame(375, 440, 0));
  EXPECT_NEAR(up[0], 187.5 - 26, 1e-9);
  EXPECT_NEAR(up[1], 220 - 154 - 26, 1e-9);
  EXPECT_EQ(up[2], 52);
  const auto down = Corners(SymbolEditorView::LabelFrame(375, 440, kPi));
  EXPECT_NEAR(down[0], 187.5 - 26, 1e-9);
  EXPECT_NEAR(down[1], 220 + 154 - 26, 1e-9);
}

class SymbolEditorViewTest : public liststest::ListsFixture {
 protected:
  SymbolEditorViewTest() {
    editor_ = symbols::SymbolSceneEditor::Create(nullptr, std::make_shared<services::LockedMap>(), true, true, true, {});
    auto& on = editor_->Callbacks();
    const auto note = [this](const char* name) { return [this, name] { events_.emplace_back(name); }; };
    on.DragEdited = note("DragEdited");
    on.ElementsChanged = note("ElementsChanged");
    on.Changed = note("Changed");
    on.SelectionChanged = note("SelectionChanged");
    on.Dragged = note("Dragged");
    design_input_ = std::make_shared<engine::records::DesignInput>();
    design_input_->Length = Quantity::Create(UnitDefinitions::Metre(), 6);
    auto load = engine::records::ToInputValue(Quantity::Create(UnitDefinitions::Metre(), 3),
                                              Quantity::Create(UnitDefinitions::Kilonewton(), -10), std::nullopt);
    load.Id = "load-1";
    design_input_->PointLoads->Add(load);
    editor_->ResetAndApplyQuantities(design_input_, Quantity::Create(UnitDefinitions::Metre(), 6), std::nullopt);
  }
  ~SymbolEditorViewTest() override {
    if (view_) view_->SetEditor(nullptr);
  }

  void OpenView(bool readOnly) {
    view_ = std::make_shared<SymbolEditorView>();
    view_->SetController(&controller_);
    view_->SetEditor(editor_);
    view_->SetReadOnly(readOnly);
    view_->SetAvailableWidth(375);
    OpenPage({view_});
    harness_.RunUntilIdle();
    events_.clear();
  }
  [[nodiscard]] std::shared_ptr<symbols::SceneElement> Load() const {
    for (const auto& element : editor_->Scene()->Elements()) {
      if (element->View()) return element;
    }
    return nullptr;
  }
  // The window point of a point of the scene (the scene's frame is centred on the view's centre).
  [[nodiscard]] platform::Point WindowPointOf(const numeric::DoubleVector& scenePoint) const {
    const geometry::Box2D frame = view_->Frame();
    const double dy = frame.Height() / 2.0 - frame.Width() / 2.0;
    return {frame.Start().X() + scenePoint.X(), frame.Start().Y() + scenePoint.Y() + dy};
  }
  [[nodiscard]] numeric::DoubleVector LoadCentre() const {
    const geometry::Box2D box = Load()->View()->TouchBounds();
    return numeric::DoubleVector::CreateXY((box.Start().X() + box.End().X()) / 2, (box.Start().Y() + box.End().Y()) / 2);
  }
  [[nodiscard]] bool Logged(const std::string& name) const {
    return std::find(events_.begin(), events_.end(), name) != events_.end();
  }

  std::shared_ptr<symbols::SymbolSceneEditor> editor_;
  std::shared_ptr<engine::records::DesignInput> design_input_;
  std::shared_ptr<SymbolEditorView> view_;
  std::vector<std::string> events_;
};

TEST_F(SymbolEditorViewTest, DraggingAPointLoadMovesItAlongTheMember) {
  OpenView(false);
  EXPECT_DOUBLE_EQ(view_->Frame().Height(), 440);
  ASSERT_TRUE(Load());
  const numeric::DoubleVector before = LoadCentre();
  // A tap selects the load, a drag from it then moves it.
  harness_.Tap(WindowPointOf(before));
  harness_.Advance(std::chrono::milliseconds(100));
  EXPECT_TRUE(Logged("SelectionChanged"));
  harness_.Drag(WindowPointOf(before), WindowPointOf(numeric::DoubleVector::CreateXY(before.X() + 60, before.Y())));
  harness_.Advance(std::chrono::milliseconds(100));
  EXPECT_TRUE(Logged("DragEdited"));
  EXPECT_GT(LoadCentre().X(), before.X() + 30);
  // The label stays on the handle row, 154 above the view's centre.
  EXPECT_EQ(Corners(view_->ValueLabel()->Frame()), Corners(SymbolEditorView::LabelFrame(375, 440, 0)));
}

// The editor asks for a value (a tap on a selected element's value label) through its callback:
// the view opens the page's keypad at the label; once the view is detached the request goes
// nowhere.
TEST_F(SymbolEditorViewTest, AValueTheEditorAsksForOpensThePagesKeypadWhileTheViewIsAttached) {
  OpenView(false);
  ASSERT_TRUE(Load());
  const auto layers = Load()->View()->DrawingLayers();
  ASSERT_FALSE(layers.empty());
  const geometry::Box2D box = geometry::Box2D::Init(150, 200, 60, 30);
  editor_->Callbacks().EditValueRequested(layers.front(), box);
  harness_.Advance(std::chrono::milliseconds(100));
  EXPECT_TRUE(controller_.Keypad().IsOpen());
  EXPECT_TRUE(page_->content->keypadShown) << "placed on the page";
  controller_.Keypad().Close();
  harness_.Advance(std::chrono::milliseconds(100));

  ui::framework::NodeTree::VisitAndNotifyB(*view_);
  editor_->Callbacks().EditValueRequested(layers.front(), box);
  harness_.Advance(std::chrono::milliseconds(100));
  EXPECT_FALSE(controller_.Keypad().IsOpen()) << "a detached view opens nothing";
  ui::framework::NodeTree::VisitAndNotifyA(*view_);
}

TEST_F(SymbolEditorViewTest, TheLabelsTapShowsThePaletteAndHidesTheLabel) {
  OpenView(false);
  EXPECT_FALSE(view_->ValueLabel()->Hidden());
  Tap(*view_->ValueLabel());
  EXPECT_TRUE(editor_->Highlighted());
  EXPECT_TRUE(view_->ValueLabel()->Hidden());
}

TEST_F(SymbolEditorViewTest, ReadOnlyDrawsNoSeparatorAndIgnoresTouches) {
  OpenView(true);
  const double d = framework::LayoutMetrics::Snap(44.0 / 3.0);
  const auto separators = [&] {
    liststest::LoggingTarget target;
    view_->DrawContent(target);
    int count = 0;
    for (const auto& line : target.lines) {
      if (line.x1 == d && line.x2 == 375 - d && line.y1 < 1) ++count;
    }
    return count;
  };
  EXPECT_EQ(separators(), 0);
  const numeric::DoubleVector before = LoadCentre();
  harness_.Tap(WindowPointOf(before));
  harness_.Advance(std::chrono::milliseconds(100));
  harness_.Drag(WindowPointOf(before), WindowPointOf(numeric::DoubleVector::CreateXY(before.X() + 60, before.Y())));
  harness_.Advance(std::chrono::milliseconds(100));
  EXPECT_TRUE(events_.empty());
  EXPECT_DOUBLE_EQ(LoadCentre().X(), before.X());

  view_->SetReadOnly(false);
  EXPECT_EQ(separators(), 1);
}

TEST_F(SymbolEditorViewTest, TheMeasuredHeightFollowsTheWindowAndTheMembersAngle) {
  OpenView(false);
  harness_.ResizeWindow(667, 375);
  view_->SetAvailableWidth(667);
  EXPECT_DOUBLE_EQ(view_->MeasureHeight(667), 440);
  editor_->Scene()->SetAngle(Quantity::Create(UnitDefinitions::Degree(), 90));
  EXPECT_NEAR(view_->MeasureHeight(667), 2 * 333.5 + 44, 1e-9);
}

// Light and dark, editable and read-only, on a phone and a pad: a 6 m member on a pinned and a
// roller support with the point load and a distributed load.
using liststest::ShotParam;
class SymbolEditorViewScreens : public SymbolEditorViewTest, public ::testing::WithParamInterface<ShotParam> {};

TEST_P(SymbolEditorViewScreens, ShowTheMemberWithItsLoadsSupportsAndValueLabel) {
  const auto [width, dark, readOnly] = GetParam();
  SetDark(dark);
  const auto metres = [](double v) { return Quantity::Create(UnitDefinitions::Metre(), v); };
  for (const auto& [id, position, kind] : {std::tuple{"left", 0.0, engine::records::ElementKindTags::Pinned},
                                           std::tuple{"right", 6.0, engine::records::ElementKindTags::Roller}}) {
    auto node = engine::records::ToBoundInputValue(metres(position), kind, std::nullopt);
    node.Id = id;
    design_input_->Nodes->Add(node);
  }
  auto spread = engine::records::ToRangeInputValue(metres(1), Quantity::Create(UnitDefinitions::KilonewtonPerMetre(), -2),
                                                    metres(4), Quantity::Create(UnitDefinitions::KilonewtonPerMetre(), -2));
  spread.Id = "spread";
  design_input_->DistributedLoads->Add(spread);
  editor_->ResetAndApplyQuantities(design_input_, metres(6), std::nullopt);
  // The page hands its editor the theme's drawing styles.
  editor_->Scene()->SetStyle(symbols::DrawingStyleSet::CreateStandard());
  view_ = std::make_shared<SymbolEditorView>();
  view_->SetController(&controller_);
  view_->SetEditor(editor_);
  view_->SetReadOnly(readOnly);
  view_->SetAvailableWidth(width);
  OpenPage({view_}, width, width >= 768 ? 1024 : 667);
  harness_.RunUntilIdle();
  const std::string name = "editor-" + std::to_string(width) + (dark ? "-dark" : "-light") + (readOnly ? "-readonly" : "");
  Shoot(name);
  EXPECT_DOUBLE_EQ(view_->Frame().Height(), 440);
  ExpectGolden(name);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SymbolEditorViewScreens, liststest::ShotParams(),
                         [](const ::testing::TestParamInfo<liststest::ShotParam>& info) {
                           return liststest::ShotParamName(info.param, "ReadOnly");
                         });

}  // namespace
}  // namespace ui::results
