// The shape as the class its kind name says, for the kind-dependent section formulas, and the
// base value of a length.
#pragma once

#include <string>
#include <string_view>

#include "engine/codes/sections/ParametricShape.h"
#include "services/guard/Exceptions.h"

namespace engine::analysis::detail {

// The shape as a Shape; services::InvalidCastError naming both kinds when it is of another class.
template <class Shape>
const Shape& As(const engine::codes::ParametricShape& shape) {
  const auto* typed = dynamic_cast<const Shape*>(&shape);
  if (typed == nullptr) {
    throw services::InvalidCastError("a shape of kind " + std::string(shape.KindName()) +
                                     " is not a shape of kind " + std::string(Shape().KindName()));
  }
  return *typed;
}

// The base value of a length, in metres.
inline double Si(const numeric::Quantity& length) { return length.BaseValue(); }

}  // namespace engine::analysis::detail
