// Box convolution with running sums and the integer colour matrix.
#include "platform/graphics/PixelOps.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

namespace {

void CheckBuffers(const char* operation, const PixelBuffer& source, const PixelBuffer& destination) {
  const std::string name(operation);
  if ((source.data == nullptr && source.width * source.height > 0) ||
      (destination.data == nullptr && destination.width * destination.height > 0)) {
    throw std::invalid_argument(name + ": a pixel buffer has no data");
  }
  if (source.width != destination.width || source.height != destination.height) {
    throw std::invalid_argument(name + ": the source is " + std::to_string(source.width) + " x " +
                                std::to_string(source.height) + " pixels, the destination " +
                                std::to_string(destination.width) + " x " + std::to_string(destination.height));
  }
  if (source.bytesPerRow < 4 * source.width || destination.bytesPerRow < 4 * destination.width) {
    throw std::invalid_argument(name + ": bytes per row below 4 x width");
  }
}

void CheckKernelSide(const char* which, std::uint32_t side) {
  if (side == 0 || side % 2 == 0) {
    throw std::invalid_argument(std::string("the kernel ") + which + " " + std::to_string(side) +
                                " is not an odd positive number");
  }
}

std::size_t Clamp(std::ptrdiff_t i, std::size_t size) {
  if (i < 0) return 0;
  return std::min(static_cast<std::size_t>(i), size - 1);
}

// Sums of kernelWidth neighbours along one row, for every pixel and channel.
void RowSums(const std::uint8_t* row, std::size_t width, std::uint32_t kernelWidth, std::uint64_t* sums) {
  const std::ptrdiff_t half = kernelWidth / 2;
  std::uint64_t running[4] = {0, 0, 0, 0};
  for (std::ptrdiff_t u = -half; u <= half; ++u) {
    const std::uint8_t* p = row + 4 * Clamp(u, width);
    for (int c = 0; c < 4; ++c) running[c] += p[c];
  }
  for (std::size_t x = 0; x < width; ++x) {
    for (int c = 0; c < 4; ++c) sums[4 * x + c] = running[c];
    const std::uint8_t* entering = row + 4 * Clamp(static_cast<std::ptrdiff_t>(x) + half + 1, width);
    const std::uint8_t* leaving = row + 4 * Clamp(static_cast<std::ptrdiff_t>(x) - half, width);
    for (int c = 0; c < 4; ++c) running[c] += entering[c] - std::uint64_t{leaving[c]};
  }
}

std::uint8_t RoundedQuotient(std::int64_t numerator, std::int64_t divisor) {
  // Round to nearest, halves up: floor((2n + d) / 2d), with floor division for negative sums.
  const std::int64_t twice = 2 * numerator + divisor;
  std::int64_t quotient = twice / (2 * divisor);
  if (twice % (2 * divisor) != 0 && twice < 0) --quotient;
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(quotient, 0, 255));
}

// Rounds sum / area to the nearest integer, halves up, for sums of 0 to 255 × area, with one
// multiplication instead of a division per channel. The exact quotient (2·sum + area) / (2·area)
// is either an integer or at least 1 / (2·area) below the next one; the double product errs by
// far less than the nudge of 1 / (8·area), so the floor is exact for every kernel below 2^30
// pixels.
class MeanOfBox {
 public:
  explicit MeanOfBox(std::uint64_t area)
      : area_(area), reciprocal_(1.0 / (2.0 * static_cast<double>(area))), nudge_(0.125 / static_cast<double>(area)) {}
  [[nodiscard]] std::uint8_t operator()(std::uint64_t sum) const {
    const double quotient = static_cast<double>(2 * sum + area_) * reciprocal_ + nudge_;
    return static_cast<std::uint8_t>(std::min(255.0, quotient));
  }

 private:
  std::uint64_t area_;
  double reciprocal_;
  double nudge_;
};

}  // namespace

