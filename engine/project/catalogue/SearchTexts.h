// The search texts of a catalogue item: each of its designations followed by everything the item
// holds (its values, its names, its owner's name), so that a search finds an item by any of
// these words but always through one of its designations.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::codes {
struct PropertySet;
}

namespace engine::project {

struct SearchTexts {
  // The localized name of the item's material family (AliasText, then the text registry).
  [[nodiscard]] static std::string OwnerName(const codes::PropertySet& item);
  // The designation entries in search order: codes 3, 4/5, 6, 7 (each when present).
  [[nodiscard]] static std::vector<std::string> Entries(const codes::PropertySet& item);
  // Every value text of the row (blank cells left out), then the names-column parts, then the
  // owner name, joined with the tokenizer's separator.
  [[nodiscard]] static std::string JoinedValues(const codes::PropertySet& item);
  // Each entry joined with JoinedValues; empty for an item without designations.
  [[nodiscard]] static std::vector<std::string> Build(const codes::PropertySet& item);
};

}  // namespace engine::project
