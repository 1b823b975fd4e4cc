// Whole-text file reads and atomic writes, with gzip through zlib.
#include "services/core/TextFiles.h"

#include <zlib.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "util/base/AtomicFile.h"

namespace services {

namespace {

constexpr int kGzipWindowBits = 15 + 16;  // the largest window, with the gzip header and trailer
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::system_error(errno ? errno : ENOENT, std::generic_category(), "cannot open \"" + path + "\"");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw std::system_error(EIO, std::generic_category(), "cannot read \"" + path + "\"");
  return bytes.str();
}

std::string Gunzip(const std::string& compressed, const std::string& path, std::size_t maxBytes) {
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) throw std::runtime_error("cannot start gzip decompression");
  std::string text;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  stream.avail_in = static_cast<uInt>(compressed.size());
  char buffer[64 * 1024];
  int status = Z_OK;
  try {
    for (;;) {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      status = inflate(&stream, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END) {
        throw std::runtime_error("damaged gzip data in \"" + path + "\"");
      }
      const std::size_t produced = sizeof buffer - stream.avail_out;
      if (text.size() + produced > maxBytes) {
        throw std::length_error("the text of \"" + path + "\" exceeds " + std::to_string(maxBytes) + " bytes");
      }
      text.append(buffer, produced);
      if (status == Z_STREAM_END) {
        if (stream.avail_in == 0) break;
        inflateReset(&stream);  // a further gzip member follows
      } else if (stream.avail_in == 0 && produced == 0) {
        throw std::runtime_error("truncated gzip data in \"" + path + "\"");
      }
    }
  } catch (...) {
    inflateEnd(&stream);
    throw;
  }
  inflateEnd(&stream);
  return text;
}

std::string Gzip(std::string_view text) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("cannot start gzip compression");
  }
  std::string compressed;
  compressed.resize(deflateBound(&stream, static_cast<uLong>(text.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
  stream.avail_out = static_cast<uInt>(compressed.size());
  const int status = deflate(&stream, Z_FINISH);
  compressed.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw std::runtime_error("gzip compression failed");
  return compressed;
}

}  // namespace

std::string TextFiles::ReadText(const std::string& path, TextCompression compression, std::size_t maxBytes) {
  std::string bytes = ReadBytes(path);
  std::string text;
  if (compression == TextCompression::Gzip) {
    text = Gunzip(bytes, path, maxBytes);
  } else {
    if (bytes.size() > maxBytes) {
      throw std::length_error("the text of \"" + path + "\" exceeds " + std::to_string(maxBytes) + " bytes");
    }
    text = std::move(bytes);
  }
  if (std::string_view(text).starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

void TextFiles::WriteText(const std::string& path, std::string_view text, TextCompression compression) {
  if (compression == TextCompression::Gzip) {
    util::AtomicFile::Write(path, Gzip(text));
  } else {
    util::AtomicFile::Write(path, text);
  }
}

}  // namespace services
