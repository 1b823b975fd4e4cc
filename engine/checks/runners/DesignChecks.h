// The member-level checks a calculation prepares once: the factor sets and the flexure and shear
// set-ups of the member's section, with the overrides that were not used.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/checks/runners/CheckRunners.h"
#include "engine/checks/strengths/FactorSets.h"

namespace engine::checks {

struct DesignCheckReport {
  DesignCheckSet Checks;
  std::vector<records::RejectedParameter> Rejected;  // of the four set-ups, in the order made
};

class DesignChecks {
 public:
  // `section` is the member's section properties (null when the section is not resolved): the
  // caller builds it from the resolution. Tension factors are always made, compression factors
  // only with a section; `defaults` are the frame's effective-length factors (none for a single
  // member, where K is 1.0). The moments are the largest and the smallest per sample.
  [[nodiscard]] static DesignCheckReport Run(std::string_view designCode,
                                             std::shared_ptr<const records::SectionProperties> section,
                                             const records::DesignParameters& parameters,
                                             std::span<const records::BoundedSegment> segments,
                                             const numeric::BoundedVector& largestMoments,
                                             const numeric::BoundedVector& smallestMoments,
                                             const std::optional<EffectiveLengthDefaults>& defaults = std::nullopt);
};

}  // namespace engine::checks
