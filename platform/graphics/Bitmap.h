// The immutable bitmap image and how its pixels lie in memory.
//
// Pixels are kept in the one layout the drawing backend draws into: 32 bits per pixel, 8 bits per
// component, rows of 4 × width bytes or more. Each pixel is a native-endian 32-bit word with
// alpha in the top byte, so on a little-endian machine the bytes run blue, green, red, alpha:
// the first channel in memory is blue. Two alpha arrangements keep the platform's numbers:
// premultiplied alpha (1) and no alpha with the fourth byte unused (6).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/graphics/ColorSpace.h"

namespace platform {

enum class AlphaArrangement : int {
  PremultipliedLast = 1,  // colour channels premultiplied by alpha, alpha in the top byte
  NoneSkipFirst = 6,      // opaque; the top byte is unused
};

// One pixel with straight (not premultiplied) 8-bit channels.
struct Rgba8 {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 0;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Bitmap {
 public:
  static constexpr int kBitsPerComponent = 8;
  static constexpr int kBitsPerPixel = 32;

  // An image of the given pixels (see the layout above). std::invalid_argument naming the value
  // for a size that is not positive or above 32767, fewer bytes per row than 4 × width (or not a
  // multiple of 4), an unknown alpha arrangement, or fewer pixel bytes than bytes per row ×
  // height.
  [[nodiscard]] static std::shared_ptr<const Bitmap> Create(int width, int height, int bytesPerRow,
                                                            AlphaArrangement alpha, ColorSpace colorSpace,
                                                            std::vector<std::uint8_t> pixels);
  // The image of a PNG file. A missing, unreadable or malformed file is a std::runtime_error
  // naming the file. Images with alpha come as premultiplied alpha (1), others without (6).
  [[nodiscard]] static std::shared_ptr<const Bitmap> FromPngFile(const std::filesystem::path& path);

  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] int BytesPerRow() const { return bytesPerRow_; }
  [[nodiscard]] static constexpr int BitsPerComponent() { return kBitsPerComponent; }
  [[nodiscard]] static constexpr int BitsPerPixel() { return kBitsPerPixel; }
  [[nodiscard]] AlphaArrangement Alpha() const { return alpha_; }
  [[nodiscard]] const ColorSpace& ColorSpaceOf() const { return colorSpace_; }
  [[nodiscard]] std::span<const std::uint8_t> Data() const { return pixels_; }

  // The pixel in column x of row y (row 0 first in memory) with straight channels; alpha is
  // 255 without an alpha channel. std::out_of_range outside the image.
  [[nodiscard]] Rgba8 PixelAt(int x, int y) const;

  // Writes the image as a PNG file (with alpha when it has an alpha channel). A file that cannot
  // be written is a std::runtime_error naming it.
  void WritePng(const std::filesystem::path& path) const;
  // The PNG file's bytes.
  [[nodiscard]] std::vector<std::uint8_t> EncodePng() const;

 private:
  struct Token {};

 public:
  Bitmap(Token, int width, int height, int bytesPerRow, AlphaArrangement alpha, ColorSpace colorSpace,
         std::vector<std::uint8_t> pixels);

 private:
  int width_;
  int height_;
  int bytesPerRow_;
  AlphaArrangement alpha_;
  ColorSpace colorSpace_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
