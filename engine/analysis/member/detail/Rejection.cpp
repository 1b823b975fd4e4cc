// Failures through the strict guard.
#include "engine/analysis/member/detail/Rejection.h"

#include "numeric/Culture.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace engine::analysis::detail {

void Reject(const std::string& message) {
  services::Guard::Fail(services::Guard::Strict(), message);
  // The strict guard throws; should its throw flag ever be cleared, the caller still must not go
  // on with the rejected data.
  throw services::InvalidOperationError(message);
}

std::string NumberText(double value) { return numeric::Culture::Invariant().FormatDouble(value); }

}  // namespace engine::analysis::detail
