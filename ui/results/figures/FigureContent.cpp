/*
 * Turns the series, limits and ratios of a check view into figure data and draws the stored figure
 * as a turned row chart. The constructors order the layers once, as pointers into the content's
 * own style. ShowFigure then sets the line styles and has ResultFigure::Build put new curves into
 * that same style, so the layer list stays valid from one result to the next. LayoutChart only
 * reads the layers and shows what the last ShowFigure stored.
 */
#include "ui/results/figures/FigureContent.h"

#include <algorithm>
#include <numbers>
#include <utility>

#include "engine/analysis/results/ResultEvaluation.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "numeric/QuantityKindTags.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/figures/DiagramRows.h"
#include "ui/results/figures/SectionContent.h"
#include "ui/results/figures/ThemeGuard.h"
#include "ui/sketch/figures/DiagramLabels.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

namespace {

using engine::analysis::ResultSummary;
using numeric::BoundedVector;

// Point marks and value labels show only on a dimensionless series (a utilisation).
bool MarksFor(const std::optional<FigureSeries>& series, std::size_t index) {
  // The index must be 0 to 2, the places of the series array; without a series the answer is
  // false.
  return series && (*series)[index].Tag == numeric::QuantityKindTags::Dimensionless;
}

// The larger of the present ratios; none when neither is.
std::optional<double> Larger(const std::optional<double>& a, const std::optional<double>& b) {
  // An absent ratio is passed over, not taken as 0: absent and 0.4 give 0.4, and 0.4 and 0.7 give
  // 0.7.
  if (!a) return b;
  if (!b) return a;
  return std::max(*a, *b);
}

// The main line's style of a check view: a new style of the section with the view's caption and
// the demand mark.
ResultStyle MainStyle(const SectionStyle& section, LabelText caption) {
  ResultStyle style = section.CreateResultStyle();
  style.LabelText = util::GetLocalizedText(util::TextRegistry::Default(), caption);
  style.NoteText = std::string(ResultSymbols::kDemandMark);
  style.PartOption = false;
  return style;
}

// Without a series the positions and values stay at their defaults.
void TakeSeries(ResultFigureData& data, const std::optional<FigureSeries>& series, std::size_t index) {
  if (!series) return;
  const CurveSeries& s = (*series)[index];
  data.Positions = s.Positions;
  data.Values = s.Values;
  data.KindTag = s.Tag;
}

}  // namespace

FigureContent::FigureContent() = default;

void FigureContent::ApplySeriesStyles() { style_.CreateSeries(); }

std::optional<double> FigureContent::RatioOf(const engine::analysis::CheckEntry<engine::analysis::GoverningValue>& demand) {
  return RatioOf(demand.Value ? &*demand.Value : nullptr);
}

std::optional<double> FigureContent::RatioOf(const engine::analysis::GoverningValue* value) {
  if (!value || !value->Ratio) return std::nullopt;
  const numeric::BoundedDouble ratio = *value->Ratio;
  // The exact 0.0 matters because ResultFigure compares with 0.0 when it decides that there is no
  // ratio.
  return ratio.IsZero() ? 0.0 : ratio.Value();
}

void FigureContent::LayoutChart(geometry::IDrawingTarget& target, const geometry::Box2D& box) const {
  (void)RequireTheme("FigureContent::LayoutChart");
  const double width = box.Width();
  const geometry::Box2D inner = box.Deflate(symbols::AppTheme::CompactGap(), kInsetY);
  const double height = inner.Height();

  // The highest counted pane sets the number of rows, so a pane number left out in between still
  // takes up a row.
  std::int32_t panes = 0;
  for (const LayerEntry& layer : layers_) {
    if (layer.Counted) panes = std::max(panes, layer.Pane + 1);
  }
  // Sizes below zero would mirror the rows; a box that leaves no row draws nothing.
  const double rowHeight = std::max(0.0, std::min(width - 2.0 * symbols::AppTheme::CompactGap(), kMaxRowHeight));
  // The rows run down the view, so their length comes from the height: a box 200 high has an inner
  // height of 196 and rows 152 long.
  const double length = std::max(0.0, height - 2.0 * kRowMargin);
  if (panes == 0 || !(rowHeight > 0.0) || !(length > 0.0)) return;

  const RowLayout layout{kRowMargin, 0.0, length, rowHeight, 0.0, 0.0, 0.0};
  const double cx = (inner.Left() + inner.Right()) / 2.0;
  target.SaveState();
  // After the quarter turn a row's x runs down the view and its y runs to the left, so the origin
  // goes to the right edge of the group of rows. One row 44 high starts at cx + 22 and ends at cx
  // − 22.
  target.Translate(cx + (panes * rowHeight + layout.Offset + (panes - 1) * layout.Gap) * 0.5, inner.Top());
  target.Rotate(std::numbers::pi / 2.0);
  // Both calls must get the same layers and layout, because the frames returned here are matched
  // to the rows again when the labels are drawn.
  const std::vector<sketch::DiagramPart> frames = DiagramRows::DrawFrames(target, layers_, layout, true, true, true);
  sketch::DrawnTexts collector;
  DiagramRows::DrawCurves(target, layers_, collector, layout, frames);
  target.RestoreState();
}

