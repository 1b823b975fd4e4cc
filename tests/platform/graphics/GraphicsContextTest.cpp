// Graphics and bitmap contexts: sizes, the platform's transform model, state, paths, images,
// shadows and the context stack.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "GraphicsTestSupport.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/ViewImage.h"
#include "tests/support/TestSupport.h"

namespace {

using graphicstest::AlphaAt;
using graphicstest::MakeContext;
using platform::AffineTransform;
using platform::AlphaArrangement;
using platform::BitmapContext;
using platform::ColorSpace;

// Draws small shapes into bitmap contexts and reads the pixels back, either straight from the
// context's own byte buffer or from a snapshot image. Each test makes its own contexts, so no
// drawing state carries over; the context stack is reached through static calls instead and has to
// be left empty. A plain context starts with the identity transform, where y grows upwards while
// row 0 of the buffer is the top of the picture. Tests that want y downwards flip it with
// Translate and then Scale, or ask CreateForView for such a space.
TEST(BitmapContext, HasFourBytesPerPixelInOneBufferAndReportsWhatWasAsked) {
  // A row of 80 bytes is 4 x 20, the shortest that holds the width, and 80 x 10 rows make the 800
  // bytes expected of the buffer.
  const auto context = BitmapContext::Create(20, 10, 8, 80, ColorSpace::StandardRgb(), AlphaArrangement::NoneSkipFirst);
  EXPECT_EQ(20, context->Width());
  EXPECT_EQ(10, context->Height());
  EXPECT_EQ(80, context->BytesPerRow());
  EXPECT_EQ(8, context->BitsPerComponent());
  // The skipped alpha still takes up its byte, so a pixel stays at 4 x 8 = 32 bits.
  EXPECT_EQ(32, context->BitsPerPixel());
  EXPECT_EQ(AlphaArrangement::NoneSkipFirst, context->Alpha());
  EXPECT_EQ(ColorSpace::StandardRgb(), context->ColorSpaceOf());
  EXPECT_EQ(800u, context->Data().size());
  EXPECT_EQ(AffineTransform::Identity(), context->CurrentTransform());
}

TEST(BitmapContext, RefusesSizesAndLayoutsTheBufferCannotHold) {
  // Gives back a closure instead of calling Create, so that the exception is thrown while
  // ExpectFailures runs the case and not while the table is built. The alpha comes as an int so
  // that the table can also hold values Create refuses.
  const auto make = [](int width, int height, int bits, int bytesPerRow, int alpha) {
    // The arguments are captured by copy because the closure outlives this call; references to the
    // parameters would dangle.
    return [=] {
      (void)BitmapContext::Create(width, height, bits, bytesPerRow, ColorSpace::DeviceRgb(),
                                  static_cast<AlphaArrangement>(alpha));
    };
  };
  // Each row differs from an accepted call (20 x 10, 8 bits, 80 bytes, alpha 1) in one argument,
  // so the message belongs to that argument. The 79 breaks both halves of the row rule: it is no
  // multiple of 4 and is less than 80.
  testsupport::ExpectFailures({
      {"zero width", make(0, 10, 8, 80, 1), testsupport::FailsWith<std::invalid_argument>,
       "the bitmap context width 0 is outside 1 to 32767"},
      {"negative height", make(20, -1, 8, 80, 1), testsupport::FailsWith<std::invalid_argument>,
       "the bitmap context height -1 is outside 1 to 32767"},
      {"short rows", make(20, 10, 8, 79, 1), testsupport::FailsWith<std::invalid_argument>,
       "the bitmap context's bytes per row 79 are not a multiple of 4 of at least 4 x width = 80"},
      {"16-bit components", make(20, 10, 16, 80, 1), testsupport::FailsWith<std::invalid_argument>,
       "a bitmap context has 8 bits per component, not 16"},
      {"alpha first", make(20, 10, 8, 80, 2), testsupport::FailsWith<std::invalid_argument>,
       "the bitmap context's alpha arrangement 2 is not 1 (premultiplied last) or 6 (none, skip first)"},
  });
}

// The canvas's set-up of a bitmap: translate(0, ph), scale(s, -s). Read back divided by s it is
// (1, 0) / (0, -1) / (0, ph / s); a unit square at the origin covers the top-left s x s pixels.
TEST(BitmapContext, TheCanvasSetUpGivesAYDownSpaceOfPointsFromTheTopLeft) {
  const auto context = MakeContext(20, 10);
  // The order matters: a later call acts on points before the earlier ones do. Here (0, 1) scales
  // to (0, -2) and then moves to (0, 8), just below the top edge at 10. With the scale first, the
  // origin would land at y = -20, outside the bitmap.
  context->Translate(0, 10);
  context->Scale(2, -2);
  // The matrix read back is (2, 0, 0, -2, 0, 10); halved, it ends in 5, the bitmap's height in
  // points.
  const AffineTransform ctm = context->CurrentTransform();
  EXPECT_EQ((AffineTransform{1, 0, 0, -1, 0, 5}),
            (AffineTransform{ctm.a / 2, ctm.b / 2, ctm.c / 2, ctm.d / 2, ctm.tx / 2, ctm.ty / 2}));

  context->SetFillColor({0, 0, 1, 1});
  context->FillRect({0, 0, 1, 1});
  const auto data = context->Data();
  // Walks the whole bitmap and not just the square, so that stray ink anywhere fails as well.
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
      // 80 is the stride MakeContext sets for a width of 20; pixel (1, 1) starts at byte 80 + 4 =
      // 84.
      const std::uint8_t* p = data.data() + y * 80 + 4 * x;
      const bool inside = x < 2 && y < 2;
      EXPECT_EQ(inside ? 255 : 0, p[0]);  // blue comes first in memory
      EXPECT_EQ(0, p[1]);
      EXPECT_EQ(0, p[2]);
      EXPECT_EQ(inside ? 255 : 0, p[3]);
    }
  }
}

