// An insertion-ordered list of key and value entries found by key.
//
// Keys are compared with ==: object keys (shared pointers) therefore match by identity, two
// equal but distinct objects being different keys. Copies share the entries themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/core/TextForm.h"

namespace util {

template <class K, class V>
class EntryList {
 public:
  struct Entry {
    K Key;
    V Value;
  };

  EntryList() = default;

  void Add(K key, V value) { entries_.push_back(std::make_shared<const Entry>(Entry{std::move(key), std::move(value)})); }
  [[nodiscard]] int Count() const { return static_cast<int>(entries_.size()); }

  // The value of the first entry with the key; none throws std::out_of_range naming the key.
  [[nodiscard]] const V& operator[](const K& key) const {
    const int index = IndexOf(key);
    if (index < 0) throw std::out_of_range("no entry for key " + KeyText(key) + " in the list");
    return entries_[static_cast<std::size_t>(index)]->Value;
  }
  // The index of the first entry with the key, or -1.
  [[nodiscard]] int IndexOf(const K& key) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i]->Key == key) return static_cast<int>(i);
    }
    return -1;
  }
  // IndexOf; none throws std::invalid_argument naming the key.
  [[nodiscard]] int IndexOfRequired(const K& key) const {
    const int index = IndexOf(key);
    if (index < 0) throw std::invalid_argument("key " + KeyText(key) + " is not in the list");
    return index;
  }

  [[nodiscard]] auto begin() const { return entries_.begin(); }
  [[nodiscard]] auto end() const { return entries_.end(); }
  // The entries as (key, value) pairs, in order.
  [[nodiscard]] std::vector<std::pair<K, V>> Pairs() const {
    std::vector<std::pair<K, V>> pairs;
    pairs.reserve(entries_.size());
    for (const auto& entry : entries_) pairs.emplace_back(entry->Key, entry->Value);
    return pairs;
  }

 private:
  static std::string KeyText(const K& key) {
    if constexpr (HasTextForm<K>) {
      return "'" + TextFormOf(key) + "'";
    } else if constexpr (requires { *key; requires HasTextForm<std::remove_cvref_t<decltype(*key)>>; }) {
      return key ? "'" + TextFormOf(*key) + "'" : std::string("(none)");
    } else {
      return "(object)";
    }
  }

  std::vector<std::shared_ptr<const Entry>> entries_;
};

// A record of one value whose hash is the value's own hash plus a fixed constant, so that
// records of different kinds holding equal values hash apart.
template <class T, std::int32_t Salt>
class SaltedValue {
 public:
  explicit SaltedValue(T value) : value_(value) {}
  [[nodiscard]] T Value() const { return value_; }
  [[nodiscard]] std::int32_t GetHashCode() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(value_)) +
                                     static_cast<std::uint32_t>(Salt));
  }
  [[nodiscard]] std::string ToString() const {
    if constexpr (std::is_same_v<T, bool>) {
      return std::string("{ Value = ") + (value_ ? "True" : "False") + " }";
    } else {
      return "{ Value = " + std::to_string(value_) + " }";
    }
  }
  friend bool operator==(const SaltedValue&, const SaltedValue&) = default;

 private:
  T value_;
};

using KeyedValue = SaltedValue<std::int32_t, 2084270568>;
using KeyedFlag = SaltedValue<bool, -1141390313>;

}  // namespace util
