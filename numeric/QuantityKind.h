// The codes that classify units: quantity kinds, unit systems and the base units simple units
// are scaled from.
//
// Kinds, not just dimensions: a moment is not an energy and a section modulus not a volume, so a
// conversion or a display unit is only accepted within one kind. The codes are strong types so
// that a kind cannot be passed where a value or a unit system is expected.
#pragma once

#include <string>
#include <string_view>

namespace numeric {

enum class QuantityKind : int {
  Length = 0,
  Area = 1,
  SectionModulus = 2,   // length cubed
  SecondMoment = 3,     // length to the fourth
  WarpingConstant = 4,  // length to the sixth
  Force = 5,
  ForcePerLength = 6,
  ForcePerVolume = 7,
  Moment = 8,
  Stress = 9,
  Angle = 10,
  Dimensionless = 11,
};

inline constexpr int kQuantityKindCount = 12;

enum class UnitSystem : int {
  None = 0,         // the unitless unit only
  Metric = 1,       // SI, the metric technical units and both angle units
  UsCustomary = 2,
};

enum class BaseUnitCode : int {
  Metre = 0,
  Foot = 1,
  Newton = 2,
  KilogramForce = 3,
  PoundForce = 4,
  Pascal = 5,
  PoundForcePerSquareInch = 6,
  Radian = 7,
  Degree = 8,
  Unitless = 9,
};

// The kind's name ("Length", "SecondMoment"); "Kind(<code>)" for a code outside 0 to 11.
[[nodiscard]] std::string QuantityKindName(QuantityKind kind);

// The name text a unit term holds for the code; distinct per code. Terms of two codes are
// ordered by these texts, so the texts must not change once keys are stored.
[[nodiscard]] std::string_view BaseUnitCodeName(BaseUnitCode code);

}  // namespace numeric
