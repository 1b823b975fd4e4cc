// Routines over values that may be absent and over dictionary look-ups that may miss.
//
// The optional value is std::optional; these are the few operations on it that the standard
// library of C++20 lacks (transform, and_then arrive with C++23) plus look-ups that answer an
// optional. A function that is empty (an empty std::function or a null function pointer) throws
// services::NullReferenceError only on the path that would call it: an empty source never
// touches its function, a found key never touches its fallback.
#pragma once

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "numeric/DelegateHelpers.h"
#include "services/guard/TypeTraits.h"

namespace util {

namespace detail {

// The stored value of a dictionary, or nullptr: maps with find() and the insertion-ordered one.
template <class Map, class Key>
auto FindIn(Map& map, const Key& key) {
  if constexpr (requires { map.Find(key); }) {
    return map.Find(key);
  } else {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
  }
}

// True for a key that refers to nothing: a null pointer or shared pointer. Other keys (texts,
// integers) are never null.
template <class Key>
bool IsNullKey(const Key& key) {
  if constexpr (std::is_pointer_v<Key> || services::IsSharedPointer<Key>::value) {
    return key == nullptr;
  } else {
    return false;
  }
}

}  // namespace detail

class Optional {
 public:
  // f(value) as a present optional; absent when the source is. f's result is not tested.
  template <class T, class F>
  static auto Map(const std::optional<T>& source, const F& f) -> std::optional<std::invoke_result_t<const F&, const T&>> {
    if (!source) return std::nullopt;
    numeric::DelegateHelpers::RequireCallable(f, "Optional::Map");
    return std::invoke(f, *source);
  }

  // f(value), or the default value of f's result.
  template <class T, class F>
  static auto MapOrDefault(const std::optional<T>& source, const F& f) -> std::invoke_result_t<const F&, const T&> {
    if (!source) return {};
    numeric::DelegateHelpers::RequireCallable(f, "Optional::MapOrDefault");
    return std::invoke(f, *source);
  }

  // f(value), which is itself optional; absent when the source is.
  template <class T, class F>
  static auto FlatMap(const std::optional<T>& source, const F& f) -> std::invoke_result_t<const F&, const T&> {
    if (!source) return std::nullopt;
    numeric::DelegateHelpers::RequireCallable(f, "Optional::FlatMap");
    return std::invoke(f, *source);
  }

  // f(value), a sequence, as f returns it; a new empty sequence when the source is absent.
  template <class T, class F>
  static auto Bind(const std::optional<T>& source, const F& f) -> std::invoke_result_t<const F&, const T&> {
    if (!source) return {};
    numeric::DelegateHelpers::RequireCallable(f, "Optional::Bind");
    return std::invoke(f, *source);
  }

  // The value as a sequence of 0 or 1 elements.
  template <class T>
  static std::vector<T> ToArray(const std::optional<T>& source) {
    if (!source) return {};
    return {*source};
  }
  template <class T, class F>
  static auto ToArray(const std::optional<T>& source, const F& f) -> std::vector<std::invoke_result_t<const F&, const T&>> {
    if (!source) return {};
    numeric::DelegateHelpers::RequireCallable(f, "Optional::ToArray");
    return {std::invoke(f, *source)};
  }

  // action(value) when present.
  template <class T, class F>
  static void IfPresent(const std::optional<T>& source, const F& action) {
    if (!source) return;
    numeric::DelegateHelpers::RequireCallable(action, "Optional::IfPresent");
    std::invoke(action, *source);
  }

  // The value a try-routine (source, out-slot) → bool writes, present only when it reports
  // success.
  template <class V, class Source, class TryLookup>
  static std::optional<V> FromTryLookup(const Source& source, const TryLookup& tryLookup) {
    V value{};
    if (std::invoke(tryLookup, source, value)) return value;
    return std::nullopt;
  }

  // derive(member) when the member object is present, else absent.
  template <class Member, class F>
  static auto FromMember(const std::shared_ptr<Member>& member, const F& derive)
      -> std::optional<std::invoke_result_t<const F&, const std::shared_ptr<Member>&>> {
    if (!member) return std::nullopt;
    return std::invoke(derive, member);
  }
  // derive(member) without a presence test: an absent member is handed on as it is.
  template <class Member, class F>
  static auto MemberValue(const std::shared_ptr<Member>& member, const F& derive)
      -> std::invoke_result_t<const F&, const std::shared_ptr<Member>&> {
    return std::invoke(derive, member);
  }
};

class DictionaryLookup {
 public:
  template <class Map, class Key>
  static auto TryGet(const Map& map, const Key& key) -> std::optional<std::remove_cvref_t<decltype(*detail::FindIn(map, key))>> {
    if (const auto* found = detail::FindIn(map, key)) return *found;
    return std::nullopt;
  }

  // The stored value, or the value type's default.
  template <class Map, class Key>
  static auto GetValueOrDefault(const Map& map, const Key& key) -> std::remove_cvref_t<decltype(*detail::FindIn(map, key))> {
    if (const auto* found = detail::FindIn(map, key)) return *found;
    return {};
  }

  // The stored value, or fallback() (nothing is stored).
  template <class Map, class Key, class F>
  static auto GetOrElse(const Map& map, const Key& key, const F& fallback)
      -> std::remove_cvref_t<decltype(*detail::FindIn(map, key))> {
    if (const auto* found = detail::FindIn(map, key)) return *found;
    numeric::DelegateHelpers::RequireCallable(fallback, "DictionaryLookup::GetOrElse");
    return std::invoke(fallback);
  }

  // The stored value, or factory() after storing it under the key. A null key (a pointer to
  // nothing) is never looked up or stored: each call answers a fresh factory(). Looks up and
  // stores in two steps: callers sharing the map between threads serialise around it.
  template <class Map, class Key, class F>
  static auto GetOrAdd(Map& map, const Key& key, const F& factory) -> std::remove_cvref_t<decltype(*detail::FindIn(map, key))> {
    if (detail::IsNullKey(key)) {
      numeric::DelegateHelpers::RequireCallable(factory, "DictionaryLookup::GetOrAdd");
      return std::invoke(factory);
    }
    if (const auto* found = detail::FindIn(map, key)) return *found;
    numeric::DelegateHelpers::RequireCallable(factory, "DictionaryLookup::GetOrAdd");
    auto made = std::invoke(factory);
    map[key] = made;
    return made;
  }

  // The value of the first key the map holds; absent when it holds none.
  template <class Map, class Keys>
  static auto TryGetFirst(const Map& map, const Keys& keys)
      -> std::optional<std::remove_cvref_t<decltype(*detail::FindIn(map, *std::begin(keys)))>> {
    for (const auto& key : keys) {
      if (const auto* found = detail::FindIn(map, key)) return *found;
    }
    return std::nullopt;
  }
};

}  // namespace util
