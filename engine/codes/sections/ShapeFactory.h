// The shape factory: a catalogue section (a property set) made into the parametric shape of its
// kind, so that a catalogue section and a section typed by its dimensions are handled alike.
//
// Fields are filled from the catalogue values by property code; required values go through
// PropertySet::GetQuantity (a missing one fails through the strict guard). When the row lacks
// them, three kinds of value are derived: the root radius of rolled shapes from the distance k,
// the corner radii of a rectangular hollow section from its wall thickness and the inner
// diameter of a circular hollow section from its outside diameter and wall thickness.
#pragma once

#include <memory>

#include "engine/codes/sections/ParametricShape.h"

namespace engine::codes {

struct PropertySet;

struct ShapeFactory {
  // A new shape of the set's kind. Fails with std::invalid_argument naming the kind when it is
  // none of the eleven; with the strict guard's failure when a required value is missing; with
  // std::out_of_range when an I-section or tee has no region; and through the strict guard,
  // naming the section, when the derived inner diameter of a circular hollow section is
  // negative. A derived root radius that is not positive (k not beyond the thickness) is left
  // absent and reported through the soft guard.
  [[nodiscard]] static std::unique_ptr<ParametricShape> Create(const PropertySet& set);

  // A length of x metres in the base unit, without display unit: the form of every derived
  // root radius and inner diameter.
  [[nodiscard]] static numeric::Quantity LengthQuantity(double metres);
};

// The property set's own way to its shape: ShapeFactory::Create(set).
[[nodiscard]] std::unique_ptr<ParametricShape> CreateShape(const PropertySet& set);

}  // namespace engine::codes
