// Member names of the material type keys.
#include "engine/codes/materials/TextKey.h"

#include <array>
#include <utility>

namespace engine::codes {

namespace {

// Converts material type keys to their member names and back through one table, which both
// functions scan from the top, so a pair entered here serves both directions. The texts are what
// material records store as their TypeKey, so changing one stops names already stored from being
// recognised.
constexpr std::array<std::pair<TextKey, std::string_view>, 16> kNames = {{
    {TextKey::MagnesiumAlloy, "MagnesiumAlloy"},
    {TextKey::StructuralSteel, "StructuralSteel"},
    {TextKey::TitaniumAlloy, "TitaniumAlloy"},
    {TextKey::AluminiumAlloy, "AluminiumAlloy"},
    {TextKey::GreyCastIron, "GreyCastIron"},
    {TextKey::MalleableCastIron, "MalleableCastIron"},
    {TextKey::RedBrass, "RedBrass"},
    {TextKey::Bronze, "Bronze"},
    {TextKey::StainlessSteel, "StainlessSteel"},
    {TextKey::ToolSteel, "ToolSteel"},
    {TextKey::LowStrengthConcrete, "LowStrengthConcrete"},
    {TextKey::HighStrengthConcrete, "HighStrengthConcrete"},
    {TextKey::AramidFibrePlastic, "AramidFibrePlastic"},
    {TextKey::GlassFibrePlastic, "GlassFibrePlastic"},
    {TextKey::DouglasFir, "DouglasFir"},
    {TextKey::WhiteSpruce, "WhiteSpruce"},
}};

}  // namespace

std::string ToString(TextKey key) {
  for (const auto& [value, name] : kNames) {
    if (value == key) return std::string(name);
  }
  // A value outside the table becomes its decimal number: a key cast from 9 gives "9", which
  // TextKeyFromName does not turn back into a key.
  return std::to_string(static_cast<std::int32_t>(key));
}

std::optional<TextKey> TextKeyFromName(std::string_view name) {
  for (const auto& [value, text] : kNames) {
    // The match is exact and case-sensitive: "Bronze" gives the key, "bronze" gives nothing.
    if (text == name) return value;
  }
  return std::nullopt;
}

}  // namespace engine::codes
