// Blur and saturation of bitmap canvases. The box side follows W3C Filter Effects Level 1,
// feGaussianBlur: d = floor(s × 3 × √(2π) / 4 + 0.5), made odd; the grey weights are those of
// ITU-R BT.709 (0.2126 red, 0.7152 green, 0.0722 blue).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "CanvasTestSupport.h"
#include "geometry/drawing/SolidBrush.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "ui/ios/canvas/ImageEffects.h"

namespace {

using geometry::ColorRgba;
using ui::ios::ImageEffects;
using ui::ios::NativeCanvas;

class ImageEffectsTest : public canvastest::PlatformTest {
 protected:
  // A canvas at scale 1 filled with the colour, one pixel of `dot` at (x, y).
  static std::shared_ptr<NativeCanvas> Filled(int size, const ColorRgba& colour) {
    const auto canvas = NativeCanvas::CreateBitmap(size, size, ui::ios::CanvasOpacity::Transparent, ui::ios::BitmapOptions::AtScale(1.0));
    const geometry::SolidBrush brush(colour);
    canvas->FillRectangle(&brush, 0, 0, size, size);
    return canvas;
  }
  static std::vector<std::uint8_t> Pixels(const NativeCanvas& canvas) {
    return {canvas.PixelData().begin(), canvas.PixelData().end()};
  }
};

TEST_F(ImageEffectsTest, TheBoxSideFollowsTheFilterEffectsFormulaMadeOdd) {
  struct Case {
    double radius, scale;
    std::uint32_t side;
  } const cases[] = {
      {0, 3, 1},   // floor(0.5) = 0, made odd
      {2, 2, 9},   // floor(8.52) = 8
      {1, 3, 7},   // floor(6.14) = 6
      {1, 2, 5},   // floor(4.26) = 4
      {4, 2, 15},  // floor(15.54) = 15, odd already
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.radius << " at " << c.scale);
    EXPECT_EQ(c.side, ImageEffects::BoxKernelSide(c.radius, c.scale));
  }
  testsupport::ExpectFailure<std::invalid_argument>(
      [] { (void)ImageEffects::BoxKernelSide(-1, 2); },
      "a blur radius must give a kernel of 0 to 4294967294 pixels; radius -1 at scale 2 does not");
  EXPECT_THROW((void)ImageEffects::BoxKernelSide(std::nan(""), 2), std::invalid_argument);
}

TEST_F(ImageEffectsTest, TheSaturationMatrixRunsFromGreyToTheIdentity) {
  const std::array<std::int16_t, 16> identity = {256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256, 0, 0, 0, 0, 256};
  EXPECT_EQ(identity, ImageEffects::SaturationMatrix(1));
  // Rows are input channels in memory order: blue, green, red.
  const std::array<std::int16_t, 16> grey = {18, 18, 18, 0, 183, 183, 183, 0, 54, 54, 54, 0, 0, 0, 0, 256};
  EXPECT_EQ(grey, ImageEffects::SaturationMatrix(0));
}

// With the blue channel first in memory the matrix's weights land where BT.709 puts them.
TEST_F(ImageEffectsTest, DesaturatedRedAndBlueTakeTheirLumaWeights) {
  struct Case {
    const char* source;
    ColorRgba colour;
    int grey;
  } const cases[] = {
      {"red: 0.2126 x 255", ColorRgba::Red, 54},
      {"blue: 0.0722 x 255", ColorRgba::Blue, 18},
      {"green: 0.7152 x 255", ColorRgba(255, 0, 255, 0), 182},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto canvas = Filled(2, c.colour);
    canvas->ApplyBlur(std::nullopt, 0.0);
    const platform::Rgba8 p = canvastest::PixelAt(*canvas, 1, 1);
    EXPECT_NEAR(c.grey, p.red, 1);
    EXPECT_NEAR(c.grey, p.green, 1);
    EXPECT_NEAR(c.grey, p.blue, 1);
    EXPECT_EQ(255, p.alpha);
  }
}

