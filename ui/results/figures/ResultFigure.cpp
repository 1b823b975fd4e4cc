/*
 * Builds the curves of a section figure and lists its drawing layers. Build first decides which
 * shapes exist, then settles one value range for them all, and only then makes the diagram curves,
 * since each curve is created with that range. The nine fixed sub-styles are overwritten in place,
 * while the load-case curves go into new arrays. Layers that OrderLayers took from the earlier
 * arrays must therefore be ordered again after such a build.
 */
#include "ui/results/figures/ResultFigure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "geometry/drawing/Pen.h"
#include "services/guard/Guard.h"
#include "ui/results/curves/FigureShapes.h"
#include "ui/results/figures/ThemeGuard.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::results {

namespace {

using calculation::ValueSlot;
using geometry::ColorRgba;
using numeric::BoundedVector;

// What one build shares between its series: the data, how it labels, the value range once known
// and the three colours of the load-case curves.
struct FigureDisplay {
  // Held by reference, so a display must not outlive the arguments of the Build call that made it.
  const ResultFigureData& data;
  const FigureFormat& format;
  bool symmetric = false;
  // Has to be set before the first BuildElement, which copies it into the settings of the curve.
  ValueBounds range{0.0, 0.0};
  // The three colours are filled in after the fixed sub-styles are done, and must be set before
  // the first CreateCurveSubStyle call that uses them.
  ColorRgba curveFill;
  ColorRgba curveExceedanceFill;
  ColorRgba curveStroke;

  // An absent shape is passed on as it is; the entry that comes back may hold no curve, which
  // StoreCurve accepts.
  [[nodiscard]] CurveEntry BuildElement(const std::optional<CurveSeries>& shape, bool withLabels) const {
    CurveSettings settings;
    settings.Range = range;
    settings.Inverted = data.Inverted;
    settings.SampleScale = data.SampleScale;
    settings.Symmetric = symmetric;
    settings.WithLabels = withLabels;
    return DiagramCurve::Create(shape, NumberFormatContext{format.Units, format.FormatText, format.SignificantDigits},
                                settings);
  }

  // Starts from the default part style and clears the caption and the marks, so that many
  // load-case curves do not repeat them. Areas and regions pass only a fill and lines only a
  // stroke; the one left out is cleared.
  [[nodiscard]] SectionSubStyle CreateCurveSubStyle(const std::optional<CurveSeries>& shape,
                                                    const std::optional<ColorRgba>& stroke,
                                                    const std::optional<ColorRgba>& fill) const {
    SectionSubStyle sub;
    ResultStyle style = sub.PartStyle;
    style.LabelText = std::string();
    style.ShowMarks = false;
    if (stroke) {
      auto pen = std::make_shared<geometry::Pen>();
      pen->SetColor(*stroke);
      pen->SetWidth(0.5);
      style.Stroke = std::move(pen);
    } else {
      style.Stroke = nullptr;
    }
    style.Fill = fill;
    sub.PartStyle = std::move(style);
    Store(sub, BuildElement(shape, false));
    return sub;
  }

  static void Store(SectionSubStyle& sub, CurveEntry entry) { ResultFigure::StoreCurve(sub, std::move(entry)); }
};

bool Present(const BoundedVector& v) { return !v.IsAbsent(); }

// Absent and exactly zero ratios count as no ratio.
bool NoRatio(const std::optional<double>& ratio) { return !ratio || *ratio == 0.0; }

// The result always holds a series, even for absent values, so callers test for presence first.
// Build passes open as true for curves drawn as lines and false for areas.
std::optional<CurveSeries> Series(const ResultFigureData& data, const BoundedVector& values, bool open) {
  return CurveSeries{data.KindTag, data.Positions, values, open};
}

// The limit line's dashed pen, text colour and label in the colour of its utilisation.
void StyleLimitLine(SectionSubStyle& sub, const std::optional<double>& ratio, const symbols::AppTheme& theme) {
  // Works on a copy of the part style and puts it back, so settings not named here are kept. Build
  // calls this even when the limit line itself is left out.
  const ColorRgba color = SectionStyle::ColorForRatio(ratio);
  ResultStyle style = sub.PartStyle;
  style.Stroke = SectionStyle::CreateLimitPen(color);
  style.ValueTextColor = color;
  geometry::TextLabelStyle label;
  label.TextColor = color;
  label.Font = theme.Font12();
  style.Label = std::move(label);
  sub.PartStyle = std::move(style);
}

// The load-case vectors that can be drawn against the positions; one of another length is left
// out and reported once for the whole build.
std::vector<const BoundedVector*> DrawableCases(const ResultFigureData& data) {
  // The pointers lead into data.CaseValues and are valid only as long as the data is.
  std::vector<const BoundedVector*> cases;
  if (!data.CaseValues) return cases;
  // Without positions the expected count is 0, so a present vector that has values is left out.
  const std::int32_t expected = Present(data.Positions) ? data.Positions.Count() : 0;
  std::int32_t skipped = 0;
  std::int32_t firstFound = 0;
  for (const BoundedVector& c : *data.CaseValues) {
    // An absent vector is passed over silently and does not count as skipped in the report.
    if (!Present(c)) continue;
    if (c.Count() != expected) {
      // Only the first wrong length is kept for the message: with 5 positions and vectors of 5, 4
      // and 3 values, one is drawn and the report says expected 5, found 4, 2 left out.
      if (skipped++ == 0) firstFound = c.Count();
      continue;
    }
    cases.push_back(&c);
  }
  if (skipped > 0) {
    services::Guard::Fail(services::Guard::Soft(),
                          "a load-case curve must hold one value per position: expected " + std::to_string(expected) +
                              ", found " + std::to_string(firstFound) + "; " + std::to_string(skipped) +
                              " of them left out of the figure");
  }
  return cases;
}

}  // namespace

