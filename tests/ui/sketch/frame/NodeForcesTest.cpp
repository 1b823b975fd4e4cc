// The force and moment symbols of the node results against closed forms: the reactions of a
// simply supported beam and of a cantilever (statics: R = wL/2, and R = P, M = PL at the root),
// the arrow and arc geometry of the symbol primitives, the sign of zero, and the readings of the
// selected node.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/TextLabel.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"

namespace ui::sketch {
namespace {

using engine::records::EditorSelection;
using engine::records::NodeValues;
using numeric::DoubleVector;
using sketchtest::Call;
using sketchtest::Kn;
using sketchtest::KnM;
using sketchtest::Node;

constexpr double kPi = std::numbers::pi;

NodeValues Result(const std::string& key, std::optional<numeric::Quantity> fx, std::optional<numeric::Quantity> fy,
                  std::optional<numeric::Quantity> m, double x = 0.0, double y = 0.0) {
  NodeValues values;
  values.Key = key;
  values.Values = {std::move(fx), std::move(fy), std::move(m)};
  values.Position.X = sketchtest::Metres(x);
  values.Position.Y = sketchtest::Metres(y);
  return values;
}

NodeResultTable Table(std::vector<NodeValues> results) {
  SketchState state;
  state.Results = SketchResults{std::move(results), {}};
  return SketchTables::NodeResults(state);
}

geometry::FontSpec LabelFontOf() { return framework::Theme::Current()->Font12(); }

// Where a centred label's text stands from the label's centre: the same text drawn as a centred
// label about the origin.
geometry::Vector2D TextOffset(const std::string& text, const geometry::TextLabelStyle& style) {
  sketchtest::SketchProbe reference;
  geometry::TextLabel::Draw(reference, text, DoubleVector::CreateXY(0, 0), style,
                            geometry::TextLabelStyle::MeasurePadded(reference, text, style));
  return reference.Of("text").at(0).Points[0];
}

geometry::TextLabelStyle CentredLabel() {
  geometry::TextLabelStyle style;
  style.Font = LabelFontOf();
  style.HorizontalAlign = 1;
  style.VerticalAlign = 1;
  return style;
}

// The centre of an unturned centred label from where its text was drawn.
DoubleVector LabelCentre(const Call& text) {
  const geometry::Vector2D offset = TextOffset(text.Text, CentredLabel());
  return DoubleVector::CreateXY(text.Points[0].X - offset.X, text.Points[0].Y - offset.Y);
}

TEST(NodeForces, ASimplySupportedBeamShowsTwoUpwardReactionsOfHalfItsLoad) {
  // L = 6 m, w = 10 kN/m: each support carries wL/2 = 30 kN upward.
  const sketchtest::SketchTheme theme;
  const auto model = sketchtest::Model({Node("a", 0, 0, true, true), Node("b", 6, 0, false, true)});
  const auto table =
      Table({Result("a", std::nullopt, Kn(30), std::nullopt), Result("b", std::nullopt, Kn(30), std::nullopt)});
  sketchtest::SketchProbe probe;
  const EditorSelection selection;
  SketchParts::DrawNodeForces(probe, model, sketchtest::ScaleAt(50, 50, 300), &selection, table,
                              sketchtest::UnitsOf(model));
  const auto shafts = probe.Of("line");
  const auto texts = probe.Of("text");
  ASSERT_EQ(2u, shafts.size());
  ASSERT_EQ(2u, texts.size());
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const double x = 50.0 + 300.0 * i;
    // Head at the node, tail 44 below it: the force points up the screen (model +y).
    EXPECT_NEAR(x, shafts[i].Points[1].X, 1e-9);
    EXPECT_NEAR(344.0, shafts[i].Points[1].Y, 1e-9);
    EXPECT_GT(shafts[i].Points[0].Y, 300.0);  // the shaft stops half a pen width short of its tip
    EXPECT_LT(shafts[i].Points[0].Y, 303.0);
    EXPECT_EQ("30 kN", texts[i].Text);
    // Beyond the tail along the arrow, by half the label's width and the gap 8.
    const double w = probe.MeasureText("30 kN", LabelFontOf()).X();
    const DoubleVector c = LabelCentre(texts[i]);
    EXPECT_NEAR(x, c.X(), 1e-9);
    EXPECT_NEAR(344.0 + 0.5 * w + 8.0, c.Y(), 1e-9);
  }
}

TEST(NodeForces, ACantileverShowsItsRootReactionAndFixingMomentWithTheirSense) {
  // L = 3 m, tip load 12 kN down: at the root R = 12 kN up and M = 12 x 3 = 36 kN·m, turning
  // counter-clockwise (positive).
  const sketchtest::SketchTheme theme;
  const auto model = sketchtest::Model({Node("r", 0, 0, true, true, true), Node("t", 3, 0)});
  const auto table = Table({Result("r", std::nullopt, Kn(12), KnM(36))});
  sketchtest::SketchProbe probe;
  const EditorSelection selection;
  SketchParts::DrawNodeForces(probe, model, sketchtest::ScaleAt(100, 60, 300), &selection, table,
                              sketchtest::UnitsOf(model));
  const auto texts = probe.Of("text");
  ASSERT_EQ(2u, texts.size());
  EXPECT_EQ("12 kN", texts[0].Text);
  EXPECT_EQ("36 kN·m", texts[1].Text);

  // Two arcs of radius 0.7 x 44 and sweep 0.9 pi, half a turn apart, from 0.4 before -0.3 pi.
  const auto arcs = probe.Of("arc");
  ASSERT_EQ(2u, arcs.size());
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(30.8, arcs[i].Radius, 1e-12);
    EXPECT_NEAR(0.9 * kPi, arcs[i].Sweep, 1e-12);
    EXPECT_NEAR(-0.3 * kPi - 0.4 + kPi * i, arcs[i].Start, 1e-12);
    EXPECT_NEAR(60.0, arcs[i].Points[0].X, 1e-12);
  }
  // A positive moment has its heads at the arcs' starts: each head's tip lies at the start angle.
  const auto heads = probe.Of("figure");
  ASSERT_EQ(3u, heads.size()) << "the reaction's arrow head, then the two arcs' heads";
  EXPECT_NEAR(60.0 + 30.8 * std::cos(arcs[0].Start), heads[1].Points[1].X, 1e-9);
  EXPECT_NEAR(300.0 + 30.8 * std::sin(arcs[0].Start), heads[1].Points[1].Y, 1e-9);

