// The kind names of the eleven parametric shapes: one fixed text per kind, the key of every
// table keyed by kind (the factory, the geometry look-up, the shape model table, the catalogue).
// Kind names compare as plain ordinal texts.
#pragma once

#include <array>
#include <string_view>

namespace engine::codes {

struct ShapeKinds {
  static constexpr std::string_view IBeam = "IBeam";
  static constexpr std::string_view Channel = "Channel";
  static constexpr std::string_view LippedChannel = "LippedChannel";
  static constexpr std::string_view Angle = "Angle";
  static constexpr std::string_view LippedAngle = "LippedAngle";
  static constexpr std::string_view Tee = "Tee";
  static constexpr std::string_view RoundBar = "RoundBar";
  static constexpr std::string_view CircularHollow = "CircularHollow";
  static constexpr std::string_view RectangularHollow = "RectangularHollow";
  static constexpr std::string_view Rectangle = "Rectangle";
  static constexpr std::string_view LippedZ = "LippedZ";

  // The eleven in their fixed order: the section catalogue searches its per-kind tables in it,
  // and other subsystems address the kinds by these positions (the rectangular hollow section
  // at 8 before the rectangle at 9).
  static constexpr std::array<std::string_view, 11> kAll = {
      IBeam, Channel, LippedChannel, Angle, LippedAngle, Tee, RoundBar, CircularHollow, RectangularHollow, Rectangle,
      LippedZ};
};

}  // namespace engine::codes
