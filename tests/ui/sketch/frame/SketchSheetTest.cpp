// The sketch as people see it. Two hand-made sketches, a simply supported beam of 6 m under
// 10 kN/m and a cantilever of 3 m under a tip load of 12 kN, each with its supports, reactions,
// grid and turned axis labels, a read-out at midspan (and the cantilever's selected root with its
// readings), and a sheet of every support fixity and member end marker, in light and dark style:
// - drawn through the document recorder and compared with the reviewed SVG goldens in
//   tests/ui/sketch/frame/goldens/ (scripts/update-sketch-goldens.sh rewrites them; look at them
//   and review the diff before committing);
// - drawn by a test element on a phone page of the platform's harness, whose PNG and SVG
//   screenshots are written to build/screenshots/ui-sketch/ to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/SolidBrush.h"
#include "tests/support/GoldenFiles.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/ios/host/NativeIosView.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchPalette.h"

namespace ui::sketch {
namespace {

namespace fs = std::filesystem;
using engine::records::EditorSelection;
using engine::records::EditorTouchState;
using engine::records::NodeValues;
using geometry::Box2D;
using geometry::ColorRgba;
using numeric::DoubleVector;
using sketchtest::Node;

constexpr double kWidth = 390;
constexpr double kHeight = 600;
// The fixity sheet: four rows of nodes, then the end markers.
constexpr double kSheetHeight = 340;

fs::path Written(const std::string& file) { return testsupport::ScreenshotPath("ui-sketch", file); }

using testsupport::ReadText;

// One hand-made sketch: the model, its results, what is measured and what is selected.
struct HandSketch {
  const char* name;
  SketchState state;
  EditorSelection selection;
  double measureX;
};

NodeValues Reaction(const std::string& key, double x, std::optional<double> fy, std::optional<double> m) {
  NodeValues values;
  values.Key = key;
  if (fy) values.Values[1] = sketchtest::Kn(*fy);
  if (m) values.Values[2] = sketchtest::KnM(*m);
  values.Position.X = sketchtest::Metres(x);
  values.Position.Y = sketchtest::Metres(0);
  return values;
}

// Reactions by statics: wL/2 = 30 kN at each support of the beam; P = 12 kN and PL = 36 kN·m at
// the cantilever's root.
HandSketch SimpleBeam() {
  HandSketch sketch{"simple-beam", {}, {}, 3.0};
  sketch.state.Model = sketchtest::Model({Node("a", 0, 0, true, true), Node("b", 6, 0, false, true)},
                                         {sketchtest::Member("m1", "a", "b")});
  sketch.state.Results = SketchResults{{Reaction("a", 0, 30, std::nullopt), Reaction("b", 6, 30, std::nullopt)}, {}};
  return sketch;
}

HandSketch Cantilever() {
  HandSketch sketch{"cantilever", {}, {}, 1.5};
  auto member = sketchtest::Member("m1", "r", "t");
  member.Flag2 = true;  // the free end released: a hinge marker
  sketch.state.Model = sketchtest::Model({Node("r", 0, 0, true, true, true), Node("t", 3, 0)}, {member});
  sketch.state.Results = SketchResults{{Reaction("r", 0, 12, 36)}, {}};
  sketch.selection.SubjectId = "r";
  return sketch;
}

// The layers in the composer's order; the member itself, which the member parts draw, stands in as
// a plain line in the deflected-axis pen.
void DrawSketch(geometry::IDrawingTarget& target, const HandSketch& sketch, const Box2D& view) {
  const auto theme = symbols::AppTheme::Current();
  const geometry::SolidBrush background(theme->DefaultStyle().Background);
  target.FillRectangle(&background, view.Left(), view.Top(), view.Width(), view.Height());
  const SketchModel& model = sketch.state.Model;
  const auto t = SketchLayout::FitTransform(SketchLayout::Bounds(*model.Project), view.Deflate(44, 44));
  Measure measure;
  measure.To = engine::records::DrawAnchor{};
  measure.To->Point.X = sketchtest::Metres(sketch.measureX);
  measure.To->Point.Y = sketchtest::Metres(0);
  const SketchEditContext context{std::make_shared<const Measure>(measure),
                                  std::make_shared<const EditorSelection>(sketch.selection),
                                  std::make_shared<const EditorTouchState>()};
  const UnitContext units = sketchtest::UnitsOf(model);

  SketchParts::DrawNodeSymbols(target, model, t, context.Selection.get(), context.Touch.get(), false, 0.5);
  const ColorRgba grid = theme->PlatformStyleOption()
                             ? theme->PanelShades().Base.Blend(theme->PanelShades().Negative, 0.7)
                             : theme->InkShades().Base.Blend(theme->InkShades().Positive, 0.7);
  SketchParts::DrawGrid(target, model, t, view, grid, 0.0);
  const auto nodes = SketchTables::Nodes(model);
  for (const auto& member : *model.Project->Members) {
    const DoubleVector p = SketchLayout::PointToView(t, nodes.at(member.StartNodeId).Position);
    const DoubleVector q = SketchLayout::PointToView(t, nodes.at(member.EndNodeId).Position);
    target.DrawLine(SketchPalette::OtherLinePen().get(), p.X(), p.Y(), q.X(), q.Y());
  }
  SketchParts::DrawNodeSymbols(target, model, t, context.Selection.get(), context.Touch.get(), true, 0.3);
  for (const auto& member : *model.Project->Members) {
    const DoubleVector p = SketchLayout::PointToView(t, nodes.at(member.StartNodeId).Position);
    const DoubleVector q = SketchLayout::PointToView(t, nodes.at(member.EndNodeId).Position);
    SketchParts::DrawMemberEndMarker(target, p, q, member.Flag1 ? 1 : 0, false, false, t);
    SketchParts::DrawMemberEndMarker(target, q, p, member.Flag2 ? 1 : 0, false, false, t);
  }
  SketchParts::DrawNodeForces(target, model, t, context.Selection.get(), SketchTables::NodeResults(sketch.state),
                              units);
  SketchParts::DrawMeasureReadout(target, t, view, context, nodes, 20, 34, units);
  SketchParts::DrawTouchLine(target, t, context, nodes);
  SketchParts::DrawGridLabels(target, model, t, view, theme->DefaultStyle().TextSecondary.Main, 34);
  SketchParts::DrawFocusReadout(target, t, context, nodes, view, 20, 34, units);
}

// Every fixity (x, y, rotation) of a node, plain and as each mark, and the member end markers.
void DrawFixitySheet(geometry::IDrawingTarget& target) {
  const auto theme = symbols::AppTheme::Current();
  const geometry::SolidBrush background(theme->DefaultStyle().Background);
  target.FillRectangle(&background, 0, 0, kWidth, kSheetHeight);
  const auto t = sketchtest::ScaleAt(100, 40, 60);  // S = 40
  std::vector<engine::records::SketchNode> nodes;
  for (int i = 0; i < 8; ++i) {
    const std::string id = "n" + std::to_string(i);
    nodes.push_back(Node(id, 0.42 * (i % 8), 0, (i & 1) != 0, (i & 2) != 0, (i & 4) != 0));
    nodes.push_back(Node(id + "t", 0.42 * (i % 8), -0.6, (i & 1) != 0, (i & 2) != 0, (i & 4) != 0));
    nodes.push_back(Node(id + "g", 0.42 * (i % 8), -1.2, (i & 1) != 0, (i & 2) != 0, (i & 4) != 0));
    nodes.push_back(Node(id + "s", 0.42 * (i % 8), -1.8, (i & 1) != 0, (i & 2) != 0, (i & 4) != 0));
  }
  EditorTouchState touch;
  touch.PrimaryId = "n7t";
  touch.TargetId = "n3g";
  EditorSelection selection;
  selection.SubjectId = "n5s";
  selection.PendingId = "n6s";
  const SketchModel model = sketchtest::Model(nodes);
  SketchParts::DrawNodeSymbols(target, model, t, &selection, &touch, false, 0.5);
  SketchParts::DrawNodeSymbols(target, model, t, &selection, &touch, true, 0.3);
  for (int i = 0; i < 6; ++i) {
    const double y = 310;
    const DoubleVector p = DoubleVector::CreateXY(30 + 60 * i, y);
    const DoubleVector q = DoubleVector::CreateXY(30 + 60 * i + 40 * std::cos(i * 0.5), y - 40 * std::sin(i * 0.5));
    target.DrawLine(SketchPalette::OtherLinePen().get(), p.X(), p.Y(), q.X(), q.Y());
    SketchParts::DrawMemberEndMarker(target, p, q, static_cast<JointCode>(i % 2), i / 2 == 1, i / 2 == 2, t);
  }
}

struct Picture {
  std::string name;
  double height;
  std::function<void(geometry::IDrawingTarget&)> draw;
};

std::vector<Picture> Pictures() {
  std::vector<Picture> pictures;
  for (const HandSketch& sketch : {SimpleBeam(), Cantilever()}) {
    pictures.push_back({sketch.name, kHeight, [sketch](geometry::IDrawingTarget& target) {
                          DrawSketch(target, sketch, Box2D::Init(0, 0, kWidth, kHeight));
                        }});
  }
  pictures.push_back({"fixities", kSheetHeight, [](geometry::IDrawingTarget& target) { DrawFixitySheet(target); }});
  return pictures;
}

TEST(SketchSheets, MatchTheirReviewedGoldens) {
  // Every document is written before any is compared, so that the update script finds them all.
  for (const bool dark : {false, true}) {
    const sketchtest::SketchTheme theme(dark, ui::framework::DisplayEnvironment::kPhone);
    for (const Picture& picture : Pictures()) {
      geometry::DrawingRecorder recorder(kWidth, picture.height);
      picture.draw(recorder);
      EXPECT_TRUE(recorder.Pending().empty());
      std::ofstream(Written(picture.name + (dark ? "-dark.svg" : "-light.svg")), std::ios::binary)
          << recorder.CreateRoot();
    }
  }
  for (const bool dark : {false, true}) {
    for (const Picture& picture : Pictures()) {
      const std::string file = picture.name + (dark ? "-dark.svg" : "-light.svg");
      SCOPED_TRACE(file);
      const fs::path golden = hosttests::SourceFolder() / "tests" / "ui" / "sketch" / "frame" / "goldens" / file;
      EXPECT_EQ(ReadText(golden), ReadText(Written(file)))
          << "see " << Written(file) << " (scripts/update-sketch-goldens.sh makes the goldens)";
    }
  }
}

// The test element: draws one picture into its bounds.
class SketchElement : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  explicit SketchElement(std::function<void(geometry::IDrawingTarget&)> draw) : draw_(std::move(draw)) {}

