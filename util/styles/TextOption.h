// TextOption: the small settings record that carries a text with an optional count; Get supplies
// defaults for both. Value equality over its six stored properties, in declaration order.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace util {

struct TextOption {
  // The text Get gives when Text is unset.
  static constexpr const char* kDefaultText = "Text";
  // The count Get gives when Count is unset.
  static constexpr std::int32_t kDefaultCount = 3;

  // A new empty dictionary for every record made by the default constructor.
  std::shared_ptr<std::map<std::string, std::string>> Item1 = std::make_shared<std::map<std::string, std::string>>();
  std::optional<std::string> Item2;
  std::shared_ptr<const void> Item3;
  std::optional<std::int32_t> Count;
  std::optional<std::string> Text;
  std::int64_t Item6 = 0;

  // (Text or the default text, Count or 3).
  [[nodiscard]] std::pair<std::string, std::int32_t> Get() const;
  // A new record with the same six stored values (the dictionary is shared, as a reference).
  [[nodiscard]] TextOption Clone() const { return *this; }

  // References compare by identity, the other properties by value.
  friend bool operator==(const TextOption&, const TextOption&) = default;
  [[nodiscard]] std::int32_t GetHashCode() const;
  // "TextOption { Item1 = ..., Item2 = ..., Item3 = ..., Count = ..., Text = ..., Item6 = ..., Get = (..., ...) }".
  [[nodiscard]] std::string ToString() const;
};

}  // namespace util

template <>
struct std::hash<util::TextOption> {
  std::size_t operator()(const util::TextOption& option) const noexcept {
    return static_cast<std::uint32_t>(option.GetHashCode());
  }
};
