// The three load records a member carries: a point load, a point moment and a distributed load.
//
// All values are SI base values: newtons, newton metres, newtons per metre, metres from the start
// of the member, radians. Loads are told apart by their type; a collection of loads holds
// LoadRecord values. A load's Angle is measured from the member axis: pi/2 acts straight across
// the member, and an absent angle means the same (transverse factor exactly 1, axial factor
// exactly 0).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "engine/records/Record.h"
#include "numeric/BoundedDouble.h"

namespace engine::records {

// The direction factors of a load at an optional angle.
struct LoadDirection {
  // sin(angle) with its bound, or the exact 1 when the angle is absent.
  [[nodiscard]] static numeric::BoundedDouble SineFactor(const std::optional<numeric::BoundedDouble>& angle);
  // cos(angle) with its bound, or the exact 0 when the angle is absent.
  [[nodiscard]] static numeric::BoundedDouble CosineFactor(const std::optional<numeric::BoundedDouble>& angle);
};

// A concentrated force at one position, at an angle to the member axis.
struct PointLoad : Record<PointLoad> {
  static constexpr std::string_view kRecordName = "PointLoad";

  // The identity of the entered load (a combination looks up its factor under it).
  std::optional<std::string> Id;
  numeric::BoundedDouble Value;
  numeric::BoundedDouble Position;
  std::optional<numeric::BoundedDouble> Angle;
  // When present, returned by ComponentB / ComponentA instead of the computed component.
  std::optional<numeric::BoundedDouble> ExplicitComponentB;
  std::optional<numeric::BoundedDouble> ExplicitComponentA;

  // The component across the member: SineFactor(Angle) x Value, keeping both bounds.
  [[nodiscard]] numeric::BoundedDouble ComponentB() const;
  // The component along the member: CosineFactor(Angle) x Value.
  [[nodiscard]] numeric::BoundedDouble ComponentA() const;

  static constexpr auto Fields() {
    return std::tuple{Field("Id", &PointLoad::Id),
                      Field("Value", &PointLoad::Value),
                      Field("Position", &PointLoad::Position),
                      Field("Angle", &PointLoad::Angle),
                      Field("ExplicitComponentB", &PointLoad::ExplicitComponentB),
                      Field("ExplicitComponentA", &PointLoad::ExplicitComponentA),
                      Computed("ComponentB", &PointLoad::ComponentB),
                      Computed("ComponentA", &PointLoad::ComponentA)};
  }
};

// A concentrated moment at one position.
struct PointMoment : Record<PointMoment> {
  static constexpr std::string_view kRecordName = "PointMoment";

  std::optional<std::string> Id;
  numeric::BoundedDouble Value;
  numeric::BoundedDouble Position;

  static constexpr auto Fields() {
    return std::tuple{Field("Id", &PointMoment::Id), Field("Value", &PointMoment::Value),
                      Field("Position", &PointMoment::Position)};
  }
};

// A load per unit length varying linearly from StartValue at StartPosition to EndValue at
// EndPosition, at an angle to the member axis.
//
// Unlike the point load, the components rebuild their bounds from plain values: the intensity
// and the angle each enter as FromDouble of their value, so the components carry a relative
// bound of one unit whatever bounds the stored fields hold.
struct DistributedLoad : Record<DistributedLoad> {
  static constexpr std::string_view kRecordName = "DistributedLoad";

  std::optional<std::string> Id;
  numeric::BoundedDouble StartValue;
  numeric::BoundedDouble EndValue;
  numeric::BoundedDouble StartPosition;
  numeric::BoundedDouble EndPosition;
  std::optional<numeric::BoundedDouble> Angle;

  [[nodiscard]] numeric::BoundedDouble StartComponentB() const;
  [[nodiscard]] numeric::BoundedDouble StartComponentA() const;
  [[nodiscard]] numeric::BoundedDouble EndComponentB() const;
  [[nodiscard]] numeric::BoundedDouble EndComponentA() const;

  static constexpr auto Fields() {
    return std::tuple{Field("Id", &DistributedLoad::Id),
                      Field("StartValue", &DistributedLoad::StartValue),
                      Field("EndValue", &DistributedLoad::EndValue),
                      Field("StartPosition", &DistributedLoad::StartPosition),
                      Field("EndPosition", &DistributedLoad::EndPosition),
                      Field("Angle", &DistributedLoad::Angle),
                      Computed("StartComponentB", &DistributedLoad::StartComponentB),
                      Computed("StartComponentA", &DistributedLoad::StartComponentA),
                      Computed("EndComponentB", &DistributedLoad::EndComponentB),
                      Computed("EndComponentA", &DistributedLoad::EndComponentA)};
  }
};

// One load of any of the three kinds; loads of different kinds never compare equal.
using LoadRecord = std::variant<PointLoad, PointMoment, DistributedLoad>;

}  // namespace engine::records
