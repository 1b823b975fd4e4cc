// Picture contexts: recorded drawing that plays back as the same pixels a bitmap context draws,
// snapshots, and the sizes they refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "GraphicsTestSupport.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/TextDrawing.h"
#include "tests/support/TestSupport.h"

namespace {

using platform::BitmapContext;
using platform::GraphicsContext;
using platform::PictureContext;

// A drawing that uses each kind of state: a clip, a filled rectangle, a dashed stroked arc, a
// shadowed square, an image and a line of text.
void DrawScene(GraphicsContext& context) {
  // Only the left two columns of the stamp are painted, so drawing it exercises clear pixels as
  // well as opaque ones. It is a bitmap even when the scene is being recorded.
  const auto stamp = graphicstest::MakeContext(4, 4);
  stamp->SetFillColor({0, 0.5, 1, 1});
  stamp->FillRect({0, 0, 2, 4});
  context.SaveState();
  // The clip starts at (2, 2) although the rectangle below starts at (0, 0); that is what leaves
  // pixel (2, 2), at point (1, 1), empty at a scale of 2.
  context.ClipToRect({2, 2, 56, 36});
  context.SetFillColor({1, 0.8, 0.2, 1});
  context.FillRect({0, 0, 30, 20});
  const double dashes[] = {3, 2};
  context.SetLineDash(0, dashes);
  context.SetStrokeColor({0.2, 0.2, 0.8, 1});
  context.SetLineWidth(1.5);
  context.AddArc({40, 15}, 10, 0, 4, platform::ArcDirection::Clockwise);
  context.StrokePath();
  // The inner state confines the shadow to the green square; without it the image drawn next would
  // cast one too.
  context.SaveState();
  context.SetShadow({1, 1}, 2, {0, 0, 0, 0.5});
  context.SetFillColor({0.1, 0.7, 0.3, 1});
  context.FillRect({8, 24, 8, 8});
  context.RestoreState();
  context.DrawImage({20, 24, 8, 8}, *stamp->CreateImage());
  context.RestoreState();
  // Drawn after the outer restore, so neither the clip nor the colours set above apply to the
  // text.
  platform::TextDrawing::DrawAt(graphicstest::TextIn("Beam 1", {"DejaVu Sans", 9}), context, {30, 26});
}

TEST(PictureContext, PlaysBackAsTheSamePixelsABitmapContextDraws) {
  graphicstest::UseSourceResources();
  const auto bitmap = BitmapContext::CreateForView(120, 80, 2);
  const auto recorder = PictureContext::CreateForView(120, 80, 2);
  DrawScene(*bitmap);
  // Both contexts get the same calls through the GraphicsContext interface, so a difference in the
  // pixels comes from recording and playing back.
  DrawScene(*recorder);
  const auto expected = bitmap->CreateImage();
  const auto picture = recorder->CreatePicture();
  EXPECT_EQ(120, picture->PixelWidth());
  EXPECT_EQ(80, picture->PixelHeight());
  EXPECT_DOUBLE_EQ(2, picture->Scale());
  const auto played = picture->Rasterize();
  // The sizes must match before the loop, which uses one pair of coordinates to read both images.
  ASSERT_EQ(expected->Width(), played->Width());
  ASSERT_EQ(expected->Height(), played->Height());
  int worst = 0;
  // Counts painted pixels so that two blank images cannot pass: more than 2000 of the 120 x 80 =
  // 9600 must carry ink.
  int drawn = 0;
  for (int y = 0; y < played->Height(); ++y) {
    for (int x = 0; x < played->Width(); ++x) {
      const auto a = expected->PixelAt(x, y);
      const auto b = played->PixelAt(x, y);
      drawn += a.alpha > 0 ? 1 : 0;
      // Keeps the largest gap found in any channel of any pixel, so a single bad pixel fails the
      // test, which an average would hide.
      worst = std::max({worst, std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue),
                        std::abs(a.alpha - b.alpha)});
    }
  }
  EXPECT_GT(drawn, 2000) << "the scene is mostly drawn";
  EXPECT_LE(worst, 2) << "largest channel difference";
  // The y-down space of points from the top left, as for a view's bitmap context.
  EXPECT_EQ((platform::Rgba8{255, 204, 51, 255}), played->PixelAt(10, 10));
  EXPECT_EQ(0, played->PixelAt(2, 2).alpha) << "outside the clip";
}

TEST(PictureContext, EveryPictureIsACopyThatLaterDrawingLeavesAlone) {
  const auto recorder = PictureContext::CreateForView(4, 4, 1);
  const auto before = recorder->CreatePicture();
  // No colour has been set yet, so this fill is opaque black, and the second picture must go on
  // showing it after the red fill.
  recorder->FillRect({0, 0, 4, 4});
  const auto after = recorder->CreatePicture();
  recorder->SetFillColor({1, 0, 0, 1});
  recorder->FillRect({0, 0, 4, 4});
  // The pictures are rasterized only now, after all the recording, so one that shared its commands
  // with the recorder would show the later red.
  EXPECT_EQ(0, before->Rasterize()->PixelAt(1, 1).alpha);
  EXPECT_EQ((platform::Rgba8{0, 0, 0, 255}), after->Rasterize()->PixelAt(1, 1));
  EXPECT_EQ((platform::Rgba8{255, 0, 0, 255}), recorder->CreatePicture()->Rasterize()->PixelAt(1, 1));
}

TEST(PictureContext, RefusesSizesAndScalesItCannotRecord) {
  // Defers the call so that the exception arises inside ExpectFailures, and copies the arguments
  // because the closure outlives this lambda's call.
  const auto make = [](int width, int height, double scale) {
    return [=] { (void)PictureContext::CreateForView(width, height, scale); };
  };
  testsupport::ExpectFailures({
      {"zero width", make(0, 10, 1), testsupport::FailsWith<std::invalid_argument>,
       "the picture context width 0 is outside 1 to 32767"},
      {"too tall", make(10, 40000, 1), testsupport::FailsWith<std::invalid_argument>,
       "the picture context height 40000 is outside 1 to 32767"},
      {"zero scale", make(10, 10, 0), testsupport::FailsWith<std::invalid_argument>,
       "the picture context scale 0 is not a positive number"},
  });
}

}  // namespace
