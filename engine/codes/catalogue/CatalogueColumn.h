// The description of one catalogue column, as a catalogue row's look-ups read it.
//
// The catalogue reader makes one per header cell; the members here are the ones the row
// look-ups need (the catalogue adds its own: the column's name, kind and marker flag).
#pragma once

#include <optional>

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

  friend bool operator==(const CatalogueColumn&, const CatalogueColumn&) = default;
};

}  // namespace engine::codes
