// Decoding of UTF-8 text into code points for measuring and writing text.
#pragma once

#include <cstddef>
#include <string_view>

#include "services/core/Utf8.h"

namespace geometry::detail {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point at text[i], advancing i past it. A malformed or truncated sequence, an encoded
// surrogate or an overlong form gives the replacement character and advances by one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);

// Appends the UTF-8 form of a code point.
using services::AppendUtf8;

}  // namespace geometry::detail
