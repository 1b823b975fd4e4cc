// Tests of the application theme. The expected colours are the values of the theme's palette
// tables, copied as they stand; the blend rule itself is checked against hand-computed values in
// the colour and framework theme tests.
#include "ui/symbols/theme/AppTheme.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>

#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/framework/theme/FakeDisplayEnvironment.h"
#include "util/core/FrameworkOptions.h"

namespace geometry {
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads have to sit in the
// namespace of the type they print. They make a failed comparison show a colour or font as text.
void PrintTo(const ColorRgba& color, std::ostream* out) { *out << color.ToString(); }
void PrintTo(const FontSpec& font, std::ostream* out) { *out << font.ToString(); }
}  // namespace geometry

namespace util {
// An absent secondary is printed as "none", which keeps a plain colour distinguishable in a
// failure message from a pair whose secondary is fully transparent, such as (255, 255, 255, 0).
void PrintTo(const ColorPair& pair, std::ostream* out) {
  *out << "{" << pair.Main.ToString() << ", " << (pair.Second ? pair.Second->ToString() : "none") << "}";
}
}  // namespace util

namespace ui::symbols {
namespace {

using framework::ControlStyle;
using framework::DisplayEnvironment;
using framework::DisplaySize;
using framework::StylePart;
using geometry::ColorRgba;
using geometry::FontSpec;
using services::NullReferenceError;
using testsupport::ExpectFailure;
using testsupport::FakeDisplayEnvironment;

// The colour's braces take alpha first, so both helpers reorder their arguments: Rgba(19, 19, 19,
// 254) becomes {254, 19, 19, 19}. Writing a colour in the tables without them would put red where
// alpha belongs.
constexpr ColorRgba Rgb(int r, int g, int b) { return {255, r, g, b}; }
constexpr ColorRgba Rgba(int r, int g, int b, int a) { return {a, r, g, b}; }
// The secondary is left empty rather than transparent. The two differ: the entry style's Normal
// part expects a real secondary with alpha 0.
StylePart Part(ColorRgba main) { return {main, std::nullopt}; }
StylePart Part(ColorRgba main, ColorRgba second) { return {main, second}; }
// The expected value for parts that a style leaves unset, such as the entry style's Error and
// Warning.
const StylePart kEmpty{};
constexpr ColorRgba kWhite = Rgb(255, 255, 255);

// GoogleTest builds a new fixture for each test, so changes to the fake environment end with the
// test. The current theme, application theme and options are process-wide and outlive the fixture,
// which is why SetUp and TearDown handle them explicitly.
class AppThemeTest : public ::testing::Test {
 protected:
  // This runs after the member initialisers, so theme_ already exists when the options become
  // current. The tests that expect the "Body Sans" families therefore rely on the fonts being
  // looked up when asked for, not when the theme is constructed.
  void SetUp() override {
    auto options = std::make_shared<util::FrameworkOptions>();
    options->SetSystemFontFamily("Body Sans");
    options->SetBoldFontFamily("Body Sans Bold");
    util::FrameworkOptions::SetCurrent(options);
  }
  // Clears what a test may have published. StaticMembersReadTheCurrentTheme starts by expecting
  // that no theme is current, and a theme left over from an earlier test in the same process would
  // break it.
  void TearDown() override {
    framework::Theme::SetCurrent(nullptr);
    AppTheme::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
  }

  // Publishes the theme as both the current theme and the current application theme.
  void Publish(const std::shared_ptr<AppTheme>& theme) {
    // The framework theme and the application theme are separate slots with separate failure
    // messages. Static members such as CompactGap report a missing theme, while
    // CreateRoundedRowStyle reports a missing application theme, so a test of the statics needs
    // both filled.
    framework::Theme::SetCurrent(theme);
    AppTheme::SetCurrent(theme);
  }

