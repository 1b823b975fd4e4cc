// The section style under a light and a dark theme: what a new style holds, the opacity rule, the
// series styles CreateSeries sets up (and the ones it leaves alone), and the theme guard.
#include "ui/results/figures/SectionStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/analysis/results/ResultEvaluation.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/results/curves/Printers.h"
#include "tests/ui/results/figures/ResultFiguresTestSupport.h"
#include "ui/results/curves/UtilizationColor.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/results/figures/FigureContent.h"
#include "ui/results/figures/SectionContent.h"

namespace ui::results {
namespace {

using geometry::ColorRgba;
using resultfigurestest::InstalledTheme;

// True only for a label that holds a string of no characters. A label never set holds another
// alternative, for which get_if gives null, so the answer is false.
bool EmptyLabel(const SectionSubStyle& sub) {
  const auto* text = std::get_if<std::string>(&sub.PartStyle.LabelText);
  return text != nullptr && text->empty();
}

// Walks the sub-styles of a newly made style in three groups: the main and second parts have no
// label set, the limit lines have an empty label and show marks, and the exceedance regions have
// an empty label and no marks.
TEST(SectionStyle, ANewStyleHoldsTheThemeColoursAndMarksItsLimitAndRegionLabelsEmpty) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const InstalledTheme theme(dark);
    const SectionStyle style;
    EXPECT_EQ(style.FillColor(), theme->AccentSubtle());
    EXPECT_EQ(style.LineColor(), theme->DefaultStyleForegroundFaint());
    // Pins the alpha as a number, since the comparison above would still hold if the theme and the
    // style changed together.
    EXPECT_EQ(style.LineColor().A, 76);
    EXPECT_EQ(style.CurveLineColor(), theme->DefaultStyleForegroundFaint());
    EXPECT_EQ(style.ExceedanceColor(), ColorRgba(255, 213, 15, 15));
    EXPECT_EQ(style.Opacity, 0.6);
    EXPECT_EQ(style.LineWidth(), 1.0);
    // Takes the addresses of the members, so the loop sees the pointers the style holds rather
    // than copies of the arrays.
    for (const SubStyleArray* array :
         {&style.CurveAreas, &style.CurveAboveUpperAreas, &style.CurveBelowLowerAreas, &style.CurveLines}) {
      ASSERT_NE(*array, nullptr);
      EXPECT_TRUE((*array)->empty());
      // Pointer equality: the four members start on one shared empty array, so they can be
      // iterated without a null check.
      EXPECT_EQ(*array, SectionStyle::EmptyArray());
    }
    struct Row {
      const char* name;
      // A reference into the style above, so a row must not outlive it.
      const SectionSubStyle& sub;
      bool emptyLabel;
      bool marks;
    };
    const Row rows[] = {
        {"MainArea", style.MainArea, false, true},
        {"MainLine", style.MainLine, false, true},
        {"SecondArea", style.SecondArea, false, true},
        {"UpperLimitLine", style.UpperLimitLine, true, true},
        {"LowerLimitLine", style.LowerLimitLine, true, true},
        {"MainAboveUpper", style.MainAboveUpper, true, false},
        {"MainBelowLower", style.MainBelowLower, true, false},
        {"SecondAboveUpper", style.SecondAboveUpper, true, false},
        {"SecondBelowLower", style.SecondBelowLower, true, false},
    };
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      EXPECT_EQ(EmptyLabel(row.sub), row.emptyLabel);
      // A label that is not an empty string could still hold some other text, so the unset state
      // is checked separately.
      if (!row.emptyLabel) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(row.sub.PartStyle.LabelText));
      }
      EXPECT_EQ(row.sub.PartStyle.ShowMarks, row.marks);
      EXPECT_EQ(row.sub.Content.Curve, nullptr);
    }
  }
}