std::int32_t ResultFigure::CurveAlpha(std::size_t curveCount, double opacity) {
  // n = 0 gives an infinite share, so the opacity alone counts.
  const double share = 1.0 / static_cast<double>(curveCount);
  // From 11 curves on the opacity plays no part. Ten curves still reach the line below, where a
  // share of 0.1 gives 25 at most; 4 curves at opacity 0.5 give 0.25 × 255, cut to 63.
  if (share < 0.1) return 25;
  return SectionStyle::AlphaOf(std::min(opacity, share));
}

SubStyleArray ResultFigure::Build(SectionStyle& style, const FigureFormat& format, const ResultFigureData& data,
                                  const FigureFlags& flags) {
  const auto theme = RequireTheme("ResultFigure::Build");
  FigureDisplay display{data, format, flags.Symmetric, {0.0, 0.0}, {}, {}, {}};
  // When the data is not visible no shape is made, but the stores below still run and so clear the
  // curves of the previous build.
  const bool shown = data.Visible;
  const bool values = Present(data.Values);
  const bool second = Present(data.SecondValues);
  const bool upper = Present(data.UpperLimits);
  const bool lower = Present(data.LowerLimits);
  // Holds only if both ratios are absent or zero. With ratios of 0.7 and 0.3 only the upper line
  // is drawn, and with 0.4 and none neither is.
  const bool noRatios = flags.LimitsWithoutRatios && NoRatio(data.FirstRatio) && NoRatio(data.SecondRatio);

  std::optional<CurveSeries> mainArea;
  std::optional<CurveSeries> mainRange;
  std::optional<CurveSeries> secondArea;
  std::optional<CurveSeries> upperLine;
  std::optional<CurveSeries> lowerLine;
  std::optional<CurveSeries> mainAbove;
  std::optional<CurveSeries> mainBelow;
  std::optional<CurveSeries> secondAbove;
  std::optional<CurveSeries> secondBelow;
  if (shown && values) {
    // The filled area is cut off at the limits, while mainRange keeps the full values, so that the
    // value range also covers the parts beyond the limits.
    mainArea = FigureShapes::ClampedArea(data.Positions, data.Values, data.UpperLimits, data.LowerLimits, data.KindTag);
    mainRange = Series(data, data.Values, false);
  }
  if (shown && second) secondArea = Series(data, data.SecondValues, false);
  // The ratio must exceed 0.5; at exactly 0.5 the line stays hidden.
  if (shown && upper && (noRatios || (data.FirstRatio && *data.FirstRatio > 0.5)) && !data.HideLimitLines) {
    upperLine = Series(data, data.UpperLimits, true);
  }
  if (shown && lower && (noRatios || (data.SecondRatio && *data.SecondRatio > 0.5)) && !data.HideLimitLines) {
    lowerLine = Series(data, data.LowerLimits, true);
  }
  // The regions depend on the limits alone, not on the ratios or HideLimitLines, so they show even
  // where the limit line does not.
  if (shown && values && upper) {
    mainAbove = FigureShapes::ExceedanceArea(data.Positions, data.Values, data.UpperLimits, data.KindTag,
                                             LimitSide::Above);
  }
  if (shown && values && lower) {
    mainBelow = FigureShapes::ExceedanceArea(data.Positions, data.Values, data.LowerLimits, data.KindTag,
                                             LimitSide::Below);
  }
  if (shown && second && upper) {
    secondAbove = FigureShapes::ExceedanceArea(data.Positions, data.SecondValues, data.UpperLimits, data.KindTag,
                                               LimitSide::Above);
  }
  if (shown && second && lower) {
    secondBelow = FigureShapes::ExceedanceArea(data.Positions, data.SecondValues, data.LowerLimits, data.KindTag,
                                               LimitSide::Below);
  }

  // A given range wins. Otherwise only the main values, the second area and the limit lines
  // actually drawn count; load-case values do not enter the range.
  if (data.ValueRange) {
    display.range = *data.ValueRange;
  } else {
    std::vector<CurveSeries> ranged;
    for (const auto* shape : {&mainRange, &secondArea, &upperLine, &lowerLine}) {
      if (*shape) ranged.push_back(**shape);
    }
    display.range = ValueRange(ranged);
  }

  FigureDisplay::Store(style.MainArea, display.BuildElement(mainArea, false));
  // The main line is the open form of the same values and always gets labels; the limit lines get
  // them only if the flags ask for it.
  FigureDisplay::Store(style.MainLine,
                       display.BuildElement(shown && values ? Series(data, data.Values, true) : std::nullopt, true));
  FigureDisplay::Store(style.SecondArea, display.BuildElement(secondArea, false));
  FigureDisplay::Store(style.UpperLimitLine, display.BuildElement(upperLine, flags.LabelLimits));
  StyleLimitLine(style.UpperLimitLine, data.FirstRatio, *theme);
  FigureDisplay::Store(style.LowerLimitLine, display.BuildElement(lowerLine, flags.LabelLimits));
  StyleLimitLine(style.LowerLimitLine, data.SecondRatio, *theme);
  FigureDisplay::Store(style.MainAboveUpper, display.BuildElement(mainAbove, false));
  FigureDisplay::Store(style.MainBelowLower, display.BuildElement(mainBelow, false));
  FigureDisplay::Store(style.SecondAboveUpper, display.BuildElement(secondAbove, false));
  FigureDisplay::Store(style.SecondBelowLower, display.BuildElement(secondBelow, false));

  // Counts every load-case vector, including those DrawableCases leaves out. An empty list gives
  // 0, for which CurveAlpha uses the opacity alone.
  const std::size_t caseCount = data.CaseValues ? data.CaseValues->size() : 1;
  const std::int32_t alpha = CurveAlpha(caseCount, style.Opacity);
  display.curveFill = style.FillColor().WithAlpha(alpha);
  display.curveExceedanceFill = style.ExceedanceColor().WithAlpha(alpha);
  display.curveStroke = style.CurveLineColor();
  if (data.Faded) {
    // The fraction is cut off: a fill alpha of 25 fades to 2, and a stroke alpha of 255 to 76.
    const auto faded = static_cast<std::int32_t>(alpha * 0.1);
    display.curveFill = display.curveFill.WithAlpha(faded);
    display.curveExceedanceFill = display.curveExceedanceFill.WithAlpha(faded);
    display.curveStroke = display.curveStroke.WithAlpha(static_cast<std::int32_t>(display.curveStroke.A * 0.3));
  }

  // No load-case list gives null arrays, while an empty list or a hidden figure gives empty ones;
  // OrderLayers treats both alike.
  if (!data.CaseValues) {
    style.CurveAreas = nullptr;
    style.CurveAboveUpperAreas = nullptr;
    style.CurveBelowLowerAreas = nullptr;
    style.CurveLines = nullptr;
    return style.CurveLines;
  }
  // New arrays are filled instead of clearing the old ones, so anyone who still shares an earlier
  // array keeps it unchanged.
  auto areas = std::make_shared<std::vector<SectionSubStyle>>();
  auto above = std::make_shared<std::vector<SectionSubStyle>>();
  auto below = std::make_shared<std::vector<SectionSubStyle>>();
  auto lines = std::make_shared<std::vector<SectionSubStyle>>();
  if (shown) {
    const std::vector<const BoundedVector*> cases = DrawableCases(data);
    for (const BoundedVector* c : cases) {
      areas->push_back(display.CreateCurveSubStyle(
          FigureShapes::ClampedArea(data.Positions, *c, data.UpperLimits, data.LowerLimits, data.KindTag), std::nullopt,
          display.curveFill));
    }
    if (upper) {
      for (const BoundedVector* c : cases) {
        auto region = FigureShapes::ExceedanceArea(data.Positions, *c, data.UpperLimits, data.KindTag, LimitSide::Above);
        // A curve without a region adds no entry, so an index into this array, or into the one
        // below, does not tell which load case it belongs to.
        if (region) above->push_back(display.CreateCurveSubStyle(region, std::nullopt, display.curveExceedanceFill));
      }
    }
    if (lower) {
      for (const BoundedVector* c : cases) {
        auto region = FigureShapes::ExceedanceArea(data.Positions, *c, data.LowerLimits, data.KindTag, LimitSide::Below);
        if (region) below->push_back(display.CreateCurveSubStyle(region, std::nullopt, display.curveExceedanceFill));
      }
    }
    // One line per drawable case, in order; after a skipped vector the indices no longer match
    // those of CaseValues.
    for (const BoundedVector* c : cases) {
      lines->push_back(display.CreateCurveSubStyle(Series(data, *c, true), display.curveStroke, std::nullopt));
    }
  }
  style.CurveAreas = std::move(areas);
  style.CurveAboveUpperAreas = std::move(above);
  style.CurveBelowLowerAreas = std::move(below);
  style.CurveLines = std::move(lines);
  return style.CurveLines;
}

