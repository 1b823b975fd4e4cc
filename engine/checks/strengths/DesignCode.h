// The design codes the checks know and the multiplier that turns a nominal strength into an
// available one: Rn/Ω under the allowable-stress code (B3-2), φ Rn under the strength-design
// and the partial-factor code (B3-1).
//
// The keys are the texts every part of a calculation compares, ordinally and exactly (the
// combination selection of the frame solution too). The partial-factor key is the European
// region code by definition, not a copy of its text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/codes/materials/RegionCode.h"

namespace engine::checks {

struct DesignCodeKey {
  static constexpr std::string_view AllowableStress = "ASD";
  static constexpr std::string_view StrengthDesign = "LRFD";
  static constexpr std::string_view PartialFactor = codes::RegionCode::Europe;

  struct Normalised {
    std::string_view Key;             // one of the three keys
    std::optional<std::string> Note;  // present when an unknown key was replaced

    friend bool operator==(const Normalised&, const Normalised&) = default;
  };

  // The key a calculation runs under: a known key as it stands; none gives the allowable-stress
  // code; an unknown text gives the allowable-stress code with a note naming the text. Entries
  // call it once at their start, so nothing below them meets an unknown key.
  [[nodiscard]] static Normalised Normalise(const std::optional<std::string>& key);
  // One of the three keys exactly (letter case counts).
  [[nodiscard]] static bool IsKnown(std::string_view key);
};

class DesignCode {
 public:
  // 1/Ω for the allowable-stress key, φ for the strength-design and partial-factor keys; any
  // other key fails with std::out_of_range naming it.
  [[nodiscard]] static double ResistanceMultiplier(std::string_view code, double omega, double phi);
};

}  // namespace engine::checks
