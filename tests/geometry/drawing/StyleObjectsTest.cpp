// Tests of pens, brushes, fonts, images, the graphics service and the interpolation of styles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/drawing/CharacterWidthTable.h"
#include "geometry/drawing/DocumentGraphics.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/Interpolation.h"
#include "geometry/drawing/NativeImage.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"

namespace geometry {
namespace {

using numeric::DoubleVector;

TEST(Pen, StartsFromTheSharedDefaults) {
  const Pen pen;
  EXPECT_EQ(1.0, pen.Width());
  EXPECT_EQ(ColorRgba(0, 0, 0, 0), pen.Color());
  EXPECT_EQ(DefaultStyleItems(), pen.ExtraAttributes());
  EXPECT_FALSE(pen.DashPattern());
  // Four codes are checked through one sum, so a failure shows only their total.
  EXPECT_EQ(0, pen.DashStyle() + pen.Extra() + pen.Smoothing() + pen.StrokeMode());
  const auto red = Pen::Create(ColorRgba::Red);
  EXPECT_EQ(1.0, red->Width());
  EXPECT_EQ(ColorRgba::Red, red->Color());
}

TEST(Pen, CopiesAllButStrokeModeAndStyleItemsWithAnOwnDashArray) {
  Pen pen(ColorRgba::Blue, 2.5);
  // Each property gets a value other than its default, so that a copied one can be told from one
  // that was reset.
  pen.SetStrokeMode(1);
  pen.SetDashStyle(Pen::kDashed);
  pen.SetExtra(7);
  pen.SetSmoothing(1);
  pen.SetDashPattern(std::make_shared<std::vector<float>>(std::vector<float>{3, 1}));
  pen.SetExtraAttributes(std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"marked"}));
  const auto copy = Pen::CopyFrom(pen);
  EXPECT_EQ(0, copy->StrokeMode());
  EXPECT_EQ(Pen::kDashed, copy->DashStyle());
  EXPECT_EQ(7, copy->Extra());
  EXPECT_EQ(1, copy->Smoothing());
  EXPECT_EQ(2.5, copy->Width());
  // The pointers differ while the contents match: changing the dash array of one pen must not
  // change the other.
  EXPECT_NE(pen.DashPattern(), copy->DashPattern());
  EXPECT_EQ(*pen.DashPattern(), *copy->DashPattern());
  EXPECT_EQ(DefaultStyleItems(), copy->ExtraAttributes());

  EXPECT_EQ(4.0, pen.WithWidth(4)->Width());
  EXPECT_EQ(Pen::kDashed, pen.WithColor(ColorRgba::Red)->DashStyle());
  const auto scaled = pen.Scaled(2);
  EXPECT_EQ(5.0, scaled->Width());
  EXPECT_EQ(0, scaled->DashStyle());  // only colour and width survive
  // Alpha is the first component. Red and green go halfway from 0 to 255, and 127.5 is cut to 127.
  EXPECT_EQ(ColorRgba(255, 127, 127, 255), Pen(ColorRgba::Blue, 1).BlendColor(ColorRgba::White, 0.5)->Color());
}

