// The grid against hand-worked layouts in four length units, its lines and labels in a view, and
// the views in which no grid can be laid out (size 0, not a number, without end).
#include "ui/sketch/frame/SketchGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "geometry/drawing/Box2D.h"
#include "tests/ui/sketch/frame/SketchTestSupport.h"
#include "ui/sketch/frame/SketchLayout.h"

namespace ui::sketch {
namespace {

using geometry::Box2D;
using sketchtest::Call;
using sketchtest::Node;

const geometry::ColorRgba kGridColour{255, 120, 120, 120};
const Box2D kView = Box2D::Init(0, 0, 400, 600);

SketchModel ModelIn(const numeric::UnitDefinition& unit) {
  return sketchtest::Model({Node("a", 0, 0), Node("b", 6, 0)}, {}, unit.Key);
}

// The turned labels (reading upward) of the bottom edge in the minor labels' colour.
std::vector<Call> MinorBottomLabels(const sketchtest::SketchProbe& probe) {
  std::vector<Call> out;
  for (const Call& c : probe.Of("text")) {
    if (std::abs(c.Along.Y + 1.0) < 1e-12 && c.Colour == kGridColour.MultiplyAlpha(0.5)) out.push_back(c);
  }
  return out;
}

TEST(SketchGrid, StepsCountsAndMinorLabelsFollowTheZoomAndTheUsersUnit) {
  const sketchtest::SketchTheme theme;  // a tablet in portrait: the full counts
  struct Case {
    const char* source;
    double perMetre;
    numeric::UnitDefinition unit;
    double step, power, e;
    int full, compact;
    double minorSpacing;
    std::set<int> minorLabels;  // i of the minor labels within one step
    const char* majorLabel;     // the label of major line 1
  };
  const Case cases[] = {
      // 88 view units = 0.88 m; log10 0.88 = -0.06 rounds to 0.
      {"100/m in m", 100, numeric::UnitDefinitions::Metre(), 1, 1, 100, 10, 5, 0.1, {5}, "1 m"},
      // 88 / 30 = 2.93 m; log10 = 0.47 rounds to 0; minor spacing 15 > 11: every second, none below 2.
      {"30/m in m", 30, numeric::UnitDefinitions::Metre(), 1, 1, 30, 2, 1, 0.5, {}, "1 m"},
      // 880 mm: log10 = 2.94 rounds to 3.
      {"100/m in mm", 100, numeric::UnitDefinitions::Millimetre(), 1, 1000, 100, 10, 5, 100, {5}, "1000 mm"},
      // 2.887 ft: log10 = 0.46 rounds to 0; one step 0.3048 m = 30.48 view units.
      {"100/m in ft", 100, numeric::UnitDefinitions::Foot(), 0.3048, 1, 30.48, 2, 1, 0.5, {}, "1 ft"},
      // 34.65 in: log10 = 1.54 rounds to 2; 100 in = 2.54 m = 254 view units > 176; 12.7 > 11.
      {"100/m in in", 100, numeric::UnitDefinitions::Inch(), 2.54, 100, 254, 20, 10, 5,
       {2, 4, 6, 8, 10, 12, 14, 16, 18}, "100 in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const SketchModel model = ModelIn(c.unit);
    const auto t = sketchtest::ScaleAt(c.perMetre, 0.0, 580.0);
    const auto grid = SketchGrid::Compute(model, t, kView);
    ASSERT_TRUE(grid.has_value());
    EXPECT_NEAR(c.step, grid->Step, 1e-12);
    EXPECT_NEAR(c.power, grid->Power, 1e-9);
    EXPECT_NEAR(c.e, grid->XRange.Spacing, 1e-9);
    EXPECT_EQ(c.full, grid->Count);
    EXPECT_EQ(c.compact, SketchGrid::SubdivisionsCompact(grid->XRange.Spacing, 88));
    EXPECT_EQ(c.majorLabel, SketchGrid::MajorLabelText(1, *grid));

    sketchtest::SketchProbe probe;
    EXPECT_NEAR(c.minorSpacing, SketchParts::DrawGrid(probe, model, t, kView, kGridColour, -1.0), 1e-12);
    SketchParts::DrawGridLabels(probe, model, t, kView, kGridColour, 0.0);
    std::set<int> minor;
    for (const Call& label : MinorBottomLabels(probe)) {
      const double along = label.Points[0].X / c.e;  // steps from the origin
      if (along > 0.0 && along < 1.0) minor.insert(static_cast<int>(std::lround(along * c.full)));
    }
    EXPECT_EQ(c.minorLabels, minor);
  }
}

TEST(SketchGrid, APhoneOrALandscapeScreenTakesTheCompactCounts) {
  const sketchtest::SketchTheme theme(false, ui::framework::DisplayEnvironment::kPhone);
  const auto t = sketchtest::ScaleAt(100, 0, 580);
  EXPECT_EQ(5, SketchGrid::Compute(ModelIn(numeric::UnitDefinitions::Metre()), t, kView)->Count);
  theme.Environment().Kind = ui::framework::DisplayEnvironment::kTablet;
  theme.Environment().Size = ui::framework::DisplaySize{1024, 768};
  EXPECT_EQ(5, SketchGrid::Compute(ModelIn(numeric::UnitDefinitions::Metre()), t, kView)->Count);
}

TEST(SketchGrid, SubdivisionAndLabelRulesChangeStrictlyAboveTheirLimits) {
  struct Case {
    double a;
    int full, compact;
  };
  const Case cases[] = {{352.5, 40, 20}, {352, 20, 10}, {176.5, 20, 10}, {176, 10, 5}, {88.5, 10, 5},
                        {88, 5, 2},      {44.5, 5, 2},   {44, 2, 1},      {22.5, 2, 1}, {22, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ(c.full, SketchGrid::SubdivisionsFull(c.a, 88));
    EXPECT_EQ(c.compact, SketchGrid::SubdivisionsCompact(c.a, 88));
  }
  EXPECT_EQ(1, SketchGrid::LabelEvery(4, 90));   // 22.5
  EXPECT_EQ(2, SketchGrid::LabelEvery(4, 88));   // 22
  EXPECT_EQ(5, SketchGrid::LabelEvery(10, 100)); // 10
  // Natural logarithm: ln 0.01 = -4.6 floors to -5; ln 0.02 = -3.9 floors to -4.
  EXPECT_EQ(5, SketchGrid::LabelDigits(0.01));
  EXPECT_EQ(4, SketchGrid::LabelDigits(0.02));
  EXPECT_EQ(4, SketchGrid::LabelDigits(1.0));
  EXPECT_EQ(7, SketchGrid::LabelDigits(0.001));
}

TEST(SketchGrid, LinesStayStrictlyInsideAndLabelsKeepClearOfTheEdges) {
  const sketchtest::SketchTheme theme;
  const SketchModel model = ModelIn(numeric::UnitDefinitions::Metre());
  // Origin on the left edge, 100 per metre: major lines fall on x = 0 and x = 400 exactly.
  const auto t = sketchtest::ScaleAt(100, 0, 300);
  sketchtest::SketchProbe probe;
  SketchParts::DrawGrid(probe, model, t, kView, kGridColour, 0.0);
  const std::vector<Call> lines = probe.Of("line");
  ASSERT_GE(lines.size(), 2u);
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    const Call& line = lines[i];
    EXPECT_EQ(0.5, line.Width);
    if (line.Points[0].X == line.Points[1].X) {
      EXPECT_GT(line.Points[0].X, 0.0);
      EXPECT_LT(line.Points[0].X, 400.0);
    } else {
      EXPECT_GT(line.Points[0].Y, 0.0);
      EXPECT_LT(line.Points[0].Y, 600.0);
    }
  }
  // The axes come last, across the whole box, through the origin.
  EXPECT_EQ(2.0, lines[lines.size() - 2].Width);
  EXPECT_EQ(300.0, lines[lines.size() - 2].Points[0].Y);
  EXPECT_EQ(0.0, lines.back().Points[0].X);

  sketchtest::SketchProbe labels;
  SketchParts::DrawGridLabels(labels, model, t, kView, kGridColour, 34.0);
  std::set<double> bottom;
  for (const Call& text : labels.Of("text")) {
    if (text.Colour != kGridColour) continue;
    if (std::abs(text.Along.Y + 1.0) < 1e-12) {
      bottom.insert(text.Points[0].X);
      EXPECT_DOUBLE_EQ(600.0 - 5.0 - 34.0, text.Points[0].Y);
    } else {
      // Right labels end 5 in from the edge, only where y <= 600 - 44.
      EXPECT_NEAR(395.0, text.Points[0].X + labels.MeasureText(text.Text, SketchParts::LabelFont()).X(), 1e-9);
      EXPECT_LE(text.Points[0].Y, 556.0);
    }
  }
  EXPECT_EQ((std::set<double>{0.0, 100.0, 200.0, 300.0}), bottom) << "x = 400 lies within 44 of the edge";
}

TEST(SketchGrid, AViewOfSizeZeroDrawsTheAxesOnlyAndKeepsThePreviousSpacing) {
  const sketchtest::SketchTheme theme;
  const SketchModel model = ModelIn(numeric::UnitDefinitions::Metre());
  const Box2D empty = Box2D::Init(0, 0, 0, 0);
  const auto t = SketchLayout::FitTransform(SketchLayout::Bounds(*model.Project), empty);
  EXPECT_FALSE(SketchGrid::Compute(model, t, empty).has_value());
  sketchtest::SketchProbe probe;
  EXPECT_EQ(0.25, SketchParts::DrawGrid(probe, model, t, empty, kGridColour, 0.25));
  SketchParts::DrawGridLabels(probe, model, t, empty, kGridColour, 0.0);
  ASSERT_EQ(2u, probe.Calls.size());
  for (const Call& axis : probe.Calls) {
    EXPECT_EQ("line", axis.Op);
    EXPECT_EQ(2.0, axis.Width);
    for (const auto& p : axis.Points) {
      EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
    }
  }
}

TEST(SketchGrid, AViewThatIsNotANumberDrawsNothingItCannotPlace) {
  const sketchtest::SketchTheme theme;
  const SketchModel model = ModelIn(numeric::UnitDefinitions::Metre());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Box2D broken = Box2D::Init(0, 0, nan, 600);
  const auto t = SketchLayout::FitTransform(SketchLayout::Bounds(*model.Project), broken);
  sketchtest::SketchProbe probe;
  EXPECT_EQ(0.25, SketchParts::DrawGrid(probe, model, t, broken, kGridColour, 0.25));
  SketchParts::DrawGridLabels(probe, model, t, broken, kGridColour, 0.0);
  EXPECT_TRUE(probe.Calls.empty());
}

TEST(SketchGrid, NoDirectionCountsMoreThanAThousandLines) {
  const sketchtest::SketchTheme theme;
  const SketchModel model = ModelIn(numeric::UnitDefinitions::Metre());
  // A box ten million points wide at 100 per metre: 100,000 steps across.
  const auto grid = SketchGrid::Compute(model, sketchtest::ScaleAt(100, 0, 300), Box2D::Init(0, 0, 1e7, 600));
  ASSERT_TRUE(grid.has_value());
  EXPECT_EQ(SketchGrid::kMaxLines, grid->XRange.Last - grid->XRange.First + 1);
  // An infinite corner counts nothing: no layout rather than a loop without end.
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_FALSE(SketchGrid::Compute(model, sketchtest::ScaleAt(100, 0, 300), Box2D::Init(0, 0, inf, 600)));
}

}  // namespace
}  // namespace ui::sketch
