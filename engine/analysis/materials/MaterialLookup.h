// What looking a stored material up found, apart from the library's table reading, so that the
// catalogue's callers see it without the library's templates.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/codes/materials/MaterialRecord.h"

namespace engine::analysis {

// One stored material that could not be read: its resource name and why.
struct SkippedMaterial {
  std::string Name;
  std::string Reason;

  friend bool operator==(const SkippedMaterial&, const SkippedMaterial&) = default;
};

// The material of a key; nothing of that key (both empty); or a stored material of that key that
// cannot be read or converted, which is not the same as none: the user stored it.
struct MaterialLookup {
  std::optional<codes::MaterialRecord> Material;
  std::optional<SkippedMaterial> Unreadable;

  // What a caller tells its user about an unreadable material of the key:
  // "the stored material "<key>" cannot be read: <reason>".
  [[nodiscard]] std::string UnreadableText(std::string_view key) const;
};

}  // namespace engine::analysis