// Worked by hand: 0.4 x 0.5 = 0.2 lies below the single-precision 0.3, so the pen is drawn
// 0.30000001192092896 wide with 0.2 / 0.3 = 2/3 of its alpha, 255 -> 170.
TEST(Pen, ThinRaisesHairlinesToTheThinnestWidthAndFadesThem) {
  struct Case {
    const char* source;
    double width;
    double factor;
    double expectedWidth;
    std::int32_t expectedAlpha;
  } const cases[] = {
      {"below the thinnest: faded", 0.4, 0.5, 0.30000001192092896, 170},
      {"wide enough: alpha kept", 2.0, 0.5, 1.0, 255},
      {"the double 0.3 is below the single 0.3", 0.6, 0.5, 0.30000001192092896, 255},
      {"factor taken in single precision", 1.0, 0.7, static_cast<double>(0.7F), 255},
      {"zero factor: faded out", 1.0, 0.0, 0.30000001192092896, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Pen pen(ColorRgba::Red, c.width);
    pen.SetDashStyle(Pen::kDashed);
    // The expected width for 0.7 is the single-precision value widened to double, slightly below
    // 0.7, so multiplying by the factor in double precision would fail that row. A zero factor
    // still leaves the thinnest width, with only the alpha going to 0.
    pen.Thin(c.factor);
    EXPECT_EQ(c.expectedWidth, pen.Width());
    EXPECT_EQ(ColorRgba::Red.WithAlpha(c.expectedAlpha), pen.Color());
    EXPECT_EQ(Pen::kDashed, pen.DashStyle());  // thinned in place, nothing else changes
  }
}

TEST(Pen, InterpolatesColourAndWidthAndStepsTheRest) {
  Pen a(ColorRgba::Black, 1);
  Pen b(ColorRgba::White, 3);
  b.SetDashStyle(Pen::kDashed);
  b.SetDashPattern(std::make_shared<std::vector<float>>(std::vector<float>{4, 2}));
  // Width is 1 + 0.25 x 2 = 1.5 and each colour component 63.75 cut to 63. Dash style and pattern
  // cannot be blended: they come from the first pen below 0.5 and from the second from 0.5 on.
  const auto quarter = Pen::Lerp(a, b, 0.25);
  EXPECT_EQ(1.5, quarter->Width());
  EXPECT_EQ(0, quarter->DashStyle());
  EXPECT_EQ(ColorRgba(255, 63, 63, 63), quarter->Color());
  const auto half = Pen::Lerp(a, b, 0.5);
  EXPECT_EQ(Pen::kDashed, half->DashStyle());
  // Unlike CopyFrom, the blend hands on the second pen's array itself, so a later change to that
  // array shows in both pens.
  EXPECT_EQ(b.DashPattern(), half->DashPattern());  // shared, not copied
}

TEST(Pen, ComparesByStrokeModeDashStyleColourAndWidth) {
  Pen a(ColorRgba::Red, 2);
  Pen b(ColorRgba::Red, 2);
  b.SetSmoothing(1);
  b.SetExtra(3);
  EXPECT_EQ(a, b);
  // Equal pens must have equal hashes, so smoothing and extra, which equality ignores, must not
  // enter the hash either.
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  b.SetDashStyle(Pen::kDashed);
  EXPECT_FALSE(a == b);
  // The brushes are dereferenced to compare their colours; the two pointers themselves would
  // differ.
  EXPECT_EQ(*SolidBrush::Create(ColorRgba::Red), *SolidBrush::Create(ColorRgba::Red));
  EXPECT_EQ(ColorRgba::Red.GetHashCode(), SolidBrush::Create(ColorRgba::Red)->GetHashCode());
  EXPECT_EQ(ColorRgba::Red, std::any_cast<ColorRgba>(SolidBrush(ColorRgba::Red).ColorValue()));
}

TEST(FontSpec, RoundsItsSizeToOneDecimalWithTiesToEven) {
  struct Case {
    const char* source;
    FontSpec font;
    double size;
  } const cases[] = {
      {"11.25 ties to 11.2", FontSpec("Sans", 11.25), 11.2},
      {"scaled by 1.5", FontSpec("Sans", 12).Scaled(1.5), 18},
      {"13.4 rounds down to half points", FontSpec("Sans", 13.4).RoundedToHalfPoint(), 13.0},
      {"13.6 rounds down to half points", FontSpec("Sans", 13.6).RoundedToHalfPoint(), 13.5},
      {"fit: scale 0.5", FontSpec("Sans", 16).FitToBox(DoubleVector::CreateXY(100, 20), DoubleVector::CreateXY(200, 10)), 8},
      {"fit: never enlarged", FontSpec("Sans", 16).FitToBox(DoubleVector::CreateXY(100, 20), DoubleVector::CreateXY(50, 10)),
       16},
  };
  // Half points round down as floor(2 x size) / 2, so 13.4 gives 26 / 2 = 13. FitToBox takes the
  // box first and uses the smaller ratio, capped at 1: min(100 / 200, 20 / 10) = 0.5 turns 16 into
  // 8, while ratios of 2 and 2 leave 16.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_DOUBLE_EQ(c.size, c.font.Size());
  }
  const FontSpec font = FontSpec::Init("Sans", 12, 1, "Face");
  EXPECT_EQ("Serif", font.WithFamily("Serif").Family());
  EXPECT_EQ(std::optional<std::string>("Face"), font.Scaled(2).Face());
  EXPECT_EQ(font, FontSpec::CopyFrom(font));
  EXPECT_NE(font, FontSpec::Init("Sans", 12, 1));
  // 12.04 is rounded to 12 when the font is built, so both fonts hold the same size and hash
  // alike.
  EXPECT_EQ(font.GetHashCode(), FontSpec::Init("Sans", 12.04, 1, "Face").GetHashCode());
}

