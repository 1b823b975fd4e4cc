// Scratch storage for DoubleVector::SimplifyPolyline, sized once by the caller and reused.
#pragma once

#include <cstdint>
#include <vector>

namespace numeric {

struct PolylineBuffer {
  PolylineBuffer() = default;
  // Both arrays of `count` points (the length of the polyline to be simplified); a negative
  // count is std::length_error.
  explicit PolylineBuffer(int32_t count) : X(static_cast<std::size_t>(count)), Y(static_cast<std::size_t>(count)) {}

  std::vector<double> X;
  std::vector<double> Y;
};

}  // namespace numeric
