// A small value of four optional texts and one 64-bit number.
//
// The one value type behind the keys and contexts that are copied around whole: the object
// store's key, the usage tracker's context and the document key. It holds no behaviour and no
// invariant; holders read and replace its fields directly. Equality and hashing are field-wise
// so it can key a dictionary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace util {

struct FiveFieldRecord {
  std::optional<std::string> First;
  std::optional<std::string> Second;
  std::optional<std::string> Third;
  std::optional<std::string> Fourth;
  std::int64_t Fifth = 0;

  friend bool operator==(const FiveFieldRecord&, const FiveFieldRecord&) = default;

  [[nodiscard]] std::size_t GetHashCode() const {
    std::size_t hash = std::hash<std::int64_t>{}(Fifth);
    for (const auto* field : {&First, &Second, &Third, &Fourth}) {
      hash = hash * 31 + std::hash<std::optional<std::string>>{}(*field);
    }
    return hash;
  }
};

}  // namespace util

template <>
struct std::hash<util::FiveFieldRecord> {
  std::size_t operator()(const util::FiveFieldRecord& record) const noexcept { return record.GetHashCode(); }
};
