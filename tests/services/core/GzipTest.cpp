// Tests of the one gzip compressor and capped decompressor: round trips, pieces of any size,
// several members, the cap, and damaged or truncated streams.
#include "services/core/Gzip.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/support/TestSupport.h"

namespace services {
namespace {

// Text that compresses poorly, so the stream spans many of the decoder's buffers.
std::string Noise(std::size_t size) {
  // The fixed seed makes the text the same on every run and every call with one size, so a failure
  // can be repeated.
  std::mt19937 random(42);
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(random());
  return text;
}

TEST(Gzip, RoundTripsWholeAndInPiecesOfAnySize) {
  // An empty text, one with a multi-byte character, one long run and one noise text. Each is
  // decompressed with its own size as the cap, so a cap that is met exactly has to pass, even a
  // cap of 0.
  const std::string texts[] = {"", "Stütze HEB 200", std::string(300000, 'w'), Noise(200000)};
  std::mt19937 random(7);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.size());
    const std::string compressed = Gzip::Compress(text);
    ASSERT_EQ(Gzip::Decompress(compressed, text.size()), text);
    for (const std::size_t largest : {std::size_t{1}, std::size_t{7}, std::size_t{70000}}) {
      GzipDecoder decoder(text.size());
      std::string out;
      for (std::size_t at = 0; at < compressed.size();) {
        // Gives 1 to largest bytes, cut to what is left: with 7, pieces of 1 to 7 bytes. The 1 +
        // keeps a piece from being empty, without which the loop might not advance.
        const std::size_t size = std::min(compressed.size() - at, 1 + random() % largest);
        decoder.Feed(std::string_view(compressed).substr(at, size), out);
        at += size;
      }
      decoder.Finish();
      EXPECT_EQ(out, text) << "pieces of up to " << largest;
    }
  }
}

TEST(Gzip, ReadsMembersOneAfterAnother) {
  // The empty member in the middle must neither end the reading nor add anything to the text.
  const std::string stream = Gzip::Compress("one, ") + Gzip::Compress("") + Gzip::Compress("two");
  EXPECT_EQ(Gzip::Decompress(stream, 100), "one, two");
}

// The compressor is kept per thread between texts: what it compressed before leaves no trace.
TEST(Gzip, GivesTheSameBytesForTheSameTextWhateverCameBefore) {
  const std::string text = "{\"Id\": \"B-12\", \"Length\": {\"Value\": 30, \"Unit\": \"ft\"}}";
  const std::string first = Gzip::Compress(text);
  (void)Gzip::Compress(Noise(100000));
  (void)Gzip::Compress(std::string(300000, 'w'));
  EXPECT_EQ(Gzip::Compress(text), first);
  std::string onOtherThread;
  // The join comes before the result is read, so the string needs no lock.
  std::thread([&] { onOtherThread = Gzip::Compress(text); }).join();
  EXPECT_EQ(onOtherThread, first);
  EXPECT_EQ(Gzip::Decompress(first, text.size()), text);
}

TEST(Gzip, RefusesDamagedTruncatedAndOversizedStreams) {
  const std::string good = Gzip::Compress(std::string(5000, 'z'));
  std::string flipped = Gzip::Compress(Noise(5000));
  // XOR with a non-zero value changes the byte whatever it was, so the stream is certain to differ
  // from the good one.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
  using testsupport::ExpectFailure;
  ExpectFailure<std::runtime_error>([] { (void)Gzip::Decompress("not gzip at all", 100); }, "damaged gzip data");
  ExpectFailure<std::runtime_error>([&] { (void)Gzip::Decompress(flipped, 1 << 20); }, "damaged gzip data");
  ExpectFailure<std::runtime_error>([&] { (void)Gzip::Decompress(good + "trailing", 10000); }, "damaged gzip data");
  // A gzip member ends with a four-byte checksum and a four-byte length. Cutting four bytes leaves
  // the compressed data whole and takes only the length, which must still count as truncated.
  ExpectFailure<std::runtime_error>([&] { (void)Gzip::Decompress(good.substr(0, good.size() - 4), 10000); },
                                    "truncated gzip data");
  ExpectFailure<std::runtime_error>([] { (void)Gzip::Decompress("", 100); }, "truncated gzip data");
  // One byte below the real size of 5000 fails, and the exact size passes below.
  ExpectFailure<std::length_error>([&] { (void)Gzip::Decompress(good, 4999); },
                                   "gzip data expands beyond 4999 bytes");
  EXPECT_EQ(Gzip::Decompress(good, 5000).size(), 5000u);
}

}  // namespace
}  // namespace services
