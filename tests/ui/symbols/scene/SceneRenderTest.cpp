// Rendering a whole scene: a 6 m member with a fixed support, a roller, a point load, a moment and
// a distributed load, at three angles, with and without a selection.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/SolidBrush.h"
#include "tests/ui/symbols/scene/SceneFakes.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/symbols/scene/DistributedLoadView.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolViews.h"

namespace {

using numeric::DoubleVector;
using ui::symbols::SceneElement;
using ui::symbols::SymbolScene;
using ui::symbols::SymbolView;

// An item that places its view's arrow on the member from its element's positions, as the element
// items of the editing side do.
class PlacedItem final : public SceneElement {
 public:
  PlacedItem(double start, double end, double sense) : start_(start), end_(end), sense_(sense) {}
  void RefreshGeometry() override {
    const auto scene = Scene();
    if (!(scene->LengthOrZero() > 0.0)) return;  // nowhere to place it
    auto& arrow = View()->BaseArrow();
    arrow.Start = DoubleVector::CreateXY(scene->ToDrawingX(start_), scene->MemberCentreY());
    arrow.End = DoubleVector::CreateXY(scene->ToDrawingX(end_), scene->MemberCentreY());
    arrow.StartValue = arrow.EndValue = sense_;
    arrow.StartWeight = 2.0;
    arrow.EndWeight = end_ > start_ ? 3.0 : 2.0;
    arrow.Shape->LengthFactor = 0.0;
  }

 private:
  double start_;
  double end_;
  double sense_;
};

struct RenderedScene {
  std::shared_ptr<SymbolScene> scene = SymbolScene::Create();
  std::vector<std::shared_ptr<SceneElement>> items;

  RenderedScene() {
    scene->SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
    scene->SetLength(scenetest::Metres(6));
    Add(std::make_shared<ui::symbols::FixedSupportView>(), scenetest::Node(scenetest::Metres(0), std::nullopt), 0, 0,
        1);
    Add(std::make_shared<ui::symbols::TriangleSupportSymbolView>(), scenetest::Node(scenetest::Metres(6), std::nullopt),
        6, 6, 1);
    Add(std::make_shared<ui::symbols::DistributedLoadView>(), scenetest::Span(scenetest::Metres(1), scenetest::Metres(5)),
        1, 5, -1);
    Add(std::make_shared<ui::symbols::ForceSymbolView>(),
        scenetest::PointLoad(scenetest::Metres(2), scenetest::Kilonewtons(10)), 2, 2, -1);
    Add(std::make_shared<ui::symbols::MomentSymbolView>(),
        scenetest::PointLoad(scenetest::Metres(4), scenetest::Kilonewtons(5)), 4, 4, 1);
    scene->SetElements(items);
  }

  void Add(const std::shared_ptr<SymbolView>& view, const std::shared_ptr<ui::symbols::InputValueElement>& element,
           double start, double end, double sense) {
    auto item = std::make_shared<PlacedItem>(start, end, sense);
    item->SetScene(scene);
    if (auto* value = element->AsInputValue()) value->Id = "item-" + std::to_string(items.size());
    if (auto* range = element->AsRangeInputValue()) range->Id = "item-" + std::to_string(items.size());
    if (auto* bound = element->AsBoundInputValue()) bound->Id = "item-" + std::to_string(items.size());
    item->SetItem(element);
    item->ConfigureView(view);
    view->Attach(item, scene);
    items.push_back(item);
  }

  void Render(geometry::IDrawingTarget& target, double angleDegrees, double x = 0.0, double y = 0.0) {
    scene->Render(target, DoubleVector::CreateXY(x, y), DoubleVector::CreateXY(x + 390, y + 260), std::nullopt,
                  angleDegrees * std::numbers::pi / 180.0, true);
  }
};

// Counts the state brackets and strokes of a render.
class RenderProbe : public geometry::DrawingRecorder {
 public:
  RenderProbe() : DrawingRecorder(390, 260) {}
  int saves = 0;
  int restores = 0;
  std::vector<double> rotations;
  void SaveState() override {
    ++saves;
    DrawingRecorder::SaveState();
  }
  void RestoreState() override {
    ++restores;
    DrawingRecorder::RestoreState();
  }
  void Rotate(double angle) override {
    rotations.push_back(angle);
    DrawingRecorder::Rotate(angle);
  }
};

TEST(SceneRender, LaysOutAndDrawsEveryItemInOneBracket) {
  const scenetest::ThemeScope theme(false);
  RenderedScene s;
  RenderProbe probe;
  s.Render(probe, 30.0);
  ASSERT_EQ(1U, probe.rotations.size());
  EXPECT_DOUBLE_EQ(-30.0 * std::numbers::pi / 180.0, probe.rotations[0]);
  EXPECT_EQ(probe.saves, probe.restores);
  EXPECT_EQ(5U, s.scene->Items().size());
  EXPECT_EQ(5U, s.scene->VisibleItems().size());
  // Every symbol is one stroked figure, each tagged with its own item.
  const std::string svg = probe.CreateRoot();
  for (const auto& item : s.items) {
    const std::string tag = item->View()->StrokeTag();
    EXPECT_NE(std::string::npos, svg.find(tag)) << tag;
  }
  // The support at the start turns its wall outward, the one between has none.
  EXPECT_TRUE(s.items[0]->View()->AtStart());
  EXPECT_TRUE(s.items[1]->View()->AtEnd());

  // Without a length nothing is drawn, but the layout still runs.
  s.scene->SetLength(std::nullopt);
  geometry::DrawingRecorder empty(390, 260);
  s.scene->Render(empty, DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(390, 260), std::nullopt, std::nullopt,
                  true);
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(SceneRender, SelectionDecorationFlags) {
  const scenetest::ThemeScope theme(false);
  RenderedScene s;
  auto editor = std::make_shared<scenetest::FakeEditor>();
  s.scene->SetEditor(editor);
  geometry::DrawingRecorder target(390, 260);
  s.Render(target, 0.0);
  EXPECT_FALSE(editor->Selection) << "nothing selected";

  s.scene->SetSelected(s.items[3]);
  struct Case {
    bool overlayDrawn;
    bool emphasised;
    bool decorated;
  };
  for (const Case c : {Case{false, true, true}, Case{false, false, true}, Case{true, true, true},
                       Case{true, false, false}}) {
    editor->Overlay = c.overlayDrawn;
    s.items[3]->View()->SetEmphasised(c.emphasised);
    s.Render(target, 0.0);
    EXPECT_EQ(c.decorated, editor->Selection) << c.overlayDrawn << c.emphasised;
  }
}

// One sheet per angle: the scene without and with a selection, in light and dark style.
TEST(SceneRenderSheet, MatchesItsGoldens) {
  for (const double angle : {0.0, 30.0, 90.0}) {
    geometry::DrawingRecorder sheet(2 * 400.0, 2 * 270.0);
    scenetest::DrawLightAndDark(sheet, 400.0, [&](const char* /*title*/) {
      const auto app = ui::symbols::AppTheme::Current();
      const geometry::SolidBrush page(app->DefaultStyle().Background);
      sheet.FillRectangle(&page, 0.0, 0.0, 400.0, 540.0);
      for (const bool selection : {false, true}) {
        RenderedScene s;
        if (selection) s.scene->SetSelected(s.items[2]);
        s.Render(sheet, angle, 5.0, selection ? 275.0 : 5.0);
      }
    });
    scenetest::ExpectSheetMatchesGolden(sheet, "scene-" + std::to_string(static_cast<int>(angle)) + ".svg");
  }
}

}  // namespace
