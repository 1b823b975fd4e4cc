// New identifiers and their 22-character short text.
#include "util/base/GuidText.h"

#include <pthread.h>
#include <sys/random.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "util/base/Base64.h"
#include "util/base/Md5.h"

namespace util {

namespace {

// Makes identifiers, random or from an MD5 digest, and turns them into short text and back. Random
// bytes come from a read-ahead buffer that each thread owns; the fork counter is the one thing
// threads share, and it tells a buffer that its content came from the parent process. Short text
// is built from RFC 4122 order, so both directions swap the bytes, while a digest is stored
// unswapped.
bool IsShortIdChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop goes on
// from what is already filled.
void FillRandom(std::span<std::uint8_t> out) {
  std::size_t filled = 0;
  while (filled < out.size()) {
    const ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "reading the system random source");
    }
    filled += static_cast<std::size_t>(got);
  }
}

// The random source read ahead, per thread: a calculation makes an identifier for every reaction
// and end value of every combination, and one system call per identifier cost a few per cent of
// it. A forked child drops what its parent had read (it would repeat the parent's identifiers).
std::atomic<unsigned> forkGeneration{0};

void AfterFork() { forkGeneration.fetch_add(1, std::memory_order_relaxed); }

class RandomAhead {
 public:
  void Take(std::span<std::uint8_t> out) {
    // Registered once per process, on the first call. If that fails, a fork would go unnoticed, so
    // every call then reads the system source directly.
    static const bool watched = [] { return pthread_atfork(nullptr, nullptr, &AfterFork) == 0; }();
    const unsigned generation = forkGeneration.load(std::memory_order_relaxed);
    if (!watched || out.size() > bytes_.size()) {
      FillRandom(out);
      return;
    }
    // A full buffer serves 16 identifiers of 16 bytes; the seventeenth refills it. A leftover
    // shorter than the request is overwritten, not used.
    if (generation != generation_ || bytes_.size() - next_ < out.size()) {
      FillRandom(bytes_);
      // Set after the read, so that if FillRandom throws, the next call still finds the buffer
      // stale or spent and reads again.
      next_ = 0;
      generation_ = generation;
    }
    std::memcpy(out.data(), bytes_.data() + next_, out.size());
    // Handed-out bytes are not kept.
    std::memset(bytes_.data() + next_, 0, out.size());
    next_ += out.size();
  }

 private:
  std::array<std::uint8_t, 256> bytes_{};
  // Starting at the end makes the first Take fill the buffer.
  std::size_t next_ = bytes_.size();
  unsigned generation_ = 0;
};

}  // namespace

Guid GuidText::NewGuid() {
  thread_local RandomAhead ahead;
  std::array<std::uint8_t, 16> ordered{};
  ahead.Take(ordered);
  // Bytes 6 and 8 are counted in RFC 4122 order, so both are set before the swap, which moves byte
  // 6 to place 7. A random 0xAB here becomes 0x4B.
  ordered[6] = static_cast<std::uint8_t>((ordered[6] & 0x0F) | 0x40);  // version 4: random
  ordered[8] = static_cast<std::uint8_t>((ordered[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return Guid(ToBigEndian(ordered));
}

std::string GuidText::NewShortId() { return ToShortId(NewGuid()); }

std::string GuidText::ToShortId(const Guid& guid) {
  const auto ordered = ToBigEndian(guid.ToByteArray());
  // 16 bytes encode to 24 characters, the last two being "==", which the cut drops.
  std::string text = Base64Encode(ordered).substr(0, kShortIdLength);
  for (char& c : text) {
    if (c == '+') c = '-';
  }
  for (char& c : text) {
    if (c == '/') c = '_';
  }
  return text;
}

Guid GuidText::FromShortId(std::string_view shortId) {
  if (shortId.size() != kShortIdLength) {
    throw std::invalid_argument("a short id has 22 characters, this one has " + std::to_string(shortId.size()));
  }
  std::string text(shortId);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Checked before the letters are mapped back: '+' and '/' would pass Base64Decode but do not
    // belong to a short id.
    if (!IsShortIdChar(text[i])) {
      throw std::invalid_argument("a short id has an invalid character at position " + std::to_string(i));
    }
  }
  for (char& c : text) {
    if (c == '-') c = '+';
  }
  for (char& c : text) {
    if (c == '_') c = '/';
  }
  // Restores the padding Base64Decode insists on: 24 characters give 18 bytes less 2, the 16 of an
  // identifier.
  text += "==";
  const auto bytes = Base64Decode(text);
  return Guid(ToBigEndian(bytes));
}

std::optional<Guid> GuidText::TryFromShortId(std::string_view shortId) {
  try {
    return FromShortId(shortId);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

std::array<std::uint8_t, 16> GuidText::ToBigEndian(std::span<const std::uint8_t> b) {
  if (b.size() < 16) {
    throw std::out_of_range("an identifier needs 16 bytes, got " + std::to_string(b.size()));
  }
  return {b[3], b[2], b[1], b[0], b[5], b[4], b[7], b[6], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]};
}

Guid GuidText::FromTextHash(std::string_view text) {
  return HashToGuid({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Digest bytes 01 02 03 04 at the front are shown by ToString as 04030201. No version or variant
// bits are set.
Guid GuidText::HashToGuid(std::span<const std::uint8_t> bytes) { return Guid(Md5Digest(bytes)); }

}  // namespace util
