// Tests of the span label rows and their lanes. The labels are measured with the fixed metrics at
// 10 points (a character 5 wide, a label's gap 12 / 10 = 1.2), so a label of n characters is
// 5 n + 1.2 wide; positions are in metres over a 6 m member, so an item at p lies at
// StartX + p / 6 x Length. Every number is worked from those rules.
#include "ui/symbols/scene/SpanLabelRow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/TextRecord.h"
#include "tests/support/FixedMetrics.h"
#include "ui/symbols/scene/ValueLabel.h"

namespace ui::symbols {
namespace {

using geometry::ColorRgba;
using numeric::Quantity;

class SpanItem : public SpanLabelItem {
 public:
  explicit SpanItem(double metres) : position_(numeric::UnitDefinitions::Metre().Key, metres) {}
  [[nodiscard]] Quantity Position() const override { return position_; }
  ValueLabel& Label() override { return label_; }

  [[nodiscard]] std::string Text() const { return label_.Geometry().Placement().Layout->ToString(); }
  [[nodiscard]] double X() const { return label_.Geometry().Placement().Anchor.X(); }
  [[nodiscard]] double Y() const { return label_.Geometry().Placement().Anchor.Y(); }

 private:
  Quantity position_;
  ValueLabel label_;
};

// A row over x 100 .. 100 + length at top 0 with lanes 22 high; its items' labels in 10 points.
struct RowFixture {
  explicit RowFixture(std::vector<double> metres, double length = 300.0, double divisor = 6.0, bool show = true)
      : items(metres.begin(), metres.end()) {
    DrawingStyleSet set;
    set.TextStyle.Font = geometry::FontSpec("Sans", 10);
    set.TextStyle.TextColor = ColorRgba::Black;
    set.FirstStateStyle.TextColor = ColorRgba::Red;
    set.SecondStateStyle.TextColor = ColorRgba::Green;
    row.SetStyleSet(set);
    row.SetMarkerPen(geometry::Pen::Create(ColorRgba::Gray));
    for (SpanItem& item : items) pointers.push_back(&item);
    Layout(length, divisor, show);
  }
  void Layout(double length, double divisor, bool show, const SpanLabelItem* second = nullptr,
              const SpanLabelItem* first = nullptr) {
    row.Layout(measurer, pointers, show, second, first, services::TextRecord("Scientific", 3), divisor, 0.0, 100.0,
               length, 22.0);
  }

