// The shape as the class its kind name says, for the kind-dependent section formulas.
#pragma once

#include <string>
#include <string_view>

#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeKinds.h"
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

// The eleven kinds, told apart by their kind-name text, and every other name.
enum class SectionKind {
  IBeam,
  Channel,
  LippedChannel,
  Angle,
  LippedAngle,
  Tee,
  RoundBar,
  CircularHollow,
  RectangularHollow,
  Rectangle,
  LippedZ,
  Other,
};

inline SectionKind KindOf(std::string_view kindName) {
  using engine::codes::ShapeKinds;
  if (kindName == ShapeKinds::IBeam) return SectionKind::IBeam;
  if (kindName == ShapeKinds::Channel) return SectionKind::Channel;
  if (kindName == ShapeKinds::LippedChannel) return SectionKind::LippedChannel;
  if (kindName == ShapeKinds::Angle) return SectionKind::Angle;
  if (kindName == ShapeKinds::LippedAngle) return SectionKind::LippedAngle;
  if (kindName == ShapeKinds::Tee) return SectionKind::Tee;
  if (kindName == ShapeKinds::RoundBar) return SectionKind::RoundBar;
  if (kindName == ShapeKinds::CircularHollow) return SectionKind::CircularHollow;
  if (kindName == ShapeKinds::RectangularHollow) return SectionKind::RectangularHollow;
  if (kindName == ShapeKinds::Rectangle) return SectionKind::Rectangle;
  if (kindName == ShapeKinds::LippedZ) return SectionKind::LippedZ;
  return SectionKind::Other;
}

// The base value of a length, in metres.
inline double Si(const numeric::Quantity& length) { return length.BaseValue(); }

}  // namespace engine::analysis::detail
