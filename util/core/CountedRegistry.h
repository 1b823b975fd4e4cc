// Process-wide bookkeeping of named things with reference counts: adding and releasing change
// an entry's count, and the entry goes when its count reaches zero.
//
// Two registries exist for the process. Add takes no lock: callers that share a registry
// between threads hold Lock() around it.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "util/base/InsertionOrderedMap.h"

namespace util {

struct CountedEntry {
  int Count = 0;
  std::shared_ptr<const void> Value;
};

class CountedRegistry {
 public:
  using Registry = InsertionOrderedMap<std::string, CountedEntry>;

  static Registry& First();
  static Registry& Second();
  // Reserved for callers that share a registry between threads.
  static std::mutex& Lock();

  // Adds delta to the key's count, keeping the latest value; a count reaching 0 removes the key.
  // For an absent key a delta of 0 does nothing, and a negative delta is reported on the soft
  // guard (it throws only while that guard's throw flag is set) and then stored as it is.
  static void Add(Registry& registry, const std::string& key, std::shared_ptr<const void> value, int delta);

  // Both registries as one line: "counted: first [a×2, b×1] second []".
  static std::string Describe();
};

}  // namespace util