  // The moment's label is turned along (1, -1), centred up and to the left of the node.
  const Call& label = texts[1];
  EXPECT_NEAR(std::sqrt(0.5), label.Along.X, 1e-12);
  EXPECT_NEAR(-std::sqrt(0.5), label.Along.Y, 1e-12);
  geometry::TextLabelStyle turned = CentredLabel();
  turned.Direction = DoubleVector::CreateXY(1, -1);
  const geometry::Vector2D offset = TextOffset(label.Text, turned);
  EXPECT_NEAR(60.0 - 30.8, label.Points[0].X - offset.X, 1e-9);
  EXPECT_NEAR(300.0 - 30.8, label.Points[0].Y - offset.Y, 1e-9);
}

TEST(NodeForces, TheSignOfAForceTurnsItsArrowAndMinusZeroCountsAsNegative) {
  const sketchtest::SketchTheme theme;
  const auto model = sketchtest::Model({});
  const geometry::Pen pen(geometry::ColorRgba::Black, 1.0);
  const DoubleVector p = DoubleVector::CreateXY(100, 100);
  struct Case {
    const char* source;
    bool vertical;
    double value;
    double tailX, tailY;
    double alongX, alongY;  // the label's side of the tail
  };
  const Case cases[] = {
      {"ForceX -5: from the right, pointing in -x", false, -5, 144, 100, 1, 0},
      {"ForceX +5: from the left", false, 5, 56, 100, -1, 0},
      {"ForceX -0: negative", false, -0.0, 144, 100, 1, 0},
      {"ForceX +0: positive", false, 0.0, 56, 100, -1, 0},
      {"ForceY +2: from below, pointing up", true, 2, 100, 144, 0, 1},
      {"ForceY -2: from above", true, -2, 100, 56, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    sketchtest::SketchProbe probe;
    const auto draw = c.vertical ? &SketchParts::DrawForceY : &SketchParts::DrawForce;
    draw(probe, Kn(c.value), p, pen, sketchtest::UnitsOf(model));
    const auto shaft = probe.Of("line").at(0);
    EXPECT_NEAR(c.tailX, shaft.Points[1].X, 1e-9);
    EXPECT_NEAR(c.tailY, shaft.Points[1].Y, 1e-9);
    const Call text = probe.Of("text").at(0);
    EXPECT_EQ(std::abs(c.value) == 0 ? "0 kN" : (c.vertical ? "2 kN" : "5 kN"), text.Text);
    const double w = probe.MeasureText(text.Text, LabelFontOf()).X();
    const DoubleVector centre = LabelCentre(text);
    EXPECT_NEAR(c.tailX + c.alongX * (0.5 * w + 8.0), centre.X(), 1e-9);
    EXPECT_NEAR(c.tailY + c.alongY * (0.5 * w + 8.0), centre.Y(), 1e-9);
  }
  sketchtest::SketchProbe none;
  SketchParts::DrawForce(none, std::nullopt, p, pen, sketchtest::UnitsOf(model));
  SketchParts::DrawMoment(none, std::nullopt, p, pen, sketchtest::UnitsOf(model));
  EXPECT_TRUE(none.Calls.empty());

  // A moment of -0 turns the negative way: arcs from 0.4 before -0.1 pi, heads at their ends.
  sketchtest::SketchProbe moment;
  SketchParts::DrawMoment(moment, KnM(-0.0), p, pen, sketchtest::UnitsOf(model));
  EXPECT_NEAR(-0.1 * kPi - 0.4, moment.Of("arc").at(0).Start, 1e-12);
  EXPECT_NEAR(100.0 + 30.8 * std::cos(-0.1 * kPi - 0.4 + 0.9 * kPi), moment.Of("figure").at(0).Points[1].X, 1e-9);
}

TEST(NodeForces, TheSelectedNodesReadingsStandBesideItUnlessAMemberIsSelected) {
  const sketchtest::SketchTheme theme;
  const auto model = sketchtest::Model({Node("r", 0, 0, true, true, true), Node("t", 3, 0)});
  const auto table = Table({Result("t", std::nullopt, std::nullopt, std::nullopt, 3, 0)});
  const auto t = sketchtest::ScaleAt(100, 60, 300);
  EditorSelection selection;
  selection.SubjectId = "t";
  sketchtest::SketchProbe probe;
  SketchParts::DrawNodeForces(probe, model, t, &selection, table, sketchtest::UnitsOf(model));
  const auto texts = probe.Of("text");
  ASSERT_EQ(2u, texts.size());
  EXPECT_EQ("x = 3 m", texts[0].Text);
  EXPECT_EQ("y = 0 m", texts[1].Text);
  const double h = probe.MeasureText(texts[0].Text, LabelFontOf()).Y();
  EXPECT_NEAR(360.0 + 33.0, texts[0].Points[0].X, 1e-9);
  EXPECT_NEAR(300.0 - 11.0 + h / 2.0, texts[0].Points[0].Y, 1e-9);
  EXPECT_NEAR(300.0 + 11.0 + h / 2.0, texts[1].Points[0].Y, 1e-9);
  EXPECT_EQ(SketchParts::LabelColor(), texts[0].Colour);

  struct Case {
    const char* source;
    std::optional<std::string> node, member;
  };
  const Case quiet[] = {{"a member end selected", "t", "m1"}, {"a node without results", "r", std::nullopt},
                        {"no node selected", std::nullopt, std::nullopt}};
  for (const Case& c : quiet) {
    SCOPED_TRACE(c.source);
    EditorSelection other;
    other.SubjectId = c.node;
    other.SelectedId = c.member;
    sketchtest::SketchProbe silent;
    SketchParts::DrawNodeForces(silent, model, t, &other, table, sketchtest::UnitsOf(model));
    EXPECT_TRUE(silent.Of("text").empty());
  }
  EXPECT_THROW(SketchParts::DrawNodeForces(probe, model, t, nullptr, table, sketchtest::UnitsOf(model)),
               services::NullReferenceError);
}

}  // namespace
}  // namespace ui::sketch
