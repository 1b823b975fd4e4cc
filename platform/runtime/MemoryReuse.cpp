#include "platform/runtime/MemoryReuse.h"

#include <cstdlib>  // defines __GLIBC__ with the C library's version

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

bool KeepFreedMemory() {
#if defined(__GLIBC__)
  constexpr int kKeptAtMost = 64 << 20;
  constexpr int kLargestFromStore = 32 << 20;  // the allocator's own upper limit for the setting
  // Setting the mapping limit also stops the allocator from moving it on its own.
  const bool kept = mallopt(M_TRIM_THRESHOLD, kKeptAtMost) == 1;
  const bool stored = mallopt(M_MMAP_THRESHOLD, kLargestFromStore) == 1;
  return kept && stored;
#else
  return false;
#endif
}

}  // namespace platform
