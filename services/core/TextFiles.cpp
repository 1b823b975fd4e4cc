// Whole-text file reads capped as they read, and atomic writes; gzip through services::Gzip.
#include "services/core/TextFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "services/core/Gzip.h"
#include "util/base/AtomicFile.h"

namespace services {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kPieceBytes = 64 * 1024;

[[noreturn]] void Fail(int error, const char* what, const std::string& path) {
  throw std::system_error(error, std::generic_category(), std::string(what) + " \"" + path + "\"");
}

std::string TooLarge(const std::string& path, std::size_t maxBytes) {
  return "the text of \"" + path + "\" exceeds " + std::to_string(maxBytes) + " bytes";
}

// An open file, closed however the read ends.
class File {
 public:
  explicit File(const std::string& path) : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) Fail(errno, "cannot open", path);
  }
  ~File() { ::close(fd_); }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // The length of a regular file as it is now; absent for anything else.
  std::optional<std::size_t> Length() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return std::nullopt;
    return static_cast<std::size_t>(info.st_size);
  }

  // Reads up to count bytes to out; 0 at the end of the file. A folder fails here (EISDIR).
  std::size_t Read(char* out, std::size_t count) {
    for (;;) {
      const ssize_t got = ::read(fd_, out, count);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) Fail(errno, "cannot read", path_);
    }
  }

 private:
  const std::string& path_;
  int fd_;
};

// At most maxBytes + 1 bytes, so that a longer file (or an endless one such as a device) is
// known to be too long without reading more of it.
// The pieces go through a buffer on the stack into a text reserved for the file's length, so a
// small file costs neither a zero-filled piece nor a text many times its size.
std::string ReadPlain(File& file, const std::string& path, std::size_t maxBytes) {
  std::string bytes;
  const std::size_t limit = maxBytes == SIZE_MAX ? SIZE_MAX : maxBytes + 1;
  if (const auto length = file.Length()) bytes.reserve(std::min(*length, limit));
  char piece[kPieceBytes];
  while (bytes.size() < limit) {
    const std::size_t got = file.Read(piece, std::min(kPieceBytes, limit - bytes.size()));
    if (got == 0) break;
    bytes.append(piece, got);
  }
  if (bytes.size() > maxBytes) throw std::length_error(TooLarge(path, maxBytes));
  return bytes;
}

// One step of the decoder, its failures told with the file's name.
template <class Step>
void Decode(Step step, const std::string& path, std::size_t maxBytes) {
  try {
    step();
  } catch (const std::length_error&) {
    throw std::length_error(TooLarge(path, maxBytes));
  } catch (const std::runtime_error& failure) {
    throw std::runtime_error(std::string(failure.what()) + " in \"" + path + "\"");
  }
}

// The compressed input is read a piece at a time and the text stops at the cap. The input is
// capped too, far above what any text within the cap compresses to, so that a file of empty
// members cannot keep the read going without end.
std::string ReadGzip(File& file, const std::string& path, std::size_t maxBytes) {
  const std::size_t inputCap = maxBytes > (SIZE_MAX - kPieceBytes) / 2 ? SIZE_MAX : 2 * maxBytes + kPieceBytes;
  GzipDecoder decoder(maxBytes);
  std::string text;
  const auto piece = std::make_unique_for_overwrite<char[]>(kPieceBytes);
  std::size_t read = 0;
  for (std::size_t got = 0; (got = file.Read(piece.get(), kPieceBytes)) != 0;) {
    read += got;
    if (read > inputCap) throw std::length_error(TooLarge(path, maxBytes));
    Decode([&] { decoder.Feed(std::string_view(piece.get(), got), text); }, path, maxBytes);
  }
  Decode([&] { decoder.Finish(); }, path, maxBytes);
  return text;
}

}  // namespace

std::string TextFiles::ReadText(const std::string& path, TextCompression compression, std::size_t maxBytes) {
  File file(path);
  std::string text =
      compression == TextCompression::Gzip ? ReadGzip(file, path, maxBytes) : ReadPlain(file, path, maxBytes);
  if (std::string_view(text).starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

void TextFiles::WriteText(const std::string& path, std::string_view text, TextCompression compression) {
  if (compression == TextCompression::Gzip) {
    util::AtomicFile::Write(path, Gzip::Compress(text));
  } else {
    util::AtomicFile::Write(path, text);
  }
}

void TextFiles::WriteCopies(std::span<const std::string> paths, std::string_view text, TextCompression compression) {
  if (compression == TextCompression::Gzip) {
    util::AtomicFile::WriteCopies(paths, Gzip::Compress(text));
  } else {
    util::AtomicFile::WriteCopies(paths, text);
  }
}

}  // namespace services
