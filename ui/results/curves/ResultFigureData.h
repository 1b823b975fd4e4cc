// ResultFigureData: what a result section's content gives for one result series and the result
// figure draws: the positions along the member, the main values and the individual curve of every
// load case, a second series, the two limit lines with their utilisations, and how it is shown.
//
// All vectors are in SI units and share the positions. A field a producer does not set keeps its
// default: absent, false or no value.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "numeric/BoundedVector.h"
#include "ui/results/curves/DiagramCurve.h"

namespace ui::results {

struct ResultFigureData {
  numeric::BoundedVector Positions;
  // The main values (the governing series) at the positions.
  numeric::BoundedVector Values;
  // The same series of each load case, drawn beside the main values; absent when the result has
  // no load cases.
  std::optional<std::vector<numeric::BoundedVector>> CaseValues;
  // A second series, drawn closed down to the zero line.
  numeric::BoundedVector SecondValues;
  numeric::BoundedVector UpperLimits;
  numeric::BoundedVector LowerLimits;
  // The utilisations of the upper and of the lower limit.
  std::optional<double> FirstRatio;
  std::optional<double> SecondRatio;
  // The quantity kind tag whose preferred unit labels the values (a numeric::QuantityKindTags
  // tag); carried into every shape.
  std::string_view KindTag;
  // When false the figure shows no series.
  bool Visible = false;
  // The values are drawn with the opposite sign.
  bool Inverted = false;
  // The scale of the sample points handed to the curve.
  std::optional<double> SampleScale;
  // A fixed value range for every curve of the figure; absent: from the data.
  std::optional<ValueBounds> ValueRange;
  bool HideLimitLines = false;
  // The individual curves are drawn in faded colours.
  bool Faded = false;
};

}  // namespace ui::results