TEST(GraphicsContext, TransformsComposeAsThePlatformsDoAndStateRestoresThem) {
  const auto context = MakeContext(10, 10);
  // Saved while the context is new, so the values checked after the restore are the ones a context
  // starts with: line width 1, opaque black fill, butt caps and no shadow.
  context->SaveState();
  context->Translate(3, 4);
  context->Rotate(std::numbers::pi / 2);
  context->Concatenate(AffineTransform::Scaling(2, 2));
  // (1, 0) scales to (2, 0), turns to (0, 2) and moves to (3, 6).
  const platform::Point p = context->CurrentTransform().Apply({1, 0});
  // The cosine of pi / 2 is not exactly 0 in floating point, so the point is compared within a
  // tolerance.
  EXPECT_NEAR(3, p.x, 1e-12);
  EXPECT_NEAR(6, p.y, 1e-12);
  context->SetLineWidth(4);
  context->SetFillColor({1, 0, 0, 1});
  context->SetLineCap(platform::LineCap::Round);
  context->SetShadow({0.5, 1}, 2, {0, 0, 0, 0.5});
  context->RestoreState();
  EXPECT_EQ(AffineTransform::Identity(), context->CurrentTransform());
  EXPECT_EQ(1, context->LineWidth());
  EXPECT_EQ((platform::Color{0, 0, 0, 1}), context->FillColor());
  EXPECT_EQ(platform::LineCap::Butt, context->LineCapOf());
  EXPECT_FALSE(context->CurrentShadow().has_value());
  // The restore above used up the only saved state, so one more has nothing to go back to and must
  // throw.
  testsupport::ExpectFailure<std::logic_error>(
      [&] { context->RestoreState(); },
      "the bitmap context 10 x 10 restores its drawing state more often than it saved it");
}

TEST(GraphicsContext, AClipLastsUntilTheStateIsRestored) {
  const auto context = MakeContext(10, 10);
  context->SaveState();
  context->ClipToRect({0, 0, 5, 10});
  // The fill asks for all ten columns but the clip lets only columns 0 to 4 through, so x = 2 gets
  // ink and x = 7 stays empty.
  context->FillRect({0, 0, 10, 10});
  EXPECT_EQ(255, AlphaAt(*context, 2, 5));
  EXPECT_EQ(0, AlphaAt(*context, 7, 5));
  context->RestoreState();
  // The same fill now reaches x = 7, which shows that the clip went away with the restored state.
  context->FillRect({0, 0, 10, 10});
  EXPECT_EQ(255, AlphaAt(*context, 7, 5));
}

