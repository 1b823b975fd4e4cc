// The member scenes along the members: each scene framed as long as its member and 352 high,
// centred on the member and turned to it, in the style set the selected member end picks, with
// its labels by the selection and the result diagram.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/sketch/frame/SketchView.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::sketch {
namespace {

using engine::records::EditorSelection;
using numeric::DoubleVector;
using sketchtest::Member;
using sketchtest::Node;

// Records the turns of the target.
class TurnProbe : public geometry::DrawingRecorder {
 public:
  TurnProbe() : DrawingRecorder(800, 800) {}
  // Holds the angles in call order, whichever code turns the target, so a test can check both how
  // many turns were made and in which order.
  std::vector<double> rotations;
  void Rotate(double angle) override {
    rotations.push_back(angle);
    // The override hides the recorder's own turn, so the angle is passed on; without this the
    // recording would go on as if nothing had been turned.
    DrawingRecorder::Rotate(angle);
  }
};

// A portal frame at 50 view units per metre: two 4 m columns and a 6 m beam, a scene on each.
struct PortalScenes {
  SketchState state;
  // Keyed by member Id: the start point, then the end point, in view coordinates.
  MemberPoints points;
  // The same scene objects that state.MemberScenes wraps, kept by Id so that a test can read back
  // what SketchView::Create set on them.
  std::map<std::string, std::shared_ptr<symbols::SymbolScene>> scenes;

