// TextOption: the user's settings record: the unit chosen for each kind tag, and a text with an
// optional count for which Get supplies defaults. Value equality over its six stored properties,
// in declaration order (the unit map by identity). Where it carries the unit choices it goes by
// the name UserSettings.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "numeric/UnitPreferences.h"

namespace util {

struct TextOption {
  // The text Get gives when Text is unset.
  static constexpr const char* kDefaultText = "Text";
  // The count Get gives when Count is unset.
  static constexpr std::int32_t kDefaultCount = 3;

  // Kind tag -> the unit the user chose; a new empty map for every record made by the default
  // constructor (numeric::UnitPreferences::FromMap works over it).
  std::shared_ptr<numeric::UnitPreferenceMap> Item1 = std::make_shared<numeric::UnitPreferenceMap>();
  std::optional<std::string> Item2;
  std::shared_ptr<const void> Item3;
  std::optional<std::int32_t> Count;
  std::optional<std::string> Text;
  std::int64_t Item6 = 0;

  // (Text or the default text, Count or 3).
  [[nodiscard]] std::pair<std::string, std::int32_t> Get() const;
  // A new record with the same six stored values (the map is shared, as a reference).
  [[nodiscard]] TextOption Clone() const { return *this; }

  // References compare by identity, the other properties by value.
  friend bool operator==(const TextOption&, const TextOption&) = default;
  [[nodiscard]] std::int32_t GetHashCode() const;
  // "TextOption { Item1 = ..., Item2 = ..., Item3 = ..., Count = ..., Text = ..., Item6 = ..., Get = (..., ...) }".
  [[nodiscard]] std::string ToString() const;
};

// The name of the settings record where it carries the user's unit choices.
using UserSettings = TextOption;

}  // namespace util

template <>
struct std::hash<util::TextOption> {
  std::size_t operator()(const util::TextOption& option) const noexcept {
    return static_cast<std::uint32_t>(option.GetHashCode());
  }
};
