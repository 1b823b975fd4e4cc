// The outcome flags of solving a member's frame: SolveStatus for one solve, CombinationSetStatus
// for the model and all its load combinations. How each condition is tested belongs to the
// combination set-up; these records fix the fields and their order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/records/Record.h"

namespace engine::records {

// One solve (also read as Solved, Reserved, Unbalanced, Detail). Without a solution every field
// keeps its default.
struct SolveStatus : Record<SolveStatus> {
  static constexpr std::string_view kRecordName = "SolveStatus";

  // The solver returned a solution (none for a model without nodes or with a singular system).
  bool HasSolution = false;
  bool SecondCondition = false;  // never set by its creator
  // At least one of the creator's two tests on the solution holds (an unbalanced element).
  bool SolutionFlagged = false;
  std::optional<std::string> Details;  // never set by its creator

  static constexpr auto Fields() {
    using S = SolveStatus;
    return std::tuple{Field("HasSolution", &S::HasSolution), Field("SecondCondition", &S::SecondCondition),
                      Field("SolutionFlagged", &S::SolutionFlagged), Field("Details", &S::Details)};
  }
};

// The summary over the model and every combination (also known as the frame solution flags and
// the case options, OptionFlag1 to OptionFlag7 in order). FourthCondition and FifthCondition
// never hold together, and neither holds when HasSolution or SecondCondition does.
struct CombinationSetStatus : Record<CombinationSetStatus> {
  static constexpr std::string_view kRecordName = "CombinationSetStatus";

  // The model and every combination have a solution.
  bool HasSolution = false;
  // The model's own SecondCondition, or any combination's.
  bool SecondCondition = false;
  // The model has an element and the creator's test over its element loads does not hold.
  bool ThirdCondition = false;
  // Neither of the first two holds, the model has an element and the test over its nodes'
  // restraints does not hold; FifthCondition: the same, but the test holds.
  bool FourthCondition = false;
  bool FifthCondition = false;
  // The model's own SolutionFlagged, or any combination's.
  bool SolutionFlagged = false;
  // An entered load was left out because it lies off the member (also known as LoadOffMember);
  // the creator leaves it absent and the calculation sets it on a copy.
  std::optional<bool> HasRejectedLoad;

  static constexpr auto Fields() {
    using C = CombinationSetStatus;
    return std::tuple{Field("HasSolution", &C::HasSolution),         Field("SecondCondition", &C::SecondCondition),
                      Field("ThirdCondition", &C::ThirdCondition),   Field("FourthCondition", &C::FourthCondition),
                      Field("FifthCondition", &C::FifthCondition),   Field("SolutionFlagged", &C::SolutionFlagged),
                      Field("HasRejectedLoad", &C::HasRejectedLoad)};
  }
};

}  // namespace engine::records
