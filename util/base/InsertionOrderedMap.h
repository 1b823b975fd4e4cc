// A dictionary that enumerates its entries in the order they were first added.
//
// Several texts of the system (link parameters, registry documents, timing tables) are written
// out in the order their entries were made, so a hash map's order will not do. Entries live in
// one vector; a hash index gives look-ups in constant time. Replacing a value keeps the entry's
// place; erasing closes the gap.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace util {

template <class K, class V, class Hash = std::hash<K>>
class InsertionOrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = typename std::vector<value_type>::iterator;

  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  [[nodiscard]] bool empty() const { return entries_.empty(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  // Values may be changed in place; keys must not be.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }

  [[nodiscard]] bool Contains(const K& key) const { return index_.contains(key); }

  // The value held under the key, or nullptr.
  [[nodiscard]] const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  [[nodiscard]] V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  // Stores the value under the key: a new key goes last, a known key keeps its place.
  V& Set(const K& key, V value) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) {
      entries_.emplace_back(key, std::move(value));
      return entries_.back().second;
    }
    entries_[it->second].second = std::move(value);
    return entries_[it->second].second;
  }

  // Adds the key with a value-initialised value when absent; the value held under it.
  V& operator[](const K& key) {
    if (V* found = Find(key)) return *found;
    return Set(key, V{});
  }

  // Removes the key; false when it was absent.
  bool Erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return true;
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  [[nodiscard]] std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }
  [[nodiscard]] std::vector<V> Values() const {
    std::vector<V> values;
    values.reserve(entries_.size());
    for (const auto& entry : entries_) values.push_back(entry.second);
    return values;
  }

  friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) {
    return a.entries_ == b.entries_;
  }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace util

namespace util {

// A dictionary of entries enumerated in insertion order, by the name its users give it.
template <class K, class V>
using KeyedBag = InsertionOrderedMap<K, V>;

}  // namespace util
