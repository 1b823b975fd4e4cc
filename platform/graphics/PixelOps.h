// Operations on four-channel, 8-bit pixels: the box convolution that blurs and the colour matrix
// that changes saturation.
//
// Both treat the four bytes of a pixel as channels 0 to 3 in memory order (blue, green, red,
// alpha in a bitmap of this platform) and round to the nearest value, halves up, clamped to
// 0-255. Source and destination must have the same width and height; they may be the same
// buffer, but must not overlap otherwise.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/PixelBuffer.h"

namespace platform {

class PixelOps {
 public:
  enum class Edge : std::uint32_t {
    Extend = 8,  // pixels beyond the border repeat the border
  };

  // Each destination pixel is the mean of the kernelHeight × kernelWidth source pixels centred
  // on it. The cost per pixel does not depend on the kernel size (running sums, one pass per
  // direction). std::invalid_argument for a kernel side that is even or not positive, buffers of
  // different sizes or a missing buffer.
  static void BoxConvolve(const PixelBuffer& source, const PixelBuffer& destination, std::uint32_t kernelHeight,
                          std::uint32_t kernelWidth, Edge edge = Edge::Extend);

  // Output channel j = (sum over input channels i of input i × matrix[i·4 + j]) / divisor.
  // std::invalid_argument for a divisor that is not positive, buffers of different sizes or a
  // missing buffer.
  static void MatrixMultiply(const PixelBuffer& source, const PixelBuffer& destination,
                             const std::array<std::int16_t, 16>& matrix, std::int32_t divisor);
};

}  // namespace platform
