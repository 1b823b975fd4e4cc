// The process-wide unit registry: every unit of the families plus the units registered on top,
// built once on first use.
//
// Look-ups and registrations may run on any threads at once: the maps are guarded by a
// reader-writer lock, so a look-up shares it with other look-ups and waits only for a
// registration in progress. A key remembers the entry it resolved to, so repeated look-ups of
// one key take no lock at all.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "numeric/QuantityKind.h"
#include "numeric/UnitKey.h"

namespace numeric {

class BaseUnitTable;
struct UnitDefinition;

// One kind's units in family order; the definitions live as long as the process.
struct UnitFamily {
  QuantityKind Kind;
  std::vector<const UnitDefinition*> Units;
};

class UnitTables {
 public:
  [[nodiscard]] static const BaseUnitTable& BaseUnits();
  // The families in registry order (kinds 10, 1, 6, 5, 3, 4, 0, 8, 9, 2, 11, 7), each with all
  // its units (the force family with all eight).
  [[nodiscard]] static std::span<const UnitFamily> FamiliesByKind();

  // The registered definition of the key (see UnitKey for how a key is identified); nullptr for
  // an unknown unit. The definition lives as long as the process.
  [[nodiscard]] static const UnitDefinition* TryFind(const UnitKey& key);

  // The family unit whose symbol, or else whose alternate text, equals the text exactly
  // (case-sensitive); absent for no text and for a text no family unit has. Every such text
  // names exactly one unit, so the answer does not depend on the order of the search.
  [[nodiscard]] static std::optional<UnitKey> FindByText(std::optional<std::string_view> text);

  // Adds a unit outside the families. Registering an identical definition again does nothing;
  // a different definition under a key that is already registered is rejected with
  // std::invalid_argument. Safe while other threads look units up.
  static void RegisterCustom(const UnitDefinition& definition);
};

}  // namespace numeric
