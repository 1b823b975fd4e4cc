// DocumentKey: the address of one storage space of the document store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace services {

// Passed by value to every store operation and never changed by it. Scope names the storage
// space (absent: the store's default space); the other four fields are carried for the store's
// callers and do not take part in any path.
struct DocumentKey {
  std::optional<std::string> Scope;
  std::optional<std::string> Reference2;
  std::optional<std::string> Reference3;
  std::optional<std::string> Reference4;
  std::uint64_t Word = 0;

  friend bool operator==(const DocumentKey&, const DocumentKey&) = default;
};

}  // namespace services