  PortalScenes() {
    state.Model = sketchtest::Model({Node("a", 0, 0), Node("b", 0, 4), Node("c", 6, 4), Node("d", 6, 0)},
                                    {Member("left", "a", "b"), Member("beam", "b", "c"), Member("right", "d", "c")});
    // View y grows down the page, so the model's y is subtracted: (0, 0) becomes (100, 500), (0,
    // 4) becomes (100, 300) and (6, 4) becomes (400, 300).
    const auto at = [](double x, double y) { return DoubleVector::CreateXY(100 + 50 * x, 500 - 50 * y); };
    points.emplace("left", std::make_pair(at(0, 0), at(0, 4)));
    points.emplace("beam", std::make_pair(at(0, 4), at(6, 4)));
    // From d up to c, as in the model, so this column points up the page like the left one; listed
    // from c to d it would turn the other way.
    points.emplace("right", std::make_pair(at(6, 0), at(6, 4)));
    // This order is also the order of state.MemberScenes, and the turns are checked by index
    // against it: left, beam, right.
    for (const char* id : {"left", "beam", "right"}) {
      auto scene = symbols::SymbolScene::Create();
      scene->SetLength(sketchtest::Metres(std::string(id) == "beam" ? 6 : 4));
      scenes[id] = scene;
      state.MemberScenes.emplace_back(id, std::make_shared<const MemberScene>(scene));
    }
  }
};

TEST(SketchView, EachSceneIsFramedAlongItsMemberAndTurnedToIt) {
  const sketchtest::SketchTheme theme;
  PortalScenes portal;
  TurnProbe probe;
  SketchView::Create(probe, std::nullopt, portal.state, portal.points, EditorSelection{}, false,
                     sketchtest::UnitsOf(portal.state.Model));
  // The beam runs right (angle 0), the columns up the page (view angle -pi/2).
  ASSERT_EQ(3u, probe.rotations.size());
  // The left column goes from (100, 500) to (100, 300), a step of (0, -200), whose angle with y
  // running down is -pi/2.
  EXPECT_NEAR(-std::numbers::pi / 2, probe.rotations[0], 1e-12);
  EXPECT_NEAR(0.0, probe.rotations[1], 1e-12);
  EXPECT_NEAR(-std::numbers::pi / 2, probe.rotations[2], 1e-12);
  const auto& beam = *portal.scenes["beam"];
  // Bounds are in the scene's own coordinates and start at zero. The width is the member's view
  // length, 6 m × 50 = 300, while the height stays 352 for any of these members.
  EXPECT_EQ(DoubleVector::CreateXY(0, 0), beam.Bounds().Start());
  EXPECT_EQ(DoubleVector::CreateXY(300, 352), beam.Bounds().End());
  ASSERT_TRUE(beam.Centre());
  // The centre is in view coordinates, unlike the bounds: halfway between (100, 300) and (400,
  // 300).
  EXPECT_EQ(DoubleVector::CreateXY(250, 300), *beam.Centre());
  EXPECT_FALSE(beam.UseContentMargins());
  EXPECT_EQ(DoubleVector::CreateXY(300, 352), *beam.FrameSize());
  // A 4 m column gives 4 × 50 = 200, with the same height as the beam.
  EXPECT_EQ(DoubleVector::CreateXY(200, 352), portal.scenes["left"]->Bounds().End());
  // The scene's band runs the member's whole view length: no margins.
  EXPECT_DOUBLE_EQ(0.0, beam.MemberStart().X());
  EXPECT_DOUBLE_EQ(300.0, beam.MemberEnd().X());

  // Every scene needs its member's end points.
  portal.points.erase("right");
  // The state still lists the scene of "right" while its points are gone, so the missing Id has to
  // surface as an exception.
  EXPECT_THROW(SketchView::Create(probe, std::nullopt, portal.state, portal.points, EditorSelection{}, false,
                                  sketchtest::UnitsOf(portal.state.Model)),
               std::out_of_range);
}

TEST(SketchView, TheSelectedMemberEndPicksFocusAndMutedStylesAndTheSelectedMemberShowsAll) {
  const sketchtest::SketchTheme theme;
  PortalScenes portal;
  geometry::DrawingRecorder target(800, 800);
  const auto units = sketchtest::UnitsOf(portal.state.Model);
  // This pass and the one below use the same scenes, so the second also shows that styles set
  // earlier are replaced.
  SketchView::Create(target, std::nullopt, portal.state, portal.points, EditorSelection{}, false, units);
  const symbols::DrawingStyleSet neutral = SketchView::CreateNeutralStyles();
  for (const auto& [id, scene] : portal.scenes) {
    EXPECT_EQ(neutral.LineWidth, scene->Style().LineWidth) << id;
    EXPECT_EQ(neutral.LineColor, scene->Style().LineColor) << id;
    EXPECT_FALSE(scene->IncludeAllElements()) << id;
  }
  EditorSelection end;
  // The selection names the member and, as the related Id, the node at the chosen end; b is the
  // beam's start node.
  end.SelectedId = "beam";
  end.RelatedId = "b";
  SketchView::Create(target, std::string("beam"), portal.state, portal.points, end, false, units);
  const symbols::DrawingStyleSet focus = SketchView::CreateFocusStyles();
  EXPECT_TRUE(portal.scenes["beam"]->Style().OptionD);
  EXPECT_EQ(focus.LineWidth, portal.scenes["beam"]->Style().LineWidth);
  EXPECT_TRUE(portal.scenes["beam"]->IncludeAllElements());
  // Neither column is the selected member, although the left one shares node b with the beam; both
  // get the same muted look.
  for (const char* id : {"left", "right"}) {
    EXPECT_EQ(1.5, portal.scenes[id]->Style().LineWidth) << id;
    EXPECT_TRUE(portal.scenes[id]->Style().FrameElements) << id;
    EXPECT_FALSE(portal.scenes[id]->IncludeAllElements()) << id;
  }
}

TEST(SketchView, StyleSetsOfTheSketch) {
  const sketchtest::SketchTheme theme;
  const auto standard = symbols::DrawingStyleSet::CreateStandard();
  const auto alternate = symbols::DrawingStyleSet::CreateAlternate();
  const auto focus = SketchView::CreateFocusStyles();
  EXPECT_TRUE(focus.OptionD);
  EXPECT_FALSE(focus.SecondThinPen);
  EXPECT_FALSE(focus.DashedPen);
  // The wide pen must be present even though its width is 0, which differs from having no pen at
  // all; the assertion also guards the dereference below.
  ASSERT_TRUE(focus.WidePen);
  EXPECT_EQ(0.0, focus.WidePen->Width());
  EXPECT_EQ(standard.LineWidth, focus.LineWidth);
  const auto neutral = SketchView::CreateNeutralStyles();
  EXPECT_EQ(alternate.LineWidth / 2, neutral.LineWidth);
  EXPECT_EQ(alternate.LineColor.A / 2, neutral.LineColor.A);
  // The secondary width is optional; comparing it with a filled optional makes an unset value fail
  // too.
  EXPECT_EQ(std::optional(neutral.LineWidth), neutral.SecondaryLineWidth);
  EXPECT_EQ(geometry::ColorRgba(0, 255, 255, 255), neutral.AlternateFillColor);
  EXPECT_FALSE(neutral.SecondThinPen);
  const auto muted = SketchView::CreateMutedStyles();
  EXPECT_TRUE(muted.FrameElements);
  EXPECT_EQ(std::optional(0.4), muted.ThinLineWidth);
  EXPECT_EQ(std::optional(muted.LineColor), muted.SecondaryLineColor);
  EXPECT_FALSE(muted.WidePen);
  EXPECT_EQ(geometry::ColorRgba::White, *muted.TagStyle.TextColor);
}

TEST(SketchView, LabelsBySelectionAndResultDiagram) {
  struct Case {
    std::optional<std::string> member, selected;
    bool resultShown, labels;
  };
  const Case cases[] = {
      {"m1", std::nullopt, false, true},  // nothing selected, no diagram: every scene
      {"m1", std::nullopt, true, false},  // a diagram shown: none
      {"m1", "m1", true, true},           // the selected member always
      {"m2", "m1", false, false},         // the others never
  };
  for (const Case& c : cases) {
    // The third case turns the diagram on to show that being selected outranks it; the fourth
    // leaves it off, so only the other member's selection can hide the labels.
    EXPECT_EQ(c.labels, SketchView::DrawsLabels(c.member, c.selected, c.resultShown))
        << c.member.value_or("-") << " " << c.selected.value_or("-") << " " << c.resultShown;
  }
}

}  // namespace
}  // namespace ui::sketch
