// The description of four-channel, 8-bit pixels that the pixel operations read and write: where
// the first row starts, the size in pixels and the distance between rows. It owns nothing; the
// bitmap context (or image) that made it keeps the pixels alive.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct PixelBuffer {
  std::uint8_t* data = nullptr;
  std::size_t height = 0;
  std::size_t width = 0;
  std::size_t bytesPerRow = 0;
};

}  // namespace platform
