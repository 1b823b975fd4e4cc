// Rendering a whole scene: a 6 m member with a fixed support, a roller, a point load, a moment and
// a distributed load, at three angles, with and without a selection.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <numbers>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/guard/DoubleText.h"
#include "services/guard/Exceptions.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapContext.h"
#include "tests/support/FixedMetrics.h"
#include "tests/support/PngPixels.h"
#include "tests/ui/symbols/scene/SceneFakes.h"
#include "tests/ui/symbols/scene/SceneSections.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/symbols/scene/DistributedLoadView.h"
#include "ui/symbols/scene/SymbolLabelFrames.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolValueLayer.h"
#include "ui/symbols/scene/SymbolViews.h"
#include "ui/ios/canvas/DisplayScale.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/ios/canvas/PlatformFonts.h"
#include "util/core/ContentSource.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace {

using numeric::DoubleVector;
using ui::symbols::SceneElement;
using ui::symbols::SymbolScene;
using ui::symbols::SymbolView;

using ui::symbols::LabelValue;
using ui::symbols::ValueSlot;

ValueSlot Shows(std::string text, std::optional<double> number = std::nullopt) {
  return ValueSlot{LabelValue{std::move(text), false}, number};
}

// An item that places its view's arrow on the member from its element's positions and fills its
// label slots and position layers, as the element items of the editing side do.
class PlacedItem final : public SceneElement {
 public:
  PlacedItem(double start, double end, double sense, std::array<ValueSlot, 3> entries, std::array<ValueSlot, 3> shown)
      : start_(start), end_(end), sense_(sense), entries_(std::move(entries)), shown_(std::move(shown)) {}
  void ConfigureView(std::shared_ptr<SymbolView> view) override {
    SceneElement::ConfigureView(view);
    for (int n = 1; n <= 3; ++n) {
      view->SetEntrySlot(n, entries_[static_cast<std::size_t>(n - 1)]);
      view->SetShownSlot(n, shown_[static_cast<std::size_t>(n - 1)]);
    }
    // The distances along the member: from the start to the element, and on to the member end.
    view->PositionLayer()->SetPosition(scenetest::Metres(start_));
    view->EndPositionLayer()->SetPosition(scenetest::Metres(6));
    if (auto* load = dynamic_cast<ui::symbols::DistributedLoadView*>(view.get())) {
      load->RangeLayer()->SetPosition(scenetest::Metres(end_));
    }
  }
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
  std::array<ValueSlot, 3> entries_;
  std::array<ValueSlot, 3> shown_;
};

// The captions of the symbol kinds, from the built-in text document, in the default registry.
void LoadSymbolCaptions() {
  static const bool loaded = [] {
    util::KeyedRegistry::Load(util::TextRegistry::Default(),
                              scenetest::ReadSourceText("resources/texts/symbols.json"));
    return true;
  }();
  (void)loaded;
}

// A 6 m member with a fixed support, a roller, a distributed load, a point load and a moment;
// labels are measured by `fonts`.
struct RenderedScene {
  std::shared_ptr<SymbolScene> scene = SymbolScene::Create();
  std::vector<std::shared_ptr<SceneElement>> items;

  explicit RenderedScene(std::shared_ptr<geometry::ITextMeasurer> fonts =
                             std::make_shared<testsupport::FixedMetricMeasurer>()) {
    LoadSymbolCaptions();
    scene->SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
    scene->SetLength(scenetest::Metres(6));
    scene->SetFonts(std::move(fonts));
    Add(std::make_shared<ui::symbols::FixedSupportView>(), scenetest::Node(scenetest::Metres(0), std::nullopt), 0, 0,
        1, {}, {Shows("12 kN", 1.0), Shows("0 kN"), Shows("18 kNm", -1.0)});
    Add(std::make_shared<ui::symbols::TriangleSupportSymbolView>(), scenetest::Node(scenetest::Metres(6), std::nullopt),
        6, 6, 1, {}, {Shows("18 kN", 1.0), {}, {}});
    Add(std::make_shared<ui::symbols::DistributedLoadView>(), scenetest::Span(scenetest::Metres(1), scenetest::Metres(5)),
        1, 5, -1, {Shows("2 kN/m"), Shows("3 kN/m"), Shows("90°")}, {});
    Add(std::make_shared<ui::symbols::ForceSymbolView>(),
        scenetest::PointLoad(scenetest::Metres(2), scenetest::Kilonewtons(10)), 2, 2, -1, {Shows("10 kN"), {}, {}}, {});
    Add(std::make_shared<ui::symbols::MomentSymbolView>(),
        scenetest::PointLoad(scenetest::Metres(4), scenetest::Kilonewtons(5)), 4, 4, 1, {Shows("5 kNm"), {}, {}}, {});
    scene->SetElements(items);
  }

