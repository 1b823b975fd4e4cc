// A minimal reader of the PNG images a rasteriser writes (8-bit RGB or RGBA, not interlaced), for
// checking a few pixels of a rendered document.
#pragma once

#include <cstddef>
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

// How many pixels of two images of one size differ from each other by more than `tolerance` steps
// in any channel: what a golden picture allows for a rasteriser's anti-aliasing.
std::size_t PixelsOff(const PngPixels& expected, const PngPixels& actual, int tolerance);

}  // namespace testsupport
