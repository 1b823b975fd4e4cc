// Waiting for the gate.
#include "services/core/SemaphoreGate.h"

#include <chrono>

#include "services/guard/Guard.h"

namespace services {

// Lets one thread at a time through a binary semaphore and records which one holds it, failing
// through the strict guard when the wait runs out.
bool SemaphoreGate::Acquire() {
#ifndef NDEBUG
  if (HeldByCurrentThread()) {
    Guard::Fail(Guard::Strict(), "the gate is already held by this thread", nullptr, 2, std::string("SemaphoreGate"));
    return false;
  }
#endif
  const int timeout = waitTimeout_.load();
  if (timeout < 0) {
    semaphore_.acquire();
    owner_.store(std::this_thread::get_id());
    return true;
  }
  if (semaphore_.try_acquire_for(std::chrono::milliseconds(timeout))) {
    owner_.store(std::this_thread::get_id());
    return true;
  }
  Guard::Fail(Guard::Strict(), "the gate was not free within " + std::to_string(timeout) + " ms", nullptr, 2,
              std::string("SemaphoreGate"));
  return false;
}

void SemaphoreGate::Release() {
  // Cleared before the semaphore is released: afterwards the next thread could already have stored
  // its id, and this line would wipe it.
  owner_.store(std::thread::id());
  semaphore_.release();
}

}  // namespace services
