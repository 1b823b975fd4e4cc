// A 16-byte globally unique identifier.
#include "util/base/Guid.h"

#include <stdexcept>

#include "util/base/GuidText.h"

namespace util {

namespace {

// Reads and writes the text of an identifier, builds one from raw bytes and hashes it. Text runs
// in RFC 4122 order but the stored bytes do not, so writing and parsing both pass through
// GuidText::ToBigEndian, which swaps either way. FromBytes and the hash take the stored order as
// it is.
constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Guid Guid::FromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 16) {
    throw std::out_of_range("an identifier needs 16 bytes, got " + std::to_string(bytes.size()));
  }
  Bytes copy{};
  for (std::size_t i = 0; i < 16; ++i) copy[i] = bytes[i];
  return Guid(copy);
}

std::string Guid::ToString() const {
  const auto ordered = GuidText::ToBigEndian(bytes_);
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHexDigits[ordered[i] >> 4]);
    text.push_back(kHexDigits[ordered[i] & 0x0F]);
  }
  return text;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  // Braces count only as a pair: with one missing the text has 37 characters and fails the length
  // test below.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  // 32 digits and 4 hyphens; this fixed length keeps each read at text[at + 1] inside the text.
  if (text.size() != 36) return std::nullopt;
  Bytes ordered{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) {
      if (text[at] != '-') return std::nullopt;
      ++at;
    }
    const int high = HexValue(text[at]);
    const int low = HexValue(text[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    ordered[i] = static_cast<std::uint8_t>(high * 16 + low);
    at += 2;
  }
  // Text starting 00112233 is stored as 33 22 11 00.
  return Guid(GuidText::ToBigEndian(ordered));
}

std::size_t Guid::GetHashCode() const {
  // FNV-1a over the bytes: identifiers are random or digests, any mixing spreads them.
  std::uint64_t hash = 14695981039346656037ULL;
  for (std::uint8_t b : bytes_) {
    hash ^= b;
    hash *= 1099511628211ULL;
  }
  return static_cast<std::size_t>(hash);
}

}  // namespace util
