// The missing-value failure of the strength formulas.
#include "engine/checks/strengths/MissingValueError.h"

namespace engine::checks {

MissingValueError::MissingValueError(std::string_view what)
    : services::InvalidOperationError(std::string(what) + " has no value") {}

}  // namespace engine::checks
