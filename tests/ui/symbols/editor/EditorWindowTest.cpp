// The editor as a user works it: the symbol drawing in a view 120 points down a phone window,
// driven through the view harness (taps, a drag, the backspace key). The view lays the scene out
// in its bounds, draws it through the platform canvas and passes each touch on in its own
// points, as the sketch view does. The tree dump and the window's SVG are written to
// build/screenshots/ui-symbols/ as the record of what the user saw; the screens of the palette and
// the support chooser are compared with their reviewed goldens.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/records/ElementKindTags.h"
#include "geometry/drawing/SolidBrush.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/views/Responder.h"
#include "platform/views/View.h"
#include "platform/views/TreeDump.h"
#include "platform/views/ViewHarness.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/symbols/editor/EditorFixture.h"
#include "ui/ios/canvas/NativeCanvas.h"
#include "ui/symbols/editor/SymbolTemplates.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/theme/AppTheme.h"

namespace editortest {
namespace {

constexpr double kSceneTop = 120.0;

// The drawing's view: the scene fills its bounds, touches reach the editor in view points, and
// backspace deletes the selection as the key layer's delete command does.
class SymbolDrawingView final : public platform::View {
 public:
  SymbolDrawingView(EditorRig& rig, platform::Rect frame) : platform::View(frame), rig_(rig) {
    SetClassName("SymbolDrawingView");
  }

  [[nodiscard]] bool CanBecomeFirstResponder() const override { return true; }

  void LayoutSubviews() override {
    rig_.Scene().Layout(Xy(0, 0), Xy(Bounds().width, Bounds().height), std::nullopt);
    SetNeedsDisplay();
  }

  void DrawRect(platform::Rect) override {
    const auto canvas = ui::ios::NativeCanvas::Wrap(platform::GraphicsContextStack::Current());
    const geometry::SolidBrush page(ui::symbols::AppTheme::Current()->DefaultStyle().Background);
    canvas->FillRectangle(&page, 0.0, 0.0, Bounds().width, Bounds().height);
    rig_.Scene().Render(*canvas, geometry::Box2D::Init(0, 0, Bounds().width, Bounds().height));
    canvas->SaveState();
    rig_.Scene().RenderSelection(*canvas);
    canvas->RestoreState();
    canvas->Dispose();
  }

  void TouchesBegan(const platform::TouchSet& touches, const platform::TouchEvent&) override {
    rig_.editor_->TouchesBegan(InView(touches));
    SetNeedsDisplay();
  }
  void TouchesMoved(const platform::TouchSet& touches, const platform::TouchEvent&) override {
    rig_.editor_->TouchesMoved(InView(touches));
    SetNeedsDisplay();
  }
  void TouchesEnded(const platform::TouchSet& touches, const platform::TouchEvent&) override {
    rig_.editor_->TouchesEnded(InView(touches));
    SetNeedsDisplay();
  }

  void PressesBegan(const platform::PressSet& presses) override {
    for (const auto& press : presses) {
      if (press.Key.Usage == platform::usage::kBackspace) {
        rig_.editor_->HandleCommand(ui::symbols::SymbolSceneEditor::DeleteCommand);
        SetNeedsDisplay();
      }
    }
  }
  void PressesEnded(const platform::PressSet&) override {}

  // The template boxes the scene offers to touches (the palette's or the support chooser's), in
  // view points, so that the tree dump shows where a finger finds them.
  [[nodiscard]] std::optional<std::string> DumpText() const override {
    std::string text;
    for (const auto& region : rig_.Scene().HandleRegions()) {
      const auto* item = dynamic_cast<const ui::symbols::SymbolTemplate*>(region.Element.get());
      if (item == nullptr || region.Regions.empty()) continue;
      const geometry::Box2D& box = region.Regions.front();
      if (!text.empty()) text += "; ";
      text += std::string(item->Key().value_or("?")) + " " + platform::TreeDump::Number(box.X()) + " " +
              platform::TreeDump::Number(box.Y()) + " " + platform::TreeDump::Number(box.Width()) + " x " +
              platform::TreeDump::Number(box.Height());
    }
    if (text.empty()) return std::nullopt;
    return text;
  }

 private:
  ui::framework::PointerInput InView(const platform::TouchSet& touches) const {
    const platform::Point p = touches.AnyObject()->LocationIn(this);
    return Touch(p.x, p.y);
  }

