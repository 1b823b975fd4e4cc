// The flexure and shear set-ups a calculation makes once and every segment's check uses: the
// resistance factors with the user's usable overrides, the lateral-torsional buckling limits, the
// unbraced length and the web stiffener spacing; and the flexure operations of one segment.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/checks/strengths/FlexuralStrength.h"
#include "engine/records/CheckSetup.h"
#include "engine/records/DesignParameters.h"
#include "engine/records/MemberSegments.h"

namespace engine::records {
struct FlexureResult;
struct SectionProperties;
}  // namespace engine::records

namespace engine::checks {

template <class T>
struct SetupWithReport {
  T Setup;
  std::vector<records::RejectedParameter> Rejected;  // overrides not used, in record order
};

class FlexureCheck {
 public:
  // Ω, φ: the usable overrides, else 1.67 and 0.90. UnbracedLength: the user's value in SI when
  // given and usable, else absent (each segment then takes its own length; never Lp). Design
  // moments are Mp and Mr times the code's multiplier. A design-code key that is none of the
  // known ones fails (std::out_of_range).
  [[nodiscard]] static SetupWithReport<records::FlexureCheckSetup> Run(
      const records::SectionProperties* section, const records::DesignParameters& parameters,
      std::span<const records::BoundedSegment> segments, const BendingSigns& momentSigns, std::string_view designCode);

  // Positive from the largest of `largest`, negative from the smallest of `smallest` (each
  // snapped to zero within its bound); absent vectors give no sign. With the combination
  // envelope these are its Maximum and Minimum moment series, so that opposite moments of two
  // combinations at one sample are both seen.
  [[nodiscard]] static BendingSigns MomentSigns(const numeric::BoundedVector& largest,
                                                const numeric::BoundedVector& smallest);

  // The flexure limit states of one segment: Lb is the set-up's unbraced length when present,
  // else the segment length. Absent for a section without a flexure case, a case without a rule
  // here, or a case whose rule needs limits the section does not have.
  [[nodiscard]] static std::optional<records::FlexureResult> SelectCase(const records::SectionProperties& section,
                                                                        const records::FlexureCheckSetup& setup,
                                                                        const BendingSigns& momentSigns,
                                                                        double segmentLength);
};

class ShearCheck {
 public:
  // Ω, φ: the usable overrides, else the section's code pair. StiffenerSpacing: the user's usable
  // spacing in SI, only when the section has a limiting spacing (StiffenersApply); without a user
  // spacing there are no stiffeners.
  [[nodiscard]] static SetupWithReport<records::ShearFactorSet> Run(const records::SectionProperties* section,
                                                                    const records::DesignParameters& parameters);
};

}  // namespace engine::checks
