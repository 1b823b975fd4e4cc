// The conversions of colours, fonts, boxes, points and images between the system and the
// platform, and the platform's graphics service.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "CanvasTestSupport.h"
#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/values/ColorRgba.h"
#include "geometry/values/Vector2D.h"
#include "numeric/DoubleVector.h"
#include "platform/kit/Harness.h"
#include "platform/kit/Screen.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "ui/ios/canvas/Conversions.h"
#include "ui/ios/canvas/NativeImages.h"
#include "ui/ios/canvas/PlatformImage.h"

namespace {

using geometry::ColorRgba;
using geometry::FontSpec;
using ui::ios::NativeCanvas;

// Checks the ui::ios conversion functions against the installed PlatformFonts service. Those
// functions read the current service and display scale instead of taking them as arguments, so a
// test changes fonts_ or the scale reader and then looks at what a conversion returns. The base
// fixture installs a new service and a scale of 3 before each test and clears both afterwards, so
// such changes need no undoing. The image tests go from a canvas or service image to its bitmap
// and probe single pixels there, counted in device pixels, not canvas units.
class Conversions : public canvastest::PlatformTest {};

// ColorRgba takes alpha first and the platform colour holds it last, so (255, 255, 128, 0) is
// opaque with red 255, green 128 and blue 0. The exact comparisons hold because the expected green
// is the same double division.
TEST_F(Conversions, ColoursBecomeComponentsOfTheirChannelsOver255) {
  const platform::Color color = ui::ios::ToCgColor(ColorRgba(255, 255, 128, 0));
  EXPECT_EQ(1.0, color.red);
  EXPECT_EQ(128.0 / 255.0, color.green);  // 0.50196078...
  EXPECT_EQ(0.0, color.blue);
  EXPECT_EQ(1.0, color.alpha);
  EXPECT_EQ(color, ui::ios::ToUiColor(ColorRgba(255, 255, 128, 0)));
  // The service makes its colours in the standard RGB space; without a space, the plain
  // constructor gives the same components.
  ASSERT_EQ(platform::ColorSpace::StandardRgb(), fonts_->ColorSpace());
  // This changes only the service of this test; the next SetUp makes a new one, so the colour
  // space is not put back.
  fonts_->SetColorSpace(std::nullopt);
  EXPECT_EQ(color, ui::ios::ToCgColor(ColorRgba(255, 255, 128, 0)));
}

// c / 255 × 255 gives c back exactly for every channel in double precision, so truncation loses
// nothing on the way back.
TEST_F(Conversions, EveryChannelValueSurvivesTheRoundTrip) {
  // Red falls while green rises, and blue steps by 7 modulo 256, which reaches all 256 values
  // because 7 is odd. For c = 100 the colour is alpha 100, red 155, green 100, blue 188. The
  // assertion stops at the first value that fails and prints it.
  for (int c = 0; c <= 255; ++c) {
    const ColorRgba color(c, 255 - c, c, (c * 7) % 256);
    ASSERT_EQ(color, ui::ios::FromNative(ui::ios::ToCgColor(color))) << c;
    ASSERT_EQ(color, ui::ios::FromNativeUiColor(ui::ios::ToUiColor(color))) << c;
  }
}

// 0.999 × 255 is 254.745 and gives 254, where rounding would give 255; 0.5 × 255 is 127.5 and
// gives 127; 0.001 × 255 is 0.255 and gives 0.
TEST_F(Conversions, ViewColourComponentsAreTruncatedNotRounded) {
  EXPECT_EQ(ColorRgba(255, 0, 254, 0), ui::ios::FromNativeUiColor({0, 0.999, 0, 1}));
  EXPECT_EQ(ColorRgba(127, 255, 0, 0), ui::ios::FromNative({1, 0.001, 0, 0.5}));
}

TEST_F(Conversions, ColourAndFontConversionsNeedTheService) {
  // fonts_ still holds the service object here, so the failures show that the conversions go
  // through the current service and not through any living instance. TearDown clearing it a second
  // time does no harm.
  geometry::GraphicsPlatform::SetCurrent(nullptr);
  const std::string message = "the platform's graphics service (PlatformFonts) is not installed";
  testsupport::ExpectFailures({
      {"colour", [] { (void)ui::ios::ToCgColor(ColorRgba::Black); }, testsupport::FailsWith<services::NullReferenceError>,
       message},
      {"font", [] { (void)ui::ios::ToNativeFont(FontSpec("DejaVu Sans", 12)); },
       testsupport::FailsWith<services::NullReferenceError>, message},
  });
}

TEST_F(Conversions, TheServiceKnowsTheBodyFontAndItsBoldFace) {
  EXPECT_EQ("DejaVu Sans", fonts_->SystemFamily());
  EXPECT_EQ("DejaVu Sans Bold", fonts_->BoldFamily());
  EXPECT_EQ(fonts_, ui::ios::PlatformFonts::Current());
  EXPECT_EQ(fonts_, geometry::GraphicsPlatform::Current());
}

TEST_F(Conversions, FontsComeFromTheServicesFamiliesOrByName) {
  struct Case {
    const char* source;
    FontSpec font;
    std::optional<std::string> family;  // none: no font
    double size;
  } const cases[] = {
      {"bold family, style ignored", FontSpec("DejaVu Sans Bold", 13.5, 3, "Heavy"), "DejaVu Sans Bold", 13.5},
      {"system family", FontSpec("DejaVu Sans", 9), "DejaVu Sans", 9},
      {"unknown family", FontSpec("Gothic Nine", 12), std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::optional<platform::Font> font = ui::ios::ToNativeFont(c.font);
    ASSERT_EQ(c.family.has_value(), font.has_value());
    // The unknown family ends here: the assertion above has shown that both sides are empty, and
    // reading the family of an empty font would be undefined.
    if (!font) continue;
    EXPECT_EQ(*c.family, font->FamilyName());
    EXPECT_EQ(c.size, font->PointSize());
  }
  // A known family that is neither of the service's is found by its name.
  fonts_->SetBoldFamily("Something Else");
  // The renamed bold family leaves "DejaVu Sans Bold" matching neither service family, so there is
  // no system descriptor and the next line can only succeed through the lookup by name.
  EXPECT_FALSE(ui::ios::SystemDescriptor(FontSpec("DejaVu Sans Bold", 10)));
  EXPECT_EQ("DejaVu Sans Bold", ui::ios::ToNativeFont(FontSpec("DejaVu Sans Bold", 10))->FamilyName());
  // The bold family is compared first.
  fonts_->SetBoldFamily("DejaVu Sans");
  // Both service families are now "DejaVu Sans", so the descriptor's bold flag tells which of them
  // was matched.
  EXPECT_TRUE(ui::ios::SystemDescriptor(FontSpec("DejaVu Sans", 10))->bold);
  // Text layout falls back to the body family for an unknown one.
  EXPECT_EQ("DejaVu Sans", ui::ios::ToCoreTextFont(FontSpec("Gothic Nine", 12)).FamilyName());
  // The descriptor stays empty for the unknown family, so the fallback seen above belongs to
  // ToCoreTextFont; callers of the descriptor must handle the empty case themselves.
  EXPECT_FALSE(ui::ios::CoreTextDescriptor(FontSpec("Gothic Nine", 12)));
}

TEST_F(Conversions, PlatformFontsBecomeFontSpecsKeptToOneDecimal) {
  // 11.25 is exact in binary, so this is a true tie: 112.5 tenths go to the even 112, giving 11.2,
  // where rounding half up would give 11.3.
  const FontSpec font = ui::ios::FromNative(*platform::Font::Named("DejaVu Sans", 11.25));
  EXPECT_EQ(FontSpec::Init("DejaVu Sans", 11.2), font);  // ties to even
  EXPECT_EQ(std::nullopt, font.Face());
  EXPECT_EQ(0, font.Style());
  // 10 × 1.1 in double is 11.000000000000002; single precision makes it 11.
  const auto scaled = ui::ios::ScaledNativeFont(*platform::Font::Named("DejaVu Sans Bold", 10), 1.1);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(11.0, scaled->PointSize());
  EXPECT_EQ("DejaVu Sans Bold", scaled->FamilyName());
}

TEST_F(Conversions, BoxesPointsAndSizesKeepTheirNumbers) {
  // The corners run from x = 10 back to x = 5, so the width is 5 - 10 = -5. The sign must survive:
  // the rectangle is not normalised to start at the smaller x.
  EXPECT_EQ((platform::Rect{10, 20, -5, 5}), ui::ios::ToNativeRect(geometry::Box2D::FromCorners(10, 20, 5, 25)));
  const geometry::Box2D box = ui::ios::FromNativeRect({1, 2, 3, 4});
  EXPECT_EQ(geometry::Box2D::Init(1, 2, 3, 4).Start(), box.Start());
  EXPECT_EQ(geometry::Box2D::Init(1, 2, 3, 4).End(), box.End());
  const geometry::Vector2D points[] = {{1, 2}, {3, 4}};
  EXPECT_EQ((std::vector<platform::Point>{{1, 2}, {3, 4}}), ui::ios::ToNativePoints(points));
  EXPECT_EQ(numeric::DoubleVector::CreateXY(5, 6), ui::ios::FromNativePoint(platform::Size{5, 6}));
  // The third component, 9, is dropped; a size needs at least two components, and further ones are
  // no error.
  EXPECT_EQ((platform::Size{7, 8}), ui::ios::ToNativeSize(numeric::DoubleVector::CreateXYZ(7, 8, 9)));
  // An empty start vector and one that is too short fail with different exception types, and the
  // latter's message also gives the number of components found.
  testsupport::ExpectFailures({
      {"box without a start",
       [] { (void)ui::ios::ToNativeRect(geometry::Box2D(numeric::DoubleVector(), numeric::DoubleVector::CreateXY(1, 1))); },
       testsupport::FailsWith<services::NullReferenceError>, "a box without a start has no rectangle"},
      {"one-component start",
       [] { (void)ui::ios::ToNativeRect(geometry::Box2D(numeric::DoubleVector::Create(1), numeric::DoubleVector::CreateXY(1, 1))); },
       testsupport::FailsWith<std::out_of_range>, "a box's start needs 2 components to make a rectangle, it has 1"},
      {"short size", [] { (void)ui::ios::ToNativeSize(numeric::DoubleVector::Create(1)); },
       testsupport::FailsWith<std::out_of_range>, "a size needs 2 components, the vector has 1"},
  });
}

// ---- Images.

TEST_F(Conversions, WrappedBitmapsCarryTheDisplayScale) {
  // At scale 1 the 4 by 2 canvas has exactly 4 by 2 pixels, so the scale of 3 expected below can
  // only come from the display, not from the bitmap's own canvas.
  const auto bitmap = NativeCanvas::CreateBitmap(4, 2, ui::ios::CanvasOpacity::Transparent, ui::ios::BitmapOptions::AtScale(1.0))
                          ->BitmapContextOf()
                          ->CreateImage();
  const geometry::NativeImage image = ui::ios::Wrap(bitmap);
  EXPECT_EQ(4, image.PixelWidth());
  EXPECT_EQ(2, image.PixelHeight());
  EXPECT_EQ(canvastest::kDisplayScale, image.Scale());
  // Compares pointers: wrapping shares the bitmap and does not copy its pixels.
  EXPECT_EQ(bitmap, ui::ios::GetCGImage(image));
  const platform::ViewImage view = ui::ios::FromControl(image);
  EXPECT_EQ(bitmap, view.BitmapOf());
  EXPECT_EQ(canvastest::kDisplayScale, view.Scale());
  EXPECT_EQ(platform::ImageOrientation::Up, view.Orientation());
}

TEST_F(Conversions, TheDisplayScaleIsTheMainScreensUntilTheBootstrapReplacesIt) {
  // Removes the fixture's fixed scale of 3; without this the reader would hide the harness's
  // screen and the first expectation would see 3 instead of 2.
  ui::ios::DisplayScale::SetReader(nullptr);
  const platform::Harness harness({platform::ScreenProfile::Pad()});
  EXPECT_EQ(2.0, ui::ios::DisplayScale::Current());
  ui::ios::DisplayScale::SetReader([] { return 2.1; });
  EXPECT_EQ(static_cast<double>(2.1F), ui::ios::DisplayScale::Current());  // reported in single precision
}

TEST_F(Conversions, AnImageOverAContextGivesAFreshSnapshotOnEveryRead) {
  const auto image = fonts_->CreateImage(4, 4);
  // 4 units × the display scale of 3 = 12 pixels.
  EXPECT_EQ(12, image->PixelWidth());
  EXPECT_EQ(canvastest::kDisplayScale, image->Scale());
  // Must be read before the fill: it is the snapshot that has to stay transparent after the
  // context is drawn on.
  const auto before = ui::ios::GetCGImage(*image);
  const auto canvas = fonts_->CreateCanvas(*image);
  const geometry::SolidBrush red(ColorRgba::Red);
  canvas->FillRectangle(&red, 0, 0, 4, 4);
  const auto after = ui::ios::GetCGImage(*image);
  EXPECT_NE(before, after);
  EXPECT_EQ((platform::Rgba8{0, 0, 0, 0}), before->PixelAt(5, 5));
  // Pixel (5, 5) also proves the scaling: the 4-unit fill covers device pixels 0 to 11, while an
  // unscaled one would end at pixel 3 and leave this one clear.
  EXPECT_EQ((platform::Rgba8{255, 0, 0, 255}), after->PixelAt(5, 5));
}

TEST_F(Conversions, ImagesRefuseObjectsThatAreNotTheirs) {
  geometry::NativeImage foreign(1, 1, 1);
  // Storing an object of another type is accepted; the type is checked only when the bitmap is
  // asked for.
  foreign.SetImage(std::make_shared<int>(7));
  testsupport::ExpectFailures({
      {"foreign object", [&] { (void)ui::ios::GetCGImage(foreign); }, testsupport::FailsWith<services::InvalidCastError>,
       "the image's platform object is neither a bitmap nor a bitmap context"},
      {"blank image", [] { (void)ui::ios::GetCGImage(geometry::NativeImage(1, 1, 1)); },
       testsupport::FailsWith<services::StrictGuardFailure>, "the image holds neither a bitmap nor a bitmap context"},
      {"canvas over a bitmap, not a context", [&] { (void)fonts_->CreateCanvas(ui::ios::Wrap(
                                                     NativeCanvas::CreateBitmap(1, 1)->BitmapContextOf()->CreateImage())); },
       testsupport::FailsWith<services::NullReferenceError>, "a canvas can only be made over an image made by CreateImage"},
      {"wrap nothing", [] { (void)ui::ios::Wrap(nullptr); }, testsupport::FailsWith<services::NullReferenceError>,
       "an image needs a bitmap"},
  });
}

TEST_F(Conversions, ViewImagesOfCanvasesTakeTheCanvasScaleOrOne) {
  const auto image = fonts_->CreateImage(2, 2);
  const auto wrapped = fonts_->CreateCanvas(*image);  // no Scale of its own
  // The display scale is 3 here, so 1 shows that a canvas without a scale does not fall back to
  // the display's.
  EXPECT_EQ(1.0, ui::ios::FromView(*wrapped).Scale());
  const auto bitmap = NativeCanvas::CreateBitmap(2, 2, ui::ios::CanvasOpacity::Transparent, ui::ios::BitmapOptions::AtScale(2.0));
  EXPECT_EQ(2.0, ui::ios::FromView(*bitmap).Scale());
  testsupport::ExpectFailure<services::NullReferenceError>(
      [] { (void)ui::ios::FromView(*NativeCanvas::CreateMeasuring()); },
      "only a canvas over a bitmap context has a view image");
}

TEST_F(Conversions, SolidColourImagesAreFilledWholly) {
  const platform::ViewImage image = ui::ios::SolidColorImage(3, 2, ColorRgba(255, 0, 128, 255));
  // 3 × 2 units at scale 3 make 9 × 6 pixels. The sizes are asserted first because the probe at
  // (8, 5) is the last pixel and would lie outside a smaller bitmap.
  ASSERT_EQ(9, image.BitmapOf()->Width());
  ASSERT_EQ(6, image.BitmapOf()->Height());
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{8, 5}, std::pair{4, 3}}) {
    EXPECT_EQ((platform::Rgba8{0, 128, 255, 255}), image.BitmapOf()->PixelAt(x, y));
  }
}

