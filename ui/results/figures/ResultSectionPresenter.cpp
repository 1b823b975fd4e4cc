/*
 * Shows a calculation result as two figures and three guide curves, and marks a position along the
 * member on both figures. Styles and data travel separately: CreateStyles prepares the sub-styles
 * from the theme, while ShowFigure turns the result's series, limits and ratios into figure data
 * and stores the curves in their slots. ShowFigure also keeps its shapes, which ShowValues later
 * interpolates, so a position can be marked only after shapes have been shown. CreateStyles
 * replaces the main lines' whole styles, so a call after ShowValues puts the placeholder notes
 * back until the next value.
 */
#include "ui/results/figures/ResultSectionPresenter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/analysis/results/ResultEvaluation.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/TextLabel.h"
#include "numeric/QuantityKindTags.h"
#include "services/core/NumberText.h"
#include "services/core/TextRecord.h"
#include "ui/results/curves/DiagramCurve.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/figures/ThemeGuard.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/LocalizedText.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

namespace {

using numeric::BoundedVector;

// The smallest and the largest value of a vector; (0, 0) for an absent or empty one.
std::pair<double, double> ValueExtremes(const BoundedVector& values) {
  // This test comes before MinMax, whose two results are indexed below.
  if (values.IsAbsent() || values.Count() == 0) return {0.0, 0.0};
  const BoundedVector extremes = values.MinMax();
  return {extremes[0].Value(), extremes[1].Value()};
}

// The larger of two numbers; a NaN first one is taken.
double LargerKeepingNaN(double first, double second) { return std::isnan(first) || first >= second ? first : second; }
// A NaN on either side wins, since a comparison with NaN is false and then yields the second
// number: (3, NaN) gives NaN, where std::min would give 3. The range of a series with undefined
// values therefore stays visibly undefined.
double SmallerKeepingNaN(double first, double second) { return std::isnan(first) || first <= second ? first : second; }

// The point of a series at a position along the member: the value there by linear interpolation
// between the neighbouring samples. None without a series, outside its positions, or for positions
// and values of different lengths.
std::optional<calculation::TextSegment> MarkedPoint(const CurveSeries& series, const numeric::BoundedDouble& at) {
  const BoundedVector& x = series.Positions;
  const BoundedVector& y = series.Values;
  // Equal lengths make every index into the positions valid for the values too.
  if (x.IsAbsent() || y.IsAbsent() || x.Count() == 0 || x.Count() != y.Count()) return std::nullopt;
  const double p = at.Value();
  // The ends themselves are inside. The test and the search below rely on positions in ascending
  // order.
  if (!std::isfinite(p) || p < x[0].Value() || p > x.Last().Value()) return std::nullopt;
  for (std::int32_t i = 0; i + 1 < x.Count(); ++i) {
    const double x0 = x[i].Value();
    const double x1 = x[i + 1].Value();
    // A position on a shared sample belongs to the interval ending there. With positions 0, 2, 2,
    // 4 and values 0, 10, -5, -5, position 2 gives 10, the value before the jump.
    if (p > x1) continue;
    // Between positions 2 and 6, p = 3 gives t = 0.25, so values 10 and 30 yield 15. The zero
    // covers a series that starts with two equal positions, where the division would be by zero;
    // the first value is taken.
    const double t = x1 > x0 ? (p - x0) / (x1 - x0) : 0.0;
    const double value = y[i].Value() + t * (y[i + 1].Value() - y[i].Value());
    return calculation::TextSegment{at, numeric::BoundedDouble::FromDouble(value)};
  }
  // Reached only by a series of one sample asked at exactly that position, as the loop then has no
  // interval to search.
  return calculation::TextSegment{at, y.Last()};
}

// Compares with the sign, not by magnitude: -0.9 and 0.2 give 0.2. A missing ratio leaves the
// other one, and two missing ones give none.
std::optional<double> LargerRatio(const std::optional<double>& a, const std::optional<double>& b) {
  if (!a) return b;
  if (!b) return a;
  return std::max(*a, *b);
}

// A section text whose key has no entry is the empty text.
std::string PresenterText(SectionText key) { return util::TextRegistry::Default().GetOrEmpty(to_key(key))->Get(); }

// Works on a copy of the slot's style, so the empty label and note texts set by the constructor
// survive.
void StyleGuideCurve(calculation::SectionSubStyle& slot, const symbols::AppTheme& theme) {
  ResultStyle style = slot.PartStyle;
  style.Fill = geometry::ColorRgba(0, 255, 255, 255);
  style.Stroke = ResultSectionPresenter::CreateGuidePen();
  style.Label = ResultSectionPresenter::CreateLabelStyle();
  style.ValueTextColor = theme.TextColor();
  slot.PartStyle = std::move(style);
}

// An absent series is passed on as it is, so the slot is still written and does not keep the curve
// of an earlier result.
void StoreGuideCurve(calculation::SectionSubStyle& slot, const std::optional<CurveSeries>& series,
                     const FigureFormat& format, const ValueBounds& range, bool inverted) {
  CurveSettings settings;
  settings.WithLabels = true;
  settings.Range = range;
  settings.Inverted = inverted;
  // The same scale as the second figure's data in ShowFigure, over which the inverted curves lie.
  if (inverted) settings.SampleScale = 1.0;
  ResultFigure::StoreCurve(
      slot, DiagramCurve::Create(series, NumberFormatContext{format.Units, format.FormatText, format.SignificantDigits},
                                 settings));
}

}  // namespace

