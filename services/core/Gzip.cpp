// gzip compression and capped decompression through zlib, fed in pieces.
#include "services/core/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace services {

namespace {

constexpr int kGzipWindowBits = 15 + 16;  // the largest window, with the gzip header and trailer
// zlib counts in 32-bit uInt: no piece handed to it is longer than this.
constexpr std::size_t kMaxPiece = std::size_t{1} << 30;
constexpr std::size_t kBufferBytes = 64 * 1024;

Bytef* InputOf(std::string_view bytes) { return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data())); }

// The compressor of the calling thread, kept from one text to the next. Its window and tables
// (about 256 KiB) are allocated once per thread: allocating and returning them for every text cost
// more than compressing a document of a few kilobytes. deflateReset gives the state a fresh
// deflateInit2 with the same settings gives, so the output is the same byte for byte; a
// compression that failed half-way is reset like any other.
class ThreadDeflater {
 public:
  ThreadDeflater() = default;
  ThreadDeflater(const ThreadDeflater&) = delete;
  ThreadDeflater& operator=(const ThreadDeflater&) = delete;
  ~ThreadDeflater() {
    if (started_) deflateEnd(&z_);
  }

  // The stream, ready for a new gzip member.
  z_stream& Fresh() {
    if (started_) {
      if (deflateReset(&z_) != Z_OK) throw std::runtime_error("cannot start gzip compression");
      return z_;
    }
    if (deflateInit2(&z_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw std::runtime_error("cannot start gzip compression");
    }
    started_ = true;
    return z_;
  }

 private:
  z_stream z_{};
  bool started_ = false;
};

}  // namespace

struct GzipDecoder::State {
  z_stream stream{};
  std::size_t maxBytes = 0;
  std::size_t produced = 0;
  bool memberEnded = false;  // the last member seen so far is complete
};

GzipDecoder::GzipDecoder(std::size_t maxBytes) : state_(std::make_unique<State>()) {
  state_->maxBytes = maxBytes;
  if (inflateInit2(&state_->stream, kGzipWindowBits) != Z_OK) {
    throw std::runtime_error("cannot start gzip decompression");
  }
}

GzipDecoder::~GzipDecoder() { inflateEnd(&state_->stream); }

void GzipDecoder::Feed(std::string_view piece, std::string& out) {
  State& s = *state_;
  z_stream& z = s.stream;
  char buffer[kBufferBytes];
  while (!piece.empty()) {
    if (s.memberEnded) {
      inflateReset(&z);  // a further member follows
      s.memberEnded = false;
    }
    const std::size_t take = std::min(piece.size(), kMaxPiece);
    z.next_in = InputOf(piece);
    z.avail_in = static_cast<uInt>(take);
    // Until this part of the piece is used up and no output is left waiting in zlib.
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      const int status = inflate(&z, Z_NO_FLUSH);
      if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
        throw std::runtime_error("damaged gzip data");
      }
      const std::size_t got = sizeof buffer - z.avail_out;
      if (got > s.maxBytes - s.produced) {
        throw std::length_error("gzip data expands beyond " + std::to_string(s.maxBytes) + " bytes");
      }
      out.append(buffer, got);
      s.produced += got;
      if (status == Z_STREAM_END) {
        s.memberEnded = true;
        if (z.avail_in == 0) break;
        inflateReset(&z);
        s.memberEnded = false;
      } else if (status == Z_BUF_ERROR) {
        // No progress was possible: with input left that is damage, else zlib waits for more.
        if (z.avail_in > 0) throw std::runtime_error("damaged gzip data");
        break;
      }
    } while (z.avail_in > 0 || z.avail_out == 0);
    piece.remove_prefix(take);
  }
}

void GzipDecoder::Finish() const {
  if (!state_->memberEnded) throw std::runtime_error("truncated gzip data");
}

std::string Gzip::Compress(std::string_view bytes) {
  thread_local ThreadDeflater deflater;
  z_stream& z = deflater.Fresh();
  std::string compressed;
  compressed.reserve(deflateBound(&z, static_cast<uLong>(std::min(bytes.size(), kMaxPiece))));
  char buffer[kBufferBytes];
  int flush = Z_NO_FLUSH;
  do {
    const std::size_t take = std::min(bytes.size(), kMaxPiece);
    z.next_in = InputOf(bytes);
    z.avail_in = static_cast<uInt>(take);
    bytes.remove_prefix(take);
    flush = bytes.empty() ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      const int status = deflate(&z, flush);
      if (status == Z_STREAM_ERROR) throw std::runtime_error("gzip compression failed");
      compressed.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0);
  } while (flush != Z_FINISH);
  return compressed;
}

std::string Gzip::Decompress(std::string_view compressed, std::size_t maxBytes) {
  GzipDecoder decoder(maxBytes);
  std::string out;
  decoder.Feed(compressed, out);
  decoder.Finish();
  return out;
}

}  // namespace services
