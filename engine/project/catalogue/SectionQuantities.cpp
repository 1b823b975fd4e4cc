// Derived quantities of catalogue sections.
#include "engine/project/catalogue/SectionQuantities.h"

#include "engine/codes/catalogue/PropertySet.h"
#include "engine/project/catalogue/MaterialCatalog.h"

namespace engine::project {

// A value stored in the row always wins, so a stored weight per length is returned as it is and
// not recomputed from the area. Derivation goes one step only: no fallback calls another.
std::optional<numeric::Quantity> SectionQuantities::GetDerivedQuantity(const codes::PropertySet& set,
                                                                        codes::PropertyCode code) {
  if (auto stored = set.TryGetQuantity(code)) return stored;
  // A section without an area has no weight to derive: none, as for any other missing value.
  if (code == codes::PropertyCode::WeightPerLength) {
    // GetAreaProduct needs the area, so its absence is caught here and becomes an empty result.
    if (!set.TryGetQuantity(codes::PropertyCode::Area)) return std::nullopt;
    return GetAreaProduct(set);
  }
  if (code == codes::PropertyCode::SecondMomentX) return set.TryGetQuantity(codes::PropertyCode::SecondMoment);
  return std::nullopt;
}

numeric::Quantity SectionQuantities::GetAreaProduct(const codes::PropertySet& set) {
  const codes::MaterialRecord material = MaterialCatalog::Resolve(SelectionOf(set));
  // Both factors are base values, so the product needs no conversion factor: 0.00285 m2 (28.5 cm2)
  // times an assumed 78500 N/m3 gives about 223.7 N/m.
  const double area = set.GetQuantity(codes::PropertyCode::Area).BaseValue();
  const double unitWeight = material.UnitWeight.BaseValue();
  return numeric::Quantity::FromBaseValue(numeric::QuantityKind::ForcePerLength, area * unitWeight);
}

SectionSelection SectionQuantities::SelectionOf(const codes::PropertySet& set) {
  SectionSelection selection;
  selection.SourceKind = set.GetMaterialCategory();
  // Regions may be null or empty; StandardKey then keeps its default, and later regions have no
  // influence.
  if (set.Regions && !set.Regions->empty()) selection.StandardKey = set.Regions->front();
  selection.ShapeKind = set.KindName;
  selection.Family = set.GetText(codes::PropertyCode::Designation);
  return selection;
}

}  // namespace engine::project
