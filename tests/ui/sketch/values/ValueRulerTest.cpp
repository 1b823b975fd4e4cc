// The value ruler: its steps from the value or the limits, what a drag reports, and what it
// draws. Expected steps and positions are worked by hand from the ruler's rules: a tick every
// 8.8 points, ten ticks (four in US customary units) to a major step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/Pen.h"
#include "numeric/Decimal.h"
#include "tests/support/FixedMetrics.h"
#include "tests/ui/sketch/values/KeypadFixture.h"

namespace keypadtest {
namespace {

using numeric::Decimal;

Decimal Dec(const char* text) { return Decimal::Parse(text); }

// The ruler's drawing: every line and every label with its centre height.
class RulerLog : public testsupport::FixedMetricRecorder {
 public:
  RulerLog() : FixedMetricRecorder(400, 400) {}
  struct Line {
    double x1, y1, x2, y2, width;
  };
  std::vector<Line> lines;
  std::vector<std::pair<std::string, double>> labels;

  void DrawLine(const geometry::Pen* pen, double x1, double y1, double x2, double y2) override {
    lines.push_back({x1, y1, x2, y2, pen->Width()});
  }
  // DrawTextCentered draws at the centre's height plus half the text's: 1.2 x 12 / 2 = 7.2.
  void DrawText(std::string_view text, const geometry::FontSpec&, const geometry::Brush*, double, double y) override {
    labels.emplace_back(std::string(text), y - 7.2);
  }
  // The ticks: the short lines left of the spine.
  [[nodiscard]] std::vector<double> TickHeights() const {
    std::vector<double> heights;
    for (const Line& line : lines) {
      if (line.y1 == line.y2 && line.x2 < line.x1) heights.push_back(line.y1);
    }
    std::sort(heights.begin(), heights.end());
    return heights;
  }
  [[nodiscard]] std::optional<double> LabelAt(const std::string& text) const {
    for (const auto& [label, y] : labels) {
      if (label == text) return y;
    }
    return std::nullopt;
  }
};

struct RangeCase {
  const char* value;
  std::optional<const char*> minimum;
  std::optional<const char*> maximum;
  bool usCustomary;
  int exponent;
  const char* major;
  const char* minor;
  // The value under the centre line: the value held within the limits, to a whole minor step.
  const char* centre;
};

TEST(ValueRulerRange, StepsFollowTheSpan) {
  const std::vector<RangeCase> cases{
      {"250", {}, {}, false, 2, "100", "10", "250"},
      {"-250", {}, {}, false, 2, "100", "10", "-250"},
      {"0", {}, {}, false, -1, "0.1", "0.01", "0"},
      {"100", {}, {}, false, 1, "10", "1", "100"},  // an exact power: log10 gives 2, so e = 1
      {"1000", {}, {}, false, 2, "100", "10", "1000"},
      {"0.05", {}, {}, false, -2, "0.01", "0.001", "0.05"},
      {"0.0004", {}, {}, false, -2, "0.01", "0.001", "0"},  // below -1 becomes -2; 0.4 of a minor step rounds to 0
      {"5", "2", "2.001", false, -2, "0.01", "0.001", "2.001"},  // limits 0.001 apart
      {"15", "0", "1000", false, 2, "100", "10", "20"},        // the limits' span; 1.5 minor steps round to even
      {"10", {}, {}, true, 1, "2", "0.5", "10"},
      {"0", {}, {}, true, -3, "0.125", "0.03125", "0"},
      {"8", {}, {}, true, 0, "1", "0.25", "8"},  // log2(8) = 3 exactly
      {"64", {}, {}, true, 3, "8", "2", "64"},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(std::string(c.value) + (c.usCustomary ? " US" : ""));
    ui::sketch::ValueRuler ruler;
    const auto limit = [](std::optional<const char*> text) {
      return text ? std::optional<Decimal>(Dec(*text)) : std::nullopt;
    };
    ruler.SetRange(Dec(c.value), limit(c.minimum), limit(c.maximum), c.usCustomary);
    EXPECT_EQ(ruler.Exponent(), c.exponent);
    EXPECT_EQ(ruler.MajorStep(), Dec(c.major));
    EXPECT_EQ(ruler.MinorStep(), Dec(c.minor));
    EXPECT_EQ(ruler.CentreValue(), Dec(c.centre));
  }
}

TEST(ValueRulerDrag, StepsOfATickAndHalfTicksRoundToTheNearestMinorStep) {
  ui::sketch::ValueRuler ruler;
  std::vector<Decimal> told;
  ruler.SetValueChanged([&told](const Decimal& v) { told.push_back(v); });
  ruler.SetRange(Dec("250"), std::nullopt, std::nullopt, false);
  ruler.TouchBegan(numeric::DoubleVector::CreateXY(10, 100));
  ruler.TouchMoved(numeric::DoubleVector::CreateXY(10, 108.8));  // down a tick: one minor step up
  ruler.TouchMoved(numeric::DoubleVector::CreateXY(10, 113.5));  // half a tick more and a little
  ruler.TouchMoved(numeric::DoubleVector::CreateXY(10, 73.6));   // up three ticks from the start
  EXPECT_EQ(told, (std::vector<Decimal>{Dec("260"), Dec("270"), Dec("220")}));
  EXPECT_EQ(ruler.Value(), Dec("250"));  // a drag moves the scale, never the value it was ranged on
}

TEST(ValueRulerDrag, TheCentreLineStaysWithinTheLimitsAndTheMinimumWinsAContradiction) {
  ui::sketch::ValueRuler ruler;
  ruler.SetRange(Dec("50"), Dec("0"), Dec("100"), false);
  ruler.TouchBegan(numeric::DoubleVector::CreateXY(0, 0));
  ruler.TouchMoved(numeric::DoubleVector::CreateXY(0, 500));
  EXPECT_EQ(ruler.CurrentValue(), Dec("100"));
  ruler.TouchMoved(numeric::DoubleVector::CreateXY(0, -500));
  EXPECT_EQ(ruler.CurrentValue(), Dec("0"));

  ruler.SetRange(Dec("50"), Dec("80"), Dec("20"), false);
  EXPECT_EQ(ruler.CentreValue(), Dec("80"));
}

class RulerOnAPage : public KeypadFixture {
 protected:
  RulerOnAPage() {
    OpenPage();
    Layer().State().SetQuantity(numeric::Quantity(Metres(), 250.0));
    AttachToValue();
    Layer().pushes.clear();
  }
  ui::sketch::ValueRuler& Ruler() const { return *Keypad().Ruler(); }
  // A drag on the ruler by dy points, from its middle.
  void DragRuler(double dy) {
    const platform::Point from = CentreOf(Ruler());
    harness_.Drag(from, {from.x, from.y + dy}, 4, 80);
  }
};

TEST_F(RulerOnAPage, ADragOfOneTickTypesTheNextMinorStepWithoutReRangingTheRuler) {
  EXPECT_EQ(Ruler().MinorStep(), Dec("10"));
  DragRuler(8.8);
  EXPECT_EQ(Shown(), "260");
  EXPECT_EQ(Layer().pushes.back(), "260|260 m");
  EXPECT_EQ(Ruler().Value(), Dec("250"));
  EXPECT_NEAR(Ruler().Offset(), 4.4 + 8.8, 1e-9);

  // A key ranges the ruler on the typed value again.
  TapDigits("1");
  EXPECT_EQ(Ruler().Value(), Dec("2601"));
  EXPECT_EQ(Ruler().Offset(), 4.4);
}

TEST_F(RulerOnAPage, DraggingPastALimitStopsAtIt) {
  Keypad().Detach();
  Layer().State().SetUpperLimit(numeric::Quantity(Metres(), 300.0));
  AttachToValue();
  DragRuler(200);
  EXPECT_EQ(Shown(), "300");
  EXPECT_EQ(Layer().pushes.back(), "300|300 m");
}

TEST_F(RulerOnAPage, LabelsStandEveryMajorStepAndTicksEveryTickSpacing) {
  const double h = Ruler().Frame().Height();
  const double w = Ruler().Frame().Width();
  ASSERT_GT(h, 100);
  RulerLog log;
  Ruler().DrawContent(log);
  // 250 on the centre line: 300 one major spacing (88) above it, 200 one below.
  ASSERT_TRUE(log.LabelAt("300"));
  ASSERT_TRUE(log.LabelAt("200"));
  EXPECT_NEAR(*log.LabelAt("300"), h / 2 - 44, 1e-9);
  EXPECT_NEAR(*log.LabelAt("200"), h / 2 + 44, 1e-9);
  const std::vector<double> ticks = log.TickHeights();
  ASSERT_GT(ticks.size(), 20u);
  for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 8.8, 1e-9);
  EXPECT_TRUE(std::any_of(ticks.begin(), ticks.end(), [h](double y) { return std::abs(y - h / 2) < 1e-9; }));
  // The centre line is twice as wide as the ticks, across the whole ruler.
  const auto centre = std::find_if(log.lines.begin(), log.lines.end(), [](const auto& l) { return l.width == 2; });
  ASSERT_NE(centre, log.lines.end());
  EXPECT_EQ(centre->x1, 0);
  EXPECT_EQ(centre->x2, w);
  EXPECT_EQ(centre->y1, h / 2);
}

TEST_F(RulerOnAPage, NothingIsDrawnBeyondTheLimitsButTheLimitsThemselvesAre) {
  Keypad().Detach();
  Layer().State().SetQuantity(numeric::Quantity(Metres(), 98.0));
  Layer().State().SetLowerLimit(numeric::Quantity(Metres(), 0.0));
  Layer().State().SetUpperLimit(numeric::Quantity(Metres(), 100.0));
  AttachToValue();
  // The limits span 100: major step 10, minor step 1. 98 is on the centre line, 100 two ticks
  // (17.6 points) above it; 0 lies far below the ruler's bottom edge.
  ASSERT_EQ(Ruler().MinorStep(), Dec("1"));
  const double h = Ruler().Frame().Height();
  const double top = h / 2 - 17.6;
  RulerLog log;
  Ruler().DrawContent(log);
  const std::vector<double> ticks = log.TickHeights();
  ASSERT_FALSE(ticks.empty());
  EXPECT_NEAR(ticks.front(), top, 1e-9);  // the tick of 100 itself, none above it
  EXPECT_NEAR(*log.LabelAt("100"), top, 1e-9);
  EXPECT_FALSE(log.LabelAt("110"));
  // The spine runs from the upper limit down to the ruler's edge.
  const auto spine = std::find_if(log.lines.begin(), log.lines.end(), [](const auto& l) { return l.x1 == l.x2; });
  ASSERT_NE(spine, log.lines.end());
  EXPECT_NEAR(spine->y1, top, 1e-9);
  EXPECT_EQ(spine->y2, h);
}

TEST_F(RulerOnAPage, AnOffsetThatIsNotAFiniteNumberDrawsNoTicks) {
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(bad);
    ui::sketch::ValueRuler ruler;
    ruler.SetRange(Dec("250"), std::nullopt, std::nullopt, false);
    ruler.TouchBegan(numeric::DoubleVector::CreateXY(0, 0));
    ruler.TouchMoved(numeric::DoubleVector::CreateXY(0, bad));
    RulerLog log;
    ruler.DrawContent(log);
    EXPECT_TRUE(log.TickHeights().empty());
    EXPECT_TRUE(log.labels.empty());
    EXPECT_EQ(log.lines.size(), 2u);  // the centre line and the spine
  }
}

}  // namespace
}  // namespace keypadtest
