// Tests of the framework theme: metrics and their rounding, colours under the dark/light rule,
// fonts by family and device kind, the base answers of the overridable members and failures.
#include "ui/framework/theme/Theme.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>

#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/framework/theme/FakeDisplayEnvironment.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "util/core/FrameworkOptions.h"

namespace geometry {
// Checks the sizes, colours and fonts a theme answers against values worked out by hand. The
// themes here are minimal subclasses, and the fixture gives them a fake environment whose style
// and device kind a test can change under a living theme. The current theme and the framework
// options are published globally, so the fixture sets the options before each test and clears both
// after it. The two PrintTo functions let GoogleTest show colours and fonts as text in a failure;
// they stand in the namespace of their types because GoogleTest finds them by argument type.
void PrintTo(const ColorRgba& color, std::ostream* out) { *out << color.ToString(); }
void PrintTo(const FontSpec& font, std::ostream* out) { *out << font.ToString(); }
}  // namespace geometry

namespace ui::framework {
namespace {

using geometry::ColorRgba;
using geometry::FontSpec;
using services::NullReferenceError;
using testsupport::ExpectFailure;
using testsupport::FakeDisplayEnvironment;

// The least concrete theme: only the abstract member.
class PlainTheme : public Theme {
 public:
  // Without an environment the theme can still be built; only members that ask the environment
  // then fail.
  explicit PlainTheme(std::shared_ptr<DisplayEnvironment> environment = nullptr) : Theme(std::move(environment)) {}
  // Half of 15 is 7.5, a tie that goes to the even 8, which the HalfRowInset test expects.
  [[nodiscard]] double RowInset() const override { return 15.0; }
};

// A theme with the application's brand blue as its accent colour.
class BlueTheme : public PlainTheme {
 public:
  using PlainTheme::PlainTheme;
  // The order is alpha, red, green, blue, so 255 is full opacity.
  [[nodiscard]] ColorRgba AccentColor() const override { return {255, 12, 83, 166}; }
};

class ThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto options = std::make_shared<util::FrameworkOptions>();
    // Two distinct made-up names, so a font that takes the wrong family shows in the comparison.
    options->SetSystemFontFamily("Body Sans");
    options->SetBoldFontFamily("Body Sans Bold");
    util::FrameworkOptions::SetCurrent(options);
  }
  // Both are global: a theme left behind would break the tests that expect none to be current.
  void TearDown() override {
    Theme::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
  }

  // Must be declared before theme_, which shares it. Tests change the fake through this pointer
  // and the theme sees it on its next call.
  std::shared_ptr<FakeDisplayEnvironment> environment_ =
      std::make_shared<FakeDisplayEnvironment>(false, DisplayEnvironment::kPhone);
  PlainTheme theme_{environment_};
};

