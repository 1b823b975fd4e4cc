// The result row of one member of a solved frame: its end forces enveloped over the solutions as
// loads at its two ends, its displacements along its length and its own member calculation.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/analysis/results/CheckSelection.h"
#include "engine/calculation/driver/CalculationResult.h"
#include "engine/project/frame/MemberEndForces.h"
#include "numeric/DoubleVector.h"

namespace engine::project {
struct FrameSolutionSet;
}
namespace engine::records {
struct FrameElement;
}
namespace numeric {
class UnitPreferences;
}

namespace engine::calculation {

struct MemberInputEntry;

// The member calculation of a row: the axial (SeriesA) and transverse (SeriesB) displacement of
// the element at the positions of the row (values within their bound as 0), the check selection
// and the result.
struct MemberCalculation {
  numeric::DoubleVector SeriesA;
  numeric::DoubleVector SeriesB;
  analysis::CheckSelection Flags;
  CalculationResult Result;
};

struct MemberRow {
  // The enveloped end forces as loads at 0 and at the member length.
  std::optional<project::EndLoadValues> StartLoads;
  std::optional<project::EndLoadValues> EndLoads;
  // Always present in a row made by MemberResults::Calculate.
  std::optional<MemberCalculation> Calculation;
};

class MemberResults {
 public:
  // The number of positions along the member at which its displacements are sampled.
  static constexpr std::int32_t kPositions = 50;

  // The row of element `index` of the solved frame: its end loads, its displacements at
  // kPositions positions from 0 to its length, and its member calculation in the coarse
  // resolution on its own load case with the frame's effective-length factors. The frame must
  // have base results (std::out_of_range for an index outside them); a member that cannot be
  // calculated fails as the calculation does.
  [[nodiscard]] static MemberRow Calculate(const project::FrameSolutionSet& solution,
                                           const numeric::UnitPreferences& units,
                                           std::span<const MemberInputEntry> inputs,
                                           const std::optional<std::string>& designCode,
                                           const records::FrameElement& element, std::int32_t index);
};

}  // namespace engine::calculation
