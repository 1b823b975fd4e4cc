/*
 * Holds the colours, opacity and line width of a figure and derives the result styles of its
 * series from them. The constructor takes the colours from the current theme, and CreateSeries
 * writes them into the area and region sub-styles. Those styles are snapshots: after a change of
 * colour, width or opacity, CreateSeries must run again before the series show it.
 */
#include "ui/results/figures/SectionStyle.h"

#include <cmath>
#include <utility>

#include "geometry/drawing/Pen.h"
#include "ui/results/curves/UtilizationColor.h"
#include "ui/results/figures/ThemeGuard.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::results {

namespace {

// The label text of the limit lines and regions is the empty text, not "no text": their markers
// then draw nothing even where a caller fills in a note.
void ClearLabel(SectionSubStyle& sub, bool marks) {
  ResultStyle style = sub.PartStyle;
  style.LabelText = std::string();
  style.ShowMarks = marks;
  sub.PartStyle = std::move(style);
}

}  // namespace

// The ThemeRequired base is initialised before all members and the body, so a missing theme fails
// there and the theme pointer below can be dereferenced.
SectionStyle::SectionStyle()
    : ThemeRequired("SectionStyle"),
      CurveAreas(EmptyArray()),
      CurveAboveUpperAreas(EmptyArray()),
      CurveBelowLowerAreas(EmptyArray()),
      CurveLines(EmptyArray()) {
  const auto theme = symbols::AppTheme::Current();
  ClearLabel(UpperLimitLine, true);
  ClearLabel(LowerLimitLine, true);
  for (SectionSubStyle* region : {&MainAboveUpper, &MainBelowLower, &SecondAboveUpper, &SecondBelowLower}) {
    ClearLabel(*region, false);
  }
  // The theme's SubtleNeutral and DimmedForeground.
  fillColor_ = theme->AccentSubtle();
  lineColor_ = theme->DefaultStyleForegroundFaint();
  curveLineColor_ = theme->DefaultStyleForegroundFaint();
  exceedanceColor_ = UtilizationColor::HighStop;
}

const SubStyleArray& SectionStyle::EmptyArray() {
  // Made once, on first use, and never null, because a null array means a figure without load
  // cases.
  static const SubStyleArray empty = std::make_shared<const std::vector<SectionSubStyle>>();
  return empty;
}

std::int32_t SectionStyle::AlphaOf(double opacity) {
  const double alpha = opacity * 255.0;
  // Written as a negation so that NaN also lands here; converting NaN to an integer would be
  // undefined. An opacity of 0.5 gives 127.5 and so 127, and 1.2 gives 306, held to 255.
  if (!(alpha > 0.0)) return 0;
  if (alpha >= 255.0) return 255;
  return static_cast<std::int32_t>(alpha);
}

geometry::ColorRgba SectionStyle::FillColorWithOpacity() const { return fillColor_.WithAlpha(AlphaOf(Opacity)); }

geometry::ColorRgba SectionStyle::ExceedanceColorWithOpacity() const {
  return exceedanceColor_.WithAlpha(AlphaOf(Opacity));
}

void SectionStyle::SetMainNoteText(ResultStyle::MarkerText text) {
  ResultStyle style = MainLine.PartStyle;
  style.NoteText = std::move(text);
  MainLine.PartStyle = std::move(style);
}

std::shared_ptr<geometry::Pen> SectionStyle::CreateLimitPen(const geometry::ColorRgba& color) {
  return ResultStyle::CreateLimitPen(color);
}

geometry::ColorRgba SectionStyle::ColorForRatio(std::optional<double> ratio) {
  // A present ratio keeps its sign here, while SectionContent passes the magnitude for its bar.
  return UtilizationColor::FromRatio(ratio.value_or(0.5));
}

ResultStyle SectionStyle::CreateResultStyle() const {
  (void)RequireTheme("SectionStyle::CreateResultStyle");
  return ResultStyle::Create(lineColor_, lineWidth_);
}

void SectionStyle::CreateSeries() {
  const auto theme = RequireTheme("SectionStyle::CreateSeries");
  {
    ResultStyle style = MainArea.PartStyle;
    style.Fill = FillColorWithOpacity();
    MainArea.PartStyle = std::move(style);
  }
  {
    ResultStyle style = SecondArea.PartStyle;
    // Made only for its two pens; the rest of the area's style stays as it was.
    const ResultStyle made = CreateResultStyle();
    style.SecondaryPen = made.SecondaryPen;
    style.Stroke = made.Stroke;
    style.Fill = FillColorWithOpacity();
    style.ValueTextColor = theme->TextColor();
    style.Label = ResultStyle::EmptyPart();
    SecondArea.PartStyle = std::move(style);
  }
  for (SectionSubStyle* region : {&MainAboveUpper, &MainBelowLower, &SecondAboveUpper, &SecondBelowLower}) {
    // Starting from the present style keeps the empty label text and the switched-off marks from
    // the constructor.
    ResultStyle style = region->PartStyle;
    style.Fill = ExceedanceColorWithOpacity();
    style.Stroke = nullptr;
    style.ValueTextColor = theme->TextColor();
    style.Label = ResultStyle::EmptyPart();
    region->PartStyle = std::move(style);
  }
}

}  // namespace ui::results