  testsupport::FixedMetricMeasurer measurer;
  std::vector<SpanItem> items;
  std::vector<SpanLabelItem*> pointers;
  SpanLabelRow row;
};

TEST(SpanLabelRow, LabelsEachGapWithItsLengthInTheMiddleOfTheGap) {
  RowFixture f({1.5, 4.0});
  f.Layout(300, 6, true, /*second=*/&f.items[1], /*first=*/&f.items[0]);
  // 8 significant digits without a unit: "1.5" and 4.0 - 1.5 = "2.5".
  EXPECT_EQ("1.5", f.items[0].Text());
  EXPECT_EQ("2.5", f.items[1].Text());
  // The first gap runs from 100 to 100 + 1.5 / 6 x 300 = 175: its middle is 100 + 1.5 / 6 x 150.
  EXPECT_DOUBLE_EQ(137.5, f.items[0].X());
  EXPECT_DOUBLE_EQ(237.5, f.items[1].X());
  EXPECT_DOUBLE_EQ(11.0, f.items[0].Y());  // lane 0: top + 22 / 2
  EXPECT_DOUBLE_EQ(11.0, f.items[1].Y());
  EXPECT_DOUBLE_EQ(16.2, f.items[0].Label().Geometry().Size().X());
  EXPECT_EQ(100.0, f.items[0].Label().Geometry().MinX());
  EXPECT_EQ(400.0, f.items[0].Label().Geometry().MaxX());
  // The first-state item takes the first state's colour, the second-state item the second's.
  EXPECT_EQ(ColorRgba::Red, f.items[0].Label().Geometry().Placement().Style.TextColor);
  EXPECT_EQ(ColorRgba::Green, f.items[1].Label().Geometry().Placement().Style.TextColor);
  ASSERT_EQ(2u, f.row.Markers().size());
  EXPECT_EQ(100.0, f.row.Markers()[0].X1());
  EXPECT_EQ(175.0, f.row.Markers()[0].X2());
  EXPECT_EQ(175.0, f.row.Markers()[1].X1());
  EXPECT_EQ(300.0, f.row.Markers()[1].X2());
  EXPECT_EQ(11.0, f.row.Markers()[1].Y());
  EXPECT_EQ(f.row.MarkerPen(), f.row.Markers()[1].Pen());
  EXPECT_TRUE(f.items[0].Label().Shown() && f.items[1].Label().Shown());
}

TEST(SpanLabelRow, PlacesItemsBeyondEitherEnd22OutsideAndHidesNegativeGaps) {
  struct Case {
    const char* source;
    std::vector<double> metres;
    std::vector<double> x2;  // each marker's end
    std::vector<bool> shown;
  } const cases[] = {
      {"beyond the end: 22 past it", {7.0}, {422.0}, {true}},
      {"before the start: 22 before it, a negative gap hidden", {-1.0}, {78.0}, {false}},
      {"out of order: the negative gap hidden, its marker kept", {4.0, 2.0}, {300.0, 200.0}, {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    RowFixture f(c.metres);
    ASSERT_EQ(c.x2.size(), f.row.Markers().size());
    for (std::size_t i = 0; i < c.x2.size(); ++i) {
      EXPECT_DOUBLE_EQ(c.x2[i], f.row.Markers()[i].X2());
      EXPECT_EQ(c.shown[i], f.items[i].Label().Shown());
      if (!c.shown[i]) {
        EXPECT_EQ(ColorRgba::Transparent, f.items[i].Label().Geometry().Placement().Style.TextColor);
      }
    }
  }
}

TEST(SpanLabelRow, StacksOverlappingLabelsInTwoLanesAndPutsTheThirdInLaneZeroUnrecorded) {
  // Gaps of 0.1 m at the start of a 60-point span: each "0.1" label (16.2 wide) is pushed to the
  // least centre 100 + 8.1, so all three overlap.
  RowFixture f({0.1, 0.2, 0.3}, 60.0);
  EXPECT_DOUBLE_EQ(108.1, f.items[0].X());
  EXPECT_DOUBLE_EQ(108.1, f.items[2].X());
  EXPECT_EQ(11.0, f.items[0].Y());
  EXPECT_EQ(35.0, f.items[1].Y());  // lane 1: 11 + 22 + 2
  EXPECT_EQ(11.0, f.items[2].Y());
  EXPECT_EQ(1u, f.row.Lanes().Lanes()[0].Ranges().size());
  EXPECT_EQ(1u, f.row.Lanes().Lanes()[1].Ranges().size());
  EXPECT_EQ(35.0, f.row.Markers()[1].Y());
}

TEST(SpanLabelRow, MovesTheLabelWithMoreRoomWhenExactlyTwoLabelsMeet) {
  {
    // Both "0.1" labels are held at 108.1 (box 100 .. 116.2): no room on the left, so the right
    // one moves right by the whole overlap, 16.2.
    RowFixture f({0.1, 0.2});
    EXPECT_DOUBLE_EQ(108.1, f.items[0].X());
    EXPECT_NEAR(124.3, f.items[1].X(), 1e-9);
    EXPECT_EQ(11.0, f.items[1].Y());
  }
  {
    // A 20-point span: "5" sits at 108.33 (box 105.23 .. 111.43), "0.5" is held at 111.9 (box
    // 103.8 .. 120), so it is the left box; the room right of "5" (120 - 111.43 = 8.57) is more
    // than the 3.8 left of "0.5", and less than the 14.77 overlap: "5" moves right by the room.
    RowFixture f({5.0, 5.5}, 20.0);
    EXPECT_DOUBLE_EQ(111.9, f.items[1].X());
    EXPECT_NEAR(116.9, f.items[0].X(), 1e-9);
  }
}

TEST(SpanLabelRow, HidesTheLabelOfAnItemWithoutAPlaceOnTheSpan) {
  // A zero divisor: 0 / 0 is not a number (the item goes to the start, hidden), 3 / 0 lies beyond
  // the end. A NaN divisor: no item has a place.
  RowFixture zero({0.0, 3.0}, 300.0, 0.0);
  EXPECT_EQ(100.0, zero.row.Markers()[0].X2());
  EXPECT_FALSE(zero.items[0].Label().Shown());
  EXPECT_EQ(422.0, zero.row.Markers()[1].X2());
  EXPECT_TRUE(zero.items[1].Label().Shown());
  EXPECT_EQ("3", zero.items[1].Text());

  RowFixture unknown({1.0, 3.0}, 300.0, std::nan(""));
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(100.0, unknown.row.Markers()[i].X2());
    EXPECT_FALSE(unknown.items[i].Label().Shown());
  }
}

TEST(SpanLabelRow, WithoutShowHidesEveryLabelAndKeepsNoMarkers) {
  RowFixture f({1.0, 2.0, 3.0}, 300.0, 6.0, /*show=*/false);
  EXPECT_TRUE(f.row.Markers().empty());
  for (SpanItem& item : f.items) {
    EXPECT_FALSE(item.Label().Shown());
    EXPECT_EQ(ColorRgba::Transparent, item.Label().Geometry().Placement().Style.TextColor);
  }
}

TEST(SpanLabelRow, DrawsEachMarkerAsALineWithTicksAThirdOfARowHigh) {
  RowFixture f({1.5});
  geometry::DrawingRecorder recorder(500, 100);
  f.row.DrawMarkers(recorder);
  // The line at y 11 from 100 to 175, then the tick at 175, then the one at 100: 15 up and down.
  ASSERT_EQ(3u, recorder.Elements().size());
  EXPECT_NE(std::string::npos, recorder.Elements()[0].find("d=\"M100,11 L175,11\""));
  EXPECT_NE(std::string::npos, recorder.Elements()[1].find("d=\"M175,-4 L175,26\""));
  EXPECT_NE(std::string::npos, recorder.Elements()[2].find("d=\"M100,-4 L100,26\""));
}

TEST(LabelLanes, PlacesARangeInTheFirstLaneItFitsAndOnlyTouchingRangesShareALane) {
  EXPECT_FALSE(LaneRange::Overlaps(LaneRange(0, 10), LaneRange(10, 20)));
  EXPECT_TRUE(LaneRange::Overlaps(LaneRange(0, 10), LaneRange(9.5, 20)));
  const LaneRange reversed(20, 10);
  EXPECT_EQ(10.0, reversed.Min());
  EXPECT_EQ(20.0, reversed.Max());

  LabelLanes lanes(2, 22.0);
  EXPECT_EQ(0, lanes.Place(LaneRange(0, 10), true));
  EXPECT_EQ(0, lanes.Place(LaneRange(10, 20), true));  // touching: same lane
  EXPECT_EQ(1, lanes.Place(LaneRange(5, 15), true));
  EXPECT_EQ(0, lanes.Place(LaneRange(8, 12), true));  // fits nowhere: lane 0, not recorded
  EXPECT_EQ(2u, lanes.Lanes()[0].Ranges().size());
  EXPECT_EQ(-1, lanes.FindLane(LaneRange(8, 12)));
  lanes.Blocked().insert(0);
  EXPECT_EQ(1, lanes.FindLane(LaneRange(30, 40)));

  EXPECT_EQ(70.0, lanes.TotalHeight(3));  // 3 x 22 + 2 x 2
  EXPECT_EQ(48.0, lanes.LaneOffset(2));   // 2 x (22 + 2)
  EXPECT_EQ(0.0, lanes.TotalHeight(0));
}

}  // namespace
}  // namespace ui::symbols