ResultSectionPresenter::ResultSectionPresenter(ISectionSpanTarget& target, std::vector<LayerEntry>& layers)
    : target_(target), layers_(layers) {
  // StyleGuideCurve does not touch these texts, so they need setting only here.
  for (calculation::SectionSubStyle* slot : {&firstCurve_, &secondCurve_, &thirdCurve_}) {
    slot->PartStyle.LabelText = std::string();
    slot->PartStyle.NoteText = std::string();
  }
}

void ResultSectionPresenter::OrderLayers() {
  // The entries refer to this presenter's own sub-styles by address, so the list must not be used
  // after the presenter is gone.
  std::vector<LayerEntry> layers{{&secondCurve_, 0, true}, {&thirdCurve_, 0, true}, {&firstCurve_, 1, true}};
  for (const LayerEntry& entry : ResultLayout::OrderLayers(secondStyle_, 0)) layers.push_back(entry);
  for (const LayerEntry& entry : ResultLayout::OrderLayers(firstStyle_, 1)) layers.push_back(entry);
  // The list is replaced whole, so the call in every ShowFigure does not pile up duplicates;
  // entries added by others are dropped as well.
  layers_ = std::move(layers);
}

void ResultSectionPresenter::CreateStyles() {
  const auto theme = RequireTheme("ResultSectionPresenter::CreateStyles");
  const geometry::ColorRgba foreground = theme->DefaultStyleForeground();
  const geometry::ColorRgba heading = theme->DefaultStyle().Normal.Main;
  firstStyle_.CreateSeries();
  secondStyle_.CreateSeries();

  ResultStyle first = secondStyle_.CreateResultStyle();
  first.LabelText = util::GetLocalizedText(util::TextRegistry::Default(), LabelText::Stress);
  first.NoteText = std::string(kNotePlaceholder);
  first.LabelColor = foreground;
  first.NoteColor = heading;
  firstStyle_.MainLine.PartStyle = std::move(first);

  ResultStyle second = secondStyle_.CreateResultStyle();
  second.LabelText = util::GetLocalizedText(util::TextRegistry::Default(), LabelText::CombinedStress);
  second.NoteText = std::string(kNotePlaceholder);
  second.DrawArrows = true;
  second.ArrowsForNegative = false;
  // The space separates the number from the word that follows it.
  second.PositiveSuffix = " " + PresenterText(SectionText::TensionSuffix);
  second.NegativeSuffix = " " + PresenterText(SectionText::CompressionSuffix);
  second.LabelColor = foreground;
  second.NoteColor = heading;
  secondStyle_.MainLine.PartStyle = std::move(second);

  for (calculation::SectionSubStyle* slot : {&firstCurve_, &secondCurve_, &thirdCurve_}) StyleGuideCurve(*slot, *theme);
}

