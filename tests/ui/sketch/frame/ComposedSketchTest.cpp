// The composed sketch as people see it: the portal frame and the two beams with and without their
// closed-form deflections, a selection and a status banner, drawn by a test element on a page of
// the platform's harness in light and dark style, upright (390 x 844) and turned (844 x 390). The
// PNG and SVG screenshots go to build/screenshots/ui-sketch/ to be looked at; the upright PNGs are
// compared with their reviewed goldens.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/SolidBrush.h"
#include "tests/support/GoldenFiles.h"
#include "tests/support/PngPixels.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/sketch/frame/SketchScenes.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/ios/host/NativeIosView.h"
#include "ui/sketch/frame/SketchComposer.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "util/core/LocalizedText.h"
#include "util/core/TextRegistry.h"

namespace ui::sketch {
namespace {

using engine::records::EditorSelection;
using engine::records::EditorTouchState;
using geometry::Box2D;
using numeric::DoubleVector;
using sketchtest::kBeamI;
using sketchtest::kSteelE;
using sketchtest::Member;
using sketchtest::Node;
using sketchtest::SceneBuilder;
using Tags = engine::records::ElementKindTags;

// n + 1 values of f(x) at evenly spaced points of 0..L.
DoubleVector Sampled(double length, int n, const std::function<double(double)>& f) {
  std::vector<double> v;
  for (int i = 0; i <= n; ++i) v.push_back(f(length * i / n));
  return DoubleVector::FromSequence(v);
}

MemberResult Deflected(const std::string& id, double length, const std::function<double(double)>& f) {
  const DoubleVector v = Sampled(length, 24, f);
  return MemberResult{id, Deflection{v.ZerosLike(), v}};
}

struct ComposedSketch {
  std::string name;
  SketchState state;
  EditorSelection selection;
  std::optional<std::string> selectedMember;
};

// Simply supported, L = 6 m, w = 10 kN/m: w x (L^3 - 2 L x^2 + x^3) / (24 E I) down.
ComposedSketch ComposedSimpleBeam(bool results) {
  ComposedSketch sketch{results ? "simple-beam-results" : "simple-beam", {}, {}, std::nullopt};
  sketch.state.Model = sketchtest::WithIBeams(
      sketchtest::Model({Node("a", 0, 0, true, true), Node("b", 6, 0, false, true)}, {Member("m1", "a", "b")}));
  sketch.state.MemberScenes = {{"m1", SceneBuilder::Make(6, {{Tags::Pinned, 0}, {Tags::Roller, 6},
                                                             {Tags::Distributed, 0, -10, 6}})}};
  if (results) {
    sketch.state.Results = SketchResults{{}, {Deflected("m1", 6.0, [](double x) {
                                               const double ei = kSteelE * kBeamI;
                                               return -10e3 * x * (216 - 12 * x * x + x * x * x) / (24 * ei);
                                             })}};
  }
  return sketch;
}

// Cantilever, L = 3 m, tip load 12 kN: P x^2 (3L - x) / (6 E I) down; its member selected.
ComposedSketch ComposedCantilever(bool results) {
  ComposedSketch sketch{results ? "cantilever-results" : "cantilever", {}, {}, "m1"};
  sketch.state.Model = sketchtest::WithIBeams(
      sketchtest::Model({Node("r", 0, 0, true, true, true), Node("t", 3, 0)}, {Member("m1", "r", "t")}));
  sketch.state.MemberScenes = {{"m1", SceneBuilder::Make(3, {{Tags::Fixed, 0}, {Tags::Force, 3, -12}})}};
  if (results) {
    sketch.state.Results = SketchResults{
        {}, {Deflected("m1", 3.0, [](double x) {
          return -12e3 * x * x * (9 - x) / (6 * kSteelE * kBeamI);
        })}};
  }
  return sketch;
}

// A portal frame 6 m wide and 4 m high on fixed feet, swayed to the right with its beam sagging,
// the left foot selected, and a warning banner.
ComposedSketch ComposedPortal(bool results) {
  ComposedSketch sketch{results ? "portal-results" : "portal", {}, {}, std::nullopt};
  sketch.state.Model = sketchtest::WithIBeams(sketchtest::Model(
      {Node("a", 0, 0, true, true, true), Node("b", 0, 4), Node("c", 6, 4), Node("d", 6, 0, true, true, true)},
      {Member("left", "a", "b"), Member("beam", "b", "c"), Member("right", "d", "c")}));
  sketch.state.MemberScenes = {
      {"left", SceneBuilder::Make(4, {{Tags::Fixed, 0}, {Tags::Force, 2, 5}})},
      {"beam", SceneBuilder::Make(6, {{Tags::Distributed, 0, -10, 6}, {Tags::Force, 3, -20}})},
      {"right", SceneBuilder::Make(4, {{Tags::Fixed, 0}, {Tags::Moment, 4, 8}})}};
  if (results) {
    const auto sway = [](double x) { return -0.004 * (x / 4) * (x / 4); };
    sketch.state.Results = SketchResults{
        {},
        {Deflected("left", 4.0, sway), Deflected("right", 4.0, sway),
         Deflected("beam", 6.0, [](double x) { return -0.006 * std::sin(std::numbers::pi * x / 6); })}};
    sketch.state.Status = SketchStatus{};
    sketch.state.Status->StatusFlag5 = true;
  }
  sketch.selection.SubjectId = "a";
  return sketch;
}

void DrawComposed(geometry::IDrawingTarget& target, const ComposedSketch& sketch, const Box2D& view) {
  const auto theme = symbols::AppTheme::Current();
  const geometry::SolidBrush background(theme->DefaultStyle().Background);
  target.FillRectangle(&background, view.Left(), view.Top(), view.Width(), view.Height());
  const SketchModel& model = sketch.state.Model;
  const auto t = SketchLayout::FitTransform(SketchLayout::Bounds(*model.Project), view.Deflate(66, 88));
  const SketchEditContext context{std::make_shared<const Measure>(),
                                  std::make_shared<const EditorSelection>(sketch.selection),
                                  std::make_shared<const EditorTouchState>()};
  double minor = 0.0;
  (void)SketchComposer::Compose(target, util::LanguageChoice{0}, view, t, context, sketch.state,
                                sketch.selectedMember, {20, 34}, minor, std::nullopt, false,
                                sketchtest::UnitsOf(model));
}

class ComposedElement : public framework::TypedElement<framework::IPlainViewPeer> {
 public:
  explicit ComposedElement(std::function<void(geometry::IDrawingTarget&)> draw) : draw_(std::move(draw)) {}

