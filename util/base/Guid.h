// A 16-byte globally unique identifier.
//
// The bytes are held in the in-memory layout that stored and hashed identifiers use: the first
// three groups little-endian (bytes 0-3, 4-5 and 6-7 each reversed against the canonical text)
// and bytes 8-15 as written. ToString writes the canonical RFC 4122 text.
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace util {

class Guid {
 public:
  using Bytes = std::array<std::uint8_t, 16>;

  // The all-zero identifier.
  constexpr Guid() = default;
  // From 16 bytes in the in-memory layout.
  explicit constexpr Guid(const Bytes& bytes) : bytes_(bytes) {}
  // From the first 16 bytes in the in-memory layout; fewer than 16 throws std::out_of_range.
  static Guid FromBytes(std::span<const std::uint8_t> bytes);

  // The 16 bytes in the in-memory layout.
  [[nodiscard]] const Bytes& ToByteArray() const { return bytes_; }
  [[nodiscard]] bool IsEmpty() const { return *this == Guid(); }

  // Canonical text: 32 lower-case hex digits in RFC 4122 order, grouped 8-4-4-4-12.
  [[nodiscard]] std::string ToString() const;
  // Reads the canonical text (either case, with or without braces); absent when malformed.
  static std::optional<Guid> Parse(std::string_view text);

  [[nodiscard]] std::size_t GetHashCode() const;

  friend constexpr bool operator==(const Guid&, const Guid&) = default;
  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

 private:
  Bytes bytes_{};
};

}  // namespace util

template <>
struct std::hash<util::Guid> {
  std::size_t operator()(const util::Guid& guid) const noexcept { return guid.GetHashCode(); }
};
