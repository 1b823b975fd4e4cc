// Where text lands: text lines on the baseline at the text position of a y-up text space,
// attributed text at a point by its top-left corner in a y-down space.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "GraphicsTestSupport.h"
#include "platform/graphics/TextDrawing.h"
#include "platform/graphics/TextLine.h"

namespace {

using graphicstest::AlphaAt;

class TextAnchor : public ::testing::Test {
 protected:
  void SetUp() override { graphicstest::UseSourceResources(); }
};

struct InkRows {
  int top = -1;     // first device row (y down) with ink
  int bottom = -1;  // last one
};

InkRows InkOf(platform::BitmapContext& context, int threshold = 0) {
  InkRows rows;
  for (int y = 0; y < context.Height(); ++y) {
    for (int x = 0; x < context.Width(); ++x) {
      if (AlphaAt(context, x, y) > threshold) {
        if (rows.top < 0) rows.top = y;
        rows.bottom = y;
        break;
      }
    }
  }
  return rows;
}

// A y-up bitmap (identity CTM) of 200 x 100 pixels; 40-point text, baseline at y = 30 (device
// row 70 from the top). Ascender 37.12890625, descender 9.43359375.
TEST_F(TextAnchor, ATextLineSitsOnTheBaselineAtTheTextPosition) {
  struct Case {
    const char* text;
    bool reachesBelowTheBaseline;
  };
  constexpr Case cases[] = {{"H", false}, {"Hg", true}, {"\xC3\x89p", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto context = graphicstest::MakeContext(200, 100);
    context->SetTextPosition({10, 30});
    const auto line = platform::TextLine::Create(graphicstest::TextIn(c.text, {"DejaVu Sans", 40}));
    line->Draw(*context);
    const InkRows ink = InkOf(*context);
    ASSERT_GE(ink.top, 0);
    // Device rows: baseline at 100 - 30 = 70, ascender line at 70 - 37.1 = 32.9, descender line
    // at 70 + 9.4 = 79.4.
    EXPECT_GE(ink.top, 32) << "no ink above y + ascender";
    EXPECT_LE(ink.bottom, 79) << "no ink below y - descender";
    if (c.reachesBelowTheBaseline) {
      EXPECT_GT(ink.bottom, 72);
    } else {
      EXPECT_EQ(69, InkOf(*context, 128).bottom) << "the H stands on the baseline";
    }
    EXPECT_EQ(10 + line->Width(), context->TextPosition().x) << "the position moves along the line";
  }
}

// The canvas draws lines in its y-down space by scaling (1, -1) first: the glyphs stay upright.
TEST_F(TextAnchor, ATextLineIsUprightInAFlippedTextSpace) {
  const auto context = platform::BitmapContext::CreateForView(200, 100, 1);  // y down
  context->SetTextMatrix(platform::AffineTransform::Scaling(1, -1));
  context->SetTextPosition({10, 70});
  platform::TextLine::Create(graphicstest::TextIn("H", {"DejaVu Sans", 40}))->Draw(*context);
  // Upright: the H's ink ends on the baseline at row 70 and rises 1493 / 2048 x 40 = 29.2 above it.
  const InkRows ink = InkOf(*context, 128);
  EXPECT_EQ(69, ink.bottom);
  EXPECT_NEAR(70 - 29.2, ink.top, 1);
}

// 14 points at 4 pixels per point: the top-left corner at (5, 20) points, the baseline at
// 20 + 12.9951171875 points = row 131.98.
TEST_F(TextAnchor, TextDrawnAtAPointHangsFromItsTopLeftCorner) {
  const auto context = platform::BitmapContext::CreateForView(400, 200, 4);
  platform::TextDrawing::DrawAt(graphicstest::TextIn("H", {"DejaVu Sans", 14}), *context, {5, 20});
  const InkRows ink = InkOf(*context, 128);
  EXPECT_EQ(131, ink.bottom) << "baseline at y + ascender";
  EXPECT_GE(ink.top, 80) << "below the point";
  // The H's left side bearing is 201 units: its stem starts 201 / 2048 x 14 points right of x.
  int left = -1;
  for (int x = 0; x < context->Width() && left < 0; ++x) {
    if (AlphaAt(*context, x, 110) > 128) left = x;
  }
  EXPECT_NEAR(4 * (5 + 201.0 / 2048 * 14), left, 1);
}

TEST_F(TextAnchor, AStrokeWidthStrokesTheOutlinesAndATextWithoutColourTakesTheFillColour) {
  const auto context = platform::BitmapContext::CreateForView(200, 60, 1);
  context->SetFillColor({0, 0, 1, 1});
  platform::TextAttributes outlined;
  outlined.font = platform::FontDescriptor{"DejaVu Sans Bold", 40};
  outlined.strokeWidth = 1;
  outlined.strokeColor = platform::Color{1, 0, 0, 1};
  platform::TextDrawing::DrawAt(platform::AttributedText("I", outlined), *context, {0, 0});
  platform::TextAttributes filled;
  filled.font = outlined.font;
  platform::TextDrawing::DrawAt(platform::AttributedText("I", filled), *context, {100, 0});
  const auto image = context->CreateImage();
  // The bold I's stem runs from 201 to 743 units: x 3.9 to 14.5 points; its middle is hollow
  // when only stroked.
  EXPECT_EQ(0, image->PixelAt(9, 25).alpha) << "outline only";
  const platform::Rgba8 edge = image->PixelAt(4, 25);  // partly under the 1-point outline
  EXPECT_GT(edge.alpha, 0);
  EXPECT_EQ((platform::Rgba8{255, 0, 0, edge.alpha}), edge) << "the stroke colour on the outline";
  EXPECT_EQ((platform::Rgba8{0, 0, 255, 255}), image->PixelAt(109, 25)) << "the context's fill colour";
}

}  // namespace
