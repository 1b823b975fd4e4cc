// Why a check has no result, and the status of a check entry. Kept here, below the result
// evaluation, so that the runs can say why they are absent and the evaluation can turn that into
// a status: a check that was not made never reads as a pass.
#pragma once

#include <optional>
#include <string>

namespace engine::checks {

enum class CheckReason {
  NoSection,                // the section is not resolved
  NoRuleForSection,         // no rule for the section's kind (F4, F5, F10, general shapes, ...)
  MissingSectionData,       // a value a rule reads is missing; Detail names it
  RunFailed,                // the guarded run failed; the failure was reported
  NotSelected,              // the check selection clears the entry
  NoLimitSet,               // no deflection divisor, no member stress limit
  NoEffectiveLengthFactor,  // no K from the end conditions and none given
  NoFiniteValue,            // a demand or capacity of the calculation is not a finite number
};

enum class CheckState { Passes, Fails, NotChecked, NotRequired };

struct CheckAbsence {
  CheckReason Reason = CheckReason::NoSection;
  std::string Detail;  // the missing value, or empty
};

struct CheckStatus {
  CheckState State = CheckState::NotChecked;
  std::optional<CheckAbsence> Absence;  // present for NotChecked and NotRequired
};

}  // namespace engine::checks