// The opacity is multiplied by 255, cut to its integer part and kept within 0 to 255: 0.999 gives
// 254.745 and so 254, while 1.5 gives 255 and -0.2 gives 0.
TEST(SectionStyle, OpacityBecomesAnAlphaByItsIntegerPart) {
  const InstalledTheme theme(false);
  SectionStyle style;
  const struct {
    double opacity;
    int alpha;
  } cases[] = {{0.6, 153}, {1.0, 255}, {0.999, 254}, {0.0, 0}, {1.5, 255}, {-0.2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opacity);
    // One style serves all the cases, because the colours are worked out from the current opacity
    // on each call and not stored.
    style.Opacity = c.opacity;
    EXPECT_EQ(SectionStyle::AlphaOf(c.opacity), c.alpha);
    // The alpha replaces the one the colour came with and is not multiplied into it; the
    // exceedance colour likewise loses its own 255.
    EXPECT_EQ(style.FillColorWithOpacity(), theme->AccentSubtle().WithAlpha(c.alpha));
    EXPECT_EQ(style.ExceedanceColorWithOpacity(), ColorRgba(c.alpha, 213, 15, 15));
  }
}

TEST(SectionStyle, ColorForRatioTakesHalfWithoutARatioAndLimitPensAreDashedFiveOnFiveOff) {
  const InstalledTheme theme(false);
  // A missing ratio is coloured as if it were 0.5, which keeps it apart from a ratio of 0.0,
  // coloured with the low stop.
  EXPECT_EQ(SectionStyle::ColorForRatio(std::nullopt), UtilizationColor::FromRatio(0.5));
  // A ratio above 1 gives exactly the high stop, so the colour does not run on past the end of the
  // scale.
  EXPECT_EQ(SectionStyle::ColorForRatio(1.2), UtilizationColor::HighStop);
  EXPECT_EQ(SectionStyle::ColorForRatio(0.0), UtilizationColor::LowStop);
  const auto pen = SectionStyle::CreateLimitPen(UtilizationColor::MidStop);
  EXPECT_EQ(pen->Color(), UtilizationColor::MidStop);
  EXPECT_EQ(pen->Width(), 0.5);
  EXPECT_EQ(pen->DashStyle(), geometry::Pen::kDashed);
  ASSERT_NE(pen->DashPattern(), nullptr);
  EXPECT_EQ(*pen->DashPattern(), (std::vector<float>{5.0F, 5.0F}));
}

// Changes the colours, width and opacity, runs CreateSeries, then compares with a style on which
// it was not run. An opacity of 0.5 gives 127.5 and so an alpha of 127.
TEST(SectionStyle, CreateSeriesStylesTheAreasAndRegionsFromTheCurrentColoursAndLeavesTheLinesAlone) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const InstalledTheme theme(dark);
    SectionStyle style;
    style.Opacity = 0.5;
    style.SetFillColor(ColorRgba(255, 10, 20, 30));
    style.SetLineColor(ColorRgba(255, 1, 2, 3));
    style.SetLineWidth(2.0);
    // Made under the same theme as the changed style, so any difference comes from the setters or
    // CreateSeries and not from the theme.
    const SectionStyle untouched;
    // Has to follow the setters, because it reads the fill, line colour, width and opacity as they
    // are at this moment.
    style.CreateSeries();

    EXPECT_EQ(style.MainArea.PartStyle.Fill, ColorRgba(127, 10, 20, 30));
    // Starts from the untouched style and changes the fill alone. Comparing whole styles then
    // catches a change in any other compared field.
    ResultStyle mainArea = untouched.MainArea.PartStyle;
    mainArea.Fill = ColorRgba(127, 10, 20, 30);
    EXPECT_EQ(style.MainArea.PartStyle, mainArea) << "only the fill changes";

    // Unlike the main area, the second area also gets an outline, drawn with the current line
    // colour and width.
    const ResultStyle& second = style.SecondArea.PartStyle;
    EXPECT_EQ(second.Fill, ColorRgba(127, 10, 20, 30));
    ASSERT_NE(second.Stroke, nullptr);
    EXPECT_EQ(second.Stroke->Color(), ColorRgba(255, 1, 2, 3));
    EXPECT_EQ(second.Stroke->Width(), 2.0);
    // The secondary pen keeps its own width of 0.5 although the line width was set to 2.0.
    ASSERT_NE(second.SecondaryPen, nullptr);
    EXPECT_EQ(second.SecondaryPen->Width(), 0.5);
    EXPECT_EQ(second.ValueTextColor, theme->TextColor());

    // The regions take their fill from the exceedance colour and not from the fill colour set
    // above. Their empty labels and hidden marks must survive the restyling.
    for (const SectionSubStyle* region :
         {&style.MainAboveUpper, &style.MainBelowLower, &style.SecondAboveUpper, &style.SecondBelowLower}) {
      EXPECT_EQ(region->PartStyle.Fill, ColorRgba(127, 213, 15, 15));
      EXPECT_EQ(region->PartStyle.Stroke, nullptr);
      EXPECT_EQ(region->PartStyle.ValueTextColor, theme->TextColor());
      EXPECT_FALSE(region->PartStyle.ShowMarks);
      EXPECT_TRUE(EmptyLabel(*region));
    }
    // Neither the setters nor CreateSeries reach the line styles. The main line gets its style
    // from SectionContent::ApplyResultStyle instead.
    EXPECT_EQ(style.MainLine.PartStyle, untouched.MainLine.PartStyle);
    EXPECT_EQ(style.UpperLimitLine.PartStyle, untouched.UpperLimitLine.PartStyle);
    EXPECT_EQ(style.LowerLimitLine.PartStyle, untouched.LowerLimitLine.PartStyle);
  }
}