  EditorRig& rig_;
};

// The editor rig with a -10 kN point load at 1 m on the 6 m member, shown in a window.
class EditorWindow : public ::testing::Test, public EditorRig {
 protected:
  EditorWindow() {
    Scene().SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
    load_ = AddForce(1.0, -10);
    Bind();
    auto root = std::make_shared<platform::View>();
    view_ = std::make_shared<SymbolDrawingView>(*this, platform::Rect{0, kSceneTop, 390, 300});
    root->AddSubview(view_);
    window_ = harness_.ShowWindow(root);
    view_->BecomeFirstResponder();
    log_.clear();
  }

  // The centre of the load's symbol in window points.
  [[nodiscard]] platform::Point LoadInWindow() const {
    const numeric::DoubleVector c = CentreOf(*ElementOf(load_));
    return {c.X(), c.Y() + kSceneTop};
  }

  void WriteEvidence(const std::string& name) {
    harness_.ScreenshotSvg(scenetest::SheetFolder() / (name + ".svg"));
    std::ofstream(scenetest::SheetFolder() / (name + ".txt")) << harness_.DumpTree();
  }

  PlatformCanvasScope canvas_;
  platform::ViewHarness harness_;
  std::string load_;
  std::shared_ptr<SymbolDrawingView> view_;
  std::shared_ptr<platform::Window> window_;
};

// 300 points draw 6 m, so a drag 75 points to the right moves the load by 1.5 m: from 1 m to
// 2.5 m, in the working model's record and in the drawing.
TEST_F(EditorWindow, DraggingASelectedLoadMovesItAlongTheMember) {
  WriteEvidence("editor-window-before");
  const platform::Point from = LoadInWindow();
  harness_.Tap(from);
  ASSERT_EQ(ElementOf(load_), editor_->SelectedSceneElement());
  harness_.Drag(from, {from.x + 75, from.y});
  WriteEvidence("editor-window-drag");

  const auto& inputs = editor_->Editing().Model()->InputValues();
  ASSERT_EQ(1u, inputs.size());
  ASSERT_TRUE(inputs.front()->AsInputValue());
  EXPECT_NEAR(2.5, inputs.front()->AsInputValue()->Position.BaseValue(), 1e-9);
  const auto element = ElementOf(load_);
  ASSERT_TRUE(element);
  EXPECT_TRUE(element->IsPlaced());
  EXPECT_NEAR(from.x + 75, LoadInWindow().x, 1e-9);
  EXPECT_NE(std::find(log_.begin(), log_.end(), "DragEdited"), log_.end());
  EXPECT_NE(std::find(log_.begin(), log_.end(), "ElementsChanged"), log_.end());
  EXPECT_EQ("Window (0, 0, 390, 844)\n  View (0, 0, 390, 844)\n    SymbolDrawingView (0, 120, 390, 300)\n",
            harness_.DumpTree());
}

// The page writes the removal back to the design and binds again on ElementsChanged; after that
// the symbol is gone from the drawing.
TEST_F(EditorWindow, TappingALoadAndPressingBackspaceDeletesIt) {
  harness_.Tap(LoadInWindow());
  ASSERT_EQ(ElementOf(load_), editor_->SelectedSceneElement());
  EXPECT_TRUE(harness_.PressKey(platform::usage::kBackspace, 0, "\b"));

  EXPECT_TRUE(editor_->Editing().Model()->InputValues().empty());
  EXPECT_FALSE(editor_->SelectedSceneElement());
  ASSERT_NE(std::find(log_.begin(), log_.end(), "ElementsChanged"), log_.end());
  design_->PointLoads->Remove(load_);
  editor_->ApplyQuantities(design_, Metres(6), std::nullopt, nullptr);
  view_->SetNeedsLayout();
  WriteEvidence("editor-window-delete");
  EXPECT_FALSE(ElementOf(load_));
}

// The palette shown over a 390 x 390 drawing at the top of the window (member from x = 45 to 345
// on y = 195, 6 m): the force template (41 to 85 across, 19 to 63 down) dragged through the
// window onto the member at x = 195 leaves one force of -1 in the scene's force unit (N, as the
// scene has no unit preferences) at 3 m.
TEST(PaletteWindow, DraggingTheForceTemplateOntoTheMemberAddsAForce) {
  PlatformCanvasScope canvas;
  EditorRig rig;
  rig.Scene().SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
  rig.Bind();
  rig.editor_->SetHighlight(true);
  platform::ViewHarness harness;
  auto root = std::make_shared<platform::View>();
  auto view = std::make_shared<SymbolDrawingView>(rig, platform::Rect{0, 0, 390, 390});
  root->AddSubview(view);
  const auto window = harness.ShowWindow(root);
  EXPECT_NE(std::string::npos, harness.DumpTree().find("Force 41 19 44 x 44"));
  harness.Drag({63, 41}, {195, 195});
  const auto& inputs = rig.editor_->Editing().Model()->InputValues();
  ASSERT_EQ(1u, inputs.size());
  const auto* force = inputs.front()->AsInputValue();
  ASSERT_TRUE(force);
  EXPECT_EQ(engine::records::ElementKindTags::Force, force->Kind.value_or(""));
  EXPECT_DOUBLE_EQ(-1.0, force->Value.BaseValue());
  EXPECT_NEAR(3.0, force->Position.BaseValue(), 0.05);
  EXPECT_FALSE(rig.editor_->Highlighted()) << "the palette closes once a template is taken";
}

// The drawing a user edits supports in, 390 x 390 at the top of a phone window, light and dark:
// a pinned support at 0, a spring at 1.5 m, a -10 kN load at 3 m, a vertical guide at 4.5 m and a
// roller at 6 m. "palette": nothing selected, the palette of templates shown above the member and
// the span dimension under it; "chooser": the spring selected, with the support kinds to choose
// from in its place, and its reaction from the member's support table and its stiffness on its
// labels. PNG and SVG of the drawing's view and its tree dump (with the templates' hit
// boxes), compared with the reviewed goldens (scripts/update-symbol-goldens.sh rewrites them).
class SupportScreens : public ::testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(SupportScreens, MatchTheirReviewedGoldens) {
  const auto [dark, chooser] = GetParam();
  PlatformCanvasScope canvas;
  EditorRig rig(dark, canvas.Fonts().SystemFamily(), canvas.Fonts().BoldFamily());
  rig.Scene().SetStyle(ui::symbols::DrawingStyleSet::CreateStandard());
  rig.Scene().SetFonts(canvas.Fonts().MeasuringTarget());
  using Tags = engine::records::ElementKindTags;
  std::string spring;
  for (const auto& [position, kind] : std::vector<std::pair<double, std::string_view>>{
           {0.0, Tags::Pinned}, {1.5, Tags::Spring}, {4.5, Tags::AxialSupport}, {6.0, Tags::Roller}}) {
    auto record = engine::records::ToBoundInputValue(
        Metres(position), kind, kind == Tags::Spring ? std::optional(KilonewtonsPerMetre(500)) : std::nullopt);
    record.Id = rig.NextId();
    if (kind == Tags::Spring) spring = *record.Id;
    rig.design_->Nodes->Add(record);
  }
  rig.AddForce(3.0, -10);
  rig.Bind();
  if (chooser) {
    // The calculation's spring reaction, 6.25 kN upwards, in the member's support table, which the
    // selected spring's labels show with its stiffness. Set on the scene alone: the binding would
    // also draw the reaction as an arrow of its own, which is not what this screen is about.
    auto reaction = engine::records::ToInputValue(Metres(1.5), Kilonewtons(6.25), std::nullopt);
    reaction.Id = rig.NextId();
    auto table = std::make_shared<ui::symbols::SupportTable>();
    table->push_back({std::string(Tags::Spring),
                      {std::make_shared<ui::symbols::InputValueElement>(reaction), nullptr, nullptr}});
    rig.Scene().SetMemberContext({nullptr, nullptr, table, std::nullopt});
  }
  platform::ViewHarness harness;
  auto root = std::make_shared<platform::View>();
  auto view = std::make_shared<SymbolDrawingView>(rig, platform::Rect{0, 0, 390, 390});
  root->AddSubview(view);
  const auto window = harness.ShowWindow(root);
  if (chooser) {
    const numeric::DoubleVector at = CentreOf(*rig.ElementOf(spring));
    harness.Tap({at.X(), at.Y()});
    ASSERT_EQ(rig.ElementOf(spring), rig.editor_->SelectedSceneElement());
  } else {
    rig.editor_->SetHighlight(true);
  }
  view->SetNeedsLayout();
  const std::string name =
      std::string("symbol-") + (chooser ? "chooser" : "palette") + "-390x390-" + (dark ? "dark" : "light");
  const auto folder = scenetest::SheetFolder();
  harness.ScreenshotPng(folder / (name + ".png"), view.get());
  harness.ScreenshotSvg(folder / (name + ".svg"), view.get());
  std::ofstream(folder / (name + ".txt"), std::ios::binary) << harness.DumpTree(view.get());
  testsupport::ExpectScreenMatchesGoldens(folder, std::filesystem::path(scenetest::SourceRoot()) /
                                                      "tests/ui/symbols/editor/goldens",
                                          name, "scripts/update-symbol-goldens.sh");
}

INSTANTIATE_TEST_SUITE_P(States, SupportScreens, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Dark" : "Light") +
                                  (std::get<1>(info.param) ? "Chooser" : "Palette");
                         });

}  // namespace
}  // namespace editortest
