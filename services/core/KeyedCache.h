// A dictionary that fills itself on first access, and a holder of a function and one value.
//
// Neither is thread-safe: callers that share one across threads lock around it.
#pragma once

#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "services/guard/Exceptions.h"

namespace services {

template <class Key, class Value, class Hash = std::hash<Key>>
class KeyedCache {
 public:
  using Map = std::unordered_map<Key, Value, Hash>;
  using Factory = std::function<Value(const Key&)>;
  using iterator = typename Map::iterator;
  using const_iterator = typename Map::const_iterator;

  KeyedCache() = default;
  explicit KeyedCache(Factory factory) : factory_(std::move(factory)) {}

  [[nodiscard]] const Factory& ValueFactory() const { return factory_; }
  void SetValueFactory(Factory factory) { factory_ = std::move(factory); }

  // The stored value; for a missing key the factory's value, stored first. A missing factory
  // is a NullReferenceError; a failing factory leaves the cache unchanged.
  Value& GetOrAdd(const Key& key) {
    if (auto found = map_.find(key); found != map_.end()) return found->second;
    if (!factory_) throw NullReferenceError("the keyed cache has no value factory");
    Value made = factory_(key);
    return map_.emplace(key, std::move(made)).first->second;
  }

  // The stored value; for a missing key a default-made value, stored first.
  Value& GetOrCreate(const Key& key) { return map_.try_emplace(key).first->second; }

  // ---- The dictionary interface, forwarded unchanged.
  // Adds a new entry; a key that is present throws std::invalid_argument.
  void Add(const Key& key, Value value) {
    if (!map_.emplace(key, std::move(value)).second) {
      throw std::invalid_argument("an entry with the same key is already in the keyed cache");
    }
  }
  bool Remove(const Key& key) { return map_.erase(key) != 0; }
  [[nodiscard]] bool ContainsKey(const Key& key) const { return map_.contains(key); }
  // The value under the key; a missing key throws std::out_of_range.
  [[nodiscard]] const Value& At(const Key& key) const { return map_.at(key); }
  void Set(const Key& key, Value value) { map_.insert_or_assign(key, std::move(value)); }
  [[nodiscard]] const Value* TryGetValue(const Key& key) const {
    const auto found = map_.find(key);
    return found == map_.end() ? nullptr : &found->second;
  }
  [[nodiscard]] std::size_t Count() const { return map_.size(); }
  [[nodiscard]] static constexpr bool IsReadOnly() { return false; }
  void Clear() { map_.clear(); }
  iterator begin() { return map_.begin(); }
  iterator end() { return map_.end(); }
  const_iterator begin() const { return map_.begin(); }
  const_iterator end() const { return map_.end(); }

  // Removing an entry by key and value is not supported (InvalidOperationError): a cache entry
  // is removed by its key.
  [[noreturn]] bool Remove(const std::pair<const Key, Value>& /*entry*/) {
    throw InvalidOperationError("removing a keyed cache entry by key and value is not supported");
  }

 private:
  Map map_;
  Factory factory_;
};

// A function that makes a value (called anew each time) and one stored value.
template <class Value>
class FactoryHolder {
 public:
  using Function = std::function<Value()>;

  void SetFunction(Function function) { function_ = std::move(function); }
  // Calls the function; a missing one is a NullReferenceError.
  Value Call() const {
    if (!function_) throw NullReferenceError("the factory holder has no function");
    return function_();
  }
  [[nodiscard]] const Value& GetValue() const { return value_; }
  void SetValue(Value value) { value_ = std::move(value); }

 private:
  Function function_;
  Value value_{};
};

}  // namespace services
