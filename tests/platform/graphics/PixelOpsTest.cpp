// The box convolution and the colour matrix over four-channel pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics/PixelOps.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::PixelBuffer;
using platform::PixelOps;

// Runs the box convolution and the colour matrix on small grids and compares the resulting bytes
// with values worked out by hand or by a direct sum. A grid owns its bytes and lends them to the
// operations as a view, so it must outlive the call, and results are read back from the
// destination grid itself. Rows are packed without padding. A new grid is all zero, which gives
// the tests a black, transparent ground for their bright pixels.
struct Pixels {
  std::size_t width;
  std::size_t height;
  std::vector<std::uint8_t> bytes;
  Pixels(std::size_t w, std::size_t h) : width(w), height(h), bytes(4 * w * h, 0) {}
  // Height goes before width here, the reverse of the constructor. Both are std::size_t, so a swap
  // would still compile.
  PixelBuffer Buffer() { return {bytes.data(), height, width, 4 * width}; }
  // In a grid 4 wide, pixel (1, 2) starts at byte 4 x (2 x 4 + 1) = 36. The caller keeps x and y
  // inside the grid.
  std::uint8_t* At(std::size_t x, std::size_t y) { return bytes.data() + 4 * (y * width + x); }
};

TEST(PixelOps, AOneByOneKernelLeavesEveryPixel) {
  Pixels source(5, 4);
  // 37 is odd, so the 80 bytes are all different and a pixel or channel out of place would show.
  for (std::size_t i = 0; i < source.bytes.size(); ++i) source.bytes[i] = static_cast<std::uint8_t>(i * 37 % 256);
  Pixels destination(5, 4);
  PixelOps::BoxConvolve(source.Buffer(), destination.Buffer(), 1, 1, PixelOps::Edge::Extend);
  EXPECT_EQ(source.bytes, destination.bytes);
}

// 255 / 9 = 28.3: every pixel of the 3 x 3 block around the white one, nothing beyond.
TEST(PixelOps, ABoxSpreadsOneWhitePixelEvenlyOverItsKernel) {
  Pixels source(7, 7);
  std::fill(source.At(3, 3), source.At(3, 3) + 4, 255);
  Pixels destination(7, 7);
  PixelOps::BoxConvolve(source.Buffer(), destination.Buffer(), 3, 3, PixelOps::Edge::Extend);
  for (std::size_t y = 0; y < 7; ++y) {
    for (std::size_t x = 0; x < 7; ++x) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
      const bool near = x >= 2 && x <= 4 && y >= 2 && y <= 4;
      // The mean 28.3 may round either way, so the block has a tolerance of 1; outside it the
      // bytes must be exactly 0.
      for (int c = 0; c < 4; ++c) EXPECT_NEAR(near ? 28 : 0, destination.At(x, y)[c], near ? 1 : 0);
    }
  }
}

// Beyond the border the border repeats: a corner pixel of a 3 x 3 box over a white column on
// the left edge sees the column twice in each of three rows, (2 x 3) / 9 of white = 170.
TEST(PixelOps, EdgeExtensionRepeatsTheBorder) {
  Pixels source(4, 4);
  for (std::size_t y = 0; y < 4; ++y) std::fill(source.At(0, y), source.At(0, y) + 4, 255);
  Pixels destination(4, 4);
  PixelOps::BoxConvolve(source.Buffer(), destination.Buffer(), 3, 3, PixelOps::Edge::Extend);
  EXPECT_NEAR(170, destination.At(0, 0)[1], 1);
  // This pixel sees columns 0 to 2, of which one is white: 3 of 9 samples, or 255 / 3 = 85.
  EXPECT_NEAR(85, destination.At(1, 0)[1], 1);
  // The box here covers columns 1 to 3 and misses the white column; the row repeated below the
  // bottom is black there too.
  EXPECT_EQ(0, destination.At(2, 3)[1]);
}

