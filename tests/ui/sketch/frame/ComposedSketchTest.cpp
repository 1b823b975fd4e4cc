// The composed sketch as people see it: the portal frame and the two beams with and without their
// closed-form deflections, a selection and a status banner, and with a result diagram along the
// members (closed-form moments and shears), drawn by a test element on a page of the platform's
// harness in light and dark style, full screen upright (390 x 844) and turned (844 x 390, the
// window and its page turned with it). The PNG and SVG screenshots go to
// build/screenshots/ui-sketch/ to be looked at; the PNGs are compared with their reviewed goldens.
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
#include "tests/ui/sketch/frame/SketchResultBlocks.h"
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

// The member's deflected shape f and its result: moment m and shear v along it.
MemberResult Deflected(const std::string& id, double length, const std::function<double(double)>& f,
                       const sketchtest::Along& m = {}, const sketchtest::Along& v = {}) {
  const DoubleVector shape = Sampled(length, 24, f);
  return MemberResult{id, Deflection{shape.ZerosLike(), shape, sketchtest::ResultAlong(length, m, v)}};
}

struct ComposedSketch {
  std::string name;
  SketchState state;
  EditorSelection selection;
  std::optional<std::string> selectedMember;
  // The result diagram along the members, and whether all share one range.
  std::optional<std::int32_t> resultKind = std::nullopt;
  bool commonRange = false;
};

// The sketch with its results' diagram of the kind: its name gets the kind's name.
ComposedSketch WithDiagram(ComposedSketch sketch, std::int32_t kind, bool commonRange) {
  static const char* const kKindNames[] = {"axial", "moment", "shear"};
  sketch.name += std::string("-") + kKindNames[kind];
  sketch.resultKind = kind;
  sketch.commonRange = commonRange;
  return sketch;
}

// Simply supported, L = 6 m, w = 10 kN/m: w x (L^3 - 2 L x^2 + x^3) / (24 E I) down; moment
// w x (L - x) / 2 (wL²/8 = 45 kN·m at midspan), shear w (L/2 - x).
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
                                             },
                                             [](double x) { return 10e3 * x * (6 - x) / 2; },
                                             [](double x) { return 10e3 * (3 - x); })}};
  }
  return sketch;
}

// Cantilever, L = 3 m, tip load 12 kN: P x^2 (3L - x) / (6 E I) down, moment -P (L - x) (PL = 36
// kN·m at the root), shear P; its member selected.
ComposedSketch ComposedCantilever(bool results) {
  ComposedSketch sketch{results ? "cantilever-results" : "cantilever", {}, {}, "m1"};
  sketch.state.Model = sketchtest::WithIBeams(
      sketchtest::Model({Node("r", 0, 0, true, true, true), Node("t", 3, 0)}, {Member("m1", "r", "t")}));
  sketch.state.MemberScenes = {{"m1", SceneBuilder::Make(3, {{Tags::Fixed, 0}, {Tags::Force, 3, -12}})}};
  if (results) {
    sketch.state.Results = SketchResults{
        {}, {Deflected("m1", 3.0, [](double x) {
          return -12e3 * x * x * (9 - x) / (6 * kSteelE * kBeamI);
        }, [](double x) { return -12e3 * (3 - x); }, [](double) { return 12e3; })}};
  }
  return sketch;
}

// A portal frame 6 m wide and 4 m high on fixed feet, swayed to the right with its beam sagging,
// the left foot selected, and a warning banner. The members' results are each member's own closed
// form: the beam simply supported under its 10 kN/m and 20 kN at midspan (wL²/8 + PL/4 = 45 + 30
// = 75 kN·m there), the left column a cantilever with 5 kN at 2 m (10 kN·m at its foot), the right
// one a cantilever with 8 kN·m at its top (8 kN·m all along).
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
        {Deflected("left", 4.0, sway, [](double x) { return x < 2 ? -5e3 * (2 - x) : 0.0; },
                   [](double x) { return x < 2 ? 5e3 : 0.0; }),
         Deflected("right", 4.0, sway, [](double) { return 8e3; }),
         Deflected(
             "beam", 6.0, [](double x) { return -0.006 * std::sin(std::numbers::pi * x / 6); },
             [](double x) { return 10e3 * x * (6 - x) / 2 + 20e3 * std::min(x, 6 - x) / 2; },
             [](double x) { return 10e3 * (3 - x) + (x < 3 ? 10e3 : -10e3); })}};
    sketch.state.Status = SketchStatus{};
    sketch.state.Status->StatusFlag5 = true;
  }
  sketch.selection.SubjectId = "a";
  return sketch;
}

// The sketch fills the screen: its read-outs keep clear of the phone's top and bottom insets (the
// status bar and the home indicator upright, the home indicator alone turned).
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
  const SketchInsets insets = view.Width() < view.Height() ? SketchInsets{47, 34} : SketchInsets{0, 21};
  (void)SketchComposer::Compose(target, util::LanguageChoice{0}, view, t, context, sketch.state,
                                sketch.selectedMember, insets, minor, sketch.resultKind, sketch.commonRange,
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

// The pictures are written and compared in the AddressSanitizer build. Under ThreadSanitizer the
// sketches are still shown and drawn through the harness, but writing and reading back 36 full
// screens at three times their size would outlast the test's time limit there.
#if defined(__SANITIZE_THREAD__)
constexpr bool kTakesPictures = false;
#else
constexpr bool kTakesPictures = true;
#endif

TEST_F(ComposedScreenshots, PortalAndBeamsUprightAndTurnedInLightAndDarkStyle) {
  util::TextRegistry::Default().Define(SketchComposer::StatusKey(4), {{0, "Results are out of date"}});
  const std::vector<ComposedSketch> sketches = {ComposedPortal(false),     ComposedPortal(true),
                                                ComposedSimpleBeam(false), ComposedSimpleBeam(true),
                                                ComposedCantilever(false), ComposedCantilever(true),
                                                WithDiagram(ComposedPortal(true), 1, true),
                                                WithDiagram(ComposedSimpleBeam(true), 1, false),
                                                WithDiagram(ComposedCantilever(true), 2, false)};
  std::vector<std::string> shots;
  // The sketch editor is a page of its own over the whole screen, without a navigation bar.
  stack_->SetBarHidden(true, false);
  for (const bool dark : {false, true}) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
    for (const auto& [width, height] : {std::pair{390.0, 844.0}, std::pair{844.0, 390.0}}) {
      // The window turns with the phone, and the page with it.
      harness_.ResizeWindow(width, height);
      for (const ComposedSketch& sketch : sketches) {
        const Box2D box = Box2D::Init(0, 0, width, height);
        const auto element = std::make_shared<ComposedElement>(
            [sketch, box](geometry::IDrawingTarget& target) { DrawComposed(target, sketch, box); });
        const auto view = Show<ui::ios::NativeIosView>(element, {0, 0, width, height});
        ASSERT_NE(view, nullptr);
        const std::string stem = "composed-" + sketch.name + (width < height ? "-upright" : "-turned") +
                                 (dark ? "-dark" : "-light");
        if (kTakesPictures) {
          harness_.ScreenshotPng(testsupport::ScreenshotPath("ui-sketch", stem + ".png"));
          harness_.ScreenshotSvg(testsupport::ScreenshotPath("ui-sketch", stem + ".svg"));
          shots.push_back(stem + ".png");
        } else {
          harness_.RunUntilIdle();
        }
        EXPECT_FALSE(element->NeverDrawn()) << stem;
        view->RemoveFromSuperview();
      }
    }
  }
  // Every picture is written before any is compared, so that the update script finds them all.
  for (const std::string& name : shots) {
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
