// MD5 digests (RFC 1321).
#include "util/base/Md5.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace util {

std::array<std::uint8_t, 16> Md5Digest(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, 16> digest{};
  unsigned int length = 0;
  // The one-shot call owns and frees its context on every path.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr) != 1 || length != 16) {
    throw std::runtime_error("MD5 digest failed");
  }
  return digest;
}

}  // namespace util
