// Effective-length factors of a frame member from its end conditions.
//
// The end conditions come first from the restraints of the member's end nodes and its end
// releases; when those give no factor, or one above 1 (a sway-type condition), a probe solve of
// the frame (a unit load at mid-span, 45 degrees to the member) shows which end actions the
// member can develop. The table that maps conditions to K is EffectiveLengthFactor.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/checks/strengths/CompressionStrength.h"
#include "engine/checks/strengths/FactorSets.h"
#include "engine/records/FrameModel.h"

namespace engine::project {

// Transverse: translation across the member counts; Support: any translation restraint counts.
struct ConditionPair {
  checks::EndRestraint Transverse;
  checks::EndRestraint Support;
};

struct ProbeFlags {
  bool StartMoment = false;
  bool StartShear = false;
  bool StartForce = false;
  bool EndMoment = false;
  bool EndShear = false;
  bool EndForce = false;
};

struct LengthFactorPair {
  std::optional<double> TransverseFactor;
  std::optional<double> SupportFactor;
};

class FrameBuckling {
 public:
  [[nodiscard]] static LengthFactorPair LengthFactors(const records::FrameModel& model, std::int32_t index);
  // The frame's defaults for the compression check of the element: Kx = TransverseFactor
  // (buckling in the frame's plane), Ky = SupportFactor (out of it), Source "supports" when the
  // end restraints decided, else "probe". An absent factor stays absent.
  [[nodiscard]] static checks::EffectiveLengthDefaults DefaultsFor(const records::FrameModel& model,
                                                                   std::int32_t index);
  [[nodiscard]] static ConditionPair Conditions(const records::FrameModel& model, std::int32_t index);
  // Start node minus end node, each difference bounded by |a| + |b|.
  [[nodiscard]] static std::pair<numeric::BoundedDouble, numeric::BoundedDouble> Direction(
      const records::FrameModel& model, const records::FrameElement& element);
  // Absent when the probe model has no solution.
  [[nodiscard]] static std::optional<ProbeFlags> Probe(const records::FrameModel& model, std::int32_t index);
  [[nodiscard]] static ConditionPair FromProbe(const ProbeFlags& flags);
};

}  // namespace engine::project
