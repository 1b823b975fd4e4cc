// The diagram curve: one series of result values along the member, normalised into the unit box
// (x from 0 to 1 over the member, y scaled by the negative reciprocal of the value span, so that
// larger values lie higher on the screen), simplified, closed into a filled outline down to the
// zero line, resampled at 20 points, and with its label points.
//
// Everything here is pure arithmetic over the numbers' error bounds: no drawing. A curve entry is
// what a figure stores per series: the options the renderer labels the curve with and the curve
// itself (absent when there is nothing to draw).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numeric/BoolVector.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "numeric/UnitPreferences.h"
#include "ui/results/curves/CurveSeries.h"
#include "ui/results/curves/NumberFormatContext.h"

namespace ui::results {

// A value range (lower, upper).
using ValueBounds = std::pair<double, double>;

// The settings the renderer labels a curve with, kept beside the curve and shared by reference.
// (The diagram part builder knows them as DiagramLabelOptions: Units, NumberFormat,
// FormatOption, Negate and ValueFactor are Units, FormatText, SignificantDigits, Inverted and
// OutlineScale here.)
struct CurveOptions {
  numeric::UnitPreferences Units;
  std::string FormatText;
  std::int32_t SignificantDigits = 0;
  bool Inverted = false;
  std::optional<double> OutlineScale;
};

// How a curve is built from its series.
struct CurveSettings {
  // A fixed value range; absent: the range of the values.
  std::optional<ValueBounds> Range = std::nullopt;
  // The values are drawn with the opposite sign (a given range is turned with them).
  bool Inverted = false;
  // The resampled points show magnitudes times this scale.
  std::optional<double> SampleScale = std::nullopt;
  // The outline shows magnitudes times this scale.
  std::optional<double> OutlineScale = std::nullopt;
  // The range is made symmetric about zero.
  bool Symmetric = false;
  // The label points are searched.
  bool WithLabels = false;
};

struct CurveEntry;

struct DiagramCurve {
  // The number of evenly resampled points.
  static constexpr std::int32_t kSampleCount = 20;
  // The passes of the polyline simplification and its tolerance as a fraction of the value span.
  static constexpr std::int32_t kSimplifyPasses = 6;
  static constexpr double kSimplifyTolerance = 0.005;

  std::string_view Tag;
  // The outline in unit-box coordinates: the simplified curve, and for a closed series down to
  // the zero line at the end and back along it to the start (its first and last curve points
  // appear twice).
  numeric::DoubleVector OutlineX;
  numeric::DoubleVector OutlineY;
  // Two equal components: the scaled y of the value 0.
  numeric::DoubleVector Baseline;
  // The first and the last position relative to the start of the x range, not scaled.
  numeric::DoubleVector Extent;
  numeric::DoubleVector SampleX;
  numeric::DoubleVector SampleY;
  // True where the resampled signed value is above 0 (taken before any magnitude scaling).
  numeric::BoolVector SamplePositive;
  double ScaleX = 1.0;
  double ScaleY = 1.0;
  // The x range in member positions.
  double StartX = 0.0;
  double EndX = 0.0;
  // The lower end of the value range after widening: the value that maps to y = 0.
  numeric::BoundedDouble Low;
  // (x, y) points in member positions and signed values; empty without labels.
  std::vector<numeric::BoundedVector> LabelPoints;

  // The entry of a series: its options (made in every case) and its curve, absent when the series
  // is absent or gives no curve (see Build).
  [[nodiscard]] static CurveEntry Create(const std::optional<CurveSeries>& series,
                                         const NumberFormatContext& format, const CurveSettings& settings);

  // The curve of the series. Absent, without a failure, when there is nothing to draw: fewer than
  // two positions or values, or no value that is a number. Positions and values of different
  // lengths are std::invalid_argument.
  [[nodiscard]] static std::optional<DiagramCurve> Build(const CurveSeries& series, const CurveSettings& settings);

  // Widens (lower, upper) in place to take in zero, with every zero test the bounded one: both
  // zero with a zero span become exact zeros; an upper end of exactly 0 is left alone; a positive
  // upper end with a lower end that is zero or not negative takes a lower end of exact 0; a
  // negative upper end with a lower end that is zero or not positive takes an upper end of exact
  // 0; a range that already spans zero is left alone.
  static void IncludeZero(numeric::BoundedDouble& lower, numeric::BoundedDouble& upper);

  // The range (lower, upper) turned with the curve's sign s: (s × upper, s × lower).
  [[nodiscard]] static ValueBounds FlipRange(double sign, const ValueBounds& range);
};

struct CurveEntry {
  std::shared_ptr<const CurveOptions> Options;
  std::optional<DiagramCurve> Curve;
};

}  // namespace ui::results
