// The list panel's arithmetic against worked numbers, recomputed with the framework's snap (whole
// points, ties to even): W = 400, compact: margin 4, gap S(44/3) = 15, column S(190.5) = 190,
// strip 395, strip left S(2.5) = 2.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "ui/results/lists/ItemGeometry.h"

namespace ui::results {
namespace {

using Frames = std::vector<std::optional<geometry::Box2D>>;

std::vector<double> Xs(const Frames& frames) {
  std::vector<double> xs;
  for (const auto& frame : frames) xs.push_back(frame ? frame->X() : -1.0);
  return xs;
}
std::vector<double> Widths(const Frames& frames) {
  std::vector<double> widths;
  for (const auto& frame : frames) widths.push_back(frame ? frame->Width() : -1.0);
  return widths;
}

TEST(ItemGeometry, TheStripOfTheWorkedExample) {
  const auto strip = ItemGeometry::StripOf(400, true);
  EXPECT_DOUBLE_EQ(strip.Margin, 4);
  EXPECT_DOUBLE_EQ(strip.Gap, 15);
  EXPECT_DOUBLE_EQ(strip.ColumnWidth, 190);
  EXPECT_DOUBLE_EQ(strip.Width, 395);
  EXPECT_DOUBLE_EQ(strip.Left, 2);
  // Wider than two full columns: each stays 264 and the strip is centred.
  const auto wide = ItemGeometry::StripOf(1000, false);
  EXPECT_DOUBLE_EQ(wide.ColumnWidth, 264);
  EXPECT_DOUBLE_EQ(wide.Left, std::nearbyint((1000 - 543) / 2.0));
  EXPECT_TRUE(std::isnan(ItemGeometry::StripOf(std::numeric_limits<double>::quiet_NaN(), false).ColumnWidth));
}

TEST(ItemGeometry, CellsShareTheStripByTheirWeightsAndHiddenCellsTakeNoRoom) {
  const auto strip = ItemGeometry::StripOf(400, true);
  const std::vector<double> weights = {1.0, 1.0, 1.25, 1.25, 1.0};
  // All five: unit = (395 - 8) / 5.5 = 70.36; widths S(70.36) = 70 and S(87.95) = 88, 2-point gaps.
  const Frames all = ItemGeometry::PlaceCells(strip, {true, true, true, true, true}, weights, 44);
  EXPECT_EQ(Xs(all), (std::vector<double>{2, 74, 146, 236, 326}));
  EXPECT_EQ(Widths(all), (std::vector<double>{70, 70, 88, 88, 70}));
  EXPECT_DOUBLE_EQ(all[0]->Y(), 5 + 44) << "S(S(44/3) / 3) below the header band";
  EXPECT_DOUBLE_EQ(all[0]->Height(), 31) << "S(30.8)";
  // A point force: position, value, angle: unit = (395 - 4) / 3.25 = 120.31.
  const Frames point = ItemGeometry::PlaceCells(strip, {true, false, true, false, true}, weights, 44);
  EXPECT_EQ(Xs(point), (std::vector<double>{2, -1, 124, -1, 276}));
  EXPECT_EQ(Widths(point), (std::vector<double>{120, -1, 150, -1, 120}));
  // A visible cell of weight 0 is placed 0 wide and still takes its gap.
  const Frames zero = ItemGeometry::PlaceCells(strip, {true, true}, std::vector<double>{0.0, 1.0}, 0);
  EXPECT_EQ(Widths(zero), (std::vector<double>{0, 393}));
  EXPECT_EQ(Xs(zero), (std::vector<double>{2, 4}));
}

TEST(ItemGeometry, NoCellIsPlacedWithoutVisibleCellsOrWithWeightsSummingToZero) {
  const auto strip = ItemGeometry::StripOf(400, false);
  for (const auto& frames : {ItemGeometry::PlaceCells(strip, {false, false}, std::vector<double>{1, 1}, 44),
                             ItemGeometry::PlaceCells(strip, {true, true}, std::vector<double>{0, 0}, 44),
                             ItemGeometry::PlaceCells(strip, {true, true}, std::vector<double>{1, -1}, 44)}) {
    for (const auto& frame : frames) EXPECT_FALSE(frame);
  }
}

TEST(ItemGeometry, PositionsMapOntoTheMemberLineAndAZeroLengthMapsNothing) {
  // Strip left 2 (not above 44): the line runs from 2 + 66 = 68 to 400 - 66 = 334.
  const auto line = ItemGeometry::LineOf(400, 2);
  EXPECT_DOUBLE_EQ(line.Left, 68);
  EXPECT_DOUBLE_EQ(line.RightMargin, 66);
  EXPECT_DOUBLE_EQ(line.Width, 266);
  EXPECT_EQ(ItemGeometry::MapPosition(line, 3, 6), 68 + 133);
  EXPECT_EQ(ItemGeometry::MapPosition(line, 0, 6), 68);
  EXPECT_FALSE(ItemGeometry::MapPosition(line, 3, 0));
  EXPECT_FALSE(ItemGeometry::MapPosition(line, 3, -1));
  EXPECT_FALSE(ItemGeometry::MapPosition(line, 3, std::numeric_limits<double>::quiet_NaN()));
  // A strip left above 44 keeps the line as wide as the strip.
  const auto wide = ItemGeometry::LineOf(1000, 228);
  EXPECT_DOUBLE_EQ(wide.RightMargin, 250);
}

TEST(ItemGeometry, SignsAndLabelPlaces) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(ItemGeometry::DirectionSign(std::nullopt), -1);
  EXPECT_EQ(ItemGeometry::DirectionSign(-0.0), -1);
  EXPECT_EQ(ItemGeometry::DirectionSign(0.0), 1);
  EXPECT_EQ(ItemGeometry::DirectionSign(5.0), 1);
  EXPECT_EQ(ItemGeometry::DirectionSign(-3.0), -1);
  EXPECT_EQ(ItemGeometry::DirectionSign(nan), -1);
  // A point exactly at the middle draws its label to the left.
  const auto middle = ItemGeometry::PointLabel(200, 400);
  EXPECT_EQ(middle.Side, 1);
  EXPECT_DOUBLE_EQ(middle.X, 178);
  const auto left = ItemGeometry::PointLabel(100, 400);
  EXPECT_EQ(left.Side, 0);
  EXPECT_DOUBLE_EQ(left.X, 122);
  // A distributed load from 100 to 150: ends widened by S(7.5) = 8, the label right of it at 158.
  const auto span = ItemGeometry::SpanLabel(100, 150, 400);
  ASSERT_TRUE(span);
  EXPECT_DOUBLE_EQ(span->X, 158);
  EXPECT_EQ(span->Side, 0);
  // Free room of 132 points or less on both sides: no label.
  EXPECT_FALSE(ItemGeometry::SpanLabel(130, 270, 400));
}

}  // namespace
}  // namespace ui::results
