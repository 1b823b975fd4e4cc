// Waiting for the gate.
#include "services/core/SemaphoreGate.h"

#include <chrono>

#include "services/guard/Guard.h"

namespace services {

bool SemaphoreGate::Acquire() {
  const int timeout = waitTimeout_.load();
  if (timeout < 0) {
    semaphore_.acquire();
    return true;
  }
  if (semaphore_.try_acquire_for(std::chrono::milliseconds(timeout))) return true;
  Guard::Fail(Guard::Strict(), "the gate was not free within " + std::to_string(timeout) + " ms", nullptr, 2,
              std::string("SemaphoreGate"));
  return false;
}

}  // namespace services
