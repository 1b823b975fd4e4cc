// The unit catalogue.
#include "numeric/UnitDefinitions.h"

#include <numbers>
#include <utility>

#include "numeric/QuantityKindTags.h"
#include "numeric/UnitTables.h"

namespace numeric {

namespace {

using K = QuantityKind;
using S = UnitSystem;
using C = BaseUnitCode;
using Text = std::optional<std::string>;

// The factor for units whose base is already the SI unit, such as the metre, newton and pascal. It
// is a compile-time constant, so a builder called while other static objects are being initialised
// still finds it ready.
constexpr ExactRatio kOne{1.0, 1.0};

// Passes on the code of a base unit, a scale relative to that base, and the factor of the base
// alone. The factor must not already contain the scale: the yard passes 3/1 with the foot's
// 3048/10000, which makes 0.9144 m. Passing the yard's own factor here would count the 3 twice.
UnitDefinition Simple(C code, K kind, S system, std::string display, std::string symbol, int scaleNumerator,
                      int scaleDenominator, Text alternate, ExactRatio factor) {
  // The texts arrive by value and are moved on, so a builder's literals become strings once and
  // are not copied again in this helper.
  return UnitDefinition::Create(code, kind, system, std::move(display), std::move(symbol), scaleNumerator, scaleDenominator,
                                std::move(alternate), factor);
}

}  // namespace

// Divides by the inch factor squared because pressure is force per area: 4.4482216152605 N over
// 0.0254 m x 0.0254 m gives about 6894.757 Pa. Both psi and ksi start from this one ratio, so a
// change here moves the two together.
ExactRatio UnitDefinitions::PsiFactor() { return PoundForceFactor / (InchFactor * InchFactor); }

// Length: alternate text = display text.
UnitDefinition UnitDefinitions::Millimetre() { return Simple(C::Metre, K::Length, S::Metric, "mm", "millimetre", 1, 1000, "mm", kOne); }
// The scale is a numerator and a denominator, not a decimal, because 1/100 has no exact binary
// form. Keeping the two whole numbers apart puts off the rounding until a value is converted.
UnitDefinition UnitDefinitions::Centimetre() { return Simple(C::Metre, K::Length, S::Metric, "cm", "centimetre", 1, 100, "cm", kOne); }
UnitDefinition UnitDefinitions::Metre() { return Simple(C::Metre, K::Length, S::Metric, "m", "metre", 1, 1, "m", kOne); }
// Scaled from the foot, not the metre: 1/12 of 3048/10000 m is 0.0254 m. That agrees with
// InchFactor, which PsiFactor uses directly, so the two routes to the inch have to stay equal.
UnitDefinition UnitDefinitions::Inch() { return Simple(C::Foot, K::Length, S::UsCustomary, "in", "inch", 1, 12, "in", FootFactor); }
UnitDefinition UnitDefinitions::Foot() { return Simple(C::Foot, K::Length, S::UsCustomary, "ft", "foot", 1, 1, "ft", FootFactor); }
UnitDefinition UnitDefinitions::Yard() { return Simple(C::Foot, K::Length, S::UsCustomary, "yd", "yard", 3, 1, "yd", FootFactor); }

// Area: alternate texts of their own, in plain ASCII.
UnitDefinition UnitDefinitions::SquareMillimetre() { return UnitDefinition::Power(K::Area, "mm²", Millimetre(), 2, "millimetre^2", "mm2"); }
// Raises the length unit to the power given, scale included: 1/100 squared makes 1/10000 m². The
// exponent and the digit in each of the three texts are separate arguments, so they have to be
// changed together.
UnitDefinition UnitDefinitions::SquareCentimetre() { return UnitDefinition::Power(K::Area, "cm²", Centimetre(), 2, "centimetre^2", "cm2"); }
UnitDefinition UnitDefinitions::SquareMetre() { return UnitDefinition::Power(K::Area, "m²", Metre(), 2, "metre^2", "m2"); }
UnitDefinition UnitDefinitions::SquareInch() { return UnitDefinition::Power(K::Area, "in²", Inch(), 2, "inch^2", "in2"); }
UnitDefinition UnitDefinitions::SquareFoot() { return UnitDefinition::Power(K::Area, "ft²", Foot(), 2, "foot^2", "ft2"); }
// The yard's scale of 3 is squared as well, which gives 9 square feet, or about 0.836 m².
UnitDefinition UnitDefinitions::SquareYard() { return UnitDefinition::Power(K::Area, "yd²", Yard(), 2, "yard^2", "yd2"); }

// Section modulus.
UnitDefinition UnitDefinitions::CubicMillimetre() { return UnitDefinition::Power(K::SectionModulus, "mm³", Millimetre(), 3, "millimetre^3", "mm3"); }
// The kind is stated and not worked out from the exponent. Length cubed is filed as a section
// modulus throughout, and the force-per-volume units further down divide by these same builders.
UnitDefinition UnitDefinitions::CubicCentimetre() { return UnitDefinition::Power(K::SectionModulus, "cm³", Centimetre(), 3, "centimetre^3", "cm3"); }
UnitDefinition UnitDefinitions::CubicMetre() { return UnitDefinition::Power(K::SectionModulus, "m³", Metre(), 3, "metre^3", "m3"); }
// The inch's 1/12 cubed makes this 1/1728 of a cubic foot.
UnitDefinition UnitDefinitions::CubicInch() { return UnitDefinition::Power(K::SectionModulus, "in³", Inch(), 3, "inch^3", "in3"); }
UnitDefinition UnitDefinitions::CubicFoot() { return UnitDefinition::Power(K::SectionModulus, "ft³", Foot(), 3, "foot^3", "ft3"); }
UnitDefinition UnitDefinitions::CubicYard() { return UnitDefinition::Power(K::SectionModulus, "yd³", Yard(), 3, "yard^3", "yd3"); }

// Second moment.
UnitDefinition UnitDefinitions::QuarticMillimetre() { return UnitDefinition::Power(K::SecondMoment, "mm⁴", Millimetre(), 4, "millimetre^4", "mm4"); }
// Fourth powers spread the factors widely: 1/100 to the fourth is 1e-8 m⁴, while a quartic metre
// stays at 1. An error in the length unit's scale is therefore magnified four times over in its
// exponent here.
UnitDefinition UnitDefinitions::QuarticCentimetre() { return UnitDefinition::Power(K::SecondMoment, "cm⁴", Centimetre(), 4, "centimetre^4", "cm4"); }
UnitDefinition UnitDefinitions::QuarticMetre() { return UnitDefinition::Power(K::SecondMoment, "m⁴", Metre(), 4, "metre^4", "m4"); }
UnitDefinition UnitDefinitions::QuarticInch() { return UnitDefinition::Power(K::SecondMoment, "in⁴", Inch(), 4, "inch^4", "in4"); }
UnitDefinition UnitDefinitions::QuarticFoot() { return UnitDefinition::Power(K::SecondMoment, "ft⁴", Foot(), 4, "foot^4", "ft4"); }

// Warping constant.
UnitDefinition UnitDefinitions::SexticMetre() { return UnitDefinition::Power(K::WarpingConstant, "m⁶", Metre(), 6, "metre^6", "m6"); }
// With the exponent 6 the centimetre's 1/100 becomes 1e-12 m⁶, and the millimetre's 1/1000 becomes
// 1e-18 m⁶.
UnitDefinition UnitDefinitions::SexticCentimetre() { return UnitDefinition::Power(K::WarpingConstant, "cm⁶", Centimetre(), 6, "centimetre^6", "cm6"); }
UnitDefinition UnitDefinitions::SexticMillimetre() { return UnitDefinition::Power(K::WarpingConstant, "mm⁶", Millimetre(), 6, "millimetre^6", "mm6"); }
UnitDefinition UnitDefinitions::SexticInch() { return UnitDefinition::Power(K::WarpingConstant, "in⁶", Inch(), 6, "inch^6", "in6"); }

// Force: only the kip has an alternate text (its display text).
UnitDefinition UnitDefinitions::Newton() { return Simple(C::Newton, K::Force, S::Metric, "N", "newton", 1, 1, std::nullopt, kOne); }
UnitDefinition UnitDefinitions::Kilonewton() { return Simple(C::Newton, K::Force, S::Metric, "kN", "kilonewton", 1000, 1, std::nullopt, kOne); }
// The kilogram-force is a base of its own with the factor 9.80665 N, so the tonne-force below
// needs only the scale 1000 to reach 9806.65 N.
UnitDefinition UnitDefinitions::KilogramForce() { return Simple(C::KilogramForce, K::Force, S::Metric, "kgf", "kilogram-force", 1, 1, std::nullopt, KilogramForceFactor); }
UnitDefinition UnitDefinitions::TonneForce() { return Simple(C::KilogramForce, K::Force, S::Metric, "tf", "tonne-force", 1000, 1, std::nullopt, KilogramForceFactor); }
UnitDefinition UnitDefinitions::PoundForce() { return Simple(C::PoundForce, K::Force, S::UsCustomary, "lbf", "pound-force", 1, 1, std::nullopt, PoundForceFactor); }
// The symbol is the long name, although the derived units below write plain kip in theirs. Symbols
// are given whole to each builder and not assembled from the parts, so renaming one here leaves
// the others as they are.
UnitDefinition UnitDefinitions::Kip() { return Simple(C::PoundForce, K::Force, S::UsCustomary, "kip", "kilopound-force", 1000, 1, "kip", PoundForceFactor); }
// The two tons differ only in their count of pounds-force: 2000 makes about 8896.443 N, and 2240
// makes about 9964.016 N. The bracketed word keeps their display texts apart.
UnitDefinition UnitDefinitions::ShortTonForce() { return Simple(C::PoundForce, K::Force, S::UsCustomary, "tonf (short)", "short-ton-force", 2000, 1, std::nullopt, PoundForceFactor); }
UnitDefinition UnitDefinitions::LongTonForce() { return Simple(C::PoundForce, K::Force, S::UsCustomary, "tonf (long)", "long-ton-force", 2240, 1, std::nullopt, PoundForceFactor); }

// Force per length: alternate text = display text.
UnitDefinition UnitDefinitions::NewtonPerMetre() { return UnitDefinition::Quotient(K::ForcePerLength, "N/m", S::Metric, Newton(), Metre(), "newton/metre", "N/m"); }
UnitDefinition UnitDefinitions::KilonewtonPerMetre() { return UnitDefinition::Quotient(K::ForcePerLength, "kN/m", S::Metric, Kilonewton(), Metre(), "kilonewton/metre", "kN/m"); }
UnitDefinition UnitDefinitions::KilogramForcePerMetre() { return UnitDefinition::Quotient(K::ForcePerLength, "kgf/m", S::Metric, KilogramForce(), Metre(), "kilogram-force/metre", "kgf/m"); }
UnitDefinition UnitDefinitions::PoundForcePerFoot() { return UnitDefinition::Quotient(K::ForcePerLength, "lbf/ft", S::UsCustomary, PoundForce(), Foot(), "pound-force/foot", "lbf/ft"); }
UnitDefinition UnitDefinitions::KipPerFoot() { return UnitDefinition::Quotient(K::ForcePerLength, "kip/ft", S::UsCustomary, Kip(), Foot(), "kip/foot", "kip/ft"); }

// Force per volume: the divisor is a section-modulus unit (length cubed).
UnitDefinition UnitDefinitions::NewtonPerCubicMetre() { return UnitDefinition::Quotient(K::ForcePerVolume, "N/m³", S::Metric, Newton(), CubicMetre(), "newton/metre^3", std::nullopt); }
UnitDefinition UnitDefinitions::KilogramForcePerCubicMetre() { return UnitDefinition::Quotient(K::ForcePerVolume, "kgf/m³", S::Metric, KilogramForce(), CubicMetre(), "kilogram-force/metre^3", std::nullopt); }
// Dividing by the cubic foot, 0.3048 cubed or about 0.0283168 m³, turns one pound-force into about
// 157.087 N/m³. The kind argument makes the result a force per volume, whatever kind the divisor
// has.
UnitDefinition UnitDefinitions::PoundForcePerCubicFoot() { return UnitDefinition::Quotient(K::ForcePerVolume, "lbf/ft³", S::UsCustomary, PoundForce(), CubicFoot(), "pound-force/foot^3", std::nullopt); }

// Moment: only the kip-foot has an alternate text (its display text).
UnitDefinition UnitDefinitions::NewtonMetre() { return UnitDefinition::Product(K::Moment, "N·m", S::Metric, Newton(), Metre(), "newton*metre", std::nullopt); }
UnitDefinition UnitDefinitions::KilonewtonMetre() { return UnitDefinition::Product(K::Moment, "kN·m", S::Metric, Kilonewton(), Metre(), "kilonewton*metre", std::nullopt); }
UnitDefinition UnitDefinitions::KilogramForceMetre() { return UnitDefinition::Product(K::Moment, "kgf·m", S::Metric, KilogramForce(), Metre(), "kilogram-force*metre", std::nullopt); }
// The product multiplies both factors: 4.4482216152605 N x 0.0254 m is about 0.112985 N·m, a
// twelfth of the pound-force foot.
UnitDefinition UnitDefinitions::PoundForceInch() { return UnitDefinition::Product(K::Moment, "lbf·in", S::UsCustomary, PoundForce(), Inch(), "pound-force*inch", std::nullopt); }
UnitDefinition UnitDefinitions::PoundForceFoot() { return UnitDefinition::Product(K::Moment, "lbf·ft", S::UsCustomary, PoundForce(), Foot(), "pound-force*foot", std::nullopt); }
UnitDefinition UnitDefinitions::KipFoot() { return UnitDefinition::Product(K::Moment, "kip·ft", S::UsCustomary, Kip(), Foot(), "kip*foot", "kip·ft"); }
// Built from the kip and the inch, so the scales 1000 and 1/12 combine to about 112.985 N·m.
UnitDefinition UnitDefinitions::KipInch() { return UnitDefinition::Product(K::Moment, "kip·in", S::UsCustomary, Kip(), Inch(), "kip*inch", std::nullopt); }

// Stress. The SI units accept their equivalent in newtons (N/mm2 for the megapascal).
UnitDefinition UnitDefinitions::Pascal() { return Simple(C::Pascal, K::Stress, S::Metric, "Pa", "pascal", 1, 1, "N/m2", kOne); }
UnitDefinition UnitDefinitions::Kilopascal() { return Simple(C::Pascal, K::Stress, S::Metric, "kPa", "kilopascal", 1000, 1, "kN/m2", kOne); }
// This unit owns the ASCII text N/mm2. The separate newton-per-square-millimetre unit has the same
// size but takes no alternate text, because one text may name only one unit.
UnitDefinition UnitDefinitions::Megapascal() { return Simple(C::Pascal, K::Stress, S::Metric, "MPa", "megapascal", 1000000, 1, "N/mm2", kOne); }
// The scale is an int, and 1000000000 is the largest power of ten that fits in 32 bits. A larger
// unit could not be added by continuing the pattern.
UnitDefinition UnitDefinitions::Gigapascal() { return Simple(C::Pascal, K::Stress, S::Metric, "GPa", "gigapascal", 1000000000, 1, "kN/mm2", kOne); }
UnitDefinition UnitDefinitions::KilogramForcePerSquareCentimetre() {
  // No scale is given, so the factor has to be the complete one: 980665/100000 N over 1/10000 m²
  // is 9806650000/100000, or 98066.5 Pa.
  return UnitDefinition::Create(C::Pascal, K::Stress, S::Metric, "kgf/cm²", "kilogram-force/centimetre^2", std::nullopt,
                                std::nullopt, std::nullopt, ExactRatio(9806650000.0, 100000.0));
}
UnitDefinition UnitDefinitions::NewtonPerSquareMillimetre() {
  // Has neither a base code nor a scale, and carries its full factor of 1000000 Pa. It equals the
  // megapascal in size but remains a different unit with its own symbol, so converting between the
  // two has a ratio of one.
  return UnitDefinition::Create(std::nullopt, K::Stress, S::Metric, "N/mm²", "newton/millimetre^2", std::nullopt,
                                std::nullopt, std::nullopt, ExactRatio(1000000.0, 1.0));
}
UnitDefinition UnitDefinitions::PoundPerSquareInch() { return Simple(C::PoundForcePerSquareInch, K::Stress, S::UsCustomary, "psi", "pound-force/inch^2", 1, 1, "psi", PsiFactor()); }
// The scale 1000 is applied to the pound-per-square-inch factor, giving about 6894757 Pa. The inch
// needs no scale of its own because PsiFactor already contains it.
UnitDefinition UnitDefinitions::KipPerSquareInch() { return Simple(C::PoundForcePerSquareInch, K::Stress, S::UsCustomary, "ksi", "kip/inch^2", 1000, 1, "ksi", PsiFactor()); }

// Angle: both units are metric.
UnitDefinition UnitDefinitions::Radian() { return Simple(C::Radian, K::Angle, S::Metric, "rad", "radian", 1, 1, std::nullopt, kOne); }
// The degree is its own base with scale 1, and the whole conversion sits in the factor: 90 degrees
// x pi / 180 is about 1.5708 radians. Unlike the whole-number parts elsewhere, pi is already
// rounded to a double here.
UnitDefinition UnitDefinitions::Degree() { return Simple(C::Degree, K::Angle, S::Metric, "°", "degree", 1, 1, std::nullopt, ExactRatio(std::numbers::pi, 180.0)); }

UnitDefinition UnitDefinitions::Unitless() {
  // The symbol is read from the kind tag, so the unit and the tag cannot drift apart if the tag's
  // text changes.
  return Simple(C::Unitless, K::Dimensionless, S::None, "", std::string(QuantityKindTags::Dimensionless), 1, 1,
                std::nullopt, kOne);
}

UnitDefinition UnitDefinitions::LengthAlias() {
  // Displays the same text as the metre and has the same factor, so only the symbol tells the two
  // apart. Giving it the metre's symbol would merge it with the metre, since a registered symbol
  // decides a key's identity.
  return UnitDefinition::Build("LengthAlias", K::Length, S::Metric, "m", "metre-alias", std::nullopt, std::nullopt,
                               std::nullopt, kOne);
}

UnitDefinition UnitDefinitions::CustomUnit() {
  // The absent kind is significant: the conversion check compares kinds as optionals, so this unit
  // is refused against a length or a force but accepted against another unit that has no kind.
  return UnitDefinition::Build("Custom", std::nullopt, S::Metric, "", "custom-unit", std::nullopt, std::nullopt,
                               std::nullopt, kOne);
}

// Each call builds its definitions afresh and returns a list the caller owns. Two calls give
// different objects, so compare units by their keys and not by address. The order written here is
// the order a picker shows.
std::vector<UnitDefinition> UnitDefinitions::LengthUnits() { return {Millimetre(), Centimetre(), Metre(), Inch(), Foot(), Yard()}; }
std::vector<UnitDefinition> UnitDefinitions::AreaUnits() {
  return {SquareMillimetre(), SquareCentimetre(), SquareMetre(), SquareInch(), SquareFoot(), SquareYard()};
}
std::vector<UnitDefinition> UnitDefinitions::SectionModulusUnits() {
  return {CubicMillimetre(), CubicCentimetre(), CubicMetre(), CubicInch(), CubicFoot(), CubicYard()};
}
std::vector<UnitDefinition> UnitDefinitions::SecondMomentUnits() {
  // The order follows the length family, but there is no yard to the fourth power.
  return {QuarticMillimetre(), QuarticCentimetre(), QuarticMetre(), QuarticInch(), QuarticFoot()};
}
// Runs from the metre down to the millimetre, the reverse of the other metric length powers.
// Sorting it to match them would change the picker.
std::vector<UnitDefinition> UnitDefinitions::WarpingUnits() { return {SexticMetre(), SexticCentimetre(), SexticMillimetre(), SexticInch()}; }
std::vector<UnitDefinition> UnitDefinitions::ForceUnits() {
  return {Newton(), Kilonewton(), KilogramForce(), TonneForce(), PoundForce(), Kip(), ShortTonForce(), LongTonForce()};
}
std::vector<UnitDefinition> UnitDefinitions::ForcePerLengthUnits() {
  return {NewtonPerMetre(), KilonewtonPerMetre(), KilogramForcePerMetre(), PoundForcePerFoot(), KipPerFoot()};
}
std::vector<UnitDefinition> UnitDefinitions::ForcePerVolumeUnits() {
  return {NewtonPerCubicMetre(), KilogramForcePerCubicMetre(), PoundForcePerCubicFoot()};
}
std::vector<UnitDefinition> UnitDefinitions::MomentUnits() {
  return {NewtonMetre(), KilonewtonMetre(), KilogramForceMetre(), PoundForceInch(), PoundForceFoot(), KipFoot(), KipInch()};
}
std::vector<UnitDefinition> UnitDefinitions::StressUnits() {
  return {Pascal(), Kilopascal(), Megapascal(), Gigapascal(), KilogramForcePerSquareCentimetre(),
          NewtonPerSquareMillimetre(), PoundPerSquareInch(), KipPerSquareInch()};
}
std::vector<UnitDefinition> UnitDefinitions::AngleUnits() { return {Radian(), Degree()}; }
std::vector<UnitDefinition> UnitDefinitions::DimensionlessUnits() { return {Unitless()}; }

std::vector<UnitDefinition> UnitDefinitions::FamilyOf(QuantityKind kind) {
  // There is no default label, so a compiler that checks enum switches can point out a newly added
  // kind that lacks a case.
  switch (kind) {
    case K::Length: return LengthUnits();
    case K::Area: return AreaUnits();
    case K::SectionModulus: return SectionModulusUnits();
    case K::SecondMoment: return SecondMomentUnits();
    case K::WarpingConstant: return WarpingUnits();
    case K::Force: return ForceUnits();
    case K::ForcePerLength: return ForcePerLengthUnits();
    case K::ForcePerVolume: return ForcePerVolumeUnits();
    case K::Moment: return MomentUnits();
    case K::Stress: return StressUnits();
    case K::Angle: return AngleUnits();
    case K::Dimensionless: return DimensionlessUnits();
  }
  // Reached by a value that matches no case, for example an integer cast to the enum. The caller
  // gets an empty list and no failure.
  return {};
}

void UnitDefinitions::RegisterExtras() {
  // FamilyOf returns neither of these two units, so they are handed to the tables one by one.
  UnitTables::RegisterCustom(LengthAlias());
  UnitTables::RegisterCustom(CustomUnit());
}

}  // namespace numeric
