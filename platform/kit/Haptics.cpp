// Impacts and their log.
#include "platform/kit/Haptics.h"

#include "platform/kit/detail/Environment.h"
#include "platform/runtime/MainThread.h"
#include "platform/runtime/Runtime.h"

namespace platform {

// Impacts go to the log of the environment installed at the time, so a Harness sees only those
// given while it is installed, and the reference returned here must not outlive that environment.
HapticsLog& HapticsLog::Current() {
  PLATFORM_ASSERT_MAIN("HapticsLog::Current");
  return detail::CurrentEnvironment().haptics;
}

void ImpactGenerator::Prepare() {
  PLATFORM_ASSERT_MAIN("ImpactGenerator::Prepare");
  prepared_ = true;
}

void ImpactGenerator::Impact() {
  PLATFORM_ASSERT_MAIN("ImpactGenerator::Impact");
  // Prepare is not required first, and prepared_ is left as it is.
  detail::CurrentEnvironment().haptics.Append({style_, Runtime::Main()->Now()});
}

}  // namespace platform