void PixelOps::BoxConvolve(const PixelBuffer& source, const PixelBuffer& destination, std::uint32_t kernelHeight,
                           std::uint32_t kernelWidth, Edge edge) {
  CheckBuffers("BoxConvolve", source, destination);
  CheckKernelSide("height", kernelHeight);
  CheckKernelSide("width", kernelWidth);
  if (std::uint64_t{kernelHeight} * kernelWidth >= (std::uint64_t{1} << 30)) {
    throw std::invalid_argument("the kernel of " + std::to_string(kernelHeight) + " x " + std::to_string(kernelWidth) +
                                " pixels is above 2^30 pixels");
  }
  if (edge != Edge::Extend) throw std::invalid_argument("only edge extension is supported");
  const std::size_t width = source.width;
  const std::size_t height = source.height;
  if (width == 0 || height == 0) return;

  // A ring of the row sums of the kernelHeight source rows under the kernel: the running column
  // sum adds the row entering below and drops the row leaving above. Source rows are read
  // before the destination row at or above them is written, so the buffers may be one.
  const std::size_t rowValues = 4 * width;
  std::vector<std::uint64_t> ring(rowValues * kernelHeight);
  std::vector<std::uint64_t> column(rowValues, 0);
  const std::ptrdiff_t half = kernelHeight / 2;
  const auto sourceRow = [&](std::ptrdiff_t y) { return source.data + Clamp(y, height) * source.bytesPerRow; };
  const auto slot = [&](std::ptrdiff_t v) {
    const auto k = static_cast<std::ptrdiff_t>(kernelHeight);
    return ring.data() + static_cast<std::size_t>(((v % k) + k) % k) * rowValues;
  };
  for (std::ptrdiff_t v = -half; v <= half; ++v) {
    std::uint64_t* sums = slot(v);
    RowSums(sourceRow(v), width, kernelWidth, sums);
    for (std::size_t i = 0; i < rowValues; ++i) column[i] += sums[i];
  }
  const MeanOfBox mean(std::uint64_t{kernelHeight} * kernelWidth);
  for (std::size_t y = 0; y < height; ++y) {
    std::uint8_t* out = destination.data + y * destination.bytesPerRow;
    for (std::size_t i = 0; i < rowValues; ++i) out[i] = mean(column[i]);
    if (y + 1 == height) break;
    const std::ptrdiff_t entering = static_cast<std::ptrdiff_t>(y) + half + 1;
    std::uint64_t* sums = slot(entering);  // holds the row leaving above: entering − kernelHeight
    for (std::size_t i = 0; i < rowValues; ++i) column[i] -= sums[i];
    RowSums(sourceRow(entering), width, kernelWidth, sums);
    for (std::size_t i = 0; i < rowValues; ++i) column[i] += sums[i];
  }
}

void PixelOps::MatrixMultiply(const PixelBuffer& source, const PixelBuffer& destination,
                              const std::array<std::int16_t, 16>& matrix, std::int32_t divisor) {
  CheckBuffers("MatrixMultiply", source, destination);
  if (divisor <= 0) throw std::invalid_argument("the divisor " + std::to_string(divisor) + " is not positive");
  for (std::size_t y = 0; y < source.height; ++y) {
    const std::uint8_t* in = source.data + y * source.bytesPerRow;
    std::uint8_t* out = destination.data + y * destination.bytesPerRow;
    for (std::size_t x = 0; x < source.width; ++x) {
      const std::uint8_t* p = in + 4 * x;
      const std::int64_t channels[4] = {p[0], p[1], p[2], p[3]};
      std::uint8_t result[4];
      for (int j = 0; j < 4; ++j) {
        std::int64_t sum = 0;
        for (int i = 0; i < 4; ++i) sum += channels[i] * matrix[static_cast<std::size_t>(i * 4 + j)];
        result[j] = RoundedQuotient(sum, divisor);
      }
      std::copy(result, result + 4, out + 4 * x);
    }
  }
}

}  // namespace platform
