// Quantities a catalogue section derives when its row does not store them: the weight per
// length from the area and the unit weight of the section's default material, and the x-axis
// second moment from the axis-free one.
#pragma once

#include <optional>

#include "engine/codes/catalogue/PropertyCode.h"
#include "numeric/Quantity.h"

namespace engine::codes {
struct PropertySet;
}

namespace engine::project {

struct SectionSelection;

struct SectionQuantities {
  // The stored quantity; else for code 13 GetAreaProduct (none without an area), for code 41 the
  // stored code 42; else none.
  [[nodiscard]] static std::optional<numeric::Quantity> GetDerivedQuantity(const codes::PropertySet& set,
                                                                           codes::PropertyCode code);
  // Area (code 14, required) times the unit weight of MaterialCatalog::Resolve(SelectionOf(set)),
  // in N/m.
  [[nodiscard]] static numeric::Quantity GetAreaProduct(const codes::PropertySet& set);
  // What the set says about its material: its material family, first region, shape kind and
  // designation (code 11).
  [[nodiscard]] static SectionSelection SelectionOf(const codes::PropertySet& set);
};

}  // namespace engine::project
