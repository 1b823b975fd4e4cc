// Text forms of checked values for guard messages: only built when a check fails.
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "services/guard/TypeTraits.h"

namespace services::detail {

using services::IsOptional;

template <class T>
concept HasToString = requires(const T& v) {
  { v.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept TextLike = std::convertible_to<const T&, std::string_view>;

template <class T>
concept Sequence = !TextLike<T> && requires(const T& v) {
  std::begin(v);
  std::end(v);
};

template <class T>
concept Dereferenceable = std::is_pointer_v<T> || requires(const T& v) {
  *v;
  static_cast<bool>(v);
  v.get();
};

// True when a value counts as null for the checks: an empty pointer, optional or function.
template <class T>
bool IsNullValue(const T& value) {
  if constexpr (std::is_null_pointer_v<T>) {
    return true;
  } else if constexpr (std::is_pointer_v<T> || IsOptional<T>::value || Dereferenceable<T>) {
    return !static_cast<bool>(value);
  } else if constexpr (std::is_class_v<T> && std::is_constructible_v<bool, const T&> &&
                       !std::is_convertible_v<const T&, bool>) {
    return !static_cast<bool>(value);  // functions and other holders with an explicit test
  } else {
    return false;
  }
}

std::string FormatNumber(double value);
std::string FormatInteger(long long value);
std::string FormatUnsigned(unsigned long long value);

// Applies a composite format (services/guard/CompositeFormat.h) to texts: "{0}", "{1}", ... stand
// for the arguments in order, "{{" and "}}" for braces. A message never fails to build: a
// malformed item stays as written, and a format text after the index is ignored.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

// The number of elements shown of a long sequence and the text that follows them.
inline constexpr std::size_t kShownElements = 10;
inline constexpr std::string_view kContinuation = ", ...";

template <class T>
std::string DisplayOf(const T& value);

template <class T>
std::string DisplaySequence(const T& value) {
  std::string text = "[";
  std::size_t index = 0;
  for (const auto& item : value) {
    if (index == kShownElements) {
      text += kContinuation;
      break;
    }
    if (index > 0) text += ", ";
    text += DisplayOf(item);
    ++index;
  }
  text += ']';
  return text;
}

// One value as message text: texts as they stand, numbers as services/guard/DoubleText.h writes
// them, null for absent values, a value's ToString() when it has one, sequences as a bracketed
// list (more than ten elements shortened), anything else as a fixed placeholder.
template <class T>
std::string DisplayOf(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::is_pointer_v<T> && TextLike<T>) {
    return value ? std::string(value) : std::string("null");
  } else if constexpr (TextLike<T>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return FormatNumber(static_cast<double>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return FormatInteger(value);
  } else if constexpr (std::is_integral_v<T>) {
    return FormatUnsigned(value);
  } else if constexpr (std::is_enum_v<T>) {
    return FormatInteger(static_cast<long long>(value));
  } else if constexpr (std::is_null_pointer_v<T>) {
    return "null";
  } else if constexpr (IsOptional<T>::value) {
    return value ? DisplayOf(*value) : std::string("null");
  } else if constexpr (HasToString<T>) {
    return value.ToString();
  } else if constexpr (Sequence<T>) {
    return DisplaySequence(value);
  } else if constexpr (Dereferenceable<T>) {
    if (!value) return "null";
    return DisplayOf(*value);
  } else {
    return "(value)";
  }
}

}  // namespace services::detail