TEST(PixelOps, TheRunningSumsGiveTheDirectMeanForAnyKernel) {
  Pixels source(9, 6);
  for (std::size_t i = 0; i < source.bytes.size(); ++i) source.bytes[i] = static_cast<std::uint8_t>((i * 97 + 13) % 256);
  // Side 11 reaches 5 pixels each way. At (4, 2) it spans columns -1 to 9 and rows -3 to 7, past
  // the 9 x 6 grid on all four sides at once.
  for (const std::uint32_t side : {3u, 5u, 11u}) {
    SCOPED_TRACE(side);
    Pixels destination(9, 6);
    PixelOps::BoxConvolve(source.Buffer(), destination.Buffer(), side, side, PixelOps::Edge::Extend);
    // Works on signed numbers because x + u can fall below 0: for six rows, -3 becomes 0 and 7
    // becomes 5.
    const auto clamp = [](long v, long n) { return static_cast<std::size_t>(std::min(std::max(v, 0L), n - 1)); };
    const long half = side / 2;
    for (long y = 0; y < 6; ++y) {
      for (long x = 0; x < 9; ++x) {
        for (int c = 0; c < 4; ++c) {
          long sum = 0;
          for (long v = -half; v <= half; ++v) {
            for (long u = -half; u <= half; ++u) sum += source.At(clamp(x + u, 9), clamp(y + v, 6))[c];
          }
          const double mean = static_cast<double>(sum) / (side * side);
          // Half a step allows rounding to the nearest value but not cutting off: a mean of 28.9
          // must not become 28. The tiny extra absorbs floating-point error.
          EXPECT_NEAR(mean, destination.At(x, y)[c], 0.5 + 1e-9);
        }
      }
    }
  }
}

// Channels in memory order blue, green, red, alpha: output j = sum of input i x matrix[4i + j].
TEST(PixelOps, TheColourMatrixMapsChannelsInMemoryOrder) {
  constexpr std::array<std::int16_t, 16> identity = {256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256};
  // BT.709 luma in 256ths: rows for blue 18, green 183, red 54 into every colour channel.
  constexpr std::array<std::int16_t, 16> grey = {18, 18, 18, 0, 183, 183, 183, 0, 54, 54, 54, 0, 0, 0, 0, 256};
  struct Case {
    const char* source;
    const std::array<std::int16_t, 16>& matrix;
    std::array<std::uint8_t, 4> in;  // blue, green, red, alpha
    std::array<std::uint8_t, 4> out;
  };
  // The grey weights add up to 18 + 183 + 54 = 255 and not 256, so white comes out as 255 x 255 /
  // 256 = 254.
  const Case cases[] = {
      {"identity", identity, {12, 200, 99, 255}, {12, 200, 99, 255}},
      {"grey of pure red", grey, {0, 0, 255, 255}, {54, 54, 54, 255}},
      {"grey of pure blue", grey, {255, 0, 0, 255}, {18, 18, 18, 255}},
      {"grey of white", grey, {255, 255, 255, 255}, {254, 254, 254, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Pixels source(1, 1);
    std::copy(c.in.begin(), c.in.end(), source.At(0, 0));
    // Source and destination are the same buffer, so a pixel's four channels must all be read
    // before any is written. The divisor 256 turns a weight of 256 into a factor of 1.
    PixelOps::MatrixMultiply(source.Buffer(), source.Buffer(), c.matrix, 256);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(c.out[i], source.At(0, 0)[i], 1) << "channel " << i;
  }
}

TEST(PixelOps, RefusesKernelsAndDivisorsItCannotUse) {
  Pixels a(2, 2);
  Pixels b(3, 2);
  constexpr std::array<std::int16_t, 16> zero{};
  // The kernel's height is the first of the two sizes, so 2, 3 is refused for its height.
  testsupport::ExpectFailures({
      {"even kernel", [&] { PixelOps::BoxConvolve(a.Buffer(), a.Buffer(), 2, 3); },
       testsupport::FailsWith<std::invalid_argument>, "the kernel height 2 is not an odd positive number"},
      {"sizes differ", [&] { PixelOps::BoxConvolve(a.Buffer(), b.Buffer(), 3, 3); },
       testsupport::FailsWith<std::invalid_argument>,
       "BoxConvolve: the source is 2 x 2 pixels, the destination 3 x 2"},
      {"zero divisor", [&] { PixelOps::MatrixMultiply(a.Buffer(), a.Buffer(), zero, 0); },
       testsupport::FailsWith<std::invalid_argument>, "the divisor 0 is not positive"},
  });
}

}  // namespace