TEST(LayoutMetrics, SnapRoundsToTheNearestWholePointWithTiesToEven) {
  struct Case {
    double points;
    double expected;
  };
  // 7.5 and 8.5 both give 8, where rounding halves up would give 8 and 9. The tie at -2.5 goes to
  // -2, and 14.51 is no tie and goes up to 15.
  const Case cases[] = {{44.0 / 3.0, 15.0}, {7.5, 8.0},    {8.5, 8.0},   {2.5, 2.0},   {52.8, 53.0},
                        {66.0, 66.0},       {-2.5, -2.0},  {0.49, 0.0},  {14.51, 15.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(c.expected, LayoutMetrics::Snap(c.points));
  }
}

TEST_F(ThemeTest, MetricsDeriveFromTheRowAndAreSnapped) {
  struct Case {
    const char* name;
    double actual;
    double expected;
  };
  // With a row of 44, the control height of 52.8 is 1.2 rows, the tall row of 66 is 1.5 and six
  // rows make 264. The case name shows the value before snapping where that matters.
  const Case cases[] = {
      {"RowThird: 44 / 3", Theme::RowThird(), 15.0},
      {"RowSixth: 7.5 to the even 8", Theme::RowSixth(), 8.0},
      {"RowThirdSplit: 15 / 3", Theme::RowThirdSplit(), 5.0},
      {"ControlHeight: 52.8", Theme::ControlHeight(), 53.0},
      {"TallRow", Theme::TallRow(), 66.0},
      {"RowHeight", Theme::RowHeight, 44.0},
      {"SixRows", Theme::SixRows, 264.0},
      {"Metric52", Theme::Metric52, 52.0},
      {"CornerValue", Theme::CornerValue, 5.0},
      {"CornerValueB", Theme::CornerValueB, 5.0},
      {"HalfPoint", Theme::HalfPoint, 0.5},
      {"OnePoint", Theme::OnePoint, 1.0},
      {"OneAndHalfPoints", Theme::OneAndHalfPoints, 1.5},
      {"TwoPoints", Theme::TwoPoints, 2.0},
      {"TwoAndHalfPoints", Theme::TwoAndHalfPoints, 2.5},
      {"FourPoints", Theme::FourPoints, 4.0},
      {"Zero", Theme::Zero(), 0.0},
      {"CompactWidth", theme_.CompactWidth(), 300.0},
      {"RegularWidth", theme_.RegularWidth(), 400.0},
      {"LargeWidth", theme_.LargeWidth(), 600.0},
      {"WideWidth", theme_.WideWidth(), 768.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Exact comparison works because the results are whole numbers or halves, which a double holds
    // exactly.
    EXPECT_EQ(c.expected, c.actual);
  }
  EXPECT_EQ(2.0F, Theme::TwoPointsSingle);
}

TEST_F(ThemeTest, HalfRowInsetIsTwoSinglePrecisionEightsOfTheCurrentTheme) {
  // Runs before a theme is published, which relies on the clearing after each earlier test.
  ExpectFailure<NullReferenceError>([] { (void)Theme::HalfRowInset(); }, "no theme is current");
  // This theme has no environment, so the inset depends on the row inset alone.
  Theme::SetCurrent(std::make_shared<PlainTheme>());
  const std::array<float, 2> inset = Theme::HalfRowInset();
  EXPECT_EQ(8.0F, inset[0]);
  EXPECT_EQ(8.0F, inset[1]);
}

TEST_F(ThemeTest, TheCurrentThemeIsTheOnePublished) {
  ExpectFailure<NullReferenceError>([] { (void)Theme::Current(); }, "no theme is current");
  const auto theme = std::make_shared<PlainTheme>(environment_);
  Theme::SetCurrent(theme);
  EXPECT_EQ(theme, Theme::Current());
}

TEST_F(ThemeTest, TheOverlayGreyIsDarkerOnAPhone) {
  struct Case {
    std::int32_t kind;
    ColorRgba grey;
  };
  // Only kind 1 gets the darker grey of 10; the kinds on either side of it get 30.
  const Case cases[] = {{0, {255, 30, 30, 30}}, {1, {255, 10, 10, 10}}, {2, {255, 30, 30, 30}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The same theme serves all cases, so the grey has to be worked out on each call.
    environment_->Kind = c.kind;
    const geometry::ColorShades overlay = theme_.OverlayColors();
    EXPECT_EQ(ColorRgba::Black, overlay.Negative);
    EXPECT_EQ(c.grey, overlay.Base);
    EXPECT_EQ(ColorRgba::White, overlay.Positive);
  }
}

// The highlight yellow (246, 199, 55) darkened by single-precision factors: 0.2F is
// 0.20000000298, so 55 x 0.79999999702 truncates to 43; 0.6F is 0.60000002384, so 55 x
// 0.39999997616 = 21.9999987 truncates to 21; 0.9F is 0.89999997616.
TEST_F(ThemeTest, HighlightColoursKeepTheirSinglePrecisionFactors) {
  struct Case {
    bool dark;
    ColorRgba fill;
    ColorRgba ink;
  };
  // In the dark, red 246 x 0.8 = 196.8 gives 196 for the fill and 246 x 0.1 = 24.6 gives 24 for
  // the ink. In the light, the fill is the plain yellow and the ink's red is 246 x 0.4 = 98.4, so
  // 98. Fractions are cut, not rounded.
  const Case cases[] = {{true, {255, 196, 159, 43}, {255, 24, 19, 5}},
                        {false, {255, 246, 199, 55}, {255, 98, 79, 21}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dark ? "dark" : "light");
    environment_->Dark = c.dark;
    EXPECT_EQ(c.fill, theme_.HighlightFill());
    EXPECT_EQ(c.ink, theme_.HighlightInk());
  }
}

TEST_F(ThemeTest, FixedColoursAndTheBackgroundShades) {
  EXPECT_EQ(ColorRgba::White, Theme::White());
  EXPECT_EQ(ColorRgba(0, 255, 255, 255), Theme::Transparent());
  const geometry::ColorShades& background = theme_.BackgroundShades();
  // The negative amount used next moves white toward the black end: 255 x 0.93 = 237.15 is cut to
  // 237 in the colour channels. Alpha goes through the same blend, which is why it is not simply
  // 255.
  EXPECT_EQ((geometry::ColorShades{ColorRgba::Black, ColorRgba::White, {255, 70, 119, 160}}), background);
  // 255 x 0.07 + 255 x 0.93 falls just below 255 in doubles.
  EXPECT_EQ(ColorRgba(254, 237, 237, 237), background.Shade(-0.07));
}

// The brand blue (12, 83, 166) toward (70, 119, 160): 70 t + 12 (1 - t) and so on, truncated.
TEST_F(ThemeTest, AccentTintsAndStrokesFollowTheAccentColour) {
  // The tints take t = 0.25, 0.5 and 0.75. For the first one red is 70 x 0.25 + 12 x 0.75 = 26.5,
  // cut to 26.
  const BlueTheme theme(environment_);
  EXPECT_EQ(ColorRgba(255, 26, 92, 164), theme.AccentTint25());   // 26.5, 92, 164.5
  EXPECT_EQ(ColorRgba(255, 41, 101, 163), theme.AccentTint50());  // 41, 101, 163
  EXPECT_EQ(ColorRgba(255, 55, 110, 161), theme.AccentTint75());  // 55.5, 110, 161.5
  const auto stroke1 = theme.AccentStroke1();
  const auto stroke2 = theme.AccentStroke2();
  EXPECT_EQ(ColorRgba(255, 12, 83, 166), stroke1->Color());
  EXPECT_EQ(1.0, stroke1->Width());
  EXPECT_EQ(ColorRgba(255, 12, 83, 166), stroke2->Color());
  EXPECT_EQ(2.0, stroke2->Width());
  // Compares the pointers, not the pens' values.
  EXPECT_NE(stroke1, theme.AccentStroke1()) << "a new pen on every call";
}

TEST_F(ThemeTest, TheBaseAnswersOfTheOverridableMembers) {
  EXPECT_EQ(ControlStyle{}, theme_.DefaultStyle()) << "a theme that does not override it answers an empty style";
  EXPECT_EQ(ControlStyle{}, theme_.StoredDefaultStyle());
  // The zero colour has alpha 0 as well, unlike Theme::Transparent, whose colour channels are 255.
  const ControlStyle empty = theme_.DefaultStyle();
  EXPECT_EQ(ColorRgba(0, 0, 0, 0), empty.Background);
  EXPECT_EQ(ColorRgba(0, 0, 0, 0), empty.Warning.Main);
  EXPECT_FALSE(empty.Warning.Second.has_value());
  EXPECT_TRUE(empty.Base.IsEmpty());
  EXPECT_FALSE(theme_.PageFlag());
  // Half of the 44-point row.
  EXPECT_EQ(22.0, theme_.HalfRowSpan());
  EXPECT_EQ(ColorRgba(255, 70, 119, 160), theme_.AccentColor());
  // Holds for the base theme, which overrides neither colour.
  EXPECT_EQ(theme_.AccentColor(), theme_.SurfaceColor());
  EXPECT_EQ(ColorRgba::White, theme_.InputFieldColor());
  environment_->Dark = true;
  EXPECT_EQ(ColorRgba(255, 10, 10, 10), theme_.InputFieldColor());
}

TEST_F(ThemeTest, FontsTakeTheFamiliesOfTheFrameworkOptions) {
  struct Case {
    const char* name;
    FontSpec actual;
    FontSpec expected;
  };
  // The plain fonts use the published "Body Sans" families. The title fonts and FontChoiceB answer
  // DejaVu names although the options say otherwise, so they do not depend on the options'
  // families.
  const Case cases[] = {
      {"Font12", theme_.Font12(), {"Body Sans", 12}},
      {"Font14", theme_.Font14(), {"Body Sans", 14}},
      {"Font16", theme_.Font16(), {"Body Sans", 16}},
      {"Font18", theme_.Font18(), {"Body Sans", 18}},
      {"Font22", theme_.Font22(), {"Body Sans", 22}},
      {"FontB12", theme_.FontB12(), {"Body Sans Bold", 12}},
      {"FontB14", theme_.FontB14(), {"Body Sans Bold", 14}},
      {"TitleFont22", theme_.TitleFont22(), {"DejaVu Sans Bold", 22, 0, "DejaVu Sans Bold"}},
      {"TitleFont 30", theme_.TitleFont(30), {"DejaVu Sans Bold", 30, 0, "DejaVu Sans Bold"}},
      {"FontChoiceB", theme_.FontFromChoice(Theme::FontChoiceB(), 14), {"DejaVu Sans", 14, 0, "Book"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, c.actual);
  }
}

TEST_F(ThemeTest, FontFromChoiceTakesTheAlternativeFamilyOnlyForDeviceKind4) {
  // General family, alternative family, then the face, which stays the same whichever family is
  // taken.
  const FontChoice choice{"General", "Alternative", "Face"};
  struct Case {
    std::int32_t kind;
    const char* family;
  };
  // Kind 3, just below the special one, still takes the general family.
  const Case cases[] = {{0, "General"}, {1, "General"}, {2, "General"}, {3, "General"}, {4, "Alternative"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    environment_->Kind = c.kind;
    EXPECT_EQ(FontSpec(c.family, 16, 0, "Face"), theme_.FontFromChoice(choice, 16));
  }
}

TEST_F(ThemeTest, MissingEnvironmentOrOptionsAreNullReferences) {
  const PlainTheme bare;
  const char* noEnvironment = "the theme has no display environment";
  ExpectFailure<NullReferenceError>([&] { (void)bare.PlatformStyleOption(); }, noEnvironment);
  ExpectFailure<NullReferenceError>([&] { (void)bare.OverlayColors(); }, noEnvironment);
  ExpectFailure<NullReferenceError>([&] { (void)bare.HighlightFill(); }, noEnvironment);
  // A title font fails here although the options are published, so it needs the environment too.
  ExpectFailure<NullReferenceError>([&] { (void)bare.TitleFont22(); }, noEnvironment);
  // theme_ has an environment, so the failure that follows can come only from the missing options.
  util::FrameworkOptions::SetCurrent(nullptr);
  ExpectFailure<NullReferenceError>([&] { (void)theme_.Font14(); }, "no framework options are published");
}

TEST_F(ThemeTest, ColoursFollowTheEnvironmentsStyleWithoutARebuild) {
  EXPECT_FALSE(theme_.PlatformStyleOption());
  EXPECT_EQ(ColorRgba(255, 246, 199, 55), theme_.HighlightFill());
  // The theme is not rebuilt or told of the change; a colour cached on first use would still be
  // the light one below.
  environment_->Dark = true;
  EXPECT_TRUE(theme_.PlatformStyleOption());
  EXPECT_EQ(ColorRgba(255, 196, 159, 43), theme_.HighlightFill());
}

}  // namespace
}  // namespace ui::framework
