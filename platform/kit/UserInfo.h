// The values a notification or a launch carries, by key: flags, numbers, texts and rectangles.
//
// A reader asks for the type it expects; an entry of another type reads as absent, as a missing
// one does, so that a handler can ignore a value it cannot use.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/kit/Rect.h"

namespace platform {

using UserInfoValue = std::variant<bool, double, std::string, Rect>;

class UserInfo {
 public:
  // Sets the value under the key, replacing one that is there; keys keep the order of first
  // setting.
  UserInfo& Set(std::string_view key, UserInfoValue value);
  // A text (not the flag a pointer would otherwise convert to).
  UserInfo& Set(std::string_view key, const char* text) { return Set(key, UserInfoValue(std::string(text))); }

  // The value under the key when it is a T; absent when missing or of another type.
  template <class T>
  [[nodiscard]] std::optional<T> Get(std::string_view key) const {
    const UserInfoValue* value = Find(key);
    if (!value) return std::nullopt;
    if (const T* typed = std::get_if<T>(value)) return *typed;
    return std::nullopt;
  }

  [[nodiscard]] bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  [[nodiscard]] std::size_t Size() const { return entries_.size(); }
  [[nodiscard]] bool IsEmpty() const { return entries_.empty(); }

  friend bool operator==(const UserInfo&, const UserInfo&) = default;

 private:
  [[nodiscard]] const UserInfoValue* Find(std::string_view key) const;

  std::vector<std::pair<std::string, UserInfoValue>> entries_;
};

}  // namespace platform
