// The read-outs of a point: where the crosshair's coordinate labels stand, the texts in the user's
// and the stored unit, and which point the measure, the focus and the touch line take.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/sketch/frame/SketchPalette.h"

namespace ui::sketch {
namespace {

using engine::records::DrawAnchor;
using engine::records::EditorSelection;
using engine::records::EditorTouchState;
using engine::records::QuantityTriple;
using geometry::Box2D;
using numeric::DoubleVector;
using sketchtest::Call;
using sketchtest::Metres;
using sketchtest::Node;

QuantityTriple PointAt(double x, double y) {
  QuantityTriple p;
  p.X = Metres(x);
  p.Y = Metres(y);
  return p;
}

// The parameters run touch, selection, measure, but the context's fields run the other way round.
// Left-out arguments become empty records, not null pointers; the two differ, since the measure
// read-out draws nothing for an empty measure and throws for a missing one.
SketchEditContext Context(EditorTouchState touch = {}, EditorSelection selection = {}, Measure measure = {}) {
  return {std::make_shared<const Measure>(std::move(measure)),
          std::make_shared<const EditorSelection>(std::move(selection)),
          std::make_shared<const EditorTouchState>(std::move(touch))};
}

// The width is measured by the probe that recorded the text, in the label font, so the expected
// ends of the labels do not depend on fixed font figures.
double Width(sketchtest::SketchProbe& probe, const Call& text) {
  return probe.MeasureText(text.Text, SketchParts::LabelFont()).X();
}

// View y grows downward, so a direction of (0, -1) is text that reads up the screen. The tolerance
// allows for rounding in the turned direction.
bool Turned(const Call& text) { return std::abs(text.Along.Y + 1.0) < 1e-12; }

TEST(SketchReadouts, CrosshairLabelsStayNear176FromThePointAndInsideTheBox) {
  const sketchtest::SketchTheme theme;
  const auto model = sketchtest::Model({});
  const geometry::ColorRgba colour = SketchPalette::AmberStrong();
  sketchtest::SketchProbe probe;
  // A point at view (50, 300) in a 400 x 600 view with insets (20, 34).
  SketchParts::DrawCrosshair(probe, Box2D::Init(0, 0, 400, 600), PointAt(1.5, 2), sketchtest::UnitsOf(model), 20, 34,
                             colour, DoubleVector::CreateXY(50, 300));
  const auto lines = probe.Of("line");
  ASSERT_EQ(2u, lines.size());
  // The lines are the label colour at alpha 76; the labels themselves keep the full colour, as the
  // last check of this test shows. The horizontal line is drawn first, the vertical one second,
  // and both cross the whole box, insets included.
  EXPECT_EQ(76, lines[0].Colour.A);
  EXPECT_EQ(1.0, lines[0].Width);
  EXPECT_EQ(0.0, lines[0].Points[0].X);
  EXPECT_EQ(400.0, lines[0].Points[1].X);
  EXPECT_EQ(300.0, lines[0].Points[0].Y);
  EXPECT_EQ(0.0, lines[1].Points[0].Y);
  EXPECT_EQ(600.0, lines[1].Points[1].Y);

  const auto texts = probe.Of("text");
  // The order is fixed: the two labels of the y value at the left and right, then the two of the x
  // value at the bottom and top. The checks below rely on it by index.
  ASSERT_EQ(4u, texts.size());
  EXPECT_EQ("2 m", texts[0].Text);
  EXPECT_EQ(5.0, texts[0].Points[0].X) << "50 - 176 lies left of the box: 5 in from its edge";
  EXPECT_NEAR(226.0, texts[1].Points[0].X + Width(probe, texts[1]), 1e-9) << "ends 176 right of the point";
  // The x labels, turned: the lower one runs from its anchor toward the point, the upper one ends
  // at its anchor.
  EXPECT_EQ("1.5 m", texts[2].Text);
  EXPECT_TRUE(Turned(texts[2]) && Turned(texts[3]));
  EXPECT_EQ(50.0, texts[2].Points[0].X);
  EXPECT_EQ(476.0, texts[2].Points[0].Y) << "min(600 - 5 - 34, 300 + 176)";
  // Turned text runs toward smaller y, so its far end is the anchor's y less the width. That end,
  // not the anchor, must lie 176 above the point.
  EXPECT_NEAR(124.0, texts[3].Points[0].Y - Width(probe, texts[3]), 1e-9) << "max(20, 300 - 176)";
  for (const Call& t : texts) EXPECT_EQ(colour, t.Colour);
}

TEST(SketchReadouts, ACoordinateStoredInAnotherUnitShowsBothForms) {
  const sketchtest::SketchTheme theme;
  struct Case {
    const char* source;
    numeric::UnitDefinition shownIn;
    const char* preferred;
    std::optional<std::string> own;
  };
  // The value is held in metres in both cases. A second text appears just when the shown unit
  // differs from the stored one; otherwise it would repeat the first.
  const Case cases[] = {
      {"1.5 m shown in ft: 1.5 / 0.3048 = 4.92126 ft to five digits", numeric::UnitDefinitions::Foot(), "4.9213 ft",
       "1.5 m"},
      {"1.5 m shown in m: one text", numeric::UnitDefinitions::Metre(), "1.5 m", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto model = sketchtest::Model({}, {}, c.shownIn.Key);
    const auto [preferred, own] = SketchParts::CoordinateTexts(Metres(1.5), sketchtest::UnitsOf(model));
    EXPECT_EQ(c.preferred, preferred);
    EXPECT_EQ(c.own, own);
  }
  // Joined on the labels: the stored form in brackets, before the y value and after the x value.
  const auto model = sketchtest::Model({}, {}, numeric::UnitDefinitions::Foot().Key);
  sketchtest::SketchProbe probe;
  // Both coordinates are 1.5 m, so the labels are made of the same two forms and differ only in
  // their order. Text 0 is a y label and text 2 an x label.
  SketchParts::DrawCrosshair(probe, Box2D::Init(0, 0, 400, 600), PointAt(1.5, 1.5), sketchtest::UnitsOf(model), 0,
                             0, SketchPalette::AmberStrong(), DoubleVector::CreateXY(200, 300));
  const auto texts = probe.Of("text");
  ASSERT_EQ(4u, texts.size());
  EXPECT_EQ("(1.5 m) 4.9213 ft", texts[0].Text);
  EXPECT_EQ("4.9213 ft (1.5 m)", texts[2].Text);
}

TEST(SketchReadouts, AMeasureEndOnANodeFollowsTheNodeInTheAccentColour) {
  const sketchtest::SketchTheme theme;
  const auto model = sketchtest::Model({Node("a", 0, 0), Node("b", 2, 1)});
  const NodeTable nodes = SketchTables::Nodes(model);
  const auto t = sketchtest::ScaleAt(100, 50, 400);
  struct Case {
    const char* source;
    DrawAnchor to;
    double x, y;
    geometry::ColorRgba colour;
  };
  // Node b at (2, 1) lands at 50 + 200 = 250 and 400 - 100 = 300. The point (9, 9) would land at
  // (950, -500), so a read-out that took it by mistake fails clearly.
  DrawAnchor attached;
  attached.Node = "b";
  attached.Point = PointAt(9, 9);  // an old position: the node's counts
  DrawAnchor free;
  free.Point = PointAt(1, 0.5);
  const Case cases[] = {{"attached to node b at (2, 1)", attached, 250, 300, SketchPalette::AccentStrong()},
                        {"a free end at (1, 0.5)", free, 150, 350, SketchPalette::AmberStrong()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Measure measure;
    measure.To = c.to;
    // A probe collects its calls, so each case needs a fresh one for the count of one disc to
    // hold.
    sketchtest::SketchProbe probe;
    SketchParts::DrawMeasureReadout(probe, t, Box2D::Init(0, 0, 400, 600), Context({}, {}, measure), nodes, 0, 0,
                                    sketchtest::UnitsOf(model));
    const auto discs = probe.Of("fill-disc");
    ASSERT_EQ(1u, discs.size());
    EXPECT_EQ(c.colour, discs[0].Colour);
    // The disc is recorded by the corners of its box: 22 units left of the centre and 22 below it,
    // which for node b is x = 228 and y = 322.
    EXPECT_DOUBLE_EQ(c.x - 22, discs[0].Points[0].X);
    EXPECT_DOUBLE_EQ(c.y + 22, discs[0].Points[1].Y);
    EXPECT_EQ(c.y, probe.Of("line")[0].Points[0].Y);
  }
  // Without an end nothing is drawn; a node that is gone is a failed look-up; no record fails.
  sketchtest::SketchProbe probe;
  SketchParts::DrawMeasureReadout(probe, t, Box2D::Init(0, 0, 400, 600), Context(), nodes, 0, 0,
                                  sketchtest::UnitsOf(model));
  EXPECT_TRUE(probe.Calls.empty());
  Measure gone;
  gone.To = attached;
  // The end still carries its point (9, 9), but a named node that is not in the table must throw
  // and not fall back to that old position.
  gone.To->Node = "z";
  EXPECT_THROW(SketchParts::DrawMeasureReadout(probe, t, Box2D::Init(0, 0, 400, 600), Context({}, {}, gone), nodes,
                                               0, 0, sketchtest::UnitsOf(model)),
               std::out_of_range);
  // A context made without the helper holds null pointers, so here the measure record itself is
  // missing.
  EXPECT_THROW(SketchParts::DrawMeasureReadout(probe, t, Box2D::Init(0, 0, 400, 600), SketchEditContext{}, nodes, 0,
                                               0, sketchtest::UnitsOf(model)),
               services::NullReferenceError);
}

TEST(SketchReadouts, TheFocusIsTheDraggedNodeElseTheSelectedNodeElseTheSelectedEnd) {
  const sketchtest::SketchTheme theme;
  const auto model = sketchtest::Model({Node("a", 0, 0), Node("b", 1, 0), Node("c", 2, 0), Node("d", 3, 0)});
  const NodeTable nodes = SketchTables::Nodes(model);
  const auto t = sketchtest::ScaleAt(100, 0, 300);
  // The nodes lie at 0, 1, 2 and 3 m on one level, so at 100 units per metre the x of the vertical
  // line (0, 100, 200 or 300) tells which node was taken. An empty x means that nothing may be
  // drawn.
  struct Case {
    const char* source;
    EditorTouchState touch;
    EditorSelection selection;
    std::optional<double> x;
  };
  EditorTouchState dragged;
  dragged.PrimaryId = "a";
  dragged.SecondaryId = "b";
  EditorTouchState draggedEnd;
  draggedEnd.SecondaryId = "b";
  EditorSelection selected;
  selected.SubjectId = "c";
  selected.RelatedId = "d";
  EditorSelection selectedEnd;
  selectedEnd.RelatedId = "d";
  EditorSelection missing;
  missing.SubjectId = "z";
  // The first two cases keep the selection filled in, so they show that a drag goes before it. The
  // third has both a selected node and a selected end, and the node wins. An unknown selected node
  // draws nothing here, whereas an unknown measure node throws.
  const Case cases[] = {
      {"the dragged node first", dragged, selected, 0},
      {"the dragged member end", draggedEnd, selected, 100},
      {"nothing dragged: the selected node", {}, selected, 200},
      {"then the selected member end", {}, selectedEnd, 300},
      {"nothing at all", {}, {}, std::nullopt},
      {"a node not in the table", {}, missing, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    sketchtest::SketchProbe probe;
    SketchParts::DrawFocusReadout(probe, t, Context(c.touch, c.selection), nodes, Box2D::Init(0, 0, 400, 600), 0, 0,
                                  sketchtest::UnitsOf(model));
    if (!c.x) {
      EXPECT_TRUE(probe.Calls.empty());
      continue;
    }
    ASSERT_FALSE(probe.Of("line").empty());
    EXPECT_EQ(*c.x, probe.Of("line")[1].Points[0].X);
    EXPECT_EQ(SketchPalette::AmberStrong().WithAlpha(76), probe.Of("line")[1].Colour);
  }
}

TEST(SketchReadouts, TheTouchLineRunsFromTheDraggedNodeOrTheMeasuredNodeToTheTarget) {
  const sketchtest::SketchTheme theme;
  const auto model = sketchtest::Model({Node("a", 0, 0), Node("b", 1, 1), Node("m", 2, 0)});
  const NodeTable nodes = SketchTables::Nodes(model);
  const auto t = sketchtest::ScaleAt(100, 0, 300);
  EditorTouchState toB;
  toB.PrimaryId = "a";
  toB.TargetId = "b";
  sketchtest::SketchProbe probe;
  SketchParts::DrawTouchLine(probe, t, Context(toB), nodes);
  // One call in all means a bare line without labels or discs. It runs from a at (0, 300) to b at
  // (100, 200).
  ASSERT_EQ(1u, probe.Calls.size());
  EXPECT_EQ(SketchPalette::Amber, probe.Calls[0].Colour);
  EXPECT_EQ(0.0, probe.Calls[0].Points[0].X);
  EXPECT_EQ(100.0, probe.Calls[0].Points[1].X);
  EXPECT_EQ(200.0, probe.Calls[0].Points[1].Y);

  // No dragged node: from the measure end's node.
  EditorTouchState targetOnly;
  targetOnly.TargetId = "b";
  Measure measure;
  // The end is optional and must be given a value before its node can be set through the arrow.
  // Node m at 2 m then gives the line's start at x = 200.
  measure.To = DrawAnchor{};
  measure.To->Node = "m";
  sketchtest::SketchProbe fromMeasure;
  SketchParts::DrawTouchLine(fromMeasure, t, Context(targetOnly, {}, measure), nodes);
  ASSERT_EQ(1u, fromMeasure.Calls.size());
  EXPECT_EQ(200.0, fromMeasure.Calls[0].Points[0].X);

  // No target, or no touch record: nothing.
  sketchtest::SketchProbe none;
  EditorTouchState noTarget;
  noTarget.PrimaryId = "a";
  SketchParts::DrawTouchLine(none, t, Context(noTarget), nodes);
  // The copy of the context gets a null touch record, which this method accepts as nothing to
  // draw. Both calls share one probe, so the single check at the end covers them together.
  SketchEditContext withoutTouch = Context();
  withoutTouch.Touch = nullptr;
  SketchParts::DrawTouchLine(none, t, withoutTouch, nodes);
  EXPECT_TRUE(none.Calls.empty());
}

}  // namespace
}  // namespace ui::sketch