TEST_F(ImageEffectsTest, GreyStaysGreyAtAnySaturation) {
  for (const double saturation : {0.0, 0.3, 1.0, 2.5}) {
    SCOPED_TRACE(saturation);
    const auto canvas = Filled(2, ColorRgba(255, 100, 100, 100));
    canvas->ApplyBlur(std::nullopt, saturation);
    const platform::Rgba8 p = canvastest::PixelAt(*canvas, 0, 0);
    EXPECT_NEAR(100, p.red, 1);
    EXPECT_NEAR(100, p.green, 1);
    EXPECT_NEAR(100, p.blue, 1);
  }
}

TEST_F(ImageEffectsTest, EachStepLeavesItsResultInTheCanvas) {
  const auto dot = [] {
    auto canvas = Filled(9, ColorRgba(255, 0, 0, 0));
    const geometry::SolidBrush red(ColorRgba::Red);
    canvas->FillRectangle(&red, 4, 4, 1, 1);
    return canvas;
  };
  const std::vector<std::uint8_t> original = Pixels(*dot());

  const auto untouched = dot();
  untouched->ApplyBlur(std::nullopt, std::nullopt);
  EXPECT_EQ(original, Pixels(*untouched));
  const auto radiusZero = dot();
  radiusZero->ApplyBlur(0.0, std::nullopt);
  EXPECT_EQ(original, Pixels(*radiusZero));

  // Blur only: the red dot spread over its neighbours, its own pixel darker.
  const auto blurred = dot();
  blurred->ApplyBlur(1.0, std::nullopt);  // side 3 at scale 1
  EXPECT_LT(canvastest::PixelAt(*blurred, 4, 4).red, 255);
  EXPECT_GT(canvastest::PixelAt(*blurred, 3, 4).red, 0);
  EXPECT_EQ(0, canvastest::PixelAt(*blurred, 4, 4).blue);

  // Saturation only: the dot turned grey in place.
  const auto grey = dot();
  grey->ApplyBlur(std::nullopt, 0.0);
  EXPECT_NEAR(54, canvastest::PixelAt(*grey, 4, 4).blue, 1);

  // Both: blurred, then grey.
  const auto both = dot();
  both->ApplyBlur(1.0, 0.0);
  const platform::Rgba8 p = canvastest::PixelAt(*both, 3, 4);
  EXPECT_GT(p.blue, 0);
  EXPECT_NEAR(p.red, p.blue, 1);
}

// Three passes of side 3 over one pixel of 255: 255 / 27 × (number of paths) along each axis,
// the 1-2-3-2-1 profile of three box passes: the centre 255 × (7/27)² with edge extension.
TEST_F(ImageEffectsTest, ThreeBoxPassesGiveTheTentOfATentProfile) {
  const auto canvas = Filled(9, ColorRgba(255, 0, 0, 0));
  const geometry::SolidBrush white(ColorRgba::White);
  canvas->FillRectangle(&white, 4, 4, 1, 1);
  canvas->ApplyBlur(1.0, std::nullopt);
  // One axis: 1 -> (1,1,1)/3 -> (1,2,3,2,1)/9 -> (1,3,6,7,6,3,1)/27.
  const double weights[] = {1, 3, 6, 7, 6, 3, 1};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(255.0 * weights[i] * 7 / (27 * 27), canvastest::PixelAt(*canvas, 1 + i, 4).red, 1.5);
  }
}

TEST_F(ImageEffectsTest, BlurNeedsABitmapCanvasWithItsSize) {
  testsupport::ExpectFailure<services::NullReferenceError>(
      [] { NativeCanvas::CreateMeasuring()->ApplyBlur(1.0, 0.5); }, "a blur needs a canvas over a bitmap context");
  const auto wrapped = fonts_->CreateCanvas(*fonts_->CreateImage(2, 2));
  EXPECT_THROW(wrapped->ApplyBlur(1.0, 0.5), std::bad_optional_access);
}

}  // namespace
