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

// A compressor's state, released however the compression ends.
struct Deflater {
  z_stream z{};
  bool started = false;
  ~Deflater() {
    if (started) deflateEnd(&z);
  }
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
  Deflater deflater;
  z_stream& z = deflater.z;
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("cannot start gzip compression");
  }
  deflater.started = true;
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