// One ordering is enough because the nine fixed sub-styles stay in place and ShowFigure passes no
// load-case curves, whose arrays would be replaced by each build.
StressFigureContent::StressFigureContent() { SetLayers(ResultLayout::OrderLayers(Style(), 0)); }

void StressFigureContent::ShowFigure(const std::optional<FigureSeries>& series,
                                     const std::optional<FigureLimits>& limits,
                                     const std::optional<ResultSummary>& ratios, const FigureFormat& format) {
  (void)RequireTheme("StressFigureContent::ShowFigure");
  ResultStyle style = MainStyle(Style(), LabelText::Stress);
  style.ShowMarks = MarksFor(series, 0);
  Style().MainLine.PartStyle = std::move(style);

  ResultFigureData data;
  data.Visible = true;
  TakeSeries(data, series, 0);
  if (limits) {
    data.UpperLimits = (*limits)[2];
    data.LowerLimits = ResultFigure::NegatedLimit((*limits)[2]);
  }
  if (ratios) {
    data.FirstRatio = RatioOf(ratios->First);
    // The limits are symmetric, so one ratio colours both sides.
    data.SecondRatio = data.FirstRatio;
  }
  // This also keeps the limits out of the value range, which Build takes from the curves it draws;
  // the regions beyond the limits are still built.
  data.HideLimitLines = true;
  (void)ResultFigure::Build(Style(), format, data, FigureFlags{false, true, true});
}

CombinedStressFigureContent::CombinedStressFigureContent() { SetLayers(ResultLayout::OrderLayers(Style(), 0)); }

void CombinedStressFigureContent::ShowFigure(const std::optional<FigureSeries>& series,
                                             const std::optional<FigureLimits>& limits,
                                             const std::optional<ResultSummary>& ratios, const FigureFormat& format) {
  (void)RequireTheme("CombinedStressFigureContent::ShowFigure");
  const bool marks = MarksFor(series, 2);
  ResultStyle style = MainStyle(Style(), LabelText::CombinedStress);
  style.DrawArrows = true;
  style.ArrowsForPositive = true;
  style.ArrowsForNegative = false;
  style.ShowMarks = marks;
  Style().MainLine.PartStyle = std::move(style);

  // Unlike the main line, the second area keeps its present style, and only the arrow, mark and
  // part options change.
  ResultStyle second = Style().SecondArea.PartStyle;
  second.ArrowsForNegative = false;
  second.DrawArrows = true;
  second.ArrowsForPositive = true;
  second.PartOption = false;
  second.ShowMarks = marks;
  Style().SecondArea.PartStyle = std::move(second);

  ResultFigureData data;
  data.Visible = true;
  data.Inverted = true;
  data.SampleScale = 1.0;
  TakeSeries(data, series, 2);
  // The second values bring no positions of their own: Build draws them over the positions of the
  // third series and with its kind tag, so both series need the same positions.
  if (series) data.SecondValues = (*series)[1].Values;
  if (limits) {
    data.UpperLimits = (*limits)[0];
    // The second limit is given as a magnitude and negated here: limits of 20 and 12 leave the
    // band from −12 to 20.
    data.LowerLimits = ResultFigure::NegatedLimit((*limits)[1]);
  }
  if (ratios) {
    data.FirstRatio = Larger(RatioOf(ratios->SecondPositive), RatioOf(ratios->ThirdPositive));
    data.SecondRatio = Larger(RatioOf(ratios->SecondNegative), RatioOf(ratios->ThirdNegative));
  }
  data.HideLimitLines = true;
  (void)ResultFigure::Build(Style(), format, data, FigureFlags{false, true, true});
}

}  // namespace ui::results
