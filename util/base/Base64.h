// Standard Base64 (RFC 4648, with padding) over byte sequences.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace util {

// The Base64 text of the bytes, padded to a multiple of four characters.
std::string Base64Encode(std::span<const std::uint8_t> bytes);

// The bytes of a padded Base64 text. A length that is not a multiple of four, a character
// outside the standard alphabet or misplaced padding throws std::invalid_argument.
std::vector<std::uint8_t> Base64Decode(std::string_view text);

}  // namespace util