  // Starts as a light phone. The theme shares this object, so a test restyles theme_ by writing
  // Dark, Kind or Size here. It must stay declared before theme_, because members are initialised
  // in declaration order and theme_ is built from it.
  std::shared_ptr<FakeDisplayEnvironment> environment_ =
      std::make_shared<FakeDisplayEnvironment>(false, DisplayEnvironment::kPhone);
  std::shared_ptr<AppTheme> theme_ = std::make_shared<AppTheme>(environment_);
};

// Every colour of the theme's tables: the dark value on a phone, the dark value on a tablet and
// the light value (the same on both devices). A plain colour is a part without a secondary.
TEST_F(AppThemeTest, EveryNamedColourAndStylePartInDarkAndLightStyleOnPhoneAndTablet) {
  using Get = std::function<StylePart(const AppTheme&)>;
  // One getter type returning a StylePart lets plain colours, backgrounds and style parts go
  // through the same comparison. There is a single light value, so a light colour that differed
  // between phone and tablet could not be expressed without another field.
  struct Row {
    const char* name;
    Get get;
    StylePart darkPhone;
    StylePart darkTablet;
    StylePart light;
  };
  // The member pointer is captured by value because the returned closure outlives this call; a
  // reference to the parameter would dangle by the time the loop runs the getter.
  const auto colour = [](ColorRgba (AppTheme::*member)() const) -> Get {
    return [member](const AppTheme& t) { return Part((t.*member)()); };
  };
  // Builds the whole style anew on each read and picks one field out of it. The inner lambda
  // returns the part by value, so nothing refers to the temporary style afterwards.
  const auto part = [](ControlStyle (AppTheme::*builder)() const, StylePart ControlStyle::*field) -> Get {
    return [builder, field](const AppTheme& t) { return (t.*builder)().*field; };
  };
  // Background is a plain colour, not a StylePart, so it cannot go through the field pointer of
  // the helper above and is wrapped here instead.
  const auto background = [](ControlStyle (AppTheme::*builder)() const) -> Get {
    return [builder](const AppTheme& t) { return Part((t.*builder)().Background); };
  };
  // These are pointers to member functions; no style is built yet. That happens inside the
  // getters, after the loop has set the environment.
  const auto defaults = &AppTheme::DefaultStyle;
  const auto entry = &AppTheme::CreateEntryStyle;
  const auto muted = &AppTheme::CreateMutedEntryStyle;
  const StylePart darkMid = Part(Rgb(54, 120, 194));
  const StylePart lightMid = Part(Rgb(56, 112, 174));

  // Each row gives its values in the order dark phone, dark tablet, light. The table can be built
  // once, ahead of the settings, because it holds only literals and getters and reads nothing from
  // theme_ itself.
  const Row rows[] = {
      // Named colours.
      {"AccentMid", colour(&AppTheme::AccentMid), darkMid, darkMid, lightMid},
      {"AccentRamp base", [](const AppTheme& t) { return Part(t.AccentRamp().Base); }, darkMid, darkMid, lightMid},
      {"AccentSubtle", colour(&AppTheme::AccentSubtle), Part(Rgb(43, 96, 155)), Part(Rgb(43, 96, 155)),
       Part(Rgb(115, 154, 198))},
      {"SurfaceColor", colour(&AppTheme::SurfaceColor), Part(Rgb(43, 96, 155)), Part(Rgb(43, 96, 155)),
       Part(Rgb(115, 154, 198))},
      {"AccentColor", colour(&AppTheme::AccentColor), Part(Rgb(12, 83, 166)), Part(Rgb(12, 83, 166)),
       Part(Rgb(12, 83, 166))},
      {"TextColor", colour(&AppTheme::TextColor), Part(kWhite), Part(kWhite), Part(Rgb(40, 40, 40))},
      {"LineColor", colour(&AppTheme::LineColor), Part(Rgb(93, 93, 93)), Part(Rgb(93, 93, 93)),
       Part(Rgb(204, 204, 204))},
      {"SecondaryText", colour(&AppTheme::SecondaryText), Part(Rgb(207, 207, 207)), Part(Rgb(207, 207, 207)),
       Part(Rgb(61, 61, 61))},
      {"DividerColor", colour(&AppTheme::DividerColor), Part(Rgb(204, 204, 204)), Part(Rgb(204, 204, 204)),
       Part(Rgb(204, 204, 204))},
      {"SecondaryBackground", colour(&AppTheme::SecondaryBackground), Part(Rgba(19, 19, 19, 254)),
       Part(Rgba(39, 39, 39, 254)), Part(Rgb(247, 247, 247))},
      {"InputFieldColor", colour(&AppTheme::InputFieldColor), Part(Rgba(19, 19, 19, 254)),
       Part(Rgba(39, 39, 39, 254)), Part(Rgb(247, 247, 247))},
      {"TertiaryBackground", colour(&AppTheme::TertiaryBackground), Part(Rgb(22, 22, 22)), Part(Rgb(41, 41, 41)),
       Part(Rgb(242, 242, 242))},
      {"QuaternaryBackground", colour(&AppTheme::QuaternaryBackground), Part(Rgb(29, 29, 29)),
       Part(Rgb(48, 48, 48)), Part(Rgb(239, 239, 239))},
      {"FaintOverlay", colour(&AppTheme::FaintOverlay), Part(Rgba(255, 255, 255, 12)),
       Part(Rgba(255, 255, 255, 12)), Part(Rgba(0, 0, 0, 12))},
      {"InkTint", colour(&AppTheme::InkTint), Part(Rgb(72, 72, 72)), Part(Rgb(72, 72, 72)), Part(Rgb(72, 72, 72))},
      // The default text colour 0.1 toward the background: 230 x 0.9 + 10 x 0.1 = 208 (phone),
      // 230 x 0.9 + 30 x 0.1 = 210 (tablet), 40 x 0.9 + 255 x 0.1 = 61.5, truncated (light).
      {"DiagramArrowColor", colour(&AppTheme::DiagramArrowColor), Part(Rgb(208, 208, 208)), Part(Rgb(210, 210, 210)),
       Part(Rgb(61, 61, 61))},
      {"DefaultStyleForeground", colour(&AppTheme::DefaultStyleForeground), Part(Rgb(230, 230, 230)),
       Part(Rgb(230, 230, 230)), Part(Rgb(40, 40, 40))},
      {"DefaultStyleForegroundFaint", colour(&AppTheme::DefaultStyleForegroundFaint),
       Part(Rgba(230, 230, 230, 76)), Part(Rgba(230, 230, 230, 76)), Part(Rgba(40, 40, 40, 76))},
      {"ErrorColor", colour(&AppTheme::ErrorColor), Part(Rgb(255, 88, 88)), Part(Rgb(255, 88, 88)),
       Part(Rgb(255, 88, 88))},
      {"WarningColor", colour(&AppTheme::WarningColor), Part(Rgb(246, 112, 55)), Part(Rgb(246, 112, 55)),
       Part(Rgb(246, 112, 55))},
      {"group fill pen", [](const AppTheme& t) { return Part(t.CreateGroupFill()->Color()); },
       Part(Rgb(32, 32, 32)), Part(Rgb(50, 50, 50)), Part(Rgba(237, 237, 237, 254))},
      {"half-width pen", [](const AppTheme& t) { return Part(t.CreateHalfWidthPen()->Color()); },
       Part(Rgb(147, 147, 147)), Part(Rgb(147, 147, 147)), Part(Rgb(178, 178, 178))},

      // The default style.
      {"default Background", background(defaults), Part(Rgb(10, 10, 10)), Part(Rgb(30, 30, 30)), Part(kWhite)},
      {"default Text", part(defaults, &ControlStyle::Text), Part(Rgb(230, 230, 230)), Part(Rgb(230, 230, 230)),
       Part(Rgb(40, 40, 40))},
      {"default Accent", part(defaults, &ControlStyle::Accent), Part(Rgb(134, 174, 218), Rgba(74, 133, 200, 25)),
       Part(Rgb(134, 174, 218), Rgba(74, 133, 200, 25)), Part(Rgb(44, 89, 139), Rgba(50, 100, 156, 63))},
      {"default Selected", part(defaults, &ControlStyle::Selected), Part(kWhite, Rgb(54, 120, 194)),
       Part(kWhite, Rgb(54, 120, 194)), Part(kWhite, Rgb(56, 112, 174))},
      {"default SelectedFaint", part(defaults, &ControlStyle::SelectedFaint), Part(kWhite, Rgba(54, 120, 194, 127)),
       Part(kWhite, Rgba(54, 120, 194, 127)), Part(kWhite, Rgba(56, 112, 174, 127))},
      {"default SelectedStrong", part(defaults, &ControlStyle::SelectedStrong),
       Part(kWhite, Rgba(54, 120, 194, 229)), Part(kWhite, Rgba(54, 120, 194, 229)),
       Part(kWhite, Rgba(56, 112, 174, 229))},
      {"default Normal", part(defaults, &ControlStyle::Normal), Part(Rgb(191, 191, 191)), Part(Rgb(191, 191, 191)),
       lightMid},
      {"default Muted", part(defaults, &ControlStyle::Muted), Part(Rgb(161, 161, 161), Rgba(80, 80, 80, 191)),
       Part(Rgb(161, 161, 161), Rgba(80, 80, 80, 191)), Part(Rgb(104, 104, 104), Rgba(214, 224, 235, 191))},
      {"default TextSecondary", part(defaults, &ControlStyle::TextSecondary), Part(Rgba(230, 230, 230, 178)),
       Part(Rgba(230, 230, 230, 178)), Part(Rgba(40, 40, 40, 178))},
      {"default TextTertiary", part(defaults, &ControlStyle::TextTertiary), Part(Rgba(230, 230, 230, 102)),
       Part(Rgba(230, 230, 230, 102)), Part(Rgba(40, 40, 40, 102))},
      {"default Error", part(defaults, &ControlStyle::Error), Part(Rgb(255, 88, 88)), Part(Rgb(255, 88, 88)),
       Part(Rgb(255, 88, 88))},
      {"default Warning", part(defaults, &ControlStyle::Warning), Part(Rgb(246, 112, 55)), Part(Rgb(246, 112, 55)),
       Part(Rgb(246, 112, 55))},

      // The entry style.
      {"entry Background", background(entry), Part(Rgb(43, 96, 155)), Part(Rgb(43, 96, 155)),
       Part(Rgb(44, 89, 139))},
      {"entry Text", part(entry, &ControlStyle::Text), Part(kWhite, Rgb(54, 120, 194)),
       Part(kWhite, Rgb(54, 120, 194)), Part(kWhite, Rgb(56, 112, 174))},
      {"entry Accent", part(entry, &ControlStyle::Accent), Part(Rgb(199, 214, 226), Rgb(114, 160, 212)),
       Part(Rgb(199, 214, 226), Rgb(114, 160, 212)), Part(Rgb(199, 214, 226), Rgb(115, 154, 198))},
      {"entry Selected", part(entry, &ControlStyle::Selected), Part(Rgb(43, 96, 155), Rgb(154, 187, 224)),
       Part(Rgb(43, 96, 155), Rgb(154, 187, 224)), Part(Rgb(44, 89, 139), Rgb(155, 183, 214))},
      {"entry SelectedFaint", part(entry, &ControlStyle::SelectedFaint), kEmpty, kEmpty, kEmpty},
      {"entry SelectedStrong", part(entry, &ControlStyle::SelectedStrong), Part(kWhite, Rgba(114, 160, 212, 229)),
       Part(kWhite, Rgba(114, 160, 212, 229)), Part(kWhite, Rgba(115, 154, 198, 229))},
      {"entry Normal", part(entry, &ControlStyle::Normal), Part(Rgb(236, 241, 245), Rgba(255, 255, 255, 0)),
       Part(Rgb(236, 241, 245), Rgba(255, 255, 255, 0)), Part(Rgb(236, 241, 245), Rgba(255, 255, 255, 0))},
      {"entry Muted", part(entry, &ControlStyle::Muted), Part(Rgb(10, 10, 10), Rgb(191, 191, 191)),
       Part(Rgb(30, 30, 30), Rgb(191, 191, 191)), Part(kWhite, Rgb(65, 119, 178))},
      {"entry TextSecondary", part(entry, &ControlStyle::TextSecondary), Part(Rgb(181, 200, 217), Rgb(54, 120, 194)),
       Part(Rgb(181, 200, 217), Rgb(54, 120, 194)), Part(Rgb(181, 200, 217), Rgb(56, 112, 174))},
      {"entry TextTertiary", part(entry, &ControlStyle::TextTertiary), Part(Rgba(230, 230, 230, 102)),
       Part(Rgba(230, 230, 230, 102)), Part(Rgba(40, 40, 40, 76))},
      {"entry Error", part(entry, &ControlStyle::Error), kEmpty, kEmpty, kEmpty},
      {"entry Warning", part(entry, &ControlStyle::Warning), kEmpty, kEmpty, kEmpty},

      // The muted entry style.
      {"muted Background", background(muted), darkMid, darkMid, lightMid},
      {"muted Text", part(muted, &ControlStyle::Text), Part(kWhite), Part(kWhite), Part(kWhite)},
      {"muted Accent", part(muted, &ControlStyle::Accent), Part(Rgba(255, 255, 255, 153), Rgba(255, 255, 255, 51)),
       Part(Rgba(255, 255, 255, 153), Rgba(255, 255, 255, 51)),
       Part(Rgba(255, 255, 255, 153), Rgba(255, 255, 255, 51))},
      {"muted Selected", part(muted, &ControlStyle::Selected), Part(Rgba(255, 255, 255, 127), Rgb(246, 199, 55)),
       Part(Rgba(255, 255, 255, 127), Rgb(246, 199, 55)), Part(Rgba(255, 255, 255, 127), Rgb(246, 199, 55))},
      {"muted Normal", part(muted, &ControlStyle::Normal), Part(Rgba(255, 255, 255, 178)),
       Part(Rgba(255, 255, 255, 178)), Part(Rgba(255, 255, 255, 178))},
      {"muted TextSecondary", part(muted, &ControlStyle::TextSecondary), Part(Rgba(255, 255, 255, 153)),
       Part(Rgba(255, 255, 255, 153)), Part(Rgba(255, 255, 255, 153))},
      {"muted TextTertiary", part(muted, &ControlStyle::TextTertiary), Part(Rgba(255, 255, 255, 153)),
       Part(Rgba(255, 255, 255, 153)), Part(Rgba(255, 255, 255, 153))},
      {"muted SelectedFaint", part(muted, &ControlStyle::SelectedFaint), kEmpty, kEmpty, kEmpty},
      {"muted SelectedStrong", part(muted, &ControlStyle::SelectedStrong), kEmpty, kEmpty, kEmpty},
      {"muted Muted", part(muted, &ControlStyle::Muted), kEmpty, kEmpty, kEmpty},
      {"muted Error", part(muted, &ControlStyle::Error), kEmpty, kEmpty, kEmpty},
      {"muted Warning", part(muted, &ControlStyle::Warning), kEmpty, kEmpty, kEmpty},
  };

  struct Setting {
    const char* name;
    bool dark;
    std::int32_t kind;
  };
  // Light appears for both devices although the rows hold one light value: the second pass proves
  // that the device kind does not leak into the light colours.
  const Setting settings[] = {{"dark phone", true, DisplayEnvironment::kPhone},
                              {"dark tablet", true, DisplayEnvironment::kTablet},
                              {"light phone", false, DisplayEnvironment::kPhone},
                              {"light tablet", false, DisplayEnvironment::kTablet}};
  for (const auto& setting : settings) {
    // The environment is changed under the same theme object, before any getter runs. A colour
    // cached during the first setting would show up as a failure in the next one.
    environment_->Dark = setting.dark;
    environment_->Kind = setting.kind;
    for (const auto& row : rows) {
      // All rows fail on the same source line, so the trace is what tells them apart. The
      // std::string is needed because two character pointers cannot be added.
      SCOPED_TRACE(std::string(setting.name) + ": " + row.name);
      // The device matters only in the dark style. For "default Background" the four settings
      // expect (10, 10, 10), (30, 30, 30), white and white.
      const StylePart& expected =
          !setting.dark ? row.light : (setting.kind == DisplayEnvironment::kPhone ? row.darkPhone : row.darkTablet);
      EXPECT_EQ(expected, row.get(*theme_));
    }
  }
}

TEST_F(AppThemeTest, TheStylesCarryTheBodyAndTitleFontsAndTheirCorners) {
  // The body family is the one SetUp puts into the options, while the title family is not among
  // them: changing the options' fonts should not move the title.
  const FontSpec body("Body Sans", 14);
  const FontSpec title("DejaVu Sans Bold", 22, 0, "DejaVu Sans Bold");
  struct Case {
    const char* name;
    ControlStyle style;
    // Empty means that the style sets no corner at all, which is not the same expectation as a
    // radius of 0.
    std::optional<double> corner;
  };
  const Case cases[] = {{"default", theme_->DefaultStyle(), 5.0},
                        {"entry", theme_->CreateEntryStyle(), 5.0},
                        {"muted entry: no corner", theme_->CreateMutedEntryStyle(), std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both expectations start from a default style and set only the fields named here, so any
    // other field that the comparison covers must have been left at its default. The title gets a
    // font but no corner, even where the base has a radius of 5.
    util::VisualStyle expectedBase;
    expectedBase.Font = body;
    expectedBase.CornerRadius = c.corner;
    util::VisualStyle expectedTitle;
    expectedTitle.Font = title;
    EXPECT_EQ(expectedBase, c.style.Base);
    EXPECT_EQ(expectedTitle, c.style.Title);
  }
}

TEST_F(AppThemeTest, PensAndTheErrorBadge) {
  const auto groupFill = theme_->CreateGroupFill();
  EXPECT_EQ(1.0, groupFill->Width()) << "the accent stroke's width";
  const auto halfWidth = theme_->CreateHalfWidthPen();
  EXPECT_EQ(0.5, halfWidth->Width());
  EXPECT_EQ(0, halfWidth->DashStyle());

  const util::VisualStyle badge = theme_->CreateErrorBadgeStyle();
  EXPECT_EQ(Rgb(255, 88, 88), badge.FillColor);
  // 255 x 0.4 = 102 and 88 x 0.4 = 35.2, cut to 35. The single-precision 0.6F of the editing label
  // would leave 101.99999 and truncate to 101, so the two blends cannot simply share a constant.
  EXPECT_EQ(Rgb(102, 35, 35), badge.TextColor) << "(255, 88, 88) blended toward black by 0.6";
  // ASSERT leaves the test on a null pen, where EXPECT would carry on into the dereference on the
  // next line. The pens are then compared by value, not by identity.
  ASSERT_NE(nullptr, badge.Pen);
  EXPECT_EQ(geometry::Pen(), *badge.Pen);
  EXPECT_EQ(5.0, badge.CornerRadius);
  EXPECT_FALSE(badge.ExtraColor.has_value());
  EXPECT_FALSE(badge.Font.has_value());
}

// The highlight yellow (246, 199, 55) and its ink, darkened toward black by the single-precision
// factors of the framework theme (0.2F = 0.20000000298, 0.6F = 0.60000002384, 0.9F =
// 0.89999997616, each channel truncated): 55 x 0.79999999702 gives 43, 55 x 0.39999997616 gives
// 21, 246 x 0.10000002384 gives 24.
TEST_F(AppThemeTest, TheEditingLabelStyleIsTheHighlightYellowOutlinedInItsInk) {
  // The dark ink is blended from the original yellow, not from the already darkened fill: 246 x
  // 0.1 = 24.6 gives the expected 24, whereas 196 x 0.1 would give 19. The light fill is the
  // yellow unblended.
  struct Case {
    bool dark;
    ColorRgba fill;
    ColorRgba ink;
  } const cases[] = {{false, Rgb(246, 199, 55), Rgb(98, 79, 21)}, {true, Rgb(196, 159, 43), Rgb(24, 19, 5)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dark ? "dark" : "light");
    environment_->Dark = c.dark;
    const util::VisualStyle style = theme_->CreateEditingLabelStyle();
    EXPECT_EQ(c.fill, style.FillColor);
    EXPECT_EQ(c.ink, style.TextColor);
    ASSERT_NE(nullptr, style.Pen);
    // The outline has to follow the ink of the same style, so it is checked against c.ink in both
    // cases rather than against a fixed colour.
    EXPECT_EQ(geometry::Pen(c.ink, 1.0), *style.Pen);
    EXPECT_EQ(5.0, style.CornerRadius);
    EXPECT_FALSE(style.ExtraColor.has_value());
    EXPECT_FALSE(style.Font.has_value());
  }
}

TEST_F(AppThemeTest, FieldsOverridesAndPaletteStatics) {
  EXPECT_EQ(275.0, theme_->NarrowPanelWidth());
  EXPECT_EQ(300.0, theme_->PanelWidth());
  EXPECT_EQ(350.0, theme_->WidePanelWidth());
  EXPECT_EQ(674.0, theme_->WidePanelRemainder());
  // The extra parentheses keep the commas inside the braces from being read as further macro
  // arguments. The middle shade of InkShades is the light style's text colour, and that of
  // PanelShades the dark style's, although the environment is light here.
  EXPECT_EQ((geometry::ColorShades{ColorRgba::Black, Rgb(40, 40, 40), kWhite}), theme_->InkShades());
  EXPECT_EQ((geometry::ColorShades{ColorRgba::Black, Rgb(246, 199, 55), kWhite}), theme_->HighlightShades());
  EXPECT_EQ((geometry::ColorShades{ColorRgba::Black, Rgb(230, 230, 230), kWhite}), theme_->PanelShades());
  EXPECT_TRUE(theme_->PageFlag());
  EXPECT_EQ(22.0, theme_->HalfRowSpan());
  EXPECT_EQ(15.0, theme_->RowInset());
  // Static constants, read without publishing a theme. BlueDark has the same value that the colour
  // table expects for AccentColor in both styles.
  EXPECT_EQ(Rgb(42, 106, 188), AppTheme::BlueLight);
  EXPECT_EQ(Rgb(32, 106, 188), AppTheme::BlueMuted);
  EXPECT_EQ(Rgb(12, 83, 166), AppTheme::BlueDark);
}

TEST_F(AppThemeTest, StaticMembersReadTheCurrentTheme) {
  // Everything up to the Publish call has to run while no theme is current; moving Publish up
  // would turn the expected failures into successes.
  const char* noTheme = "no theme is current";
  ExpectFailure<NullReferenceError>([] { (void)AppTheme::CompactGap(); }, noTheme);
  ExpectFailure<NullReferenceError>([] { (void)AppTheme::HeightForWidth(true, 500); }, noTheme);
  ExpectFailure<NullReferenceError>([] { (void)AppTheme::SmallFont(); }, noTheme);
  // With both slots empty this one names the application theme, which shows that it looks there
  // first, unlike the three calls above.
  ExpectFailure<NullReferenceError>([] { (void)AppTheme::CreateRoundedRowStyle(); },
                                    "no application theme is current");
  // It needs no theme but does need the options: the family is the bold one that SetUp made
  // current.
  EXPECT_EQ(FontSpec("Body Sans Bold", 14), AppTheme::CreateFont14()) << "needs no theme";

  Publish(theme_);
  // Compares the shared pointers, so the very object that was published must come back, not an
  // equal copy.
  EXPECT_EQ(theme_, AppTheme::Current());
  EXPECT_EQ(14.3, AppTheme::CompactGap());
  EXPECT_EQ(66.0, AppTheme::TallRowHeight());
  EXPECT_EQ(22.0, AppTheme::HalfRowHeight());
  EXPECT_EQ(110.0, AppTheme::ListHeight());
  EXPECT_EQ(FontSpec("Body Sans Bold", 14), AppTheme::SmallFont());
  // The fixture's environment is still light, so this is the light value that the table expects
  // for SurfaceColor.
  EXPECT_EQ(Rgb(115, 154, 198), AppTheme::CurrentSurface()) << "the light accent shade 0.3";
}

TEST_F(AppThemeTest, HeightForWidthGrowsFromTheRegularWidthUpTo88More) {
  Publish(theme_);
  struct Case {
    bool flag;
    double width;
    double expected;
  };
  // The rows fit a rise of 0.22 per unit of width above 400: at 500 that is 66 + 100 x 0.22 = 88,
  // and at 900 it would be 176, held at 66 + 88 = 154. Without the flag the height stays 66 even
  // at 900. NaN compares false with every number, so its result depends on how the limits are
  // written; reordering the comparisons could return NaN instead of 66.
  const Case cases[] = {{true, 399, 66},  {true, 400, 66},  {true, 500, 88},   {true, 900, 154},
                        {false, 900, 66}, {true, 1e9, 154}, {false, 100, 66},
                        {true, std::numeric_limits<double>::quiet_NaN(), 66}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.flag << " " << c.width);
    EXPECT_EQ(c.expected, AppTheme::HeightForWidth(c.flag, c.width));
  }
}

TEST_F(AppThemeTest, RowStylesComeFromTheCurrentDefaultStyle) {
  Publish(theme_);
  const FontSpec body("Body Sans", 14);

  // The expected colours are the light style's: the fill equals the light FaintOverlay and the
  // text is the default style's.
  const util::VisualStyle bordered = AppTheme::CreateBorderedRowStyle();
  EXPECT_EQ(Rgba(0, 0, 0, 12), bordered.FillColor);
  EXPECT_EQ(Rgb(40, 40, 40), bordered.TextColor);
  EXPECT_EQ(body, bordered.Font);
  // The row does carry a pen, but one of zero width and zero alpha. Checking for a null pen would
  // therefore not tell whether a border is visible.
  ASSERT_NE(nullptr, bordered.Pen);
  EXPECT_EQ(Rgba(255, 255, 255, 0), bordered.Pen->Color());
  EXPECT_EQ(0.0, bordered.Pen->Width());
  EXPECT_EQ(5.0, bordered.CornerRadius);

  // Only text, font and corner are set, so comparing the whole style also covers the fields left
  // at their defaults. The text colour is the light style's TextSecondary.
  util::VisualStyle rounded;
  rounded.TextColor = Rgba(40, 40, 40, 178);
  rounded.Font = body;
  rounded.CornerRadius = 5.0;
  EXPECT_EQ(rounded, AppTheme::CreateRoundedRowStyle());
  // Only the font size changes between the two styles, so the same expectation is reused with 12
  // in place of 14.
  rounded.Font = FontSpec("Body Sans", 12);
  EXPECT_EQ(rounded, AppTheme::CreateRoundedRowStyleWithFont());
}

TEST_F(AppThemeTest, WideLayoutNeedsAKnownScreenOfAtLeast768AndNeverAPhone) {
  struct Case {
    const char* name;
    std::int32_t kind;
    std::optional<DisplaySize> size;
    bool wide;
  };
  // The cases separate the conditions. 767 and 768 fix the limit as inclusive, and 767 x 1024
  // fails despite its height, so the width counts and not the longer side. The phone at 900 is
  // over the limit and is refused for its kind alone.
  const Case cases[] = {
      {"tablet without a screen size", DisplayEnvironment::kTablet, std::nullopt, false},
      {"tablet at 767", DisplayEnvironment::kTablet, DisplaySize{767, 1024}, false},
      {"tablet at 768", DisplayEnvironment::kTablet, DisplaySize{768, 1024}, true},
      {"other device at 1024", DisplayEnvironment::kOtherDevice, DisplaySize{1024, 768}, true},
      {"phone in landscape at 900", DisplayEnvironment::kPhone, DisplaySize{900, 400}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Kind and size are both written in every round, so no case inherits a value from the one
    // before and their order does not matter.
    environment_->Kind = c.kind;
    environment_->Size = c.size;
    EXPECT_EQ(c.wide, theme_->IsWideLayout());
  }
}

TEST_F(AppThemeTest, PhoneLandscapeIsAskedOnlyOnAPhone) {
  struct Case {
    const char* name;
    std::int32_t kind;
    std::optional<DisplaySize> size;
    bool landscape;
    // How often the theme may ask the environment about landscape. The tablet case is truly wider
    // than high and still expects 0, which proves that the device kind is tested first; a phone of
    // unknown size is asked once and answers false.
    int questions;
  };
  const Case cases[] = {
      {"phone, landscape", DisplayEnvironment::kPhone, DisplaySize{900, 400}, true, 1},
      {"phone, portrait", DisplayEnvironment::kPhone, DisplaySize{400, 900}, false, 1},
      {"phone, no size", DisplayEnvironment::kPhone, std::nullopt, false, 1},
      {"tablet, landscape", DisplayEnvironment::kTablet, DisplaySize{1024, 768}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    environment_->Kind = c.kind;
    environment_->Size = c.size;
    // The counter lives in the environment shared by all cases and would otherwise add up across
    // them. It has to be reset before the call and read after it.
    environment_->LandscapeQuestions = 0;
    EXPECT_EQ(c.landscape, theme_->IsPhoneLandscape());
    EXPECT_EQ(c.questions, environment_->LandscapeQuestions);
  }
}

TEST_F(AppThemeTest, TheSameThemeRestylesWhenTheEnvironmentSwitchesToDark) {
  // Going through a const reference shows that restyling takes no call on the theme: changing the
  // environment is enough.
  const AppTheme& theme = *theme_;
  EXPECT_EQ(Rgb(56, 112, 174), theme.AccentMid());
  EXPECT_EQ(kWhite, theme.DefaultStyle().Background);
  EXPECT_EQ(Rgb(247, 247, 247), theme.SecondaryBackground());
  environment_->Dark = true;
  EXPECT_EQ(Rgb(54, 120, 194), theme.AccentMid());
  EXPECT_EQ(Rgb(10, 10, 10), theme.DefaultStyle().Background);
  // The environment is still a phone; a tablet would give (39, 39, 39) here.
  EXPECT_EQ(Rgba(19, 19, 19, 254), theme.SecondaryBackground());
  environment_->Dark = false;
  // Switching back guards against a theme that latches the first dark reading.
  EXPECT_EQ(Rgb(56, 112, 174), theme.AccentMid()) << "and back";
}

// The section figures read no theme themselves: what they take of it is read from the current
// theme when asked, so a switch to the dark style reaches the next figure built.
TEST_F(AppThemeTest, TheSectionFiguresTakeTheCurrentThemeWhenAsked) {
  Publish(theme_);
  // Created once, before the loop, so the same object must give the new colours after the switch
  // to dark.
  const CurrentThemeFigureColors colors;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    environment_->Dark = dark;
    const geometry::figures::FigureTheme figures = CurrentFigureTheme();
    EXPECT_EQ(dark, figures.Dark);
    // These expectations come from theme_ rather than from literals because only the forwarding is
    // tested here. Foreground, for one, takes the theme's SurfaceColor and not its TextColor.
    EXPECT_EQ(theme_->Font12(), figures.AxisNameFont);
    EXPECT_EQ(theme_->HighlightFill(), figures.HighlightFill);
    EXPECT_EQ(theme_->HighlightInk(), figures.HighlightInk);
    EXPECT_EQ(theme_->AccentTint75(), colors.AccentTint75());
    EXPECT_EQ(theme_->SurfaceColor(), colors.Foreground());
  }
  // Only the framework slot is emptied; the application theme stays published. That both reads
  // still fail shows that the figures depend on the framework's current theme.
  framework::Theme::SetCurrent(nullptr);
  const char* noTheme = "no theme is current";
  ExpectFailure<NullReferenceError>([] { (void)CurrentFigureTheme(); }, noTheme);
  ExpectFailure<NullReferenceError>([&] { (void)colors.Foreground(); }, noTheme);
}

TEST_F(AppThemeTest, WithoutAnEnvironmentColoursAreNullReferences) {
  // Constructing a theme without an environment succeeds; the failure comes with the first
  // question that needs one. The theme is not published either, so the message names the
  // environment and not a missing current theme.
  const AppTheme bare;
  const char* noEnvironment = "the theme has no display environment";
  ExpectFailure<NullReferenceError>([&] { (void)bare.AccentMid(); }, noEnvironment);
  ExpectFailure<NullReferenceError>([&] { (void)bare.DefaultStyle(); }, noEnvironment);
  ExpectFailure<NullReferenceError>([&] { (void)bare.IsWideLayout(); }, noEnvironment);
}

}  // namespace
}  // namespace ui::symbols