TEST_F(Conversions, ImagesLoadFromPngFilesOrFailNamingThePath) {
  const auto folder = std::filesystem::path(::testing::TempDir()) / "canvas-images";
  // Does not fail when the folder is left from an earlier run; nothing here deletes it.
  std::filesystem::create_directories(folder);
  const auto canvas = NativeCanvas::CreateBitmap(2, 1, ui::ios::CanvasOpacity::Transparent, ui::ios::BitmapOptions::AtScale(1.0));
  const geometry::SolidBrush blue(ColorRgba::Blue);
  // Only the right-hand pixel is filled, so the probe at (1, 0) after loading also shows that the
  // columns kept their order.
  canvas->FillRectangle(&blue, 1, 0, 1, 1);
  canvas->BitmapContextOf()->CreateImage()->WritePng(folder / "two.png");
  const auto loaded = fonts_->LoadImage((folder / "two.png").string());
  EXPECT_EQ(2, loaded->PixelWidth());
  EXPECT_EQ((platform::Rgba8{0, 0, 255, 255}), ui::ios::GetCGImage(*loaded)->PixelAt(1, 0));
  // No test writes this name, and the whole path must appear in the message.
  const std::string missing = (folder / "none.png").string();
  testsupport::ExpectFailure<services::StrictGuardFailure>([&] { (void)fonts_->LoadImage(missing); },
                                                            "no image could be loaded from " + missing);
}

}  // namespace
