// Process-wide bookkeeping of named things with reference counts.
#include "util/core/CountedRegistry.h"

#include "services/guard/Guard.h"

namespace util {

namespace {

// Builds the text for one registry in its iteration order, so an empty registry gives "[]". The
// first flag puts the separator before every entry but the first.
std::string Describe(const CountedRegistry::Registry& registry) {
  std::string text = "[";
  bool first = true;
  for (const auto& [key, entry] : registry) {
    if (!first) text += ", ";
    first = false;
    text += key + "\xC3\x97" + std::to_string(entry.Count);  // key×count
  }
  return text + "]";
}

}  // namespace

// The registry is built on the first call and then shared by the whole process. The language makes
// that construction thread-safe, but not later use of the returned reference.
CountedRegistry::Registry& CountedRegistry::First() {
  static Registry registry;
  return registry;
}

CountedRegistry::Registry& CountedRegistry::Second() {
  static Registry registry;
  return registry;
}

std::mutex& CountedRegistry::Lock() {
  static std::mutex lock;
  return lock;
}

void CountedRegistry::Add(Registry& registry, const std::string& key, std::shared_ptr<const void> value, int delta) {
  if (CountedEntry* entry = registry.Find(key)) {
    const int count = entry->Count + delta;
    // A count of 2 with a delta of -2 erases the entry. Any other sum, even a negative one, stays
    // and takes the value passed in, also on a release.
    if (count == 0) {
      registry.Erase(key);
    } else {
      *entry = CountedEntry{count, std::move(value)};
    }
    return;
  }
  if (delta == 0) return;
  if (delta < 0) {
    services::Guard::Fail(services::Guard::Soft(),
                          "counted registry: key '" + key + "' released before it was added", nullptr, 1);
  }
  // Reached with a negative delta too when the guard returns: a stored -1 is then cancelled and
  // removed by a later +1.
  registry.Set(key, CountedEntry{delta, std::move(value)});
}

std::string CountedRegistry::Describe() {
  return "counted: first " + util::Describe(First()) + " second " + util::Describe(Second());
}

}  // namespace util
