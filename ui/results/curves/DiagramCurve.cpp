#include "ui/results/curves/DiagramCurve.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "numeric/PolylineBuffer.h"
#include "ui/results/curves/CurveLabelPoints.h"

namespace ui::results {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using numeric::DoubleVector;

namespace {

// A span the unit box can be scaled by: a positive finite number.
bool IsScalableSpan(double span) { return span > 0 && std::isfinite(span); }

bool AnyNumber(const BoundedVector& values) {
  for (const BoundedDouble& v : values.View()) {
    if (!std::isnan(v.Value())) return true;
  }
  return false;
}

// The larger magnitude of lower and upper, compared after snapping each to zero within its bound
// (upper's on a tie), as (−m, m) with m's error; exact zeros when m snaps to 0.
void MakeSymmetric(BoundedDouble& lower, BoundedDouble& upper) {
  const BoundedDouble m = std::fabs(lower.Snapped()) > std::fabs(upper.Snapped()) ? lower : upper;
  if (m.Snapped() == 0) {
    lower = BoundedDouble(0);
    upper = BoundedDouble(0);
    return;
  }
  upper = BoundedDouble::Abs(m);
  lower = -upper;
}

}  // namespace

CurveEntry DiagramCurve::Create(const std::optional<CurveSeries>& series, const NumberFormatContext& format,
                                const CurveSettings& settings) {
  auto options = std::make_shared<CurveOptions>();
  options->Units = format.Units;
  options->FormatText = format.FormatText;
  options->SignificantDigits = format.SignificantDigits;
  options->Inverted = settings.Inverted;
  options->OutlineScale = settings.OutlineScale;
  CurveEntry entry;
  entry.Options = std::move(options);
  if (series) entry.Curve = Build(*series, settings);
  return entry;
}

std::optional<DiagramCurve> DiagramCurve::Build(const CurveSeries& series, const CurveSettings& settings) {
  const std::int32_t n = series.Positions.Count();
  if (series.Values.Count() != n) {
    throw std::invalid_argument("a diagram curve needs one value per position, not " +
                                std::to_string(series.Values.Count()) + " values for " + std::to_string(n) +
                                " positions");
  }
  // A single point spans nothing, and values that are no numbers have no place on the screen
  // (their snapped form would draw them as zeros): there is no curve to draw.
  if (n < 2 || !AnyNumber(series.Values)) return std::nullopt;

  // The values with the curve's sign (an exact ±1), and their plain (snapped) form.
  const int sign = settings.Inverted ? -1 : 1;
  const BoundedVector signedValues = BoundedVector::MultiplyScalar(series.Values, BoundedDouble(sign));
  DoubleVector outline = signedValues.ToSnappedDoubleVector();
  DoubleVector samples = outline.Resample(kSampleCount);
  DiagramCurve curve;
  curve.SamplePositive = samples.GreaterThanMask(0.0);
  if (settings.OutlineScale) outline = outline.Abs() * *settings.OutlineScale;
  if (settings.SampleScale) samples = samples.Abs() * *settings.SampleScale;

  const DoubleVector positions = series.Positions.ToSnappedDoubleVector();
  double start = positions.First();
  double end = positions.Last();
  if (series.IsOpen) {
    const numeric::ValueRange extremes = positions.Range();
    start = extremes.Min;
    end = extremes.Max;
  }

  const BoundedVector minmax = signedValues.MinMax();
  BoundedDouble lower;
  BoundedDouble upper;
  if (settings.Range) {
    const ValueBounds given = settings.Inverted ? FlipRange(sign, *settings.Range) : *settings.Range;
    lower = BoundedDouble::Exact(given.first);
    upper = BoundedDouble::Exact(given.second);
  } else {
    lower = minmax.Min();
    upper = minmax.Max();
  }
  IncludeZero(lower, upper);
  if (settings.Symmetric) MakeSymmetric(lower, upper);

  // Without a span to scale by, positions and values keep their own size (and values their sign).
  const double spanX = std::fabs(end - start);
  const double spanY = std::fabs(upper.Snapped() - lower.Snapped());
  const double scaleX = IsScalableSpan(spanX) ? 1.0 / spanX : 1.0;
  const double scaleY = IsScalableSpan(spanY) ? -1.0 / spanY : 1.0;

  const DoubleVector relX = positions.SubtractScalar(start);
  const DoubleVector relOutline = outline.SubtractScalar(lower.Value());
  const DoubleVector relSamples = samples.SubtractScalar(lower.Value());

  DoubleVector simpleX;
  DoubleVector simpleY;
  numeric::PolylineBuffer first(n);
  numeric::PolylineBuffer second(n);
  DoubleVector::SimplifyPolyline(relX, relOutline, simpleX, simpleY, kSimplifyPasses, first, second,
                                 (upper.Value() - lower.Value()) * kSimplifyTolerance);
  const DoubleVector x = simpleX * scaleX;
  const DoubleVector y = simpleY * scaleY;
  const double base = (0.0 - lower.Value()) * scaleY;

  curve.Tag = series.Tag;
  if (series.IsOpen) {
    curve.OutlineX = x;
    curve.OutlineY = y;
  } else {
    // Along the curve, down to the zero line at the end and back along it to the start.
    const double x0 = x.First();
    const double xn = x.Last();
    const DoubleVector partsX[] = {DoubleVector::FromScalar(x0), x, DoubleVector::FromSequence({xn, xn, x0})};
    const DoubleVector partsY[] = {DoubleVector::FromScalar(y.First()), y,
                                   DoubleVector::FromSequence({y.Last(), base, base})};
    curve.OutlineX = DoubleVector::Concat(partsX);
    curve.OutlineY = DoubleVector::Concat(partsY);
  }
  curve.Baseline = DoubleVector::CreateXY(base, base);
  curve.Extent = DoubleVector::CreateXY(relX.First(), relX.Last());
  curve.SampleX = relX.Resample(kSampleCount) * scaleX;
  curve.SampleY = relSamples * scaleY;
  curve.ScaleX = scaleX;
  curve.ScaleY = scaleY;
  curve.StartX = start;
  curve.EndX = end;
  curve.Low = lower;
  if (settings.WithLabels) curve.LabelPoints = CurveLabelPoints::Find(series.Positions, signedValues, minmax);
  return curve;
}

void DiagramCurve::IncludeZero(BoundedDouble& lower, BoundedDouble& upper) {
  if (lower.IsZero() && upper.IsZero() && (upper - lower).IsZero()) {
    lower = BoundedDouble(0);
    upper = BoundedDouble(0);
    return;
  }
  if (upper.Value() == 0) return;
  const bool upperPositive = upper.IsNonZero() && upper.Value() > 0;
  const bool upperNegative = upper.IsNonZero() && upper.Value() < 0;
  const bool lowerNegative = lower.IsNonZero() && lower.Value() < 0;
  const bool lowerPositive = lower.IsNonZero() && lower.Value() > 0;
  if (upperPositive && !lowerNegative) {
    lower = BoundedDouble(0);
  } else if (upperNegative && !lowerPositive) {
    upper = BoundedDouble(0);
  }
}

ValueBounds DiagramCurve::FlipRange(double sign, const ValueBounds& range) {
  return {sign * range.second, sign * range.first};
}

}  // namespace ui::results
