/*
 * Reports a missing application theme as a strict guard failure that names the caller.
 */
#include "ui/results/figures/ThemeGuard.h"

#include <string>

#include "services/guard/Guard.h"
#include "services/guard/Exceptions.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::results {

std::shared_ptr<symbols::AppTheme> RequireTheme(std::string_view caller) {
  try {
    return symbols::AppTheme::Current();
  } catch (const services::NullReferenceError&) {
    services::Guard::Fail(services::Guard::Strict(),
                          std::string(caller) + " needs a current application theme; none is installed");
    // Reached only if the guard call returns; the original error then goes on.
    throw;
  }
}

}  // namespace ui::results
