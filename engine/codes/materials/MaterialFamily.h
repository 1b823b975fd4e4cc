// The material family texts (MaterialRecord::Category): the catalogue picks a default material
// per family and the checks tell steel from the rest by them.
#pragma once

#include <string_view>

namespace engine::codes {

struct MaterialFamily {
  // Every steel carries this one text: carbon, low-alloy, stainless and tool steel alike.
  static constexpr std::string_view Steel = "Steel";
  static constexpr std::string_view Aluminium = "Aluminium";
  static constexpr std::string_view CastIron = "CastIron";
  static constexpr std::string_view CopperAlloy = "CopperAlloy";
  static constexpr std::string_view Magnesium = "Magnesium";
  static constexpr std::string_view Titanium = "Titanium";
  static constexpr std::string_view Concrete = "Concrete";
  static constexpr std::string_view Plastic = "Plastic";
  static constexpr std::string_view Timber = "Timber";
  // Glued-laminated timber: the one family whose bending strength is reduced for large members
  // by the volume factor (sawn timber has other size rules and stays Timber).
  static constexpr std::string_view GluedLaminatedTimber = "GluedLaminatedTimber";
};

}  // namespace engine::codes
