// Standard Base64 (RFC 4648, with padding) over byte sequences.
#include "util/base/Base64.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace util {

namespace {

bool IsAlphabetChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // the encoder writes a terminating NUL
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(written));
  return text;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
  // The decoder below skips white space and accepts padding anywhere; check the form first so
  // that only canonical padded Base64 gets through.
  if (text.size() % 4 != 0) {
    throw std::invalid_argument("Base64 text length " + std::to_string(text.size()) + " is not a multiple of 4");
  }
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    if (!IsAlphabetChar(text[i])) {
      throw std::invalid_argument("Base64 text has an invalid character at position " + std::to_string(i));
    }
  }
  std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
  if (text.empty()) return bytes;
  const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0) throw std::invalid_argument("Base64 text could not be decoded");
  bytes.resize(static_cast<std::size_t>(written) - padding);
  return bytes;
}

}  // namespace util