TEST(SectionStyle, MainNoteTextReplacesTheMainLineStyleWithAChangedCopy) {
  const InstalledTheme theme(false);
  SectionStyle style;
  // A copy, not a reference, so it still holds the old style after the note text is set.
  const ResultStyle before = style.MainLine.PartStyle;
  style.SetMainNoteText(std::string("max"));
  // Only the note differs, so a setter that rebuilt the style from defaults or dropped another
  // field would fail the comparison.
  ResultStyle expected = before;
  expected.NoteText = std::string("max");
  EXPECT_EQ(style.MainLine.PartStyle, expected);
}

// Every entry point that reads the theme says who called without one.
TEST(ResultFigureTheme, WithoutOneEveryStyleCallFailsThroughTheStrictGuardNamingItsCaller) {
  // Optionals, because making these objects needs a theme while the calls below need them to
  // outlive it. They are filled inside the inner block and used after the theme there is gone.
  std::optional<SectionStyle> style;
  std::optional<resultfigurestest::MomentContent> content;
  std::optional<StressFigureContent> stress;
  {
    const InstalledTheme theme(false);
    style.emplace();
    content.emplace();
    stress.emplace();
  }
  // The calls are stored as functions so that they run inside the try block below, and not while
  // the table is being built.
  const struct {
    const char* caller;
    std::function<void()> call;
  } cases[] = {
      {"SectionStyle", [] { const SectionStyle made; }},
      {"SectionStyle::CreateSeries", [&] { style->CreateSeries(); }},
      {"SectionStyle::CreateResultStyle", [&] { (void)style->CreateResultStyle(); }},
      {"ResultFigure::Build",
       [&] { (void)ResultFigure::Build(*style, resultfigurestest::BeamFormat(), {}, FigureFlags{}); }},
      {"SectionContent::ApplyResultStyle", [&] { content->ApplyResultStyle(); }},
      {"SectionContent::RebuildFromEntry", [&] { content->RebuildFromEntry(resultfigurestest::BeamEntry()); }},
      {"SectionContent::DrawUtilizationMarker",
       [&] {
         // The content was never rebuilt, so the guard has to fail before it matters whether there
         // is a ratio to draw.
         figurestest::CallLog log;
         content->DrawUtilizationMarker(log, geometry::Box2D::Init(0, 0, 10, 10));
       }},
      {"StressFigureContent::ShowFigure",
       [&] { stress->ShowFigure(std::nullopt, std::nullopt, std::nullopt, resultfigurestest::BeamFormat()); }},
      {"FigureContent::LayoutChart",
       [&] {
         figurestest::CallLog log;
         stress->LayoutChart(log, geometry::Box2D::Init(0, 0, 320, 220));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caller);
    try {
      c.call();
      // Reached only when the call returned normally. An exception of another type is not caught
      // here and fails the test through the test framework.
      ADD_FAILURE() << "no failure";
    } catch (const services::GuardFailure& failure) {
      // The fixed words follow the caller's name directly, so a message naming
      // SectionStyle::CreateSeries does not satisfy the case for SectionStyle.
      EXPECT_NE(std::string(failure.what()).find(std::string(c.caller) + " needs a current application theme"),
                std::string::npos)
          << failure.what();
    }
  }
}

}  // namespace
}  // namespace ui::results
