// Design-code keys and the resistance multiplier.
#include "engine/checks/strengths/DesignCode.h"

#include <stdexcept>

namespace engine::checks {

// Matches design-code texts exactly against three keys and turns a key into the factor applied to
// a nominal strength. Normalise is tolerant: a missing or unknown text becomes the
// allowable-stress key. ResistanceMultiplier is strict and throws on an unknown key, so a raw text
// has to pass through Normalise first.
bool DesignCodeKey::IsKnown(std::string_view key) {
  return key == AllowableStress || key == StrengthDesign || key == PartialFactor;
}

DesignCodeKey::Normalised DesignCodeKey::Normalise(const std::optional<std::string>& key) {
  if (!key) return {AllowableStress, std::nullopt};
  // Returns the constant, not a view of *key, so the string_view in the result stays valid after
  // the caller's string is gone.
  if (*key == AllowableStress) return {AllowableStress, std::nullopt};
  if (*key == StrengthDesign) return {StrengthDesign, std::nullopt};
  if (*key == PartialFactor) return {PartialFactor, std::nullopt};
  return {AllowableStress, "The design code '" + *key + "' is not known; the allowable-stress code (" +
                               std::string(AllowableStress) + ") was used."};
}

double DesignCode::ResistanceMultiplier(std::string_view code, double omega, double phi) {
  if (code == DesignCodeKey::AllowableStress) return 1 / omega;
  if (code == DesignCodeKey::StrengthDesign) return phi;
  if (code == DesignCodeKey::PartialFactor) return phi;
  throw std::out_of_range("the design code key '" + std::string(code) + "' is not one of '" +
                          std::string(DesignCodeKey::AllowableStress) + "', '" +
                          std::string(DesignCodeKey::StrengthDesign) + "' and '" +
                          std::string(DesignCodeKey::PartialFactor) + "'");
}

}  // namespace engine::checks
