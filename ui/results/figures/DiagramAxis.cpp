/*
 * Finds an axis's SI unit in two lookups, from tag to quantity kind and from kind to unit.
 */
#include "ui/results/figures/DiagramAxis.h"

#include "numeric/BaseUnitTable.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitTables.h"

namespace ui::results {

numeric::UnitKey DiagramAxis::BaseUnit() const {
  return numeric::UnitTables::BaseUnits().Get(numeric::QuantityKindTags::KindOf(KindTag));
}

}  // namespace ui::results
