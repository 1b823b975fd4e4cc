/*
 * Turns diagram data given relative to a box into drawing coordinates and paints the outline,
 * arrows, baseline and texts from them. FromCurve gathers the data. Place then scales it once and
 * records in HasBox and HasSpan whether there is a usable box and something to show. The draw
 * routines only read the placed part, so Place has to run first; a default-constructed part has
 * both flags false and draws nothing. Drawing y grows downwards, which is why negative relative
 * values end up above the box's lower edge.
 */
#include "ui/sketch/figures/DiagramPart.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "ui/framework/theme/Theme.h"
#include "ui/results/curves/DiagramCurve.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {

using geometry::IDrawingTarget;
using numeric::DoubleVector;
using results::ResultStyle;

namespace {

// The span owns nothing, it points into the vector's storage. The vector must therefore outlive
// each use, as the part's own members do in DrawCurve.
std::span<const double> CoordinatesOf(const DoubleVector& v) {
  const auto view = v.View();
  return {view.Data(), static_cast<std::size_t>(view.Count())};
}

bool IsPositiveExtent(double length) { return std::isfinite(length) && length > 0; }

// A marker text that draws something: a non-empty text or a label content.
bool IsGiven(const ResultStyle::MarkerText& text) {
  if (const auto* plain = std::get_if<std::string>(&text)) return !plain->empty();
  // A null label content counts as no text, so callers can test with this function alone before
  // they measure or draw.
  if (const auto* label = std::get_if<std::shared_ptr<geometry::ILabelContent>>(&text)) return *label != nullptr;
  return false;
}

// The size of a given marker text in the font: a plain text as the target measures it, a label
// content as it measures itself.
DoubleVector MeasureMarker(IDrawingTarget& target, const ResultStyle::MarkerText& text,
                           const geometry::FontSpec& font) {
  // Call this only after IsGiven returned true: std::get throws on an alternative of another type,
  // and a null label content would be dereferenced. DrawMarker has the same precondition.
  if (const auto* plain = std::get_if<std::string>(&text)) return target.MeasureText(*plain, font);
  return std::get<std::shared_ptr<geometry::ILabelContent>>(text)->Measure(target, font);
}

void DrawMarker(IDrawingTarget& target, const ResultStyle::MarkerText& text, const geometry::FontSpec& font,
                const geometry::Brush& brush, double x, double y) {
  if (const auto* plain = std::get_if<std::string>(&text)) {
    target.DrawText(*plain, font, &brush, x, y);
  } else {
    std::get<std::shared_ptr<geometry::ILabelContent>>(text)->Draw(target, font, &brush, x, y);
  }
}

}  // namespace

DiagramPartSource DiagramPartSource::FromCurve(const results::DiagramCurve& curve) {
  DiagramPartSource source;
  source.KindTag = curve.Tag;
  source.PathXs = curve.OutlineX;
  source.PathYs = curve.OutlineY;
  source.AxisXs = curve.Extent;
  source.AxisYs = curve.Baseline;
  source.ArrowXs = curve.SampleX;
  source.ArrowYs = curve.SampleY;
  source.ArrowFlags = curve.SamplePositive;
  source.WidthFactor = curve.ScaleX;
  source.HeightFactor = curve.ScaleY;
  // The origins take no part in Place. BuildLabels hands them to the label context, where the
  // label points, unlike the outline, still have to be mapped to the box.
  source.OriginX = curve.StartX;
  source.OriginY = curve.Low.Value();
  source.LabelPoints = curve.LabelPoints;
  return source;
}

bool DiagramPartSource::HasSpan() const {
  if (!std::isfinite(HeightFactor) || HeightFactor == 0) return false;
  const double baseline = AxisYs.First();
  for (const double y : PathYs.View()) {
    // The comparison is exact, without a tolerance: with the baseline at 0, an outline of zeros is
    // flat, while a single 0.001 already counts. Infinite and NaN entries are passed over and do
    // not end the search.
    if (std::isfinite(y) && y != baseline) return true;
  }
  return false;
}

DiagramPart DiagramPart::Place(const DiagramPartSource& source, const DoubleVector& position, const DoubleVector& size,
                               bool withArrows) {
  const double w = size.X();
  const double h = size.Y();
  const double px = position.X();
  const double py = position.Y();
  DiagramPart part;
  part.WidthScale = w * source.WidthFactor;
  part.HeightScale = h * source.HeightFactor;
  // With w = 200 and px = 50, a relative x of 0.25 lands at 0.25 * 200 + 50 = 100.
  part.PathXs = source.PathXs.MultiplyAdd(w, px);
  // The offset is the box's lower edge. With h = 100 and py = 20, a relative y of 0 lands at 120
  // and one of -0.5 at 70.
  part.PathYs = source.PathYs.MultiplyAdd(h, py + h);
  part.AxisXs = source.AxisXs.MultiplyAdd(part.WidthScale, px);
  part.AxisYs = source.AxisYs.MultiplyAdd(h, py + h);
  // A part without arrows keeps none, whatever the figure asks for.
  if (withArrows && source.ArrowXs) {
    part.ArrowXs = source.ArrowXs.MultiplyAdd(w, px);
    part.ArrowYs = source.ArrowYs.MultiplyAdd(h, py + h);
    part.ArrowFlags = source.ArrowFlags;
  }
  part.HasBox = IsPositiveExtent(w) && IsPositiveExtent(h);
  // This is judged on the relative data, before scaling, so the box's size has no influence on it.
  part.HasSpan = source.HasSpan();
  return part;
}

