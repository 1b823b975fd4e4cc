// The section content base: the utilisation it keeps from an entry, the bar it draws beside the
// row, the marker a selection change moves, and the main line's style.
#include "ui/results/figures/SectionContent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/LabelLayout.h"
#include "tests/ui/results/curves/Printers.h"
#include "tests/ui/results/figures/ResultFiguresTestSupport.h"
#include "ui/results/curves/UtilizationColor.h"

namespace ui::results {
namespace {

using resultfigurestest::BeamEntry;
using resultfigurestest::InstalledTheme;
using resultfigurestest::MomentContent;

// The ratio is chosen by magnitude but kept with its sign: -1.2 against 0.3 stays -1.2. The equal
// pair of -0.5 and 0.5 gives 0.5.
TEST(SectionContent, TheUtilisationIsThePresentRatioOfLargerMagnitudeAndTheBarTakesTheColourOfItsSize) {
  // Stays installed for the whole test, because both the rebuild and the marker drawing fail
  // without a current theme.
  const InstalledTheme theme(false);
  const struct {
    const char* name;
    std::optional<double> first;
    std::optional<double> second;
    std::optional<double> utilization;
  } cases[] = {
      {"none", std::nullopt, std::nullopt, std::nullopt},
      {"one", std::nullopt, 0.4, 0.4},
      {"two", 0.4, 0.9, 0.9},
      {"negative, larger in magnitude", -1.2, 0.3, -1.2},
      {"negative alone", -0.7, std::nullopt, -0.7},
      {"equal magnitudes", -0.5, 0.5, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh content for each case, so that a ratio kept from the case before cannot pass for
    // this one's.
    MomentContent content;
    content.firstRatio = c.first;
    content.secondRatio = c.second;
    content.RebuildFromEntry(BeamEntry());
    EXPECT_EQ(content.Utilization(), c.utilization);
    figurestest::CallLog log;
    content.DrawUtilizationMarker(log, geometry::Box2D::Init(40, 10, 300, 44));
    // Without a ratio nothing may be drawn. The continue also keeps the checks below from reading
    // an empty optional.
    if (!c.utilization) {
      EXPECT_TRUE(log.lines.empty());
      continue;
    }
    // Must hold before the first line is read. The expected brush comes from the absolute ratio,
    // so -1.2 has the colour of 1.2.
    ASSERT_EQ(log.lines.size(), 1U);
    // A row from y 10 to 54: the bar of 66 centred on it runs from −1 to 65, at x 0 to 8.
    EXPECT_EQ(log.lines[0], "box (0, -1) (8, 65) brush " +
                                UtilizationColor::FromRatio(std::fabs(*c.utilization)).ToString());
  }
}

// The rebuild places the first marker; after that ApplyEntryValue has to replace the marker text
// and nothing else.
TEST(SectionContent, ASelectionChangeMovesOnlyTheMainLineMarker) {
  const InstalledTheme theme(false);
  MomentContent content;
  ResultEntry entry = BeamEntry();
  // Set before the rebuild, so that the rebuild itself puts a marker at 3.0 without a later
  // selection call.
  entry.SetSelection(resultfigurestest::PointAt(3.0, 45000.0));
  content.RebuildFromEntry(entry);
  ASSERT_EQ(content.figureDataCalls, 1);
  // Bound by reference, so it is read only before the next selection change.
  const auto& first = content.Style().MainLine.Text.First;
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->size(), 1U);
  EXPECT_EQ((*first)[0].Position.Value(), 3.0);
  EXPECT_EQ(content.Style().MainLine.Text.Second, calculation::TextValue::DefaultPart());
  // Curve and style are copied before the selection changes, for the comparison at the end. The
  // curve is compared by pointer, so even an equal but rebuilt curve would fail.
  const auto curve = content.Style().MainLine.Content.Curve;
  const ResultStyle style = content.Style().MainLine.PartStyle;

  DiagramSelection items = resultfigurestest::PointAt(1.0, 25000.0);
  // The selection now carries a point at 1.0 and an item at 4.5. The item wins: it fills the
  // second part, and the first part goes back to its default.
  items.Items.push_back({resultfigurestest::Bounded({4.5}), resultfigurestest::Bounded({33750.0})});
  content.ApplyEntryValue(items);
  EXPECT_EQ(content.Style().MainLine.Text.First, calculation::TextValue::DefaultPart()) << "items before the point";
  ASSERT_NE(content.Style().MainLine.Text.Second, nullptr);
  EXPECT_EQ((*content.Style().MainLine.Text.Second)[0].Position.Value(), 4.5);

  // No selection at all clears both parts, so no marker of the former selection stays behind.
  content.ApplyEntryValue(std::nullopt);
  EXPECT_TRUE(content.Style().MainLine.Text.IsEmpty());

  EXPECT_EQ(content.figureDataCalls, 1) << "no rebuild";
  EXPECT_EQ(content.Style().MainLine.Content.Curve, curve);
  EXPECT_EQ(content.Style().MainLine.PartStyle, style);
  EXPECT_EQ(content.Utilization(), 0.75);
}

// No entry is rebuilt here: the styling depends on the provider's texts and the theme alone.
TEST(SectionContent, ApplyResultStyleGivesTheMainLineTheProvidersTextsInTheHeadingColour) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const InstalledTheme theme(dark);
    MomentContent content;
    content.ApplyResultStyle();
    const ResultStyle& main = content.Style().MainLine.PartStyle;
    EXPECT_EQ(main.LabelText, ResultStyle::MarkerText(std::string("M")));
    EXPECT_EQ(main.NoteText, ResultStyle::MarkerText(std::string("max")));
    // The empty alternative means that no second label was set, which differs from a label set to
    // an empty string.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(main.SecondLabelText));
    EXPECT_EQ(main.LabelColor, theme->DefaultStyle().Normal.Main);
    EXPECT_EQ(main.NoteColor, theme->DefaultStyle().Normal.Main);
    ASSERT_NE(main.Stroke, nullptr);
    EXPECT_EQ(main.Stroke->Color(), theme->DefaultStyleForegroundFaint());
    // This fill is what SectionStyle::CreateSeries writes, so the match shows that styling the
    // main line also ran the series set-up.
    EXPECT_EQ(content.Style().MainArea.PartStyle.Fill, content.Style().FillColorWithOpacity()) << "series set up";
  }
}

TEST(ResultLabels, EachFactoryMakesANewLayoutOfItsSymbolAndMark) {
  const auto titled = ResultLabels::CreateTitled();
  EXPECT_EQ(titled->Subscript(), ResultSymbols::kMarkB);
  // Compares pointers, not contents: two calls must give two layouts, so that changing one leaves
  // the other as it was.
  EXPECT_NE(titled, ResultLabels::CreateTitled());
  EXPECT_EQ(ResultLabels::CreateDefault()->PlainText(), std::string(ResultSymbols::kAxial) + ResultSymbols::kMarkA);
  EXPECT_EQ(ResultLabels::CreateShear()->PlainText(), std::string(ResultSymbols::kShear) + ResultSymbols::kMarkB);
  EXPECT_EQ(ResultLabels::CreateLength()->PlainText(), std::string(ResultSymbols::kLength) + ResultSymbols::kMarkA);
}

}  // namespace
}  // namespace ui::results
