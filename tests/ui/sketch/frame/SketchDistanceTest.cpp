// The distance measure: the dashed accent line between its ends and the distance, a 3-4-5
// triangle, on its label at the middle turned along the line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/sketch/frame/SketchComposer.h"
#include "ui/sketch/frame/SketchPalette.h"
#include "ui/sketch/frame/SketchParts.h"

namespace ui::sketch {
namespace {

using sketchtest::Node;

// Builds one end of a measure from metres. With std::nullopt as node the end is free and x, y are
// its position; with a node id, x, y are only the recorded position, and drawing takes the node's
// current place instead.
engine::records::DrawAnchor Anchor(std::optional<std::string> node, double x, double y) {
  engine::records::DrawAnchor anchor;
  anchor.Node = std::move(node);
  anchor.Point.X = sketchtest::Metres(x);
  anchor.Point.Y = sketchtest::Metres(y);
  return anchor;
}

TEST(SketchDistance, ThreeFourFiveFromANodeToAFreePoint) {
  // Nothing below names this object, but the code under test reads the display state it sets up,
  // so it comes first and lives until the test ends.
  const sketchtest::SketchTheme theme;
  // The node has moved to (0, 0) since the measure was taken at (1, 1): the end follows it.
  const SketchModel model = sketchtest::Model({Node("a", 0, 0)});
  const NodeTable nodes = SketchTables::Nodes(model);
  Measure measure{Anchor("a", 1, 1), Anchor(std::nullopt, 3, 4)};
  sketchtest::SketchProbe probe(800, 800);
  const auto style = SketchComposer::CurrentControlStyle();
  // The scale is 50 view units per metre with the origin at (100, 500) and y pointing up, so the
  // free end (3, 4) lands at (100 + 150, 500 - 200) = (250, 300).
  SketchParts::DrawDistance(probe, &measure, sketchtest::ScaleAt(50, 100, 500), style, nodes,
                            sketchtest::UnitsOf(model));
  // at(0) throws if no line was recorded, so a missing line fails the test here instead of
  // indexing an empty list.
  const auto line = probe.Of("line").at(0);
  EXPECT_EQ(geometry::ColorRgba::Accent(), line.Colour);
  EXPECT_EQ(2.0, line.Width);
  EXPECT_TRUE(line.Dashed);
  EXPECT_NEAR(100.0, line.Points[0].X, 1e-9);
  EXPECT_NEAR(500.0, line.Points[0].Y, 1e-9);
  EXPECT_NEAR(250.0, line.Points[1].X, 1e-9);
  EXPECT_NEAR(300.0, line.Points[1].Y, 1e-9);

  // The label: the page colour at alpha 204, corner 5, text in amber (a free end) reading 5 m,
  // turned along the line and centred on its middle (175, 400).
  const auto box = probe.Of("fill-box").at(0);
  EXPECT_EQ(5.0, box.Radius);
  EXPECT_EQ(style.Background.WithAlpha(204), box.Colour);
  const auto text = probe.Of("text").at(0);
  // The length runs from the node's (0, 0): the root of 9 + 16 is 5. Measured from the recorded
  // (1, 1) it would be about 3.6.
  EXPECT_EQ("5 m", text.Text);
  EXPECT_EQ(SketchPalette::AmberStrong(), text.Colour);
  // The line's view vector (150, -200) divided by its length 250; y is negative because the text
  // climbs the screen.
  EXPECT_NEAR(0.6, text.Along.X, 1e-9);
  EXPECT_NEAR(-0.8, text.Along.Y, 1e-9);
  // The box is recorded by two opposite corners, so their mean is its centre.
  const double cx = (box.Points[0].X + box.Points[1].X) / 2, cy = (box.Points[0].Y + box.Points[1].Y) / 2;
  EXPECT_NEAR(175.0, cx, 1e-6);
  EXPECT_NEAR(400.0, cy, 1e-6);
}

TEST(SketchDistance, TheLabelsPaddingAndTheEndsColour) {
  const sketchtest::SketchTheme theme;
  const auto style = SketchComposer::CurrentControlStyle();
  // The flag is false when an end is free, and one free end is enough for amber, as the test above
  // shows. The direction (1, 0) is a level line.
  const auto free = SketchParts::DistanceLabelStyle(style, false, numeric::DoubleVector::CreateXY(1, 0));
  EXPECT_EQ(8.0, free.InsetX);
  EXPECT_EQ(1.0, free.InsetY);
  EXPECT_EQ(5.0, free.CornerRadius);
  EXPECT_EQ(1, free.HorizontalAlign);
  EXPECT_EQ(1, free.VerticalAlign);
  EXPECT_FALSE(free.Border);
  EXPECT_EQ(SketchPalette::AmberStrong(), free.TextColor);
  EXPECT_EQ(SketchPalette::AccentStrong(),
            SketchParts::DistanceLabelStyle(style, true, numeric::DoubleVector::CreateXY(1, 0)).TextColor);
}

TEST(SketchDistance, NothingUntilBothEndsAreSetAndTheRecordIsNeeded) {
  const sketchtest::SketchTheme theme;
  const SketchModel model = sketchtest::Model({Node("a", 0, 0)});
  const NodeTable nodes = SketchTables::Nodes(model);
  const auto style = SketchComposer::CurrentControlStyle();
  for (const Measure& measure : {Measure{}, Measure{Anchor("a", 0, 0), std::nullopt},
                                 Measure{std::nullopt, Anchor(std::nullopt, 1, 1)}}) {
    // A fresh probe for each measure keeps the calls of one case out of the next.
    sketchtest::SketchProbe probe;
    SketchParts::DrawDistance(probe, &measure, sketchtest::ScaleAt(50, 0, 0), style, nodes,
                              sketchtest::UnitsOf(model));
    EXPECT_TRUE(probe.Calls.empty());
  }
  sketchtest::SketchProbe probe;
  // An unset end is a valid state and draws nothing, whereas a null measure is a caller's error
  // and throws.
  EXPECT_THROW(SketchParts::DrawDistance(probe, nullptr, sketchtest::ScaleAt(50, 0, 0), style, nodes,
                                         sketchtest::UnitsOf(model)),
               services::NullReferenceError);
  // Both ends are set, so drawing goes on to look up "gone", which the table lacks; it throws
  // rather than falling back to the recorded point.
  const Measure lost{Anchor("gone", 0, 0), Anchor(std::nullopt, 1, 1)};
  EXPECT_THROW(SketchParts::DrawDistance(probe, &lost, sketchtest::ScaleAt(50, 0, 0), style, nodes,
                                         sketchtest::UnitsOf(model)),
               std::out_of_range);
}

}  // namespace
}  // namespace ui::sketch
