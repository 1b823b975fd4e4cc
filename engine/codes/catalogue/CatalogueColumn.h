// The description of one catalogue column, as a catalogue row's look-ups read it.
//
// The catalogue reader makes one per header cell. The row look-ups read the unit, the scale and
// flags A and B; the header reader also records the cell's name, the expected quantity kind, the
// number annotation and flag C.
#pragma once

#include <optional>
#include <string>

#include "numeric/QuantityKind.h"
#include "numeric/UnitKey.h"

namespace engine::codes {

struct CatalogueColumn {
  // The unit the column's numbers are in; a column without one gives numbers in a key without
  // unit.
  std::optional<numeric::UnitKey> Unit;
  // A factor every number of the column is multiplied by (a header may say "in 10^3 mm³").
  std::optional<double> Scale;
  // Flag A: the column holds texts, not quantities.
  bool FlagA = false;
  // Flag B: a second marker of columns that give no quantity.
  bool FlagB = false;
  // The name part of the header cell (a property code's member name, or any other text).
  std::string Name{};
  // The kind of quantity the column's property is; absent for text columns and unknown names.
  std::optional<numeric::QuantityKind> Kind{};
  // The number annotation of the header cell, 0 when it gives none (it is also the Scale).
  double Number = 0;
  // Flag C: the column is auxiliary, not filed under its name (a marker annotation sets it).
  bool FlagC = false;

  friend bool operator==(const CatalogueColumn&, const CatalogueColumn&) = default;
};

}  // namespace engine::codes
