// Material records, strength bands and ranges.
#include "engine/codes/materials/MaterialRecord.h"

#include <functional>
#include <utility>

namespace engine::codes {

// The factories move their quantities into a new record without checking order or units, so
// callers must pass a consistent minimum, maximum and limit.
StrengthBand StrengthBand::Of(std::int32_t productKind, numeric::Quantity maxThickness, numeric::Quantity strength) {
  StrengthBand band;
  band.ProductKind = productKind;
  band.MaxThickness = std::move(maxThickness);
  band.BandStrength = std::move(strength);
  return band;
}

StrengthRange StrengthRange::Of(numeric::Quantity minimum, numeric::Quantity maximum) {
  StrengthRange range;
  range.Minimum = std::move(minimum);
  range.Maximum = std::move(maximum);
  return range;
}

// Hashes the pointer, matching the identity comparison of operator==; two absent tables hash
// alike.
std::size_t SizeTableRef::GetHashCode() const { return std::hash<const void*>{}(table_.get()); }

std::string SizeTableRef::ToString() const { return table_ ? "SizeTable" : ""; }

}  // namespace engine::codes
