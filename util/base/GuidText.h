// New identifiers and their 22-character short text, the form every stored, sent or shown
// identifier takes.
//
// A short id is the identifier's 16 bytes in RFC 4122 order, Base64-encoded, cut to 22
// characters (the last two would be padding) and written in the URL- and file-name-safe
// alphabet ('+' as '-', '/' as '_'), so it can stand in paths and links as it is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "util/base/Guid.h"

namespace util {

class GuidText {
 public:
  static constexpr std::size_t kShortIdLength = 22;

  // A new random (version 4) identifier from the operating system's random source.
  static Guid NewGuid();
  // The short id of a new identifier.
  static std::string NewShortId();

  static std::string ToShortId(const Guid& guid);
  // The inverse of ToShortId. A text that is not 22 characters of the short-id alphabet throws
  // std::invalid_argument naming what is wrong (stored ids can be corrupted: callers that read
  // them use TryFromShortId).
  static Guid FromShortId(std::string_view shortId);
  // FromShortId, absent where it would throw.
  static std::optional<Guid> TryFromShortId(std::string_view shortId);

  // Swaps between the in-memory layout and RFC 4122 order (its own inverse). Reads the first 16
  // bytes; a shorter input throws std::out_of_range.
  static std::array<std::uint8_t, 16> ToBigEndian(std::span<const std::uint8_t> bytes);

  // The identifier of a text: the MD5 digest of its UTF-8 bytes (HashToGuid). The same text
  // gives the same identifier on every run and machine.
  static Guid FromTextHash(std::string_view text);
  // The MD5 digest of the bytes read as an identifier in the in-memory layout, unreordered.
  static Guid HashToGuid(std::span<const std::uint8_t> bytes);
};

}  // namespace util
