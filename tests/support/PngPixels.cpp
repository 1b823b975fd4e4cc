// A minimal PNG reader for the rendering tests.
#include "tests/support/PngPixels.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

// Most significant byte first: 00 00 01 2C gives 256 + 44 = 300.
std::uint32_t BigEndian(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. For a = 10, b = 20, c = 10
// the estimate is 20, so b is returned.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

std::optional<PngPixels> ReadPng(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A file that cannot be opened reads as empty and ends here too.
  if (bytes.size() < 8 || bytes[1] != 'P' || bytes[2] != 'N' || bytes[3] != 'G') {
    error = "not a PNG file: " + path;
    return std::nullopt;
  }
  PngPixels image;
  int channels = 0;
  std::vector<unsigned char> compressed;
  // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes
  // surround the data. The checksum is not compared.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = BigEndian(&bytes[at]);
    const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    const unsigned char* data = &bytes[at + 8];
    if (at + 12 + length > bytes.size()) break;
    if (type == "IHDR") {
      image.width = BigEndian(data);
      image.height = BigEndian(data + 4);
      const int depth = data[8], colorType = data[9], interlace = data[12];
      if (depth != 8 || (colorType != 2 && colorType != 6) || interlace != 0) {
        error = "unsupported PNG format";
        return std::nullopt;
      }
      channels = colorType == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // The IDAT chunks together hold one zlib stream, so they are joined before inflating.
      compressed.insert(compressed.end(), data, data + length);
    }
    at += 12 + length;
  }
  const std::size_t stride = std::size_t{image.width} * channels;
  // Every row is preceded by its filter byte: 10 RGB pixels take 1 + 30 bytes.
  std::vector<unsigned char> raw((stride + 1) * image.height);
  uLongf rawSize = raw.size();
  // Zero channels means that no IHDR was found.
  if (channels == 0 || uncompress(raw.data(), &rawSize, compressed.data(), compressed.size()) != Z_OK) {
    error = "cannot inflate the image data";
    return std::nullopt;
  }
  // The row above the first one counts as zeros.
  std::vector<unsigned char> previous(stride, 0), row(stride);
  image.pixels.reserve(std::size_t{image.width} * image.height);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const unsigned char* line = &raw[y * (stride + 1)];
    const int filter = line[0];
    for (std::size_t i = 0; i < stride; ++i) {
      // `a` is the same channel one pixel to the left, already decoded, `b` the one above and `c`
      // the one above left. Left of the first pixel they are 0.
      const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
      const int b = previous[i];
      const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
      int predictor = 0;
      switch (filter) {
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        case 3: predictor = (a + b) / 2; break;
        case 4: predictor = Paeth(a, b, c); break;
        default: predictor = 0;
      }
      // The sum wraps modulo 256, as the filters require: 200 + 100 gives 44.
      row[i] = static_cast<unsigned char>(line[1 + i] + predictor);
    }
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const unsigned char* p = &row[x * channels];
      // RGB images get full opacity, so they compare with RGBA ones.
      image.pixels.push_back({p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t{255}});
    }
    previous = row;
  }
  return image;
}

// Only the pixels both images have are compared, so callers check the sizes first. A pixel counts
// once however many channels differ. With a tolerance of 24, 100 against 124 passes and 100
// against 125 counts.
std::size_t PixelsOff(const PngPixels& expected, const PngPixels& actual, int tolerance) {
  std::size_t off = 0;
  const std::size_t count = std::min(expected.pixels.size(), actual.pixels.size());
  for (std::size_t i = 0; i < count; ++i) {
    const Rgba e = expected.pixels[i];
    const Rgba a = actual.pixels[i];
    if (std::abs(e.r - a.r) > tolerance || std::abs(e.g - a.g) > tolerance || std::abs(e.b - a.b) > tolerance ||
        std::abs(e.a - a.a) > tolerance) {
      ++off;
    }
  }
  return off;
}

}  // namespace testsupport
