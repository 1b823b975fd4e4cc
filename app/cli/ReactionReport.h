// The report's section of support reactions: for every support the force across the member, the
// force along it where the support holds the member along its axis and the moment where it is
// fixed, each under the loads of every load category unfactored and as its largest and smallest
// value over the combinations of the strength checks, with the combination that gives each.
#pragma once

#include "app/cli/ReportDocument.h"

namespace engine::calculation {
struct CalculationResult;
}
namespace engine::records {
struct CalculationInputBlock;
}
namespace numeric {
class UnitPreferences;
}

namespace app::cli {

class ReactionReport {
 public:
  // The section ("Reactions"), in the design's units; "none" when the member has no support
  // that the calculation solved.
  [[nodiscard]] static ReportEntry Section(const engine::records::CalculationInputBlock& inputs,
                                           const engine::calculation::CalculationResult& result,
                                           const numeric::UnitPreferences& units);
};

}  // namespace app::cli
