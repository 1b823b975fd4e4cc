// gzip streams (RFC 1952): the system's one compressor and decompressor.
//
// Decompression always has a cap on what it produces, so a small damaged or hostile stream
// cannot exhaust the memory, and takes its input in pieces of any size, so a file is read a
// piece at a time and no size is ever narrowed to the compression library's 32-bit counts.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace services {

class Gzip {
 public:
  // The gzip stream (one member) of the bytes. std::runtime_error when the compressor fails.
  static std::string Compress(std::string_view bytes);
  // The bytes of a whole gzip stream (members one after another are read as one). Damaged or
  // truncated data throws std::runtime_error ("damaged gzip data", "truncated gzip data"); more
  // than maxBytes of output throws std::length_error.
  static std::string Decompress(std::string_view compressed, std::size_t maxBytes);
};

// A gzip stream decompressed as its pieces arrive.
class GzipDecoder {
 public:
  // Produces at most maxBytes in all.
  explicit GzipDecoder(std::size_t maxBytes);
  ~GzipDecoder();
  GzipDecoder(const GzipDecoder&) = delete;
  GzipDecoder& operator=(const GzipDecoder&) = delete;

  // Decompresses the next piece of the stream and appends what it gives to out. Throws as
  // Gzip::Decompress; out then holds what came before the failure.
  void Feed(std::string_view piece, std::string& out);
  // Checks that the stream ended where its last member ended: std::runtime_error ("truncated
  // gzip data") when it stopped inside a member or held nothing.
  void Finish() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace services
