// A dictionary-backed store of values by text key, reached through the interfaces of its users.
//
// Key objects carry their key in a public `Key` field; TryGet and Put read it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "util/base/InsertionOrderedMap.h"

namespace util {

template <class V>
class ValueStore {
 public:
  using Dictionary = InsertionOrderedMap<std::string, V>;

  [[nodiscard]] const Dictionary& Items() const { return items_; }

  // Stores the value under the key, replacing what was there.
  void Set(const std::string& key, V value) { items_.Set(key, std::move(value)); }
  // The stored value, or absent.
  [[nodiscard]] std::optional<V> Find(const std::string& key) const {
    if (const V* found = items_.Find(key)) return *found;
    return std::nullopt;
  }

  template <class KeyObject>
  bool TryGet(const KeyObject& keyObject, V& value) const {
    const V* found = items_.Find(keyObject.Key);
    if (found != nullptr) value = *found;
    return found != nullptr;
  }
  // Stores the value under the key object's key; always true.
  template <class KeyObject>
  bool Put(const KeyObject& keyObject, V value) {
    items_.Set(keyObject.Key, std::move(value));
    return true;
  }

  // The values, in the order their keys were first stored.
  [[nodiscard]] std::vector<V> ValueList() const { return items_.Values(); }
  // The keys' texts, in the same order (made eagerly: no caller enumerates them lazily).
  [[nodiscard]] std::vector<std::string> KeyTexts() const { return items_.Keys(); }

 private:
  Dictionary items_;
};

}  // namespace util
