// Locked section operations, each under the section's lock for its whole duration.
#include "services/core/LockedSection.h"

namespace services {

bool LockedSection::IsSet() {
  return lock_.Run([&] { return flag_; });
}

void LockedSection::Set() {
  lock_.Run([&] { flag_ = true; });
}

void LockedSection::Clear() {
  lock_.Run([&] { flag_ = false; });
}

void LockedSection::ClearThen(const Action& action) {
  lock_.Run([&] {
    if (!flag_) return;
    flag_ = false;
    if (action) action();
  });
}

void LockedSection::IfSet(const Action& action) {
  lock_.Run([&] {
    if (flag_ && action) action();
  });
}

void LockedSection::Run(const Action& action) {
  lock_.Run([&] {
    if (action) action();
  });
}

}  // namespace services
