// MD5 digests (RFC 1321). Used to derive stable identifiers from texts, never for security.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace util {

// The 16-byte MD5 digest of the bytes.
std::array<std::uint8_t, 16> Md5Digest(std::span<const std::uint8_t> bytes);

}  // namespace util