ValueBounds ResultFigure::ValueRange(std::span<const CurveSeries> shapes) {
  std::vector<BoundedVector> vectors;
  vectors.reserve(shapes.size());
  for (const CurveSeries& shape : shapes) vectors.push_back(shape.Values);
  return RangeOfVectors(vectors);
}

ValueBounds ResultFigure::RangeOfVectors(std::span<const numeric::BoundedVector> vectors) {
  if (vectors.empty()) return {0.0, 0.0};
  // The infinities make the first vector's bounds replace both start values.
  double lower = std::numeric_limits<double>::infinity();
  double upper = -std::numeric_limits<double>::infinity();
  for (const BoundedVector& v : vectors) {
    const numeric::DoubleVector range = v.MinMax().ToDoubleVector();
    lower = std::min(lower, range[0]);
    upper = std::max(upper, range[1]);
  }
  // Only a flat range is changed: (0, 0) stays as it is, and (3, 5) is not stretched down to zero.
  if (lower == upper) {
    if (!(lower < 0.0)) lower = 0.0;
    if (!(upper > 0.0)) upper = 0.0;
  }
  return {lower, upper};
}

std::vector<LayerEntry> ResultLayout::OrderLayers(const SectionStyle& style, std::int32_t pane) {
  // Per-curve areas take over the counting from the main area and the four regions; those five are
  // still listed and drawn, but no longer add panes.
  const bool alone = !style.CurveAreas || style.CurveAreas->empty();
  std::vector<LayerEntry> layers;
  // The sub-style is taken by reference so that its address is that of the style's own member; a
  // copy would leave a dangling pointer in the layer.
  const auto add = [&](const SectionSubStyle& sub, bool counted) { layers.push_back({&sub, pane, counted}); };
  const auto addAll = [&](const SubStyleArray& array) {
    if (!array) return;
    for (const SectionSubStyle& sub : *array) add(sub, true);
  };
  add(style.MainArea, alone);
  add(style.SecondArea, true);
  for (const SectionSubStyle* region :
       {&style.MainAboveUpper, &style.MainBelowLower, &style.SecondAboveUpper, &style.SecondBelowLower}) {
    add(*region, alone);
  }
  addAll(style.CurveAreas);
  addAll(style.CurveAboveUpperAreas);
  addAll(style.CurveBelowLowerAreas);
  add(style.UpperLimitLine, true);
  add(style.LowerLimitLine, true);
  addAll(style.CurveLines);
  // Added last so that it is drawn on top of everything else.
  add(style.MainLine, true);
  return layers;
}

void ResultFigure::StoreCurve(SectionSubStyle& sub, CurveEntry entry) {
  // A slot is set even when the entry has no curve, which removes the curve of an earlier build
  // from the sub-style.
  ValueSlot slot;
  slot.ContentStyle = std::move(entry.Options);
  if (entry.Curve) slot.Content.Curve = std::make_shared<const DiagramCurve>(std::move(*entry.Curve));
  ValueSlot::Set(sub, std::move(slot));
}

BoundedVector ResultFigure::NegatedLimit(const BoundedVector& limit) {
  if (limit.IsAbsent()) return {};
  // The factor is exact, so it brings no error of its own into the bounds: limits of 2 and 5
  // become −2 and −5.
  return BoundedVector::MultiplyScalar(limit, numeric::BoundedDouble::Exact(-1.0));
}

}  // namespace ui::results
