// The texts of one key by integer language code, and the language preference list that picks
// among them.
//
// Code 0 is the neutral text. A look-up without an explicit language walks the preference list
// (set once at start from the device's preferred languages), then falls back to the neutral
// text, then to the first text stored, then to the empty text.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "util/base/InsertionOrderedMap.h"

namespace util {

// The language a caller asks for; absent asks for the preference list.
struct LanguageChoice {
  std::optional<int> Code;

  friend bool operator==(const LanguageChoice&, const LanguageChoice&) = default;
  [[nodiscard]] std::size_t GetHashCode() const { return std::hash<std::optional<int>>{}(Code); }
};

// One stored text. Flag and Extra belong to callers; this library stores false and nothing.
struct LocalizedTextValue {
  std::string Text;
  bool Flag = false;
  std::shared_ptr<const void> Extra;
};

class LocalizedText {
 public:
  using Values = InsertionOrderedMap<int, LocalizedTextValue>;

  [[nodiscard]] const Values& Entries() const { return values_; }
  [[nodiscard]] bool Empty() const { return values_.empty(); }

  // Stores the text under the code, replacing a text already stored there (its place is kept).
  void Add(int code, std::string text);

  // The text for the preference list (see above).
  [[nodiscard]] std::string Get() const;
  // The text for the choice's code, or Get() when it has none; the preference list is not
  // consulted for an explicit code.
  [[nodiscard]] std::string GetFor(const LanguageChoice& choice) const;
  // Get() for an entry that may be absent: an empty pointer throws services::NullReferenceError.
  static std::string GetText(const std::shared_ptr<const LocalizedText>& entry);

  // The preference list shared by every entry; starts as {0}. Replaced whole, never changed in
  // place, so readers on other threads see either list.
  static std::shared_ptr<const std::vector<int>> Preferences();
  static void SetPreferences(std::vector<int> codes);

 private:
  // The neutral text, else the first stored, else empty.
  [[nodiscard]] std::string Fallback() const;

  Values values_;
};

}  // namespace util

template <>
struct std::hash<util::LanguageChoice> {
  std::size_t operator()(const util::LanguageChoice& choice) const noexcept { return choice.GetHashCode(); }
};
