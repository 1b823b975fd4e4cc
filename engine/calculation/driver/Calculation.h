// The calculation of one member design: its section resolved, the member analysed under its own
// loads and under every load combination of its case, the combinations enveloped, the member cut
// into check segments, every check run and the whole reduced to one result.
//
// A calculation keeps no state between calls and shares nothing it can change, so calculations
// may run on several threads at once.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/calculation/driver/CalculationResult.h"
#include "engine/checks/strengths/FactorSets.h"

namespace engine::analysis {
struct LoadCase;
}
namespace engine::records {
class IDesignDocument;
class ShapeModel;
}  // namespace engine::records
namespace numeric {
class UnitPreferences;
}

namespace engine::calculation {

struct FrameInput;

class Calculation {
 public:
  // The core. The loads are those of the inputs and are carried into the result unread; the
  // section comes from the custom shape (sectionSource) or the catalogue name of the request's
  // summary; coarse chooses the interactive resolution (50 samples, 64-point outline, 20 profile
  // levels) over the fine one (600, 1024, 600); frameMode takes the check selection from the
  // frame solution's flags instead of the member layout. An absent design code is the
  // allowable-stress code. frameDefaults are the effective-length factors the frame's end
  // conditions give (none for a single member, whose K is 1.0 unless given).
  // Without a load case (the inputs cannot be calculated) it fails (std::invalid_argument) with
  // the reason the inputs fail. A case whose frame has no solution (the member is not supported
  // or not stable) gives a result whose every entry is not checked, with that reason.
  [[nodiscard]] static CalculationOutcome Calculate(
      const records::ItemSet<records::InputValue>::Contents& pointLoads,
      const records::ItemSet<records::RangeInputValue>::Contents& distributedLoads,
      const records::CalculationRequest& request, const std::shared_ptr<const records::ShapeModel>& sectionSource,
      bool coarse, bool frameMode, const std::optional<analysis::LoadCase>& loadCase,
      const numeric::UnitPreferences& units, const std::optional<std::string>& designCode,
      const std::optional<checks::EffectiveLengthDefaults>& frameDefaults = std::nullopt);

  // A member without a frame: its load case expanded from the inputs under the design code, then
  // the core. The design code is normalised here (an unknown or absent code becomes the
  // allowable-stress code with a note).
  [[nodiscard]] static CalculationOutcome RunSingle(const std::optional<std::string>& designCode,
                                                    const records::CalculationInputBlock& inputs,
                                                    const std::shared_ptr<const records::ShapeModel>& sectionSource,
                                                    bool coarse, const numeric::UnitPreferences& units);

  // The design as the member of its frame that has the design's Id: the frame solved with the
  // design in its current state (its context replaces the stored one of the same Id), the
  // member's inputs collected with its length and inclination in the frame, its load case from
  // the solution, and the core in frame mode with the effective-length factors of the member's
  // end conditions (the user's K still wins). Fails (std::invalid_argument) when no member of
  // the frame has the design's Id, naming the design and the project.
  [[nodiscard]] static std::optional<CaseOutcome> RunCase(const std::optional<std::string>& designCode,
                                                          const FrameInput& frameInput,
                                                          const std::shared_ptr<const records::IDesignDocument>& design,
                                                          const std::shared_ptr<const records::ShapeModel>& sectionSource,
                                                          bool coarse, const numeric::UnitPreferences& units);

  // The interactive entry: a single member without a frame (inputs collected without length or
  // inclination), else the design's member of the frame; always coarse, in SI units; the run
  // summary of the result. Fails when there is no result.
  [[nodiscard]] static RunSummary Run(const std::optional<std::string>& designCode,
                                      const std::shared_ptr<const records::IDesignDocument>& design,
                                      const std::optional<FrameInput>& frameInput,
                                      const std::shared_ptr<const records::ShapeModel>& sectionSource);
};

}  // namespace engine::calculation
