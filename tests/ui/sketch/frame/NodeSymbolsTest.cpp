// The sketch palette in light and dark style (worked by hand from its colours), the node styles'
// precedence, the support symbols and member end markers against their closed forms, and which
// fields of the editor's records and the project's nodes the symbols read.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchPalette.h"

namespace ui::sketch {
namespace {

using engine::records::EditorSelection;
using engine::records::EditorTouchState;
using geometry::ColorRgba;
using numeric::DoubleVector;
using sketchtest::Call;
using sketchtest::Node;

// A box or disc is recorded as two points, its start and end corner, compared in that order and
// not sorted, so a turned box may expect its first y above its second. The return type is void
// because ASSERT_EQ returns from the function on failure; it leaves this helper alone and the
// calling test goes on.
void ExpectCorners(const Call& call, double x0, double y0, double x1, double y1) {
  ASSERT_EQ(2u, call.Points.size()) << call.Op;
  EXPECT_NEAR(x0, call.Points[0].X, 1e-9) << call.Op;
  EXPECT_NEAR(y0, call.Points[0].Y, 1e-9) << call.Op;
  EXPECT_NEAR(x1, call.Points[1].X, 1e-9) << call.Op;
  EXPECT_NEAR(y1, call.Points[1].Y, 1e-9) << call.Op;
}

// The table holds function pointers and not colours, because a colour has to be fetched while the
// style under test is in force. Expected values are alpha, red, green, blue. The light AmberEdge
// is 0.8 x (246, 166, 55) = (196.8, 132.8, 44), truncated to (196, 132, 44); the light SlateFill
// is 0.7 x (173, 182, 185) = (121.1, 127.4, 129.5), truncated to (121, 127, 129).
TEST(SketchPalette, ColoursInLightAndDarkStyle) {
  struct Case {
    const char* name;
    ColorRgba (*colour)();
    ColorRgba light, dark;
  };
  // Amber (246, 166, 55), Slate (173, 182, 185); 0.8 and 0.7 of a channel toward black, truncated.
  const Case cases[] = {
      {"AmberFaint: alpha x 0.3", &SketchPalette::AmberFaint, {76, 246, 166, 55}, {76, 246, 166, 55}},
      {"AmberSolid", &SketchPalette::AmberSolid, {255, 246, 166, 55}, {255, 246, 166, 55}},
      {"AmberStrong: alpha x 0.7", &SketchPalette::AmberStrong, {178, 246, 166, 55}, {178, 246, 166, 55}},
      {"AccentStrong", &SketchPalette::AccentStrong, {178, 255, 235, 59}, {178, 255, 235, 59}},
      {"AmberFill", &SketchPalette::AmberFill, {178, 246, 166, 55}, {76, 246, 166, 55}},
      {"AmberEdge", &SketchPalette::AmberEdge, {255, 196, 132, 44}, {255, 246, 166, 55}},
      {"SlateFill", &SketchPalette::SlateFill, {76, 121, 127, 129}, {76, 173, 182, 185}},
      {"SlateEdge", &SketchPalette::SlateEdge, {127, 138, 145, 148}, {127, 173, 182, 185}},
      {"ShadowFill", &SketchPalette::ShadowFill, {76, 40, 40, 40}, {76, 40, 40, 40}},
  };
  // The theme is built inside the loop, so it ends with its pass and the dark style starts without
  // the light one still in place.
  for (const bool dark : {false, true}) {
    const sketchtest::SketchTheme theme(dark);
    EXPECT_EQ(dark, SketchPalette::IsDark());
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(dark ? c.dark : c.light, c.colour());
    }
    // The pens come back through pointers and are compared by value: colour and width count, not
    // which object is returned.
    EXPECT_EQ(*SketchPalette::SelectedLinePen(), geometry::Pen(SketchPalette::Amber, 2.5));
    const auto touching = SketchPalette::TouchingLinePen();
    // The alpha depends on the style: 0.6 x 255 = 153 in light and 0.3 x 255 = 76.5, truncated to
    // 76, in dark.
    EXPECT_EQ(SketchPalette::Amber.WithAlpha(dark ? 76 : 153), touching->Color());
    EXPECT_EQ(geometry::Pen::kDashed, touching->DashStyle());
    EXPECT_EQ((std::vector<float>{8.0F, 8.0F}), *touching->DashPattern());
    // The ink grey (40, 40, 40) 0.7 of the way to white: 178.5 + 12 = 190.5, truncated.
    EXPECT_EQ(*SketchPalette::OtherLinePen(), geometry::Pen(ColorRgba(255, 190, 190, 190), 2.5));
  }
}

// The base colour (1, 2, 3) occurs nowhere in the palette, so finding it as the second part of a
// style shows that it was passed through unchanged. A style without a third colour has no outline.
TEST(SketchPalette, TheFirstMatchingMarkDecidesTheNodeStyle) {
  const sketchtest::SketchTheme theme;
  const ColorRgba base(255, 1, 2, 3);
  struct Case {
    const char* source;
    NodeMarks marks;
    NodeStyle style;
  };
  // The marks stand by position: touch node, touch target, selected, marked. The first three rows
  // also set the marks that rank below their own, so exchanging two neighbouring checks in
  // NodeStyleFor would give a different style and fail.
  const Case cases[] = {
      {"touch node over everything", {true, true, true, true},
       {SketchPalette::AmberStrong(), base, SketchPalette::AmberStrong()}},
      {"touch target over selection", {false, true, true, true}, {SketchPalette::AccentStrong(), base, std::nullopt}},
      {"selected over marked", {false, false, true, true},
       {SketchPalette::AmberFill(), base, SketchPalette::AmberEdge()}},
      {"marked", {false, false, false, true}, {SketchPalette::AmberFaint(), base, std::nullopt}},
      {"any other node", {}, {SketchPalette::SlateFill(), base, SketchPalette::SlateEdge()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.style, SketchPalette::NodeStyleFor(c.marks, base));
  }
}

// The symbol size S is 0.4 m in view units, held at 88, and the inner half-size is k = S/4 - 1. At
// 100 per metre that is 40 and 9, so the outer box spans 100 ± 20 and the inner figure 100 ± 9 in
// x. The calls are checked by index, so the drawing order is part of the contract.
TEST(NodeSymbols, EachFixityDrawsItsShapeAtTheCappedSymbolSize) {
  const sketchtest::SketchTheme theme;
  const ColorRgba fill(255, 10, 20, 30);
  const ColorRgba mark(255, 40, 50, 60);
  const ColorRgba edge(255, 70, 80, 90);
  // 100 per metre: S = 40, k = 9, corner w = 2.7; the node at view (100, 200).
  const auto t = sketchtest::ScaleAt(100, 100, 200);
  {
    // With an edge colour given, both the outer and the inner outline use it and the mark colour
    // goes unused. The corner radius is 0.3 k = 2.7.
    SCOPED_TRACE("fully fixed, second pass: the rounded square and a rounded outline inside");
    sketchtest::SketchProbe probe;
    SketchParts::DrawNodeSymbol(probe, t, Node("n", 0, 0, true, true, true), fill, mark, edge);
    ASSERT_EQ(3u, probe.Calls.size());
    ExpectCorners(probe.Calls[0], 80, 180, 120, 220);
    EXPECT_EQ("fill-box", probe.Calls[0].Op);
    EXPECT_NEAR(2.7, probe.Calls[0].Radius, 1e-12);
    EXPECT_EQ("stroke-box", probe.Calls[1].Op);
    EXPECT_EQ(edge, probe.Calls[1].Colour);
    EXPECT_EQ("stroke-box", probe.Calls[2].Op);
    ExpectCorners(probe.Calls[2], 91, 191, 109, 209);
    EXPECT_EQ(edge, probe.Calls[2].Colour);
  }
  {
    // Leaving out the edge removes the outer outline, which takes the count from three calls to
    // two, and the inner figure falls back to the mark colour. The free rotation turns that figure
    // from a rounded square into a circle.
    SCOPED_TRACE("fixed in x and y, first pass: no outline, a circle in the mark colour");
    sketchtest::SketchProbe probe;
    SketchParts::DrawNodeSymbol(probe, t, Node("n", 0, 0, true, true, false), fill, mark, std::nullopt);
    ASSERT_EQ(2u, probe.Calls.size());
    EXPECT_EQ("fill-box", probe.Calls[0].Op);
    EXPECT_EQ("stroke-disc", probe.Calls[1].Op);
    EXPECT_EQ(mark, probe.Calls[1].Colour);
    ExpectCorners(probe.Calls[1], 91, 191, 109, 209);
  }
  {
    // The disc has the same ± 9 extent as the inner figure of a fixed node, but it is filled and
    // not stroked.
    SCOPED_TRACE("free: only the filled centre mark of half-size S/4 - 1");
    sketchtest::SketchProbe probe;
    SketchParts::DrawNodeSymbol(probe, t, Node("n", 0, 0), fill, mark, std::nullopt);
    ASSERT_EQ(1u, probe.Calls.size());
    EXPECT_EQ("fill-disc", probe.Calls[0].Op);
    ExpectCorners(probe.Calls[0], 91, 191, 109, 209);
  }
  {
    // A bar is S/4 = 10 wide and as long as the symbol. The two lie against its outer sides, 80 to
    // 90 and 110 to 120, and leave the middle clear for the centre mark, which is a box here
    // because the rotation is fixed.
    SCOPED_TRACE("fixed in x: bars 10 x 40 centred 15 left and right; a rounded centre with rotation");
    sketchtest::SketchProbe probe;
    SketchParts::DrawNodeSymbol(probe, t, Node("n", 0, 0, true, false, true), fill, mark, std::nullopt);
    ASSERT_EQ(3u, probe.Calls.size());
    ExpectCorners(probe.Calls[0], 80, 180, 90, 220);
    ExpectCorners(probe.Calls[1], 110, 180, 120, 220);
    EXPECT_EQ("fill-box", probe.Calls[2].Op);
    ExpectCorners(probe.Calls[2], 91, 191, 109, 209);
  }
  {
    // The same bars with x and y exchanged: a restraint in y puts them at the top and bottom of
    // the symbol, 180 to 190 and 210 to 220.
    SCOPED_TRACE("fixed in y: bars 40 x 10 above and below");
    sketchtest::SketchProbe probe;
    SketchParts::DrawNodeSymbol(probe, t, Node("n", 0, 0, false, true), fill, mark, std::nullopt);
    ASSERT_EQ(3u, probe.Calls.size());
    ExpectCorners(probe.Calls[0], 80, 180, 120, 190);
    ExpectCorners(probe.Calls[1], 80, 210, 120, 220);
  }
  {
    // Uncapped, S would be 0.4 x 1000 = 400. Held at 88 it gives the half-size 44, hence 56 to 144
    // in x, and k = 88/4 - 1 = 21. The corner has a cap of its own, so 0.3 x 21 = 6.3 becomes 5.
    SCOPED_TRACE("at 1000 per metre S is held at 88: k = 21, corner min(6.3, 5) = 5");
    sketchtest::SketchProbe probe;
    SketchParts::DrawNodeSymbol(probe, sketchtest::ScaleAt(1000, 100, 200), Node("n", 0, 0, true, true), fill, mark,
                                std::nullopt);
    ExpectCorners(probe.Calls[0], 56, 156, 144, 244);
    EXPECT_EQ(5.0, probe.Calls[0].Radius);
    ExpectCorners(probe.Calls[1], 79, 179, 121, 221);
  }
  {
    // Here k = 1.2/4 - 1 = -0.7. Without the lower limit of 0 the inner corners would change
    // places and the corner radius would be negative. Both rotation states are run because one
    // draws a rounded square and the other a circle.
    SCOPED_TRACE("at 3 per metre S = 1.2: the centre mark is empty, no size or corner below 0");
    for (const bool rotation : {false, true}) {
      sketchtest::SketchProbe probe;
      SketchParts::DrawNodeSymbol(probe, sketchtest::ScaleAt(3, 100, 200), Node("n", 0, 0, true, true, rotation), fill,
                                  mark, edge);
      ASSERT_EQ(3u, probe.Calls.size());
      ExpectCorners(probe.Calls[0], 99.4, 199.4, 100.6, 200.6);
      for (const auto& call : probe.Calls) EXPECT_GE(call.Radius, 0.0) << call.Op;
      ExpectCorners(probe.Calls[2], 100, 200, 100, 200);
    }
  }
}

TEST(NodeSymbols, StylesFollowTheEditorsRecordsFieldByField) {
  // Each mark on a node of its own; node "e" is named by every field that is not a mark, and the
  // node flags are the restraints in x, y and rotation in that order.
  const sketchtest::SketchTheme theme;
  // Nodes "a" to "d" are free and draw a filled disc alone. Node "e" has a free rotation, so its
  // centre is a disc too, and its two bars are the only filled boxes in the picture.
  const auto model = sketchtest::Model({Node("a", 0, 0), Node("b", 1, 0), Node("c", 2, 0), Node("d", 3, 0),
                                        Node("e", 4, 0, true, false, false)});
  // Of the touch record, PrimaryId and TargetId alone may change a style. If the symbols read
  // another field by mistake, "e" would lose its slate colour and the node that should be marked
  // would turn slate.
  EditorTouchState touch;
  touch.PrimaryId = "a";
  touch.SecondaryId = "e";
  touch.AnchorId = "e";
  touch.TargetId = "b";
  EditorSelection selection;
  selection.PendingId = "d";
  selection.SubjectId = "c";
  selection.SelectedId = "e";
  selection.RelatedId = "e";
  selection.StartId = "e";
  selection.EndId = "e";
  sketchtest::SketchProbe probe;
  // The last two arguments make this the second pass: outlines on, colours at full alpha. The
  // fills come out in the order of the model's nodes, which is why they can be matched to "a" to
  // "e" by index.
  SketchParts::DrawNodeSymbols(probe, model, sketchtest::ScaleAt(100, 50, 300), &selection, &touch, true, 1.0);
  const auto fills = probe.Of("fill-disc");
  ASSERT_EQ(5u, fills.size());
  EXPECT_EQ(SketchPalette::AmberStrong(), fills[0].Colour) << "a: the dragged node";
  EXPECT_EQ(SketchPalette::AccentStrong(), fills[1].Colour) << "b: the node under the finger";
  EXPECT_EQ(SketchPalette::AmberFill(), fills[2].Colour) << "c: the selected node";
  EXPECT_EQ(SketchPalette::AmberFaint(), fills[3].Colour) << "d: the pressed node";
  EXPECT_EQ(SketchPalette::SlateFill(), fills[4].Colour) << "e: named by no mark";
  const auto bars = probe.Of("fill-box");
  ASSERT_EQ(2u, bars.size()) << "e: fixed in x only, two upright bars";
  EXPECT_EQ(SketchPalette::SlateFill(), bars[0].Colour);
  EXPECT_NEAR(10.0, bars[0].Points[1].X - bars[0].Points[0].X, 1e-9);
  EXPECT_NEAR(40.0, bars[0].Points[1].Y - bars[0].Points[0].Y, 1e-9);

  // The first pass: no outlines, colours at half alpha.
  sketchtest::SketchProbe first;
  // The factor applies to the alpha that the style already has: AmberStrong's 178 becomes 89. The
  // marks are still honoured in this pass; only the outlines are dropped.
  SketchParts::DrawNodeSymbols(first, model, sketchtest::ScaleAt(100, 50, 300), &selection, &touch, false, 0.5);
  EXPECT_TRUE(first.Of("stroke-disc").empty() && first.Of("stroke-box").empty());
  EXPECT_EQ(SketchPalette::AmberStrong().MultiplyAlpha(0.5), first.Of("fill-disc")[0].Colour);
  // An empty selection record is the way to say that nothing is selected. A null one is refused,
  // so callers have to supply a record even when it has nothing in it.
  EXPECT_THROW(SketchParts::DrawNodeSymbols(first, model, sketchtest::ScaleAt(100, 50, 300), nullptr, &touch, false,
                                            0.5),
               services::NullReferenceError);
}

// The marker's half-size s is the smaller of 0.1 m in view units and 0.15 of the member's length;
// its centre lies the smaller of 0.2 m and 0.3 of the length from the end. Corner radius and dot
// radius are both s/5. The two flags select the faint and the full amber style, and with neither
// set the marker is slate.
TEST(MemberEndMarkers, AHingeIsADiscWithADotARigidJointASquareWithFourDots) {
  const sketchtest::SketchTheme theme;
  // 100 per metre: s = min(10, 0.15 x 600) = 10, corner 2, offset min(20, 180) = 20.
  const auto t = sketchtest::ScaleAt(100, 0, 0);
  // Both ends are view points already; the matrix supplies the scale for the marker's size and
  // does not move them.
  const DoubleVector p = DoubleVector::CreateXY(100, 300);
  const DoubleVector q = DoubleVector::CreateXY(700, 300);
  {
    // The centre is 20 along the member from p, at (120, 300). The calls are the filled disc, its
    // outline and the dot of radius 10/5 = 2.
    SCOPED_TRACE("hinge, not highlighted");
    sketchtest::SketchProbe probe;
    SketchParts::DrawMemberEndMarker(probe, p, q, 1, false, false, t);
    ASSERT_EQ(3u, probe.Calls.size());
    EXPECT_EQ("fill-disc", probe.Calls[0].Op);
    ExpectCorners(probe.Calls[0], 110, 290, 130, 310);
    EXPECT_EQ(SketchPalette::SlateFill(), probe.Calls[0].Colour);
    EXPECT_EQ(SketchPalette::SlateEdge(), probe.Calls[1].Colour);
    ExpectCorners(probe.Calls[2], 118, 298, 122, 302);
    EXPECT_EQ(SketchPalette::ShadowFill(), probe.Calls[2].Colour);
  }
  {
    // A rigid joint has the same size and place as a hinge. Its dots lie s/2 = 5 from the centre
    // in both directions, after the fill and the outline, which makes six calls.
    SCOPED_TRACE("rigid, highlighted as the selected end");
    sketchtest::SketchProbe probe;
    SketchParts::DrawMemberEndMarker(probe, p, q, 0, false, true, t);
    ASSERT_EQ(6u, probe.Calls.size());
    EXPECT_EQ("fill-box", probe.Calls[0].Op);
    EXPECT_EQ(2.0, probe.Calls[0].Radius);
    EXPECT_EQ(SketchPalette::AmberFill(), probe.Calls[0].Colour);
    EXPECT_EQ(SketchPalette::AmberEdge(), probe.Calls[1].Colour);
    const double dots[4][2] = {{115, 295}, {115, 305}, {125, 295}, {125, 305}};
    for (int i = 0; i < 4; ++i) {
      ExpectCorners(probe.Calls[2 + i], dots[i][0] - 2, dots[i][1] - 2, dots[i][0] + 2, dots[i][1] + 2);
    }
  }
  {
    // The length now sets both measures: 0.15 x 40 = 6 and 0.3 x 40 = 12. The member runs up the
    // screen, so the centre is at y = 300 - 12 = 288.
    SCOPED_TRACE("a member 40 long: the marker shrinks with it (s = 6, offset 12), turned along it");
    sketchtest::SketchProbe probe;
    SketchParts::DrawMemberEndMarker(probe, p, DoubleVector::CreateXY(100, 260), 1, true, false, t);
    EXPECT_EQ(SketchPalette::AmberFaint(), probe.Calls[0].Colour);
    // The dot about the centre (100, 288), radius 6 / 5, turned a quarter turn back: its start
    // corner (-1.2, -1.2) lands at (-1.2, +1.2).
    ExpectCorners(probe.Calls[2], 98.8, 289.2, 101.2, 286.8);
  }
  {
    // Two equal ends give no direction to turn along, and both limits by length become 0. Dividing
    // by the length would give NaN corners, which fail every comparison in ExpectCorners.
    SCOPED_TRACE("a member of length 0: on the end point, unturned, of size 0");
    sketchtest::SketchProbe probe;
    SketchParts::DrawMemberEndMarker(probe, p, p, 1, false, false, t);
    ExpectCorners(probe.Calls[0], 100, 300, 100, 300);
  }
}

}  // namespace
}  // namespace ui::sketch
