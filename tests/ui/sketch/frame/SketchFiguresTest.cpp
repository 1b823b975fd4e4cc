// The members' section figures: each member's I-section extruded from its start node to its end
// node whatever the member's direction, the band over the section's height, the fading of the
// figures by the selection, and members without a figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/sketch/frame/SketchFigures.h"
#include "ui/sketch/frame/SketchMembers.h"

namespace ui::sketch {
namespace {

using engine::records::EditorSelection;
using geometry::Vector2D;
using sketchtest::Member;
using sketchtest::Node;

struct Extent {
  double AlongMin = 1e300, AlongMax = -1e300, AcrossMin = 1e300, AcrossMax = -1e300;
};

// The filled points in the member's own view frame: along from a toward b, across to the right
// of that direction (y down).
Extent FillExtent(const std::vector<sketchtest::Call>& fills, Vector2D a, Vector2D b) {
  const double length = std::hypot(b.X - a.X, b.Y - a.Y);
  const double ux = (b.X - a.X) / length, uy = (b.Y - a.Y) / length;
  Extent e;
  for (const auto& call : fills) {
    for (const Vector2D& p : call.Points) {
      const double along = (p.X - a.X) * ux + (p.Y - a.Y) * uy;
      const double across = -(p.X - a.X) * uy + (p.Y - a.Y) * ux;
      e.AlongMin = std::min(e.AlongMin, along);
      e.AlongMax = std::max(e.AlongMax, along);
      e.AcrossMin = std::min(e.AcrossMin, across);
      e.AcrossMax = std::max(e.AcrossMax, across);
    }
  }
  return e;
}

// At 50 view units per metre the 300 mm deep section is 15 units deep, its 150 mm flanges 7.5
// wide; the drawing is oblique, so the caps stand out by less than the section's depth.
TEST(SketchFigures, EachMemberIsItsSectionExtrudedFromStartNodeToEndNode) {
  const sketchtest::SketchTheme theme;
  const sketchtest::GraphicsScope graphics;
  struct Case {
    const char* name;
    double x1, y1;  // the end node; the start is at the origin
  };
  const Case cases[] = {{"beam", 6, 0}, {"column", 0, 4}, {"diagonal", 3, 3}, {"leftward", -5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SketchModel model = sketchtest::WithIBeams(
        sketchtest::Model({Node("a", 0, 0), Node("b", c.x1, c.y1)}, {Member("m", "a", "b")}));
    const auto placements = SketchMembers::PlaceMembers(model, {}, sketchtest::ScaleAt(50, 400, 400), 1.0);
    const MemberPlacement& placement = placements.at(0);
    ASSERT_TRUE(placement.Figure);
    EXPECT_FALSE(placement.HasNoOutline);
    // The band: the member's length along, the section's 300 mm across, centred on the axis.
    const double length = std::hypot(c.x1, c.y1);
    EXPECT_NEAR(0.0, placement.Band.Box.Start().X(), 1e-12);
    EXPECT_NEAR(length, placement.Band.Box.End().X(), 1e-12);
    EXPECT_NEAR(-0.15, placement.Band.Box.Start().Y(), 1e-9);
    EXPECT_NEAR(0.3, placement.Band.Box.Height(), 1e-9);

    sketchtest::SketchProbe probe(800, 800);
    SketchFigures::DrawSectionFigures(probe, model, placements, std::nullopt, nullptr);
    const auto fills = probe.Of("fill-path");
    ASSERT_FALSE(fills.empty());
    const Vector2D a{400, 400};
    const Vector2D b{400 + 50 * c.x1, 400 - 50 * c.y1};
    const Extent e = FillExtent(fills, a, b);
    const double viewLength = 50 * length;
    EXPECT_NEAR(0.0, e.AlongMin, 15.0);
    EXPECT_NEAR(viewLength, e.AlongMax, 15.0);
    EXPECT_LT(e.AlongMin, 1.0);
    EXPECT_GT(e.AlongMax, viewLength - 1.0);
    EXPECT_LE(e.AcrossMin, -7.0);
    EXPECT_GE(e.AcrossMax, 7.0);
    EXPECT_GT(e.AcrossMin, -15.0);
    EXPECT_LT(e.AcrossMax, 15.0);
  }
}

// Selecting m1 shows it at full strength with its edges, fades m2 (which shares a node with it)
// to 0.1 of its alpha and m3 (unrelated) to nothing, and takes both their edges; with nothing
// selected every figure keeps 0.8 of its alpha.
TEST(SketchFigures, TheSelectionFadesTheOtherMembersAndTakesTheirEdges) {
  const sketchtest::SketchTheme theme;
  const sketchtest::GraphicsScope graphics;
  const SketchModel model = sketchtest::WithIBeams(sketchtest::Model(
      {Node("a", 0, 0), Node("b", 4, 0), Node("c", 4, 4), Node("d", 0, 8), Node("e", 4, 8)},
      {Member("m1", "a", "b"), Member("m2", "b", "c"), Member("m3", "d", "e")}));
  const auto placements = SketchMembers::PlaceMembers(model, {}, sketchtest::ScaleAt(50, 100, 600), 1.0);
  // The alphas of the filled faces and of the cap outlines whose points' centre lies in the box.
  const auto alphas = [](const sketchtest::SketchProbe& probe, const char* op, double x0, double y0, double x1,
                         double y1) {
    std::vector<int> out;
    for (const auto& call : probe.Of(op)) {
      if (call.Points.empty()) continue;
      double x = 0, y = 0;
      for (const Vector2D& p : call.Points) {
        x += p.X / call.Points.size();
        y += p.Y / call.Points.size();
      }
      if (x >= x0 && x <= x1 && y >= y0 && y <= y1) out.push_back(call.Colour.A);
    }
    return out;
  };
  const auto all = [](const std::vector<int>& values, int expected) {
    return !values.empty() && std::all_of(values.begin(), values.end(), [&](int v) { return v == expected; });
  };
  {
    sketchtest::SketchProbe probe(800, 800);
    SketchFigures::DrawSectionFigures(probe, model, placements, std::nullopt, nullptr);
    EXPECT_TRUE(all(alphas(probe, "fill-path", 0, 0, 800, 800), 204));
  }
  sketchtest::SketchProbe probe(800, 800);
  SketchFigures::DrawSectionFigures(probe, model, placements, std::string("m1"), nullptr);
  // m1 along y 600 from x 100 to 300, m2 up from there to y 400, m3 along y 200.
  EXPECT_TRUE(all(alphas(probe, "fill-path", 100, 580, 290, 620), 255));
  EXPECT_TRUE(all(alphas(probe, "fill-path", 0, 150, 800, 250), 0));
  EXPECT_TRUE(all(alphas(probe, "path", 0, 150, 800, 250), 0)) << "m3's cap outline";
  const auto m1Outline = alphas(probe, "path", 100, 580, 320, 620);
  ASSERT_FALSE(m1Outline.empty());
  EXPECT_GT(m1Outline.front(), 0) << "m1 keeps its cap outline";
  const auto m2 = alphas(probe, "fill-path", 280, 400, 320, 585);
  EXPECT_TRUE(all(m2, 25)) << "255 x 0.1, truncated: " << testing::PrintToString(m2);
}

TEST(SketchFigures, MembersWithoutASectionOrALengthHaveNoFigure) {
  const sketchtest::SketchTheme theme;
  const sketchtest::GraphicsScope graphics;
  // A member of no length, a member whose design names no section, a member beyond the list of
  // designs.
  SketchModel model = sketchtest::WithIBeams(
      sketchtest::Model({Node("a", 2, 2), Node("b", 2, 2), Node("c", 5, 2)},
                        {Member("m1", "a", "b"), Member("m2", "a", "c")}));
  auto designs = std::make_shared<std::vector<engine::records::DesignWithShape>>(*model.Items);
  (*designs)[1] = engine::records::DesignWithShape::Create(std::make_shared<engine::records::DesignInput>(), nullptr);
  model.Items = designs;
  SketchModel longer = model;
  auto members = std::make_shared<std::vector<engine::records::SketchMember>>(*model.Project->Members);
  members->push_back(Member("m3", "b", "c"));
  auto project = std::make_shared<engine::records::ProjectDocument>(*model.Project);
  project->Members = members;
  longer.Project = project;
  const auto placements = SketchMembers::PlaceMembers(longer, {}, sketchtest::ScaleAt(50, 0, 0), 1.0);
  ASSERT_EQ(3u, placements.size());
  for (const MemberPlacement& placement : placements) {
    EXPECT_FALSE(placement.Figure);
    EXPECT_TRUE(placement.HasNoOutline);
    EXPECT_EQ(0.0, placement.Band.Box.Height());
  }
  sketchtest::SketchProbe probe;
  SketchFigures::DrawSectionFigures(probe, longer, placements, std::nullopt, nullptr);
  EXPECT_TRUE(probe.Calls.empty());
}

}  // namespace
}  // namespace ui::sketch