  void Add(const std::shared_ptr<SymbolView>& view, const std::shared_ptr<ui::symbols::InputValueElement>& element,
           double start, double end, double sense, std::array<ValueSlot, 3> entries, std::array<ValueSlot, 3> shown) {
    auto item = std::make_shared<PlacedItem>(start, end, sense, std::move(entries), std::move(shown));
    item->SetScene(scene);
    if (auto* value = element->AsInputValue()) value->Id = "item-" + std::to_string(items.size());
    if (auto* range = element->AsRangeInputValue()) range->Id = "item-" + std::to_string(items.size());
    if (auto* bound = element->AsBoundInputValue()) bound->Id = "item-" + std::to_string(items.size());
    item->SetItem(element);
    item->ConfigureView(view);
    view->Attach(item, scene);
    items.push_back(item);
  }

  // The member drawn as an I-section of the light palette under the symbols.
  RenderedScene& WithSection() {
    scene->SetDesignEntry(std::make_shared<scenetest::DesignEntry>("Oak", 0.0));
    scene->Diagram().Outline = scenetest::IBeamOutline(0);
    return *this;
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
  // The frame's turn comes first (the labels turn along their directions after it).
  ASSERT_FALSE(probe.rotations.empty());
  EXPECT_DOUBLE_EQ(-30.0 * std::numbers::pi / 180.0, probe.rotations[0]);
  EXPECT_EQ(probe.saves, probe.restores);
  EXPECT_EQ(5U, s.scene->Items().size());
  EXPECT_EQ(5U, s.scene->VisibleItems().size());
  // The stroked figures of each symbol, tagged with its own item: the triangle support strokes
  // its ring and its triangle apart, every other symbol is one figure.
  const std::string svg = probe.CreateRoot();
  const std::size_t strokes[] = {1, 2, 1, 1, 1};
  for (std::size_t i = 0; i < s.items.size(); ++i) {
    const std::string tag = " symbol " + s.items[i]->View()->StrokeTag() + "\"";
    std::size_t count = 0;
    for (std::size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at + 1)) ++count;
    EXPECT_EQ(strokes[i], count) << tag;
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

// Collects the bounds of the filled faces.
class FillProbe : public geometry::DrawingRecorder {
 public:
  FillProbe() : DrawingRecorder(390, 260) {}
  int fills = 0;
  geometry::Box2D bounds = geometry::Box2D::BoundsOf(std::vector<geometry::Vector2D>{});
  void FillPath(const geometry::Brush* brush, const geometry::PathGeometry& path) override {
    Include(path);
    DrawingRecorder::FillPath(brush, path);
  }
  void FillAndDrawPath(const geometry::Brush* brush, const geometry::Pen* pen,
                       const geometry::PathGeometry& path) override {
    Include(path);
    DrawingRecorder::FillAndDrawPath(brush, pen, path);
  }

 private:
  void Include(const geometry::PathGeometry& path) {
    const auto* drawing = dynamic_cast<const geometry::DrawingPath*>(&path);
    if (drawing == nullptr) return;
    ++fills;
    for (const auto& p : drawing->Points()) bounds.IncludePoint(DoubleVector::CreateXY(p.X, p.Y));
  }
};

TEST(SceneRender, TheMemberIsItsSectionExtrudedAlongTheBand) {
  const scenetest::ThemeScope theme(false);
  std::optional<scenetest::GraphicsScope> graphics(std::in_place);
  const auto scene = SymbolScene::Create();
  scene->SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
  scene->SetLength(scenetest::Metres(6));
  scene->Diagram().Outline = scenetest::IBeamOutline(0);

  // Without a design entry the scene shows no section.
  FillProbe bare;
  scene->Render(bare, DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(390, 260), std::nullopt, 0.0, true);
  EXPECT_EQ(0, bare.fills);

  scene->SetDesignEntry(std::make_shared<scenetest::DesignEntry>("Oak", 0.0));
  FillProbe probe;
  scene->Render(probe, DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(390, 260), std::nullopt, 0.0, true);
  ASSERT_GT(probe.fills, 0);
  // The faces run the band's length at its points per metre: the 300 mm deep section is
  // 0.3 m x (width / 6 m) high about the centre line, and the oblique front cap stands out past
  // the member end by no more than the section's own size.
  const double x0 = scene->MemberStart().X();
  const double x1 = scene->MemberEnd().X();
  const double perMetre = (x1 - x0) / 6.0;
  const double depth = 0.3 * perMetre;
  const double cy = scene->MemberCentreY();
  EXPECT_NEAR(x0, probe.bounds.Start().X(), depth);
  EXPECT_NEAR(x1, probe.bounds.End().X(), depth);
  EXPECT_LE(probe.bounds.Start().Y(), cy - 0.4 * depth);
  EXPECT_GE(probe.bounds.End().Y(), cy + 0.4 * depth);
  EXPECT_GT(probe.bounds.Start().Y(), cy - depth);
  EXPECT_LT(probe.bounds.End().Y(), cy + depth);

  // The figure's labels are measured by the graphics service; a scene drawn before the platform
  // installs one fails plainly.
  graphics.reset();
  geometry::DrawingRecorder none(390, 260);
  EXPECT_THROW(scene->Render(none, DoubleVector::CreateXY(0, 0), DoubleVector::CreateXY(390, 260), std::nullopt,
                             0.0, true),
               services::NullReferenceError);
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
  const scenetest::GraphicsScope graphics;
  for (const double angle : {0.0, 30.0, 90.0}) {
    geometry::DrawingRecorder sheet(2 * 400.0, 2 * 270.0);
    scenetest::DrawLightAndDark(sheet, 400.0, [&](const char* /*title*/) {
      const auto app = ui::symbols::AppTheme::Current();
      const geometry::SolidBrush page(app->DefaultStyle().Background);
      sheet.FillRectangle(&page, 0.0, 0.0, 400.0, 540.0);
      for (const bool selection : {false, true}) {
        RenderedScene s(std::shared_ptr<geometry::ITextMeasurer>(std::shared_ptr<void>(), &sheet));
        s.WithSection();
        if (selection) s.scene->SetSelected(s.items[2]);
        s.Render(sheet, angle, 5.0, selection ? 275.0 : 5.0);
      }
    });
    scenetest::ExpectSheetMatchesGolden(sheet, "scene-" + std::to_string(static_cast<int>(angle)) + ".svg");
  }
}

// The texts of the value labels shown, each checked to lie inside the frame. (The distances along
// the member are left out: their row lies at the frame's foot, 121 to 132 below its centre line.)
std::multiset<std::string> ShownLabelTexts(const RenderedScene& s, const geometry::Box2D& frame) {
  std::multiset<std::string> texts;
  for (const auto& item : s.scene->VisibleItems()) {
    for (int n = 1; n <= SymbolView::kLabelLayerCount; ++n) {
      const auto& layer = item->View()->LabelLayer(n);
      if (!layer) continue;
      ui::symbols::ValueLabel label = layer->Label();
      if (!label.Shown() || !label.Geometry().Placement().Layout) continue;
      texts.insert(label.Geometry().Placement().Layout->ToString());
      label.SetHittable(true);  // the box is reported for hittable labels only
      const auto box = label.VisibleBounds();
      if (!box) {
        ADD_FAILURE() << "a shown label without a box";
        continue;
      }
      EXPECT_TRUE(frame.Contains(box->Start()) && frame.Contains(box->End()))
          << label.Geometry().Placement().Layout->ToString() << " at " << box->Start().X() << ", " << box->Start().Y();
    }
  }
  return texts;
}

TEST(SceneRender, LabelsOfEveryItemStandInsideTheFrame) {
  const scenetest::ThemeScope theme(false);
  RenderedScene s;
  geometry::DrawingRecorder target(390, 260);
  s.Render(target, 0.0);
  const geometry::Box2D frame = geometry::Box2D::FromCorners(0, 0, 390, 260);
  // Not edited, the supports show no reactions; the distributed load shows both ends.
  EXPECT_EQ((std::multiset<std::string>{"10 kN", "5 kNm", "2 kN/m", "3 kN/m"}), ShownLabelTexts(s, frame));
  for (const auto& item : s.items) {
    EXPECT_EQ(0U, item->View()->LabelRow().Markers().size()) << "distances only for the selection";
  }

  // With the load selected it is edited: its labels (and its angle) stand in the lanes, the
  // others are dimmed away, and its distances along the member are marked.
  s.scene->SetSelected(s.items[2]);
  s.Render(target, 0.0);
  EXPECT_EQ((std::multiset<std::string>{"2 kN/m", "3 kN/m", "90°"}), ShownLabelTexts(s, frame));
  const auto& row = s.items[2]->View()->LabelRow();
  ASSERT_EQ(3U, row.Markers().size());
  // 1 m, 4 m and 1 m along a 6 m member drawn across the content box.
  const double x0 = s.scene->ContentBounds().Start().X();
  const double w = s.scene->ContentWidth();
  EXPECT_DOUBLE_EQ(x0 + w / 6, row.Markers()[0].X2());
  EXPECT_DOUBLE_EQ(x0 + 5 * w / 6, row.Markers()[1].X2());
  EXPECT_DOUBLE_EQ(x0 + w, row.Markers()[2].X2());
  // The lower labels (the angle) stand below the member, the upper ones above it.
  const auto& angle = s.items[2]->View()->LabelLayer(4)->Label().Geometry().Placement().Anchor;
  const auto& start = s.items[2]->View()->LabelLayer(1)->Label().Geometry().Placement().Anchor;
  EXPECT_GT(angle.Y(), s.scene->MemberCentreY());
  EXPECT_LT(start.Y(), s.scene->MemberCentreY());
}

TEST(SceneRender, FramesAndTheSelectedItemsCaption) {
  const scenetest::ThemeScope theme(false);
  RenderedScene s;
  geometry::DrawingRecorder plain(390, 260);
  s.Render(plain, 0.0);
  const std::string svg = plain.CreateRoot();
  // The standard style frames every selectable element: one backdrop per item, tagged with it.
  for (const auto& item : s.items) {
    EXPECT_NE(std::string::npos, svg.find(ui::symbols::SymbolLabelFrames::kBackdropGroup));
    EXPECT_NE(std::string::npos, svg.find(item->View()->StrokeTag()));
  }
  // The selected item gets its caption under the member, kept on the band.
  s.scene->SetSelected(s.items[0]);
  geometry::DrawingRecorder selected(390, 260);
  s.Render(selected, 0.0);
  EXPECT_NE(std::string::npos, selected.CreateRoot().find(">Fixed support<"));
}

TEST(SceneRender, CaptionStaysOnTheMemberBand) {
  const scenetest::ThemeScope theme(false);
  RenderedScene s;
  geometry::DrawingRecorder target(390, 260);
  s.Render(target, 0.0);
  geometry::DrawingRecorder caption(390, 260);
  testsupport::FixedMetricMeasurer measurer;
  // The fixed support stands at the member start: its caption's box is pushed right to start at
  // the band's left end.
  ui::symbols::SymbolLabelFrames::DrawCaption(*s.items[0]->View(), measurer, caption);
  const std::string svg = caption.CreateRoot();
  const std::string left = services::DoubleText(s.scene->MemberStart().X());
  EXPECT_NE(std::string::npos, svg.find("matrix(1,0,0,1," + left + ",")) << left << "\n" << svg;
  EXPECT_NE(std::string::npos, svg.find(">Fixed support<"));
}

TEST(SceneRender, SelectionPassAndContentPassAgreeOnTheDecoration) {
  const scenetest::ThemeScope theme(false);
  RenderedScene s;
  auto editor = std::make_shared<scenetest::FakeEditor>();
  s.scene->SetEditor(editor);
  s.scene->SetSelected(s.items[3]);
  RenderProbe probe;
  // Content pass first: it decorates, so the selection pass (the view emphasised) does not.
  s.Render(probe, 0.0);
  EXPECT_TRUE(editor->Selection);
  const int saves = probe.saves;
  s.scene->RenderSelection(probe);
  EXPECT_FALSE(editor->Overlay);
  EXPECT_EQ(saves, probe.saves) << "the selection pass saves no state";
  // Selection pass first (content flag clear): it decorates; the next content pass then does
  // only for an emphasised view in an emphasising scene.
  editor->Selection = false;
  s.scene->RenderSelection(probe);
  EXPECT_TRUE(editor->Overlay);
  s.Render(probe, 0.0);
  EXPECT_TRUE(editor->Selection);
  s.scene->SetEmphasizeSelection(false);
  s.Render(probe, 0.0);
  EXPECT_FALSE(editor->Selection);
  // Nothing selected: the selection pass clears its flag.
  s.scene->SetSelected(nullptr);
  s.scene->RenderSelection(probe);
  EXPECT_FALSE(editor->Overlay);
  // Without an editor there are no flags to agree through.
  s.scene->SetEditor(nullptr);
  EXPECT_THROW(s.scene->RenderSelection(probe), services::NullReferenceError);
}

TEST(SceneRender, BoxOverloadRendersTheBoxAsTheFrame) {
  const scenetest::ThemeScope theme(false);
  RenderedScene byCorners;
  RenderedScene byBox;
  geometry::DrawingRecorder a(390, 260);
  geometry::DrawingRecorder b(390, 260);
  byCorners.scene->Render(a, DoubleVector::CreateXY(10, 20), DoubleVector::CreateXY(370, 240),
                          DoubleVector::CreateXY(195, 130), 0.5, true);
  byBox.scene->Render(b, geometry::Box2D::FromCorners(10, 20, 370, 240), DoubleVector::CreateXY(195, 130), 0.5);
  EXPECT_EQ(a.CreateRoot(), b.CreateRoot());
}

// The same scenes rasterised by the platform canvas at 2 pixels per point in the platform's fonts,
// one picture per angle and style: the scene without and with a selection, one above the other.
// A pixel differs when a channel is more than 24 steps off; at most 0.2 % may, for the
// rasteriser's anti-aliasing.
class SceneRenderImage : public ::testing::Test {
 protected:
  void SetUp() override {
    util::ContentSource::SetCurrent(
        std::make_shared<util::ContentSource>(std::filesystem::path(scenetest::SourceRoot()) / "resources"));
    fonts_ = std::make_shared<ui::ios::PlatformFonts>();
    fonts_->Initialize();
    geometry::GraphicsPlatform::SetCurrent(fonts_);
    ui::ios::DisplayScale::SetReader([] { return 2.0; });
  }
  void TearDown() override {
    geometry::GraphicsPlatform::SetCurrent(nullptr);
    ui::ios::DisplayScale::SetReader(nullptr);
    util::ContentSource::SetCurrent(nullptr);
  }

  std::shared_ptr<ui::ios::PlatformFonts> fonts_;
};

TEST_F(SceneRenderImage, MatchesItsGoldens) {
  std::vector<std::string> names;
  for (const double angle : {0.0, 30.0, 90.0}) {
    for (const bool dark : {false, true}) {
      const scenetest::ThemeScope theme(dark, fonts_->SystemFamily(), fonts_->BoldFamily());
      const auto canvas = ui::ios::NativeCanvas::CreateBitmap(390, 520, ui::ios::CanvasOpacity::Opaque,
                                                              ui::ios::BitmapOptions::AtScale(2.0));
      const geometry::SolidBrush page(ui::symbols::AppTheme::Current()->DefaultStyle().Background);
      canvas->FillRectangle(&page, 0.0, 0.0, 390.0, 520.0);
      for (const bool selection : {false, true}) {
        RenderedScene s(std::shared_ptr<geometry::ITextMeasurer>(std::shared_ptr<void>(), canvas.get()));
        s.WithSection();
        if (selection) s.scene->SetSelected(s.items[2]);
        s.Render(*canvas, angle, 0.0, selection ? 260.0 : 0.0);
      }
      const std::string name =
          "scene-" + std::to_string(static_cast<int>(angle)) + (dark ? "-dark" : "-light") + ".png";
      canvas->BitmapContextOf()->CreateImage()->WritePng(scenetest::SheetFolder() / name);
      names.push_back(name);
    }
  }
  // Every picture is written before any is compared, so that the update script finds them all.
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::string error;
    const auto expected = testsupport::ReadPng(scenetest::SourceRoot() + "/tests/ui/symbols/scene/goldens/" + name, error);
    ASSERT_TRUE(expected) << error << " (scripts/update-symbol-goldens.sh makes the goldens)";
    const auto actual = testsupport::ReadPng((scenetest::SheetFolder() / name).string(), error);
    ASSERT_TRUE(actual) << error;
    ASSERT_EQ(expected->width, actual->width);
    ASSERT_EQ(expected->height, actual->height);
    EXPECT_LE(testsupport::PixelsOff(*expected, *actual, 24), actual->pixels.size() / 500)
        << "see build/screenshots/ui-symbols/" << name;
  }
}

}  // namespace
