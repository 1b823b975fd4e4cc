// Fourteen non-steel materials with average mechanical properties: aluminium alloys, cast irons,
// copper alloys, magnesium and titanium alloys, concretes, fibre plastics and timbers.
//
// The list is a part of the joined built-in list (BuiltInMaterials), made once, on first use,
// and never changed. None has a shear modulus or a band list. The two
// concretes hold their compressive strength (12 and 38 MPa) in ShearYieldStrength, as the list
// has always given it: no steel check may read that field of a concrete as a shear yield
// strength. The two timbers are hidden from the visible material list.
#pragma once

#include <span>

#include "engine/codes/materials/MaterialRecord.h"

namespace engine::codes {

class TypicalMaterials {
 public:
  // In order: aluminium 2014-T6 and 6061-T6, grey and malleable cast iron, red brass, bronze,
  // magnesium alloy, titanium alloy (these eight carry the US region code), low- and
  // high-strength concrete, aramid-fibre and glass-fibre plastic, Douglas fir, white spruce.
  [[nodiscard]] static std::span<const MaterialRecord> Materials();
};

}  // namespace engine::codes
