#pragma once

// Entered member loads built from plain numbers, for the tests of the load kernels and the member
// analysis. Header-only on purpose: the tests that include it already link the load records, and
// the shared test library stays free of engine dependencies.

#include <optional>

#include "engine/records/LoadRecords.h"
#include "numeric/BoundedDouble.h"

namespace testsupport {

inline engine::records::PointLoad PointLoadAt(double value, double position,
                                              std::optional<double> angle = std::nullopt) {
  engine::records::PointLoad load;
  load.Value = numeric::BoundedDouble::FromDouble(value);
  load.Position = numeric::BoundedDouble::FromDouble(position);
  if (angle) load.Angle = numeric::BoundedDouble::FromDouble(*angle);
  return load;
}

inline engine::records::PointMoment PointMomentAt(double value, double position) {
  engine::records::PointMoment load;
  load.Value = numeric::BoundedDouble::FromDouble(value);
  load.Position = numeric::BoundedDouble::FromDouble(position);
  return load;
}

// A load varying linearly from startValue at start to endValue at end.
inline engine::records::DistributedLoad LinearLoad(double start, double startValue, double end, double endValue,
                                                   std::optional<double> angle = std::nullopt) {
  engine::records::DistributedLoad load;
  load.StartPosition = numeric::BoundedDouble::FromDouble(start);
  load.StartValue = numeric::BoundedDouble::FromDouble(startValue);
  load.EndPosition = numeric::BoundedDouble::FromDouble(end);
  load.EndValue = numeric::BoundedDouble::FromDouble(endValue);
  if (angle) load.Angle = numeric::BoundedDouble::FromDouble(*angle);
  return load;
}

}  // namespace testsupport
