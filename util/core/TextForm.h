// The text form of a value: what a registry key, a log line or a store listing shows for it.
//
// Texts are themselves; values with a ToString member or a ToString found next to their type
// (the usual way enumerations get their member names) use it; numbers use std::to_string.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace util {

// True for the types TextFormOf accepts.
template <class T>
concept HasTextForm = std::is_convertible_v<const T&, std::string_view> ||
                      requires(const T& value) { { value.ToString() } -> std::convertible_to<std::string>; } ||
                      requires(const T& value) { { ToString(value) } -> std::convertible_to<std::string>; } ||
                      std::is_arithmetic_v<T>;

template <class T>
std::string TextFormOf(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
    return value.ToString();
  } else if constexpr (requires { { ToString(value) } -> std::convertible_to<std::string>; }) {
    return ToString(value);
  } else {
    static_assert(std::is_arithmetic_v<T>, "the type has no text form: give it a ToString");
    return std::to_string(value);
  }
}

}  // namespace util
