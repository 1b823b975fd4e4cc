// The nominal compressive strength of a member (AISC 360 Chapter E): flexural buckling about
// both axes (E3), torsional and flexural-torsional buckling (E4), members with slender elements
// through an effective area (E7), and the recommended effective-length factors of the end
// conditions (Commentary Table C-A-7.1).
//
// SI throughout (m, N, Pa). The check runners multiply each limit state by the design code's
// resistance multiplier. Unsymmetric sections solve the cubic of E4-4 in error-bounded
// arithmetic with the relaxed Newton root finder of the load kernels, or in closed form when the
// cubic has no stationary point.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/records/CheckResults.h"
#include "numeric/BoundedDouble.h"

namespace engine::records {
struct SectionProperties;
}
namespace engine::analysis {
struct EffectiveLengths;
}

namespace engine::checks {

// Which degrees of freedom the two member ends restrain.
struct EndRestraint {
  bool StartTranslation = false;
  bool StartRotation = false;
  bool EndTranslation = false;
  bool EndRotation = false;
};

class CompressionStrength {
 public:
  // Nothing when the section has no compression classification (no Fy, or a kind without
  // rules); otherwise the nonslender or the slender path with lengths (lcx, lcy, lcz).
  [[nodiscard]] static std::optional<records::CompressionResult> Compute(const records::SectionProperties& section,
                                                                         double lcx, double lcy, double lcz);
  // E3 and E4, Pn = Fcr Ag. Without Fy the three limit states are empty.
  [[nodiscard]] static records::CompressionResult Nonslender(const records::SectionProperties& section,
                                                             const analysis::EffectiveLengths& lengths);
  // E7, Pn = Fcr Ae with Ae at each limit state's own Fcr. Without Fy all three are empty.
  [[nodiscard]] static records::CompressionResult Slender(const records::SectionProperties& section,
                                                          const analysis::EffectiveLengths& lengths);
};

// Whether the member has slender elements in compression (Table B4.1a): present and true when
// some element's ratio is above its λr. Nothing without Fy and for a general shape; round and
// rectangular bars are never slender. A needed dimension that is absent fails with
// MissingValueError.
[[nodiscard]] std::optional<bool> CompressionClassification(const records::SectionProperties& section);

// Fcr of flexural buckling from Fe: 0.658^(Fy/Fe) Fy when Fy/Fe <= 2.25 (E3-2), else 0.877 Fe
// (E3-3). An infinite Fe gives Fy.
[[nodiscard]] double CriticalStress(double fy, double fe);
// Fcr at slenderness Lc/r, with Fe = π² E/(Lc/r)² (E3-4); a slenderness of 0 gives Fy.
[[nodiscard]] double FlexuralBucklingStress(double fy, double e, double slenderness);

// Fcr of the torsional limit state; nothing when Fy or Fe has no value.
[[nodiscard]] std::optional<double> CriticalCompressionStress(const records::SectionProperties& section,
                                                              const analysis::EffectiveLengths& lengths, double ag);
// Fe of torsional (E4-2), flexural-torsional about the axis of symmetry (E4-3) or unsymmetric
// (E4-4) buckling, by the section's symmetry. Nothing when a needed optional value (Cw, G, J, H,
// r̄o, the shear centre) is absent. A singly symmetric section of a kind without an axis rule
// fails with std::invalid_argument.
[[nodiscard]] std::optional<double> TorsionalBucklingStress(const records::SectionProperties& section,
                                                            const analysis::EffectiveLengths& lengths, double ag);
// Fe of E4-4 for a section without an axis of symmetry; nothing when no positive root exists.
[[nodiscard]] std::optional<double> UnsymmetricBucklingStress(const records::SectionProperties& section,
                                                              const analysis::EffectiveLengths& lengths, double ag);
// The smallest positive real root of a3 F³ + a2 F² + a1 F + a0: the three Newton starts around
// the stationary points, or the cubic formula when there are none (one real root). Nothing
// when no positive root is found or a3 is zero within its bound.
[[nodiscard]] std::optional<double> LowestPositiveCubicRoot(numeric::BoundedDouble a3, numeric::BoundedDouble a2,
                                                            numeric::BoundedDouble a1, numeric::BoundedDouble a0);

// Ae of E7 at stress Fcr. Nothing where a round hollow section has D/t >= 0.45 E/Fy. A kind
// without element rules (bars, general shapes) fails with services::InvalidOperationError.
[[nodiscard]] std::optional<double> EffectiveArea(const records::SectionProperties& section, double fcr);
// The lost width fraction (b - be)/b of one element (E7-3 with E7-5): 0 while λ <= λr √(Fy/Fcr).
// Category 0 stiffened elements (c1 = 0.18), 1 walls of rectangular hollow sections (0.20), 2 all
// other elements (0.22); any other category fails with std::out_of_range.
[[nodiscard]] double EffectiveWidthLoss(std::int32_t category, double lambda, double lambdaR, double fy, double fcr);
// c2 = (1 - √(1 - 4 c1))/(2 c1) of the category (Table E7.1, unrounded).
[[nodiscard]] double EffectiveWidthC2(std::int32_t category);
// Ae of a round hollow section (E7.2): Ag up to 0.11 E/Fy, E7-7 below 0.45 E/Fy, else nothing.
[[nodiscard]] std::optional<double> RoundHssEffectiveArea(double e, double fy, double dOverT, double ag);

// Whether a single angle is checked for torsional buckling: its longer leg over t above
// 0.71 √(E/Fy); false without t or Fy.
[[nodiscard]] bool SingleAngleTorsionCheck(const records::SectionProperties& section);

// K of Table C-A-7.1 (recommended values), symmetric in the two ends: both ends fixed 0.65; fixed
// and pinned 0.80; fixed and guided (rotation only) 1.2; pinned and pinned 1.0; fixed and free
// 2.1; pinned and guided 2.0; nothing for any other combination.
[[nodiscard]] std::optional<double> EffectiveLengthFactor(const EndRestraint& restraint);

}  // namespace engine::checks