// In a y-down space (the canvas's), increasing angles turn downwards: from 0 to pi/2 the short
// way passes 45 degrees below the centre's right, the clockwise (decreasing) way above it.
TEST(GraphicsContext, ArcsTurnByTheirFlagInUserSpace) {
  struct Case {
    const char* source;
    platform::ArcDirection direction;
    int yOnTheArc;
    int yOffTheArc;
  };
  // The angle pi / 2 points straight down here. Counterclockwise draws the quarter through (31,
  // 31); clockwise takes the other three quarters, through (31, 9), and leaves the lower right
  // bare. So the two cases swap their rows.
  constexpr Case cases[] = {
      {"counterclockwise: increasing angle", platform::ArcDirection::Counterclockwise, 20 + 11, 20 - 11},
      {"clockwise: decreasing angle", platform::ArcDirection::Clockwise, 20 - 11, 20 + 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // A new context for each direction keeps the first arc's ink out of the second check.
    const auto context = MakeContext(40, 40);
    context->Translate(0, 40);
    context->Scale(1, -1);
    // A width of 3 covers radii 14.5 to 17.5. The centre of pixel (31, 31) is 11.5 from the arc's
    // centre on both axes, which is 16.3 away and well inside the stroke.
    context->SetLineWidth(3);
    context->AddArc({20, 20}, 16, 0, std::numbers::pi / 2, c.direction);
    context->StrokePath();
    // 16 / sqrt(2) = 11.3 from the centre along both axes.
    EXPECT_GT(AlphaAt(*context, 31, c.yOnTheArc), 128);
    EXPECT_EQ(0, AlphaAt(*context, 31, c.yOffTheArc));
  }
}

TEST(GraphicsContext, AnImageLiesWithItsRowZeroAtTheLargestY) {
  // Two rows: red over blue as stored.
  std::vector<std::uint8_t> pixels = {0, 0, 255, 255, 255, 0, 0, 255};
  // Bytes run blue, green, red, alpha, so the first four, {0, 0, 255, 255}, are opaque red.
  const auto image = platform::Bitmap::Create(1, 2, 4, AlphaArrangement::PremultipliedLast, ColorSpace::DeviceRgb(),
                                              pixels);
  struct Case {
    const char* source;
    bool flipToYDown;
    int redRow;
    int blueRow;
  };
  // The rectangle's largest y is 20. Unflipped, that is the top of the bitmap and red fills the
  // upper half; flipped, it is the bottom edge and red moves to the lower half. Rows 2 and 17 keep
  // clear of the seam in the middle, where enlarging may blend the colours.
  constexpr Case cases[] = {
      {"y-up bitmap: row 0 at the top of the picture", false, 2, 17},
      {"y-down space: upside down", true, 17, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto context = MakeContext(20, 20);
    if (c.flipToYDown) {
      context->Translate(0, 20);
      context->Scale(1, -1);
    }
    context->DrawImage({0, 0, 20, 20}, platform::ViewImage(image, 1));
    const auto snapshot = context->CreateImage();
    EXPECT_EQ((platform::Rgba8{255, 0, 0, 255}), snapshot->PixelAt(10, c.redRow));
    EXPECT_EQ((platform::Rgba8{0, 0, 255, 255}), snapshot->PixelAt(10, c.blueRow));
  }
}

TEST(BitmapContext, EverySnapshotIsACopyThatLaterDrawingLeavesAlone) {
  const auto context = MakeContext(4, 4);
  const auto before = context->CreateImage();
  context->FillRect({0, 0, 4, 4});
  const auto after = context->CreateImage();
  EXPECT_EQ(0, before->PixelAt(1, 1).alpha);
  EXPECT_EQ(255, after->PixelAt(1, 1).alpha);
  // The first snapshot is still held, so its address cannot have been reused: a different pointer
  // means a new image object.
  EXPECT_NE(before.get(), context->CreateImage().get());
}

// The framework's shadow: offset (0.5, 1) points, y downwards, below and to the right.
TEST(GraphicsContext, AShadowFallsBelowAndRightOfItsDrawing) {
  const auto context = BitmapContext::CreateForView(60, 60, 2);  // y-down points, 2 pixels each
  context->SaveState();
  // The offset is in points: at 2 pixels each, (0.5, 1) becomes 1 pixel across and 2 down.
  context->SetShadow({0.5, 1}, 2, {0, 0, 0, 1});
  context->SetFillColor({1, 1, 1, 1});
  context->FillRect({10, 10, 10, 10});  // pixels 20 to 40
  context->RestoreState();
  const auto image = context->CreateImage();
  EXPECT_EQ((platform::Rgba8{255, 255, 255, 255}), image->PixelAt(30, 30));
  // The square covers pixels 20 to 40; its shadow 21 to 41 across and 22 to 42 down, spread by
  // three passes of a 5-pixel box (6 pixels each way).
  EXPECT_GT(image->PixelAt(30, 44).alpha, 0) << "below";
  EXPECT_GT(image->PixelAt(44, 30).alpha, 0) << "right";
  // The blur reaches up to row 22 - 6 = 16 and left to column 21 - 6 = 15, so row 15 and column 14
  // are the nearest ones that must stay bare.
  EXPECT_EQ(0, image->PixelAt(30, 15).alpha) << "above";
  EXPECT_EQ(0, image->PixelAt(14, 30).alpha) << "left";
  EXPECT_EQ(0, image->PixelAt(14, 15).alpha) << "above left";
  // Both rows lie below the square, which ends at 40, so their alpha comes from the shadow alone
  // and has to fade with distance.
  EXPECT_GT(image->PixelAt(30, 41).alpha, image->PixelAt(30, 44).alpha) << "darkest near the edge";
}

TEST(GraphicsContext, ASingularTransformDrawsNothing) {
  const auto context = MakeContext(8, 8);
  // A zero x scale gives the matrix a determinant of 0, so it has no inverse. Filling and stroking
  // must then leave the bitmap empty without throwing.
  context->Scale(0, 1);
  context->FillRect({0, 0, 8, 8});
  context->AddArc({4, 4}, 3, 0, 1, platform::ArcDirection::Clockwise);
  context->StrokePath();
  EXPECT_EQ(0, AlphaAt(*context, 4, 4));
}

TEST(GraphicsContext, RefusesValuesTheBackendCannotTake) {
  const auto context = MakeContext(8, 8);
  // The first length is valid, so the refusal shows that later entries are checked too.
  const std::vector<double> negative = {2, -1};
  testsupport::ExpectFailures({
      {"negative line width", [&] { context->SetLineWidth(-1); }, testsupport::FailsWith<std::invalid_argument>,
       "the line width -1 is not a number of 0 or more"},
      {"negative dash", [&] { context->SetLineDash(0, negative); }, testsupport::FailsWith<std::invalid_argument>,
       "the dash length -1 is not a number of 0 or more"},
      {"negative radius",
       [&] { context->AddArc({0, 0}, -2, 0, 1, platform::ArcDirection::Counterclockwise); },
       testsupport::FailsWith<std::invalid_argument>, "the arc radius -2 is not a number of 0 or more"},
      {"negative blur", [&] { context->SetShadow({0, 0}, -1, {}); }, testsupport::FailsWith<std::invalid_argument>,
       "the shadow blur -1 is not a number of 0 or more"},
  });
}

TEST(GraphicsContextStack, HoldsTheCurrentContextsOfTheThread) {
  // An empty stack answers null here, while Pop on it throws, as the last check shows. This line
  // also relies on earlier tests on the thread having popped whatever they pushed.
  EXPECT_EQ(nullptr, platform::GraphicsContextStack::Current());
  const auto outer = MakeContext(2, 2);
  auto inner = MakeContext(3, 3);
  platform::GraphicsContextStack::Push(outer);
  platform::GraphicsContextStack::Push(inner);
  // A weak pointer watches the context without owning it, so once the local pointer is reset it
  // expires just when the stack drops its share.
  std::weak_ptr<BitmapContext> watched = inner;
  inner.reset();  // a borrower lets go: the stack still owns its share
  ASSERT_FALSE(watched.expired());
  EXPECT_EQ(watched.lock(), platform::GraphicsContextStack::Current());
  // Pop releases the last share, so the inner context is destroyed here and the outer one is
  // current again.
  platform::GraphicsContextStack::Pop();
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(outer, platform::GraphicsContextStack::Current());
  platform::GraphicsContextStack::Pop();
  testsupport::ExpectFailure<std::logic_error>([] { platform::GraphicsContextStack::Pop(); },
                                               "the graphics context stack is popped with nothing pushed");
}

}  // namespace
