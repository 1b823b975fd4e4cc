// The failure of a strength formula that needs a section value the record does not hold.
//
// Missing optional data normally leaves a limit state without value; this failure is for the
// dimensions a formula reads unconditionally (a web thickness of a web-shear formula). The check
// runners catch it and report the check as not computed.
#pragma once

#include <string>
#include <string_view>

#include "services/guard/Exceptions.h"

namespace engine::checks {

class MissingValueError : public services::InvalidOperationError {
 public:
  // "<what> has no value", e.g. "the section's WebThickness (tw) has no value".
  explicit MissingValueError(std::string_view what);
};

}  // namespace engine::checks