 protected:
  void DrawContent(geometry::IDrawingTarget& target) override { draw_(target); }

 private:
  std::function<void(geometry::IDrawingTarget&)> draw_;
};

class ComposedScreenshots : private hosttests::ShippedResources, public hosttests::PeerFixture {};

TEST_F(ComposedScreenshots, PortalAndBeamsUprightAndTurnedInLightAndDarkStyle) {
  util::TextRegistry::Default().Define(SketchComposer::StatusKey(4), {{0, "Results are out of date"}});
  const std::vector<ComposedSketch> sketches = {ComposedPortal(false),     ComposedPortal(true),
                                                ComposedSimpleBeam(false), ComposedSimpleBeam(true),
                                                ComposedCantilever(false), ComposedCantilever(true)};
  std::vector<std::string> upright;
  for (const bool dark : {false, true}) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
    for (const auto& [width, height] : {std::pair{390.0, 844.0}, std::pair{844.0, 390.0}}) {
      for (const ComposedSketch& sketch : sketches) {
        const Box2D box = Box2D::Init(0, 0, width, height);
        const auto element = std::make_shared<ComposedElement>(
            [sketch, box](geometry::IDrawingTarget& target) { DrawComposed(target, sketch, box); });
        const auto view = Show<ui::ios::NativeIosView>(element, {0, 0, width, height});
        ASSERT_NE(view, nullptr);
        const std::string stem = "composed-" + sketch.name + (width < height ? "-upright" : "-turned") +
                                 (dark ? "-dark" : "-light");
        harness_.ScreenshotPng(testsupport::ScreenshotPath("ui-sketch", stem + ".png"));
        harness_.ScreenshotSvg(testsupport::ScreenshotPath("ui-sketch", stem + ".svg"));
        EXPECT_FALSE(element->NeverDrawn()) << stem;
        view->RemoveFromSuperview();
        // The harness's page is upright only; the turned pictures are for looking at.
        if (width < height) upright.push_back(stem + ".png");
      }
    }
  }
  // Every picture is written before any is compared, so that the update script finds them all.
  for (const std::string& name : upright) {
    SCOPED_TRACE(name);
    std::string error;
    const auto expected = testsupport::ReadPng(
        (testsupport::SourceFolder() / "tests/ui/sketch/frame/goldens" / name).string(), error);
    ASSERT_TRUE(expected) << error << " (scripts/update-sketch-goldens.sh makes the goldens)";
    const auto actual = testsupport::ReadPng(testsupport::ScreenshotPath("ui-sketch", name).string(), error);
    ASSERT_TRUE(actual) << error;
    ASSERT_EQ(expected->width, actual->width);
    ASSERT_EQ(expected->height, actual->height);
    EXPECT_LE(testsupport::PixelsOff(*expected, *actual, 24), actual->pixels.size() / 500)
        << "see build/screenshots/ui-sketch/" << name;
  }
}

}  // namespace
}  // namespace ui::sketch
