// Four numbers carried together (the section figures pass margins and paired extents this way).
#pragma once

#include <string>

namespace geometry {

struct QuadValue {
  double First = 0.0;
  double Second = 0.0;
  double Third = 0.0;
  double Fourth = 0.0;

  // "QuadValue(first, second, third, fourth)".
  [[nodiscard]] std::string ToString() const;
  friend bool operator==(const QuadValue&, const QuadValue&) = default;
};

}  // namespace geometry
