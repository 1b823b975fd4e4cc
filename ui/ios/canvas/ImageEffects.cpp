// ImageEffects: blur and saturation of a bitmap canvas in place.
#include "ui/ios/canvas/ImageEffects.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/PixelOps.h"
#include "services/guard/DoubleText.h"
#include "services/guard/Exceptions.h"
#include "ui/ios/canvas/NativeCanvas.h"

namespace ui::ios {

namespace {

constexpr double kSqrtTwoPi = 2.5066282746310002;

}  // namespace

// Turns the radius into pixels and derives the box side from it. Radius 10 at scale 2 gives 20 · 3
// · 2.5066 / 4 + 0.5 ≈ 38.1, so 38, made odd as 39. Radius 0 gives 0 and then 1, a box of a single
// pixel.
std::uint32_t ImageEffects::BoxKernelSide(double radius, double scale) {
  // d = floor(s · 3 · √(2π) / 4 + 0.5) with s in pixels, in this order.
  const double side = std::floor(radius * scale * 3 * kSqrtTwoPi * 0.25 + 0.5);
  // Written as a negated range so that NaN, which fails every comparison, is refused too. The
  // upper bound leaves room for the increment below: 4294967294 becomes 4294967295, which still
  // fits.
  if (!(side >= 0 && side < 4294967295.0)) {
    throw std::invalid_argument("a blur radius must give a kernel of 0 to 4294967294 pixels; radius " +
                                services::DoubleText(radius) + " at scale " + services::DoubleText(scale) +
                                " does not");
  }
  auto result = static_cast<std::uint32_t>(side);
  if (result % 2 == 0) ++result;
  return result;
}

std::array<std::int16_t, 16> ImageEffects::SaturationMatrix(double saturation) {
  const auto s = static_cast<double>(static_cast<float>(saturation));
  // The weights as the single-precision values they are stored as.
  const auto w = [](float value) { return static_cast<double>(value); };
  // Each entry blends a luma weight with the identity. At saturation 1 the first row is 256, 0, 0,
  // 0 after scaling; at 0 its three colour entries are all 18 (0.0722 · 256 ≈ 18.5), so every
  // output channel gets the same sum. Alpha passes through unchanged.
  const std::array<double, 16> entries = {
      w(0.0722F) + w(0.9278F) * s, w(0.0722F) - w(0.0722F) * s, w(0.0722F) - w(0.0722F) * s, 0,
      w(0.7152F) - w(0.7152F) * s, w(0.7152F) + w(0.2848F) * s, w(0.7152F) - w(0.7152F) * s, 0,
      w(0.2126F) - w(0.2126F) * s, w(0.2126F) - w(0.2126F) * s, w(0.2126F) + w(0.7873F) * s, 0,
      0,                           0,                           0,                           1};
  std::array<std::int16_t, 16> matrix{};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto entry = static_cast<double>(static_cast<float>(entries[i]));
    matrix[i] = static_cast<std::int16_t>(std::nearbyint(entry * 256.0));
  }
  return matrix;
}

void ImageEffects::ApplyBlur(NativeCanvas& canvas, std::optional<double> radius, std::optional<double> saturation) {
  const std::shared_ptr<platform::BitmapContext> source = canvas.BitmapContextOf();
  if (!source) throw services::NullReferenceError("a blur needs a canvas over a bitmap context");
  const std::int32_t width = canvas.Width().value();
  const std::int32_t height = canvas.Height().value();
  const double scale = canvas.Scale().value();
  // This buffer is the canvas's own memory: the passes below write into it as well as read from
  // it.
  const platform::PixelBuffer input = source->Pixels();

  BitmapOptions options;
  options.bitsPerPixel = platform::BitmapContext::BitsPerPixel();
  options.bitsPerComponent = platform::BitmapContext::BitsPerComponent();
  options.colorSpace = source->ColorSpaceOf();
  options.alpha = source->Alpha();
  // The explicit scale matters: width and height are in points, and the scratch bitmap must get
  // the same pixel size as the source.
  options.scale = scale;
  const std::shared_ptr<NativeCanvas> scratch = NativeCanvas::CreateBitmap(width, height, CanvasOpacity::Transparent,
                                                                           options);
  const platform::PixelBuffer output = scratch->BitmapContextOf()->Pixels();

  bool resultInOutput = false;
  if (radius) {
    const std::uint32_t side = BoxKernelSide(*radius, scale);
    // The two buffers take turns as source and target, so three passes end in the scratch buffer.
    platform::PixelOps::BoxConvolve(input, output, side, side);
    platform::PixelOps::BoxConvolve(output, input, side, side);
    platform::PixelOps::BoxConvolve(input, output, side, side);
    resultInOutput = true;
  }
  if (saturation) {
    const std::array<std::int16_t, 16> matrix = SaturationMatrix(*saturation);
    // After a blur the matrix reads the scratch buffer and writes back into the canvas, which
    // saves the copy below. Without a blur it writes to the scratch buffer.
    if (radius) {
      platform::PixelOps::MatrixMultiply(output, input, matrix, 256);
      resultInOutput = false;
    } else {
      platform::PixelOps::MatrixMultiply(input, output, matrix, 256);
      resultInOutput = true;
    }
  }
  if (resultInOutput) {
    // Copied row by row, since the two bitmaps may differ in bytes per row; 4 bytes make one
    // pixel.
    for (std::size_t row = 0; row < input.height; ++row) {
      std::memcpy(input.data + row * input.bytesPerRow, output.data + row * output.bytesPerRow, 4 * input.width);
    }
  }
}

}  // namespace ui::ios
