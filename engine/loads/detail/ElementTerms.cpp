// Release case, shear flexibility and direction factors of an element's loads.
#include "engine/loads/detail/ElementTerms.h"

#include <numbers>

#include "engine/records/FrameElement.h"

namespace engine::loads::detail {

using BD = numeric::BoundedDouble;

namespace {

BD Rebuilt(BD factor) { return BD::FromDouble(factor.IsZero() ? 0.0 : factor.Value()); }

}  // namespace

Releases ReleasesOf(const records::FrameElement& element) {
  if (element.StartReleased) return element.EndReleased ? Releases::Both : Releases::Start;
  return element.EndReleased ? Releases::End : Releases::Neither;
}

std::optional<BD> ShearFlexibility(const records::FrameElement& element) {
  if (!element.ShearModulus || !element.ShearArea) return std::nullopt;
  return (BD(1) / *element.ShearModulus) / *element.ShearArea;
}

Direction DirectionOf(const std::optional<BD>& angle) {
  const BD theta = angle.value_or(BD::FromDouble(std::numbers::pi / 2));
  return {Rebuilt(BD::FunctionA(theta)), Rebuilt(BD::FunctionB(theta))};
}

}  // namespace engine::loads::detail
