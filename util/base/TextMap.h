// A text-to-text map with a one-line text form: the parameters of application links.
//
// The text form is a query text: "key=value" pairs joined by '&', names and values
// percent-encoded, entries in the order they were first set. Reading a written text gives the
// map back, except an entry with an empty name, which a link cannot carry (ReadPairs drops it).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "util/base/InsertionOrderedMap.h"

namespace util {

class TextMap {
 public:
  using Dictionary = InsertionOrderedMap<std::string, std::string>;

  TextMap() = default;

  [[nodiscard]] const Dictionary& Entries() const { return entries_; }
  void SetEntries(Dictionary entries) { entries_ = std::move(entries); }

  // The text stored under the key; absent when the key is not held.
  [[nodiscard]] std::optional<std::string> TryGet(const std::string& key) const;
  // Stores the value under the key, replacing what was there (the entry keeps its place).
  void Set(const std::string& key, std::string value);

  // "k1=v1&k2=v2", each name and value through Escape; empty for an empty map.
  [[nodiscard]] std::string ToText() const;

  // A map read from a query text (see ReadPairs).
  static TextMap FromSource(std::string_view text);
  // Reads a query text: an optional leading '?', pairs split at '&', each at its first '=';
  // names and values percent-decoded ('+' is a space). A pair without a name (empty, or with
  // no '=') is dropped; a repeated name keeps its first place and its last value.
  static Dictionary ReadPairs(std::string_view text);

  // Percent-encodes every byte outside the unreserved characters of RFC 3986.
  static std::string Escape(std::string_view text);
  // Undoes Escape; '+' reads as a space and a '%' not followed by two hex digits stays as it is.
  static std::string Unescape(std::string_view text);

  friend bool operator==(const TextMap&, const TextMap&) = default;

 private:
  Dictionary entries_;
};

}  // namespace util