void ResultSectionPresenter::ShowFigure(const std::optional<PresenterShapes>& shapes,
                                        const std::optional<FigureSeries>& curveShapes,
                                        const std::optional<FigureLimits>& limits,
                                        const std::optional<engine::analysis::ResultSummary>& ratios,
                                        const FigureFormat& format) {
  (void)RequireTheme("ResultSectionPresenter::ShowFigure");
  OrderLayers();
  // Absent shapes clear the earlier ones, so ShowValues cannot mark a series that is no longer
  // shown.
  shapes_ = shapes;

  double start = 0.0;
  double span = 0.0;
  // The first figure's positions alone set the span: positions from 1.5 to 7.5 give start 1.5 and
  // span 6.
  if (shapes && !(*shapes)[0].Positions.IsAbsent() && (*shapes)[0].Positions.Count() > 0) {
    const BoundedVector& positions = (*shapes)[0].Positions;
    start = positions[0].Value();
    span = positions.Last().Value() - start;
  }
  target_.SetSpan(numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, span)
                      .WithPreferredDisplayUnit(numeric::QuantityKindTags::Length, format.Units),
                  start);

  double width = 0.0;
  double low = 0.0;
  double high = 0.0;
  if (curveShapes) {
    const auto [firstMin, firstMax] = ValueExtremes((*curveShapes)[0].Values);
    // Values from -3 to 8 give width 8 and the range -8 to 8, which keeps zero in the middle of
    // the pane.
    width = LargerKeepingNaN(std::fabs(firstMin), std::fabs(firstMax));
    const auto [secondMin, secondMax] = ValueExtremes((*curveShapes)[1].Values);
    const auto [thirdMin, thirdMax] = ValueExtremes((*curveShapes)[2].Values);
    // One range covers both curves: -2 to 5 and -4 to 3 give -4 to 5. An empty series counts as
    // (0, 0) and so pulls the range to include zero.
    low = SmallerKeepingNaN(secondMin, thirdMin);
    high = LargerKeepingNaN(secondMax, thirdMax);
  }
  const FigureFlags flags{false, true, true};

  ResultFigureData first;
  if (shapes) {
    first.Positions = (*shapes)[0].Positions;
    first.Values = (*shapes)[0].Values;
    first.KindTag = (*shapes)[0].Tag;
  }
  if (limits) {
    first.UpperLimits = (*limits)[2];
    // One limit series serves both sides, so the limits are symmetric about zero, and a single
    // ratio stands for both below.
    first.LowerLimits = ResultFigure::NegatedLimit((*limits)[2]);
  }
  if (ratios) {
    first.FirstRatio = FigureContent::RatioOf(ratios->First);
    first.SecondRatio = first.FirstRatio;
  }
  first.Visible = true;
  first.ValueRange = ValueBounds{-width, width};
  first.HideLimitLines = true;
  (void)ResultFigure::Build(firstStyle_, format, first, flags);

  const auto curve = [&](std::size_t i) -> std::optional<CurveSeries> {
    if (!curveShapes) return std::nullopt;
    return (*curveShapes)[i];
  };
  // Takes the same range as the first figure, so that curve and figure share one scale.
  StoreGuideCurve(firstCurve_, curve(0), format, ValueBounds{-width, width}, false);

  ResultFigureData second;
  if (shapes) {
    second.Positions = (*shapes)[1].Positions;
    second.Values = (*shapes)[1].Values;
    second.KindTag = (*shapes)[1].Tag;
  }
  if (limits) {
    second.UpperLimits = (*limits)[0];
    // Here the lower side has its own limit series, negated to lie below zero.
    second.LowerLimits = ResultFigure::NegatedLimit((*limits)[1]);
  }
  if (ratios) {
    // Two checks share each side of this figure and the larger ratio counts: 0.4 and 0.7 give 0.7.
    second.FirstRatio =
        LargerRatio(FigureContent::RatioOf(ratios->SecondPositive), FigureContent::RatioOf(ratios->ThirdPositive));
    second.SecondRatio =
        LargerRatio(FigureContent::RatioOf(ratios->SecondNegative), FigureContent::RatioOf(ratios->ThirdNegative));
  }
  second.Visible = true;
  second.Inverted = true;
  second.SampleScale = 1.0;
  // The guide curves' range, not that of the figure's own values; both curves below receive it
  // too.
  second.ValueRange = ValueBounds{low, high};
  second.HideLimitLines = true;
  (void)ResultFigure::Build(secondStyle_, format, second, flags);

  StoreGuideCurve(secondCurve_, curve(1), format, ValueBounds{low, high}, true);
  StoreGuideCurve(thirdCurve_, curve(2), format, ValueBounds{low, high}, true);
}

void ResultSectionPresenter::ShowValues(const std::optional<numeric::BoundedDouble>& value,
                                        const FigureFormat& format) {
  // Each main line marks the value's position on its own series (the first figure's on the first
  // shape, the second's on the second), labelled with the series' value there.
  const auto mark = [&](std::size_t shape) -> std::optional<calculation::TextSegment> {
    if (!value || !shapes_) return std::nullopt;
    return MarkedPoint((*shapes_)[shape], *value);
  };
  firstStyle_.MainLine.SetText(mark(0), nullptr);
  secondStyle_.MainLine.SetText(mark(1), nullptr);

  // Without a value the note still shows a length of zero, although no point is marked.
  const double length = value && !value->IsZero() ? value->Value() : 0.0;
  const std::string text = services::NumberText::FormatQuantity(
      numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, length), numeric::QuantityKindTags::Length,
      &format.Units, services::TextRecord(format.FormatText, format.SignificantDigits), false, true, true, false, true);
  const std::string note = std::string(kValuePrefix) + text;
  firstStyle_.MainLine.PartStyle.NoteText = note;
  secondStyle_.MainLine.PartStyle.NoteText = note;
}

std::shared_ptr<geometry::Pen> ResultSectionPresenter::CreateGuidePen() {
  const auto theme = RequireTheme("ResultSectionPresenter::CreateGuidePen");
  auto pen = std::make_shared<geometry::Pen>();
  pen->SetColor(theme->AccentSubtle());
  pen->SetWidth(0.5);
  pen->SetDashStyle(geometry::Pen::kDashed);
  const auto dash = framework::Theme::HalfRowInset();
  // Each pen gets its own copy of the pattern, so changing one pen's dashes leaves the others
  // alone.
  pen->SetDashPattern(std::make_shared<std::vector<float>>(dash.begin(), dash.end()));
  return pen;
}

geometry::TextLabelStyle ResultSectionPresenter::CreateLabelStyle() {
  const auto theme = RequireTheme("ResultSectionPresenter::CreateLabelStyle");
  const geometry::ColorRgba heading = theme->DefaultStyle().Normal.Main;
  geometry::TextLabelStyle style;
  // The cast drops the fraction: an alpha of 255 gives 76.5 and so 76.
  style.TextColor = heading.WithAlpha(static_cast<std::int32_t>(heading.A * 0.3));
  style.Font = theme->Font12();
  return style;
}

}  // namespace ui::results
