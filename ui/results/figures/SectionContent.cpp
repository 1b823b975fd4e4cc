/*
 * Carries a result entry through to a styled figure, a marker and a utilisation bar.
 * ApplyResultStyle sets up the styles, and RebuildFromEntry asks the concrete content for its
 * figure data, builds the figure into the shared style, and keeps the governing ratio.
 * DrawUtilizationMarker later reads that ratio, so it draws nothing until an entry with a ratio
 * has arrived. The label factories at the end build small text-and-subscript layouts and share no
 * state with the content.
 */
#include "ui/results/figures/SectionContent.h"

#include <cmath>
#include <string>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/SolidBrush.h"
#include "ui/results/curves/UtilizationColor.h"
#include "ui/results/entry/ResultEntry.h"
#include "ui/results/entry/TextKeys.h"
#include "ui/results/figures/ResultFigure.h"
#include "ui/results/figures/ThemeGuard.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace ui::results {

SectionContent::SectionContent() = default;

void SectionContent::ApplyResultStyle() {
  const auto theme = RequireTheme("SectionContent::ApplyResultStyle");
  // The heading colour of the default style: the first colour of its heading (normal) option.
  const geometry::ColorRgba heading = theme->DefaultStyle().Normal.Main;
  style_.CreateSeries();
  ResultStyle style = style_.CreateResultStyle();
  // The three texts come from the concrete content's overrides and are gathered on a local style,
  // so the main line changes only once all of them are there.
  style.LabelText = LabelTextPart();
  style.SecondLabelText = SecondLabelPart();
  style.NoteText = NoteTextPart();
  style.LabelColor = heading;
  style.NoteColor = heading;
  style_.MainLine.PartStyle = std::move(style);
}

void SectionContent::RebuildFromEntry(const ResultEntry& entry) {
  (void)RequireTheme("SectionContent::RebuildFromEntry");
  const ResultFigureData data = GetFigureData(entry.Block(), entry.InvertFlag());
  (void)ResultFigure::Build(style_, FigureFormat{entry.Units(), entry.FormatText(), entry.SignificantDigits()}, data,
                            FigureFlags{false, true, true});
  // Overwritten even when the entry has no ratios, so the bar of an earlier entry disappears.
  utilization_ = LargestRatio(data.FirstRatio, data.SecondRatio);
  ApplyEntryValue(entry.Selection());
}

// Needs no rebuild of the figure, so a changed selection alone can move the marker.
void SectionContent::ApplyEntryValue(const std::optional<DiagramSelection>& selection) {
  const auto point = SelectedPoint(selection);
  const calculation::TextSegments items = SelectedItems(selection);
  std::optional<calculation::TextSegment> marked;
  if (point) marked = calculation::TextSegment{point->first, point->second};
  style_.MainLine.SetText(marked, items);
}

void SectionContent::DrawUtilizationMarker(geometry::IDrawingTarget& target, const geometry::Box2D& rowBox) {
  (void)RequireTheme("SectionContent::DrawUtilizationMarker");
  if (!utilization_) return;
  const geometry::SolidBrush brush(UtilizationColor::FromRatio(std::fabs(*utilization_)));
  // A row with top 10 and height 100 puts the bar's top at 10 + (100 - 66) / 2 = 27. In a row
  // lower than 66 the offset is negative and the bar extends past both edges equally.
  const geometry::Box2D bar =
      geometry::Box2D::Init(0.0, rowBox.Top() + (rowBox.Height() - kBarHeight) / 2.0, kBarWidth, kBarHeight);
  geometry::DrawingTargetExtensions::DrawBox(target, &brush, bar, kBarRadius);
}

std::optional<double> SectionContent::LargestRatio(const std::optional<double>& first,
                                                   const std::optional<double>& second) {
  if (!first) return second;
  if (!second) return first;
  const double a = std::fabs(*first);
  const double b = std::fabs(*second);
  // Of equal magnitudes the positive one, so that a pair of ±u reads as u.
  if (a == b) return std::max(*first, *second);
  // The sign is kept: -0.9 and 0.7 give -0.9. Drawing takes the magnitude itself.
  return b > a ? second : first;
}

namespace {

std::shared_ptr<geometry::LabelLayout> Label(std::string text, std::string subscript) {
  auto label = geometry::LabelLayout::Init();
  label->SetText(std::move(text));
  label->SetSubscript(std::move(subscript));
  return label;
}

}  // namespace

// The caption is looked up at the call, whereas the other three factories use fixed symbols.
std::shared_ptr<geometry::LabelLayout> ResultLabels::CreateTitled() {
  return Label(util::GetLocalizedText(util::TextRegistry::Default(), LabelText::LimitedLength), ResultSymbols::kMarkB);
}

std::shared_ptr<geometry::LabelLayout> ResultLabels::CreateDefault() {
  return Label(ResultSymbols::kAxial, ResultSymbols::kMarkA);
}

std::shared_ptr<geometry::LabelLayout> ResultLabels::CreateShear() {
  return Label(ResultSymbols::kShear, ResultSymbols::kMarkB);
}

std::shared_ptr<geometry::LabelLayout> ResultLabels::CreateLength() {
  return Label(ResultSymbols::kLength, ResultSymbols::kMarkA);
}

}  // namespace ui::results
