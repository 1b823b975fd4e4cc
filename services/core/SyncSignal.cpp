// The transition and registration cores of the signal.
#include "services/core/SyncSignal.h"

namespace services {

namespace {

std::string_view Checked(std::string_view name) {
  NamedLock::CheckName(name, "SyncSignal");
  return name;
}

}  // namespace

SyncSignal::SyncSignal(std::string_view name) : lock_(Checked(name)) {}

bool SyncSignal::TryTransition(std::int64_t expected, std::int64_t step, const Action& callback) {
  // Claim: only a call that finds the expected generation with no transition under way turns
  // the busy mark on, so the check and the claim cannot be split by another thread.
  std::int64_t idle = expected * 2;
  if (!state_.compare_exchange_strong(idle, expected * 2 + kBusy)) return false;

  const std::int64_t finished = (expected + step) * 2;
  // A registration that got in before the claim is still inside: serialise with it under the
  // lock. One that comes after sees the busy mark and refuses.
  const bool contended = inside_.fetch_add(1) != 0;
  struct Release {
    std::atomic<std::int64_t>& inside;
    ~Release() { inside.fetch_sub(1); }
  } release{inside_};

  auto run = [&] {
    try {
      if (callback) callback();
    } catch (...) {
      state_.store(finished);
      throw;
    }
    state_.store(finished);
  };
  if (contended) {
    lock_.Run(run);
  } else {
    run();
  }
  return true;
}

bool SyncSignal::TryAddHandler(const Action& action, std::int64_t expected) {
  inside_.fetch_add(1);
  struct Release {
    std::atomic<std::int64_t>& inside;
    ~Release() { inside.fetch_sub(1); }
  } release{inside_};

  if (state_.load() != expected * 2) return false;  // another generation, or a transition under way
  if (!action) return true;
  return lock_.Run([&] {
    // A transition that claimed the signal after the check above changes the generation only
    // under this lock: either it has already done so (refuse) or it waits for this action.
    if ((state_.load() >> 1) != expected) return false;
    action();
    return true;
  });
}

}  // namespace services
