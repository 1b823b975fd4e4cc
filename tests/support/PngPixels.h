// A minimal reader of the PNG images a rasteriser writes (8-bit RGB or RGBA, not interlaced), for
// checking a few pixels of a rendered document.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct Rgba {
  std::uint8_t r, g, b, a;
};

struct PngPixels {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<Rgba> pixels;  // row by row

  [[nodiscard]] Rgba At(std::uint32_t x, std::uint32_t y) const { return pixels[y * width + x]; }
};

// The decoded image, or none with the reason in `error`.
std::optional<PngPixels> ReadPng(const std::string& path, std::string& error);

}  // namespace testsupport
