// The keys of the localized material type names.
//
// A material stores the member name of its key (MaterialRecord::TypeKey); the type name the
// user reads is the localized text registered under that member name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::codes {

enum class TextKey : std::int32_t {
  MagnesiumAlloy = 6,
  StructuralSteel = 7,
  TitaniumAlloy = 8,
  AluminiumAlloy = 12,
  GreyCastIron = 13,
  MalleableCastIron = 14,
  RedBrass = 15,
  Bronze = 16,
  StainlessSteel = 17,
  ToolSteel = 18,
  LowStrengthConcrete = 19,
  HighStrengthConcrete = 20,
  AramidFibrePlastic = 21,
  GlassFibrePlastic = 22,
  DouglasFir = 23,
  WhiteSpruce = 24,
};

// The member name; the number as text for a value that names no member.
[[nodiscard]] std::string ToString(TextKey key);
// The key whose member name the text is; absent for any other text.
[[nodiscard]] std::optional<TextKey> TextKeyFromName(std::string_view name);

}  // namespace engine::codes