 protected:
  void DrawContent(geometry::IDrawingTarget& target) override { draw_(target); }

 private:
  std::function<void(geometry::IDrawingTarget&)> draw_;
};

class SketchScreenshots : private hosttests::ShippedResources, public hosttests::PeerFixture {};

TEST_F(SketchScreenshots, TheTwoBeamsOnAPhonePageInLightAndDarkStyle) {
  for (const bool dark : {false, true}) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
    for (const HandSketch& sketch : {SimpleBeam(), Cantilever()}) {
      const auto element = std::make_shared<SketchElement>([sketch](geometry::IDrawingTarget& target) {
        DrawSketch(target, sketch, Box2D::Init(0, 0, kWidth, kHeight));
      });
      const auto view = Show<ui::ios::NativeIosView>(element, {0, 120, kWidth, kHeight});
      ASSERT_NE(view, nullptr);
      const std::string stem = std::string(sketch.name) + (dark ? "-dark" : "-light");
      harness_.ScreenshotPng(Written("screen-" + stem + ".png"));
      harness_.ScreenshotSvg(Written("screen-" + stem + ".svg"));
      EXPECT_FALSE(element->NeverDrawn());
      view->RemoveFromSuperview();
    }
  }
}

}  // namespace
}  // namespace ui::sketch