TEST(FontSpec, MeasuresAndShrinksThroughTheGraphicsService) {
  // The current graphics service is shared by the whole process. Clearing it first makes the
  // expected error independent of which tests ran before, and clearing it again at the end leaves
  // nothing behind for later ones.
  GraphicsPlatform::SetCurrent(nullptr);
  EXPECT_THROW((void)FontSpec("Sans", 10).LineHeight(), services::NullReferenceError);
  CharacterWidthTable::InstallBuiltInTables();
  GraphicsPlatform::SetCurrent(std::make_shared<DocumentGraphics>());
  const FontSpec font("DejaVu Sans", 20);
  EXPECT_NEAR(20 * (1901.0 + 483.0) / 2048.0, font.LineHeight(), 1e-9);  // DejaVu Sans ascender + descender
  // An empty text or a box without width gives no usable ratio, so the font comes back unchanged
  // instead of shrinking to nothing.
  EXPECT_EQ(font, font.ShrinkToFit("", DoubleVector::CreateXY(1, 1)));
  EXPECT_EQ(font, font.ShrinkToFit("MMMM", DoubleVector::CreateXY(0, 100)));
  // "MMMM" at 20 pt is 4 x 1767 / 2048 x 20 = 69.0 wide: half the width needs half the size.
  EXPECT_DOUBLE_EQ(10.0, font.ShrinkToFit("MMMM", DoubleVector::CreateXY(34.6, 100)).Size());
  GraphicsPlatform::SetCurrent(nullptr);
}

TEST(NativeImage, MeasuresPointsRoundedDown) {
  // 301 / 2 = 150.5 gives 150 and 7 / 2 = 3.5 gives 3. A NaN scale has to be caught before the
  // conversion, because converting NaN to an integer is undefined in C++; the result is 0.
  EXPECT_EQ(150, NativeImage(301, 7, 2.0).PointWidth());
  EXPECT_EQ(3, NativeImage(301, 7, 2.0).PointHeight());
  EXPECT_EQ(0, NativeImage(301, 7, std::nan("")).PointWidth());
  DocumentGraphics graphics;
  const auto image = graphics.CreateImage();
  EXPECT_EQ(100, image->PixelWidth());
  EXPECT_EQ(1.0, image->Scale());
  EXPECT_FALSE(image->Image());
  EXPECT_THROW((void)graphics.LoadImage("picture.png"), services::NotImplementedError);
  EXPECT_EQ("DejaVu Sans", graphics.SystemFamily());
}

TEST(Interpolation, BlendsPresentValuesAndStepsMissingOnes) {
  const std::optional<ColorRgba> none;
  EXPECT_EQ(ColorRgba(255, 127, 127, 127), Interpolation::LerpOptionalColor(ColorRgba::Black, ColorRgba::White, 0.5));
  // With one end missing there is nothing to blend, so the value steps: at 0.9 the second end is
  // taken, which is absent.
  EXPECT_FALSE(Interpolation::LerpOptionalColor(ColorRgba::Black, none, 0.9));
  const auto black = SolidBrush::Create(ColorRgba::Black);
  const auto white = SolidBrush::Create(ColorRgba::White);
  EXPECT_EQ(ColorRgba(255, 25, 25, 25), Interpolation::LerpBrush(black, white, 0.1)->Color());
  EXPECT_EQ(nullptr, Interpolation::LerpBrush(black, nullptr, 0.5));
  // Below 0.5 the first brush itself is returned, not an equal copy, as the pointer comparison
  // requires.
  EXPECT_EQ(black, Interpolation::LerpBrush(black, nullptr, 0.4));
  // Only the size is blended, 10 + 0.25 x 10 = 12.5. The rest comes from the second font even at
  // 0.25, so the first one's family, its 2 and its face "F" are all gone.
  const auto font = Interpolation::LerpFont(FontSpec("A", 10, 2, "F"), FontSpec("B", 20), 0.25);
  EXPECT_EQ(FontSpec("B", 12.5), *font);
  EXPECT_EQ(2.0, Interpolation::LerpPen(Pen::Create(ColorRgba::Red), std::make_shared<Pen>(ColorRgba::Red, 3), 0.5)->Width());
}

}  // namespace
}  // namespace geometry
