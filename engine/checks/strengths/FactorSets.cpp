// The compression and tension factor sets.
#include "engine/checks/strengths/FactorSets.h"

#include <initializer_list>
#include <string_view>

#include "engine/checks/strengths/ParameterOverrides.h"

namespace engine::checks {

// Builds the safety, resistance and length factors of a calculation by reading each user override
// and falling back to a code value where none is usable. ParameterOverrides does the reading, and
// the same report list goes into each read, so rejected entries travel back beside the factors.
// The compression set can also take K values from the member's frame.
FactorsWithReport<records::ResistanceFactorSet> CompressionFactors::Create(const records::DesignParameters& p) {
  return Create(p, std::nullopt);
}

FactorsWithReport<records::ResistanceFactorSet> CompressionFactors::Create(
    const records::DesignParameters& p, const std::optional<EffectiveLengthDefaults>& defaults) {
  const ParameterOverrides overrides(p);
  FactorsWithReport<records::ResistanceFactorSet> result;
  auto& set = result.Factors;
  auto& report = result.Rejected;
  set.Omega = overrides.Read("CompressionSafetyFactor", p.CompressionSafetyFactor, report).value_or(1.67);
  set.Phi = overrides.Read("CompressionResistanceFactor", p.CompressionResistanceFactor, report).value_or(0.90);
  const auto kx = overrides.Read("EffectiveLengthFactorX", p.EffectiveLengthFactorX, report);
  const auto ky = overrides.Read("EffectiveLengthFactorY", p.EffectiveLengthFactorY, report);
  // The override wins, then the frame's defaults, then 1.0. Once defaults are given, an absent K
  // in them is kept absent and does not become 1.0: defaults with Kx = 0.8 and no Ky, without
  // overrides, give 0.8 and nothing.
  set.EffectiveLengthFactorX = kx ? kx : defaults ? defaults->Kx : std::optional(1.0);
  set.EffectiveLengthFactorY = ky ? ky : defaults ? defaults->Ky : std::optional(1.0);
  set.EffectiveLengthFactorZ = overrides.Read("EffectiveLengthFactorZ", p.EffectiveLengthFactorZ, report).value_or(1.0);
  return result;
}

FactorsWithReport<records::TensionFactorSet> TensionFactors::Create(const records::DesignParameters& p) {
  const ParameterOverrides overrides(p);
  FactorsWithReport<records::TensionFactorSet> result;
  auto& set = result.Factors;
  auto& report = result.Rejected;
  // Yielding and rupture keep separate factors; without overrides the allowable multipliers are
  // 1/1.67 = 0.60 and 1/2.00 = 0.50.
  set.OmegaYielding = overrides.Read("TensionYieldSafetyFactor", p.TensionYieldSafetyFactor, report).value_or(1.67);
  set.OmegaRupture = overrides.Read("TensionRuptureSafetyFactor", p.TensionRuptureSafetyFactor, report).value_or(2.00);
  set.PhiYielding =
      overrides.Read("TensionYieldResistanceFactor", p.TensionYieldResistanceFactor, report).value_or(0.90);
  set.PhiRupture =
      overrides.Read("TensionRuptureResistanceFactor", p.TensionRuptureResistanceFactor, report).value_or(0.75);
  set.EffectiveAreaRatio = overrides.Read("EffectiveAreaRatio", p.EffectiveAreaRatio, report).value_or(0.75);
  return result;
}

}  // namespace engine::checks
