// The result figure build and the layer order: which limit lines show, the alphas of the
// load-case curves, the value range, where each shape is stored, the guard on load-case vectors
// of another length, and the back-to-front order of the layers.
#include "ui/results/figures/ResultFigure.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/Pen.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/ui/results/curves/Printers.h"
#include "tests/ui/results/figures/ResultFiguresTestSupport.h"
#include "numeric/UnitDefinitions.h"
#include "ui/results/curves/UtilizationColor.h"
#include "ui/results/figures/DiagramAxis.h"

namespace ui::results {
namespace {

using geometry::ColorRgba;
using numeric::BoundedVector;
using resultfigurestest::BeamFormat;
using resultfigurestest::BeamMoment;
using resultfigurestest::Bounded;
using resultfigurestest::InstalledTheme;

// Decides by the curve alone, because Build also fills the pen, label and content style of a shape
// it does not draw. A set stroke or content style is therefore no sign that the shape shows.
bool Drawn(const SectionSubStyle& sub) { return sub.Content.Curve != nullptr; }

TEST(ResultFigure, LimitLinesShowByTheirOwnRatioAboveHalfUnlessNoRatioIsSetOrTheyAreHidden) {
  // Has to be in place before Build and outlive the checks: the expected font is read from this
  // theme, and its destructor sets the current theme and framework options back to null.
  const InstalledTheme theme(false);
  const struct {
    const char* name;
    // Goes into the second member of FigureFlags. It brings up both lines when neither ratio is
    // set or both are 0. One ratio above 0 ends that: with 0.5 and no second ratio both lines stay
    // hidden, since 0.5 is not above one half and the other line has no ratio of its own.
    bool withoutRatios;
    std::optional<double> first;
    std::optional<double> second;
    // Wins over the flag and over the ratios: the last row has 1.2 on both sides and still expects
    // no line.
    bool hide;
    bool upper;
    bool lower;
  } cases[] = {
      {"no ratios", true, std::nullopt, std::nullopt, false, true, true},
      {"both ratios exactly 0", true, 0.0, 0.0, false, true, true},
      {"0.5 hides, the other then needs its own", true, 0.5, std::nullopt, false, false, false},
      {"0.51 shows", true, 0.51, 0.3, false, true, false},
      {"0.51 and 0 below", true, 0.51, 0.0, false, true, false},
      {"limits without ratios not asked for", false, std::nullopt, std::nullopt, false, false, false},
      {"both above half without the flag", false, 0.51, 0.9, false, true, true},
      {"hidden", true, std::nullopt, std::nullopt, true, false, false},
      {"hidden with high ratios", false, 1.2, 1.2, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SectionStyle style;
    ResultFigureData data = BeamMoment();
    // Every row, the hidden ones included, needs a moment beyond the upper limit, or the last
    // check of the loop would have no region to find.
    data.Values = BoundedVector::MultiplyScalar(data.Values, numeric::BoundedDouble::Exact(1.5));  // 67.5 > 60
    // Replaces the 0.75 that BeamMoment sets on both sides; an empty optional here really means a
    // figure without that ratio.
    data.FirstRatio = c.first;
    data.SecondRatio = c.second;
    data.HideLimitLines = c.hide;
    (void)ResultFigure::Build(style, BeamFormat(), data, FigureFlags{false, c.withoutRatios, true});
    EXPECT_EQ(Drawn(style.UpperLimitLine), c.upper);
    EXPECT_EQ(Drawn(style.LowerLimitLine), c.lower);
    // Shown or not, both lines take the colour of their ratio; the region beyond stays.
    ASSERT_NE(style.UpperLimitLine.PartStyle.Stroke, nullptr);
    // The expected colour comes from the same ColorForRatio, so these checks pin which ratio goes
    // to which line (first to upper, second to lower) and not the colours themselves. They run for
    // hidden lines as well.
    EXPECT_EQ(style.UpperLimitLine.PartStyle.Stroke->Color(), SectionStyle::ColorForRatio(c.first));
    EXPECT_EQ(style.UpperLimitLine.PartStyle.Stroke->Width(), 0.5);
    EXPECT_EQ(style.UpperLimitLine.PartStyle.ValueTextColor, SectionStyle::ColorForRatio(c.first));
    EXPECT_EQ(style.LowerLimitLine.PartStyle.Label.TextColor, SectionStyle::ColorForRatio(c.second));
    EXPECT_EQ(style.LowerLimitLine.PartStyle.Label.Font, theme->Font12());
    EXPECT_EQ(style.LowerLimitLine.PartStyle.Label.Background, nullptr);
    EXPECT_TRUE(Drawn(style.MainAboveUpper));
  }
}

TEST(ResultFigure, CurveAlphaFollowsTheShareOfEachCurveUpToTheOpacity) {
  const struct {
    // The expected alphas follow 255 × min(opacity, max(1 / n, 0.1)), cut to a whole number. One
    // curve has a share of 1, held down to 0.6: 153. Two give 127.5, so 127; three give 85; ten
    // give 25.5, so 25. Eleven would fall to 23 but stay at the 0.1 floor, 25. Zero curves give
    // the same as one, without a division by zero.
    std::size_t n;
    int alpha;
  } cases[] = {{0, 153}, {1, 153}, {3, 85}, {10, 25}, {11, 25}, {2, 127}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(ResultFigure::CurveAlpha(c.n, 0.6), c.alpha);
  }
}

// Three load cases at opacity 0.6 give 85; faded, the fills take 85 × 0.1 = 8 and the stroke its
// own alpha 76 × 0.3 = 22.
TEST(ResultFigure, LoadCaseCurvesTakeTheirAlphasAndFadeTogether) {
  const InstalledTheme theme(false);
  for (const bool faded : {false, true}) {
    SCOPED_TRACE(faded ? "faded" : "plain");
    SectionStyle style;
    ResultFigureData data = BeamMoment();
    // Peaks at 67.5 kN·m against the limit of 60, while the plain moment stops at 45. With one
    // high case among three, exactly one region beyond the upper limit is due, and none below the
    // lower one.
    const BoundedVector high = BoundedVector::MultiplyScalar(data.Values, numeric::BoundedDouble::Exact(1.5));
    data.CaseValues = std::vector<BoundedVector>{data.Values, high, data.Values};
    data.Faded = faded;
    const SubStyleArray lines = ResultFigure::Build(style, BeamFormat(), data, FigureFlags{});
    // Compares the arrays as pointers: Build hands back the very array it stored in the style, so
    // a change made through one is seen through the other.
    ASSERT_EQ(lines, style.CurveLines);
    ASSERT_EQ(style.CurveAreas->size(), 3U);
    ASSERT_EQ(style.CurveLines->size(), 3U);
    ASSERT_EQ(style.CurveAboveUpperAreas->size(), 1U) << "only the high case passes the upper limit";
    // Present but empty. With load cases given, an array without shapes is not null; only a figure
    // without load cases leaves the arrays null.
    EXPECT_TRUE(style.CurveBelowLowerAreas->empty());
    const int fill = faded ? 8 : 85;
    EXPECT_EQ((*style.CurveAreas)[0].PartStyle.Fill, theme->AccentSubtle().WithAlpha(fill));
    // Areas and lines split the work: an area has a fill and no stroke, a line a stroke and no
    // fill. Setting both on one of them would paint the same edge or surface twice.
    EXPECT_EQ((*style.CurveAreas)[0].PartStyle.Stroke, nullptr);
    // The region beyond the limit takes the same alpha as the ordinary fill, so it fades with it
    // from 85 to 8; the alpha is the first argument of the colour.
    EXPECT_EQ((*style.CurveAboveUpperAreas)[0].PartStyle.Fill, ColorRgba(fill, 213, 15, 15));
    const SectionSubStyle& line = (*style.CurveLines)[2];
    EXPECT_EQ(line.PartStyle.Fill, std::nullopt);
    ASSERT_NE(line.PartStyle.Stroke, nullptr);
    EXPECT_EQ(line.PartStyle.Stroke->Width(), 0.5);
    // The stroke's alpha is separate from the fill's: it fades by 0.3 and not by 0.1, so a faded
    // line keeps 22 where its area drops to 8.
    EXPECT_EQ(line.PartStyle.Stroke->Color(), theme->DefaultStyleForegroundFaint().WithAlpha(faded ? 22 : 76));
    EXPECT_FALSE(line.PartStyle.ShowMarks);
    EXPECT_TRUE(Drawn(line));
    EXPECT_TRUE(line.Content.Curve->LabelPoints.empty());
  }
}

TEST(ResultFigure, RangeOfVectorsSpansEveryVectorAndWidensAFlatSetToZero) {
  const struct {
    const char* name;
    // Minimum and maximum are taken over all vectors together, and only if they are equal is the
    // range stretched to zero. So {1, 2} with {5, 3} stays at 1 to 5 and does not start at 0,
    // while {2, 2} with {2} becomes 0 to 2. A negative flat set has its upper end raised: −2 to 0.
    std::vector<BoundedVector> vectors;
    ValueBounds range;
  } cases[] = {
      {"no vector", {}, {0.0, 0.0}},
      {"all 3", {Bounded({3, 3, 3})}, {0.0, 3.0}},
      {"all -2", {Bounded({-2, -2})}, {-2.0, 0.0}},
      {"all 0", {Bounded({0, 0})}, {0.0, 0.0}},
      {"-1 to 4", {Bounded({-1, 2, 4})}, {-1.0, 4.0}},
      {"two vectors", {Bounded({1, 2}), Bounded({5, 3})}, {1.0, 5.0}},
      {"two flat vectors of one value", {Bounded({2, 2}), Bounded({2})}, {0.0, 2.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResultFigure::RangeOfVectors(c.vectors), c.range);
  }
}

TEST(ResultFigure, EachShapeIsStoredInItsSubStyleAndOnlyTheMainLineAndLimitsCarryLabels) {
  const InstalledTheme theme(false);
  SectionStyle style;
  ResultFigureData data = BeamMoment();
  // Passes both limits: above +60 kN·m near midspan, and the second series below −60.
  data.Values = BoundedVector::MultiplyScalar(data.Values, numeric::BoundedDouble::Exact(1.5));
  // Has to follow the scaling above, since it negates the values already multiplied by 1.5. Taken
  // from the plain moment it would reach only −45 and not pass the lower limit of −60.
  data.SecondValues = BoundedVector::MultiplyScalar(data.Values, numeric::BoundedDouble::Exact(-1.0));
  data.LowerLimits = BoundedVector::MultiplyScalar(data.UpperLimits, numeric::BoundedDouble::Exact(-1.0));
  (void)ResultFigure::Build(style, BeamFormat(), data, FigureFlags{});
  // The moment is never negative, so the main series cannot pass the lower limit; its negative
  // cannot pass the upper one. That is why exactly those two regions are expected without a curve.
  const struct {
    const char* name;
    const SectionSubStyle& sub;
    bool drawn;
    bool labels;
  } rows[] = {
      {"MainArea", style.MainArea, true, false},
      {"MainLine", style.MainLine, true, true},
      {"SecondArea", style.SecondArea, true, false},
      {"UpperLimitLine", style.UpperLimitLine, true, true},
      {"LowerLimitLine", style.LowerLimitLine, true, true},
      {"MainAboveUpper", style.MainAboveUpper, true, false},
      {"MainBelowLower", style.MainBelowLower, false, false},
      {"SecondAboveUpper", style.SecondAboveUpper, false, false},
      {"SecondBelowLower", style.SecondBelowLower, true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_EQ(Drawn(row.sub), row.drawn);
    // Checked for the two undrawn regions too: units are in place whether or not there is a curve.
    ASSERT_NE(row.sub.ContentStyle, nullptr);
    EXPECT_EQ(row.sub.ContentStyle->Units.GetUnit(numeric::QuantityKindTags::Moment),
              figurestest::BeamUnits().GetUnit(numeric::QuantityKindTags::Moment));
    // An undrawn shape has a null curve, so its label points must not be read.
    if (row.drawn) {
      EXPECT_EQ(!row.sub.Content.Curve->LabelPoints.empty(), row.labels);
    }
  }
  // Every curve shares one range: the main line's 67.5 kN·m and the limits' ±60 kN·m span
  // −67.5 (the second series) to 67.5.
  EXPECT_EQ(style.MainLine.Content.Curve->Low.Value(), -67500.0);
  EXPECT_EQ(style.UpperLimitLine.Content.Curve->Low.Value(), -67500.0);
  EXPECT_TRUE(style.CurveLines == nullptr && style.CurveAreas == nullptr) << "no load cases: no arrays";
}

TEST(ResultFigure, AHiddenFigureStoresNoCurveButStillStylesItsLimitLines) {
  const InstalledTheme theme(false);
  SectionStyle style;
  ResultFigureData data = BeamMoment();
  data.Visible = false;
  data.FirstRatio = 1.2;
  // One load case is given so that the arrays exist: the checks at the end dereference them and
  // expect them empty, not null.
  data.CaseValues = std::vector<BoundedVector>{data.Values};
  (void)ResultFigure::Build(style, BeamFormat(), data, FigureFlags{});
  for (const SectionSubStyle* sub : {&style.MainArea, &style.MainLine, &style.SecondArea, &style.UpperLimitLine,
                                     &style.LowerLimitLine, &style.MainAboveUpper, &style.SecondBelowLower}) {
    EXPECT_FALSE(Drawn(*sub));
  }
  EXPECT_EQ(style.UpperLimitLine.PartStyle.Stroke->Color(), UtilizationColor::HighStop);
  EXPECT_TRUE(style.CurveAreas->empty());
  EXPECT_TRUE(style.CurveLines->empty());
}

TEST(ResultFigure, ALoadCaseOfAnotherLengthIsLeftOutAndReportedOnce) {
  const InstalledTheme theme(false);
  SectionStyle style;
  ResultFigureData data = BeamMoment();
  // The beam has 13 positions, so the vectors of 3 and 1 values do not fit and the two copies of
  // the moment do.
  data.CaseValues = std::vector<BoundedVector>{data.Values, Bounded({1, 2, 3}), data.Values, Bounded({4})};
  // Stands before Build, because the message to be checked is raised during that call.
  const testsupport::CapturedReports reports(services::Guard::Soft());
  (void)ResultFigure::Build(style, BeamFormat(), data, FigureFlags{});
  EXPECT_EQ(style.CurveLines->size(), 2U);
  EXPECT_EQ(style.CurveAreas->size(), 2U);
  // Two vectors are dropped but one message is raised. It quotes the length of the first misfit,
  // 3, and only counts the other.
  ASSERT_EQ(reports->messages.size(), 1U);
  EXPECT_EQ(reports->messages[0],
            "a load-case curve must hold one value per position: expected 13, found 3; 2 of them left out of the "
            "figure");
}

// Turns each layer into a short text such as "MainArea-1": name, plus for counted or minus for not
// counted, then the pane. Layers are recognised by address, so the style must be the same object
// that was given to OrderLayers; a copy would match nothing. All entries of one array get one
// name, so the order of the load cases within an array does not show.
std::vector<std::string> NamesOf(const std::vector<LayerEntry>& layers, const SectionStyle& style) {
  const struct {
    const SectionSubStyle* sub;
    const char* name;
  } fixed[] = {{&style.MainArea, "MainArea"},
               {&style.MainLine, "MainLine"},
               {&style.SecondArea, "SecondArea"},
               {&style.UpperLimitLine, "Upper"},
               {&style.LowerLimitLine, "Lower"},
               {&style.MainAboveUpper, "MainAbove"},
               {&style.MainBelowLower, "MainBelow"},
               {&style.SecondAboveUpper, "SecondAbove"},
               {&style.SecondBelowLower, "SecondBelow"}};
  const struct {
    const SubStyleArray& array;
    const char* name;
  } arrays[] = {{style.CurveAreas, "CurveArea"},
                {style.CurveAboveUpperAreas, "CurveAbove"},
                {style.CurveBelowLowerAreas, "CurveBelow"},
                {style.CurveLines, "CurveLine"}};
  std::vector<std::string> names;
  for (const LayerEntry& layer : layers) {
    // A layer that matches nothing stays in the list as "?", so it makes the comparison fail
    // instead of vanishing.
    std::string name = "?";
    for (const auto& f : fixed) {
      if (layer.Element == f.sub) name = f.name;
    }
    for (const auto& a : arrays) {
      // The arrays are null for a style built without load cases.
      if (!a.array) continue;
      for (const SectionSubStyle& sub : *a.array) {
        if (layer.Element == &sub) name = a.name;
      }
    }
    names.push_back(name + (layer.Counted ? "+" : "-") + std::to_string(layer.Pane));
  }
  return names;
}

TEST(ResultLayout, OrdersTheLayersBackToFrontAndCountsTheMainAreasOnlyWithoutLoadCaseAreas) {
  const InstalledTheme theme(false);
  {
    // Never built, yet all nine fixed shapes are listed: the order does not depend on whether a
    // shape has a curve.
    SectionStyle fresh;
    EXPECT_EQ(NamesOf(ResultLayout::OrderLayers(fresh, 0), fresh),
              (std::vector<std::string>{"MainArea+0", "SecondArea+0", "MainAbove+0", "MainBelow+0", "SecondAbove+0",
                                        "SecondBelow+0", "Upper+0", "Lower+0", "MainLine+0"}));
  }
  {
    // Positions and values only, with no limits, second series or load cases. The list is the same
    // as for the unbuilt style, apart from the pane number.
    SectionStyle onlyLine;
    ResultFigureData data;
    data.Positions = Bounded({0, 1, 2});
    data.Values = Bounded({1, 3, 2});
    data.KindTag = numeric::QuantityKindTags::Moment;
    data.Visible = true;
    (void)ResultFigure::Build(onlyLine, BeamFormat(), data, FigureFlags{});
    EXPECT_EQ(NamesOf(ResultLayout::OrderLayers(onlyLine, 2), onlyLine),
              (std::vector<std::string>{"MainArea+2", "SecondArea+2", "MainAbove+2", "MainBelow+2", "SecondAbove+2",
                                        "SecondBelow+2", "Upper+2", "Lower+2", "MainLine+2"}));
  }
  {
    SectionStyle full;
    ResultFigureData data = BeamMoment();
    // The high and low cases reach 67.5 and −67.5 kN·m, one past each limit, which gives one
    // CurveAbove and one CurveBelow next to two areas and two lines. With load-case areas present
    // the main area and the four regions beyond the limits are no longer counted, while the second
    // area still is.
    const BoundedVector high = BoundedVector::MultiplyScalar(data.Values, numeric::BoundedDouble::Exact(1.5));
    const BoundedVector low = BoundedVector::MultiplyScalar(data.Values, numeric::BoundedDouble::Exact(-1.5));
    data.SecondValues = data.Values;
    data.CaseValues = std::vector<BoundedVector>{high, low};
    (void)ResultFigure::Build(full, BeamFormat(), data, FigureFlags{});
    EXPECT_EQ(NamesOf(ResultLayout::OrderLayers(full, 1), full),
              (std::vector<std::string>{"MainArea-1", "SecondArea+1", "MainAbove-1", "MainBelow-1", "SecondAbove-1",
                                        "SecondBelow-1", "CurveArea+1", "CurveArea+1", "CurveAbove+1", "CurveBelow+1",
                                        "Upper+1", "Lower+1", "CurveLine+1", "CurveLine+1", "MainLine+1"}));
  }
}

TEST(DiagramAxis, TheBaseUnitIsTheSiUnitOfTheTagsKindAndAnUnknownTagFails) {
  EXPECT_EQ(DiagramAxis{numeric::QuantityKindTags::Moment}.BaseUnit(), numeric::UnitDefinitions::NewtonMetre().Key);
  EXPECT_EQ(DiagramAxis{numeric::QuantityKindTags::SecondaryLength}.BaseUnit(), numeric::UnitDefinitions::Metre().Key);
  EXPECT_THROW((void)DiagramAxis{"NoSuchKind"}.BaseUnit(), std::out_of_range);
}

}  // namespace
}  // namespace ui::results
