// The keyed-item interface of the entries a design holds in its item sets, and the one rule by
// which those sets tell entries apart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine::records {

// An entry that offers its identity. The key is the entry's Id: absent on an entry made without
// a factory.
class IKeyedItem {
 public:
  virtual ~IKeyedItem() = default;
  [[nodiscard]] virtual const std::optional<std::string>& ItemKey() const = 0;

 protected:
  IKeyedItem() = default;
  IKeyedItem(const IKeyedItem&) = default;
  IKeyedItem& operator=(const IKeyedItem&) = default;
};

// Identity of entries by key only: two entries are the same entry when their keys are equal and
// the first one has a key, so entries without a key are never the same entry (not even as
// themselves). The hash is that of the key, 0 without one. An edited entry (a clone with a
// changed value) keeps its Id and therefore stays the same entry.
struct ItemKeyComparer {
  [[nodiscard]] static bool Equals(const IKeyedItem& a, const IKeyedItem& b) {
    const auto& key = a.ItemKey();
    return key.has_value() && key == b.ItemKey();
  }
  [[nodiscard]] static std::uint32_t Hash(const IKeyedItem& item);
};

}  // namespace engine::records