void DiagramPart::DrawCurve(const ResultStyle& style, IDrawingTarget& target) const {
  if (!HasBox || !HasSpan) return;
  if (!style.Stroke && !style.Fill) return;
  const geometry::CoordinatePath path(CoordinatesOf(PathXs), CoordinatesOf(PathYs));
  if (style.Stroke && style.Fill) {
    const geometry::SolidBrush brush(*style.Fill);
    target.FillAndDrawPath(&brush, style.Stroke.get(), path);
  } else if (style.Stroke) {
    target.DrawPath(style.Stroke.get(), path);
  } else {
    const geometry::SolidBrush brush(*style.Fill);
    target.FillPath(&brush, path);
  }
}

void DiagramPart::DrawArrows(const ResultStyle& style, IDrawingTarget& target) const {
  // Absent arrow members are how Place(withArrows = false) switches arrows off, even when the
  // style asks for them.
  if (!HasBox || !HasSpan || !style.DrawArrows || !ArrowXs) return;
  const geometry::Pen pen(symbols::AppTheme::Current()->DiagramArrowColor(), 0.5);
  const double y0 = AxisYs.First();
  for (std::int32_t i = 0; i < ArrowXs.Count(); ++i) {
    const double x = ArrowXs.Checked(i);
    const double y = ArrowYs.Checked(i);
    const bool headAtBaseline = ArrowFlags.Checked(i);
    if (!(headAtBaseline ? style.ArrowsForPositive : style.ArrowsForNegative)) continue;
    target.DrawLine(&pen, x, y0, x, y);
    // The head shrinks with arrows shorter than 6; a tip on the baseline has none.
    const double m = std::min(1.0, std::fabs(y0 - y) / 6.0);
    if (!style.ArrowHeads || !(m > 0)) continue;
    const double halfWidth = 4.0 * m;
    const double length = 6.0 * m;
    // Both strokes start at the head's point. At the baseline they spread upwards (smaller y), at
    // a tip downwards, which suits arrows standing above the baseline.
    if (headAtBaseline) {
      target.DrawLine(&pen, x, y0, x - halfWidth, y0 - length);
      target.DrawLine(&pen, x, y0, x + halfWidth, y0 - length);
    } else {
      target.DrawLine(&pen, x, y, x - halfWidth, y + length);
      target.DrawLine(&pen, x, y, x + halfWidth, y + length);
    }
  }
}

void DiagramPart::DrawAxis(const ResultStyle& style, IDrawingTarget& target) const {
  // HasSpan is not asked here, so a part whose values are all flat still shows its baseline.
  if (!HasBox || !style.SecondaryPen) return;
  // Half of a third of a row, each snapped: 8.
  const double overhang = framework::Theme::RowSixth();
  const double xs[] = {AxisXs.First() - overhang, AxisXs.Last() + overhang};
  const double ys[] = {AxisYs.First(), AxisYs.Last()};
  // HasBox vouches for the box's size only. The position, the width factor or the axis data can
  // still bring in a NaN or an infinity, and then no line is drawn.
  if (!std::all_of(std::begin(xs), std::end(xs), [](double v) { return std::isfinite(v); }) ||
      !std::all_of(std::begin(ys), std::end(ys), [](double v) { return std::isfinite(v); })) {
    return;
  }
  target.DrawPath(style.SecondaryPen.get(), geometry::CoordinatePath(xs, ys));
}

void DiagramPart::DrawCaption(const ResultStyle& style, IDrawingTarget& target, bool showExtra,
                              const DoubleVector& position, const DoubleVector& size) const {
  if (!HasBox) return;
  const double y = position.Y() + 0.5 * size.Y();
  // The texts are centred halfway between x = 0 and the baseline's left end. With ends at 100 and
  // 400, x is 50 and x2 is 450, the same distance beyond the right end.
  const double left = AxisXs.First();
  DrawTextMarker(style, target, style.LabelText, style.SecondLabelText, showExtra, style.NoteText, {}, y, 0.5 * left,
                 AxisXs.Last() + 0.5 * left);
}

void DiagramPart::DrawTextMarker(const ResultStyle& style, IDrawingTarget& target, const ResultStyle::MarkerText& title,
                                 const ResultStyle::MarkerText& value, bool showExtra,
                                 const ResultStyle::MarkerText& subtitle, std::string_view extra, double y, double x,
                                 double x2) {
  const auto theme = symbols::AppTheme::Current();
  const geometry::FontSpec font = symbols::AppTheme::CreateFont14();
  const geometry::SolidBrush textBrush(style.LabelColor);
  // This keeps the size of the last main text drawn, because the subtitle is placed below it. It
  // stays zero when there is none, and the subtitle then moves up.
  DoubleVector above = DoubleVector::CreateXY(0.0, 0.0);
  if (IsGiven(title)) {
    above = MeasureMarker(target, title, font);
    DrawMarker(target, title, font, textBrush, x - 0.5 * above.X(), y + 0.5 * above.Y());
  }
  if (IsGiven(value)) {
    above = MeasureMarker(target, value, font);
    DrawMarker(target, value, font, textBrush, x - 0.5 * above.X(), y + 0.5 * above.Y());
  }
  if (IsGiven(subtitle)) {
    const geometry::FontSpec small = theme->Font12();
    const DoubleVector u = MeasureMarker(target, subtitle, small);
    const geometry::SolidBrush noteBrush(style.NoteColor);
    // For y = 100, a main text 20 high is drawn at y = 110 and a subtitle 14 high at 100 + 10 + 14
    // = 124.
    DrawMarker(target, subtitle, small, noteBrush, x - 0.5 * u.X(), y + 0.5 * above.Y() + u.Y());
  }
  if (showExtra && !extra.empty()) {
    const geometry::FontSpec small(font.Family(), 12.0);
    const DoubleVector q = target.MeasureText(extra, small);
    target.DrawText(extra, small, &textBrush, x2 - 0.5 * q.X(), y + 0.5 * q.Y());
  }
}

}  // namespace ui::sketch
