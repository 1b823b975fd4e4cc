// The catalogue's units, made once.
#include "engine/codes/materials/detail/CatalogueUnits.h"

#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"

namespace engine::codes::detail {

namespace {

// Makes quantities in the units of the built-in material catalogue. The unit keys are read from
// the unit definitions once, into one shared constant object, and each function passes its key and
// the plain number on to Quantity::Of.
struct Units {
  numeric::UnitKey Gigapascal = numeric::UnitDefinitions::Gigapascal().Key;
  numeric::UnitKey Megapascal = numeric::UnitDefinitions::Megapascal().Key;
  numeric::UnitKey KipPerSquareInch = numeric::UnitDefinitions::KipPerSquareInch().Key;
  numeric::UnitKey Millimetre = numeric::UnitDefinitions::Millimetre().Key;
  numeric::UnitKey KilogramForcePerCubicMetre = numeric::UnitDefinitions::KilogramForcePerCubicMetre().Key;
};

// The local static is made on the first call, once even if several threads arrive together, so the
// keys are ready whenever a quantity is first needed.
const Units& Catalogue() {
  static const Units units;
  return units;
}

}  // namespace

// The number is taken as already being in the named unit: Gigapascal(73.1) means 73.1 GPa.
numeric::Quantity Gigapascal(double value) { return numeric::Quantity::Of(Catalogue().Gigapascal, value); }
numeric::Quantity Megapascal(double value) { return numeric::Quantity::Of(Catalogue().Megapascal, value); }
numeric::Quantity KipPerSquareInch(double value) { return numeric::Quantity::Of(Catalogue().KipPerSquareInch, value); }
numeric::Quantity Millimetre(double value) { return numeric::Quantity::Of(Catalogue().Millimetre, value); }
numeric::Quantity KilogramForcePerCubicMetre(double value) {
  return numeric::Quantity::Of(Catalogue().KilogramForcePerCubicMetre, value);
}

}  // namespace engine::codes::detail
