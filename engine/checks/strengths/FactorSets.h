// The compression and tension factor sets of one calculation: the user's overrides where they
// are present and usable, else the code values of AISC 360 (Ω 1.67 / φ 0.90 for yielding-type
// limit states, Ω 2.00 / φ 0.75 for tensile rupture, rupture area ratio 0.75, K 1.0).
//
// Overrides pass DesignParameterCheck first: a rejected one (Ω below 1, φ outside (0, 1], K not
// above 0, a ratio outside (0, 1]) would give an infinite, negative or unsafe capacity, so the
// set takes the code value in its place and reports it; the calculation shows the reports.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/records/CheckSetup.h"
#include "engine/records/DesignParameters.h"

namespace engine::checks {

// A factor set with the overrides it did not use.
template <class Set>
struct FactorsWithReport {
  Set Factors;
  std::vector<records::RejectedParameter> Rejected;  // in record order; empty when all were usable
};

// The effective-length factors the calculation set-up supplies for a member (a frame member's
// end conditions): either may be absent when the frame gives none. Source says where they come
// from, for the results' note.
struct EffectiveLengthDefaults {
  std::optional<double> Kx;
  std::optional<double> Ky;
  std::string Source;
};

class CompressionFactors {
 public:
  // Ω, φ and K from CompressionSafetyFactor, CompressionResistanceFactor and
  // EffectiveLengthFactorX/Y/Z; absent or rejected: 1.67, 0.90 and K 1.0.
  [[nodiscard]] static FactorsWithReport<records::ResistanceFactorSet> Create(
      const records::DesignParameters& parameters);
  // As above, but Kx and Ky without a usable override take the defaults' factors when defaults
  // are given, and stay absent where those are absent (compression is then not checked). Kz
  // takes no default from the frame.
  [[nodiscard]] static FactorsWithReport<records::ResistanceFactorSet> Create(
      const records::DesignParameters& parameters, const std::optional<EffectiveLengthDefaults>& defaults);
};

class TensionFactors {
 public:
  // Ω and φ of yielding and rupture and the rupture area ratio; absent or rejected: 1.67, 2.00,
  // 0.90, 0.75 and 0.75.
  [[nodiscard]] static FactorsWithReport<records::TensionFactorSet> Create(const records::DesignParameters& parameters);
};

}  // namespace engine::checks
