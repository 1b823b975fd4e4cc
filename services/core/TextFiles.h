// Text files read and written whole, optionally as gzip streams.
//
// A write replaces the file whole or not at all (a temporary file beside it, synced, then renamed
// over it), so a crash or a full disk leaves the previous content intact. A compressed file is a
// gzip stream (RFC 1952) of the UTF-8 text (services::Gzip); every read stops at a size cap so a
// large, damaged or hostile file cannot exhaust the memory.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace services {

enum class TextCompression { None, Gzip };

class TextFiles {
 public:
  // The largest text a read returns, after decompression.
  static constexpr std::size_t kMaxTextBytes = std::size_t{64} << 20;

  // The whole text of the file; a leading UTF-8 byte-order mark is dropped. Throws
  // std::system_error for a missing or unreadable file or a folder, std::runtime_error for
  // damaged or truncated gzip data and std::length_error when the text would exceed maxBytes.
  // No more than maxBytes + 1 bytes are read (of text, in gzip mode), so a huge or endless file
  // fails as soon as it passes the cap.
  static std::string ReadText(const std::string& path, TextCompression compression,
                              std::size_t maxBytes = kMaxTextBytes);

  // Replaces the file with exactly the text (UTF-8, no byte-order mark), gzip-compressed when
  // asked. Throws std::system_error when the file cannot be written; the previous file is then
  // unchanged.
  static void WriteText(const std::string& path, std::string_view text, TextCompression compression);

  // Replaces each file with the same text, as WriteText would one after the other, compressing it
  // once and flushing a folder once for the files in it (util::AtomicFile::WriteCopies): when
  // one fails, std::system_error is thrown, the files before it are replaced and the rest are
  // unchanged.
  static void WriteCopies(std::span<const std::string> paths, std::string_view text, TextCompression compression);
};

}  // namespace services
