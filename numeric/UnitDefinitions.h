// The unit catalogue: one builder per unit, the families of each quantity kind in picker order,
// the two units outside the families and the named exact factors.
//
// Factors are exact chains (inch = foot / 12, foot = 3048/10000 m, pound-force = 0.45359237 kg x
// 9.80665 m/s^2, kip = 1000 lbf), derived units multiply them part by part, so every factor is
// exact and is rounded only when a value is converted. Texts: every symbol and alternate text
// names exactly one unit; a symbol never equals the unit's own display text.
#pragma once

#include <vector>

#include "numeric/ExactRatio.h"
#include "numeric/UnitDefinition.h"

namespace numeric {

class UnitDefinitions {
 public:
  // Named factors to SI.
  static constexpr ExactRatio FootFactor{3048.0, 10000.0};                         // international foot, 1959
  static constexpr ExactRatio InchFactor{254.0, 10000.0};                          // international inch, 1959
  static constexpr ExactRatio KilogramForceFactor{980665.0, 100000.0};             // standard gravity, CGPM 1901
  static constexpr ExactRatio PoundForceFactor{44482216152605.0, 10000000000000.0};  // 0.45359237 kg x gn
  static constexpr ExactRatio PoundMassFactor{45359237.0, 100000000.0};            // international pound, 1959
  // Pound-force over the square inch: parts 4.4482216152605e21 and 6.4516e17, kept exact.
  static ExactRatio PsiFactor();

  // Length (kind 0).
  static UnitDefinition Millimetre();
  static UnitDefinition Centimetre();
  static UnitDefinition Metre();
  static UnitDefinition Inch();
  static UnitDefinition Foot();
  static UnitDefinition Yard();
  // Area (kind 1).
  static UnitDefinition SquareMillimetre();
  static UnitDefinition SquareCentimetre();
  static UnitDefinition SquareMetre();
  static UnitDefinition SquareInch();
  static UnitDefinition SquareFoot();
  static UnitDefinition SquareYard();
  // Section modulus, length cubed (kind 2).
  static UnitDefinition CubicMillimetre();
  static UnitDefinition CubicCentimetre();
  static UnitDefinition CubicMetre();
  static UnitDefinition CubicInch();
  static UnitDefinition CubicFoot();
  static UnitDefinition CubicYard();
  // Second moment, length to the fourth (kind 3).
  static UnitDefinition QuarticMillimetre();
  static UnitDefinition QuarticCentimetre();
  static UnitDefinition QuarticMetre();
  static UnitDefinition QuarticInch();
  static UnitDefinition QuarticFoot();
  // Warping constant, length to the sixth (kind 4).
  static UnitDefinition SexticMetre();
  static UnitDefinition SexticCentimetre();
  static UnitDefinition SexticMillimetre();
  static UnitDefinition SexticInch();
  // Force (kind 5).
  static UnitDefinition Newton();
  static UnitDefinition Kilonewton();
  static UnitDefinition KilogramForce();
  static UnitDefinition TonneForce();
  static UnitDefinition PoundForce();
  static UnitDefinition Kip();
  static UnitDefinition ShortTonForce();
  static UnitDefinition LongTonForce();
  // Force per length (kind 6).
  static UnitDefinition NewtonPerMetre();
  static UnitDefinition KilonewtonPerMetre();
  static UnitDefinition KilogramForcePerMetre();
  static UnitDefinition PoundForcePerFoot();
  static UnitDefinition KipPerFoot();
  // Force per volume (kind 7).
  static UnitDefinition NewtonPerCubicMetre();
  static UnitDefinition KilogramForcePerCubicMetre();
  static UnitDefinition PoundForcePerCubicFoot();
  // Moment (kind 8).
  static UnitDefinition NewtonMetre();
  static UnitDefinition KilonewtonMetre();
  static UnitDefinition KilogramForceMetre();
  static UnitDefinition PoundForceInch();
  static UnitDefinition PoundForceFoot();
  static UnitDefinition KipFoot();
  static UnitDefinition KipInch();
  // Stress (kind 9).
  static UnitDefinition Pascal();
  static UnitDefinition Kilopascal();
  static UnitDefinition Megapascal();
  static UnitDefinition Gigapascal();
  static UnitDefinition KilogramForcePerSquareCentimetre();  // no term list
  static UnitDefinition NewtonPerSquareMillimetre();         // no term list
  static UnitDefinition PoundPerSquareInch();
  static UnitDefinition KipPerSquareInch();
  // Angle (kind 10).
  static UnitDefinition Radian();
  static UnitDefinition Degree();
  // Dimensionless (kind 11); its symbol is the Dimensionless kind tag.
  static UnitDefinition Unitless();

  // Outside the families: a second metre identified by its own symbol, and a unit without a
  // kind (it converts only to units without a kind).
  static UnitDefinition LengthAlias();
  static UnitDefinition CustomUnit();

  // The families, each a new list in picker order.
  static std::vector<UnitDefinition> LengthUnits();
  static std::vector<UnitDefinition> AreaUnits();
  static std::vector<UnitDefinition> SectionModulusUnits();
  static std::vector<UnitDefinition> SecondMomentUnits();
  static std::vector<UnitDefinition> WarpingUnits();
  static std::vector<UnitDefinition> ForceUnits();  // all eight force units
  static std::vector<UnitDefinition> ForcePerLengthUnits();
  static std::vector<UnitDefinition> ForcePerVolumeUnits();
  static std::vector<UnitDefinition> MomentUnits();
  static std::vector<UnitDefinition> StressUnits();
  static std::vector<UnitDefinition> AngleUnits();
  static std::vector<UnitDefinition> DimensionlessUnits();
  // The family of a kind; empty for a kind without one.
  static std::vector<UnitDefinition> FamilyOf(QuantityKind kind);

  // Registers LengthAlias, then CustomUnit, with UnitTables::RegisterCustom. Repeating it is
  // harmless.
  static void RegisterExtras();
};

}  // namespace numeric
