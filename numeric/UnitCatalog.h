// The units the unit pickers list, by quantity kind, in registration order.
//
// The default catalogue offers five of the eight force units and no dimensionless kind; a
// picker asks TryFamily, which answers an empty list for a kind the catalogue lacks.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "numeric/QuantityKind.h"
#include "numeric/UnitDefinition.h"

namespace numeric {

class UnitCatalog {
 public:
  // An empty catalogue.
  UnitCatalog() = default;

  // Adds the kind's family in the given order. A kind registered twice, or one unit twice,
  // fails with std::invalid_argument.
  UnitCatalog& RegisterFamily(QuantityKind kind, std::vector<UnitDefinition> units);
  UnitCatalog& RegisterLengths();
  UnitCatalog& RegisterAreas();
  UnitCatalog& RegisterSectionModuli();
  UnitCatalog& RegisterSecondMoments();
  UnitCatalog& RegisterWarpingConstants();
  // N, kN, kgf, lbf and kip: five of the eight force units.
  UnitCatalog& RegisterForces();
  UnitCatalog& RegisterForcesPerLength();
  UnitCatalog& RegisterForcesPerVolume();
  UnitCatalog& RegisterMoments();
  UnitCatalog& RegisterStresses();
  UnitCatalog& RegisterAngles();
  UnitCatalog& RegisterDimensionless();

  // Kinds 0 to 4, the five forces, kinds 6, 8, 9, 7 and 10; no dimensionless kind.
  [[nodiscard]] static UnitCatalog CreateDefault();
  [[nodiscard]] static const UnitCatalog& Default();

  // The kind's units; std::out_of_range naming the kind when the catalogue lacks it.
  [[nodiscard]] const std::vector<UnitDefinition>& Family(QuantityKind kind) const;
  // The kind's units; empty for a kind the catalogue lacks.
  [[nodiscard]] std::span<const UnitDefinition> TryFamily(QuantityKind kind) const;
  [[nodiscard]] bool Contains(QuantityKind kind) const { return families_.contains(kind); }

 private:
  std::map<QuantityKind, std::vector<UnitDefinition>> families_;
};

// A catalogue to fill with every kind (RegisterAll), the dimensionless one included.
class UnitCatalogHolder {
 public:
  UnitCatalogHolder() = default;
  // Kinds 11, 1, 6, the five forces, 3, 4, 0, 8, 9, 2 and 10; not kind 7.
  UnitCatalogHolder& RegisterAll();
  [[nodiscard]] const UnitCatalog& Catalog() const { return catalog_; }
  [[nodiscard]] UnitCatalog& Catalog() { return catalog_; }

 private:
  UnitCatalog catalog_;
};

}  // namespace numeric
