// The two records of one frame element: what it is (FrameElement) and where it lies
// (ElementGeometry).
//
// Values are SI base values with their error bounds. The model builder numbers element i from
// node i to node i + 1; shear deformation counts only when both ShearModulus and ShearArea are
// present.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "engine/records/Record.h"
#include "numeric/BoundedDouble.h"

namespace engine::records {

struct FrameElement : Record<FrameElement> {
  static constexpr std::string_view kRecordName = "FrameElement";

  // Indices into the model's node array.
  std::int32_t StartNode = 0;
  std::int32_t EndNode = 0;
  // A released end transmits no bending moment (a hinge at that end).
  bool StartReleased = false;
  bool EndReleased = false;
  // Elastic support stiffness at the end nodes, newtons per metre.
  std::optional<numeric::BoundedDouble> StartSpring;
  std::optional<numeric::BoundedDouble> EndSpring;
  // Modulus of elasticity E, pascals.
  numeric::BoundedDouble Modulus;
  // Shear modulus G; absent when shear deformation is not taken into account.
  std::optional<numeric::BoundedDouble> ShearModulus;
  // Cross-section area A, square metres.
  numeric::BoundedDouble Area;
  // Shear area; absent when shear deformation is not taken into account.
  std::optional<numeric::BoundedDouble> ShearArea;
  // Second moment of area about the bending axis, metres to the fourth.
  numeric::BoundedDouble Inertia;

  static constexpr auto Fields() {
    return std::tuple{Field("StartNode", &FrameElement::StartNode),
                      Field("EndNode", &FrameElement::EndNode),
                      Field("StartReleased", &FrameElement::StartReleased),
                      Field("EndReleased", &FrameElement::EndReleased),
                      Field("StartSpring", &FrameElement::StartSpring),
                      Field("EndSpring", &FrameElement::EndSpring),
                      Field("Modulus", &FrameElement::Modulus),
                      Field("ShearModulus", &FrameElement::ShearModulus),
                      Field("Area", &FrameElement::Area),
                      Field("ShearArea", &FrameElement::ShearArea),
                      Field("Inertia", &FrameElement::Inertia)};
  }
};

// The length and direction of an element, from the coordinates of its two nodes.
//
// Cos and Sin are internal to the geometry: they take part in equality, hash and copies, but the
// text form shows Length alone, so two geometries that differ only in direction print alike.
struct ElementGeometry : Record<ElementGeometry> {
  static constexpr std::string_view kRecordName = "ElementGeometry";

  numeric::BoundedDouble Length;
  // x difference of the end node from the start node, divided by Length.
  numeric::BoundedDouble Cos;
  // y difference divided by Length.
  numeric::BoundedDouble Sin;

  static constexpr auto Fields() {
    return std::tuple{Field("Length", &ElementGeometry::Length), UnprintedField("Cos", &ElementGeometry::Cos),
                      UnprintedField("Sin", &ElementGeometry::Sin)};
  }
};

}  // namespace engine::records
