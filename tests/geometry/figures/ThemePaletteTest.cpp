/*
 * Checks how a theme name becomes colours, pens and a display text. A name first yields a palette
 * of two face colours and an optional pen; that palette can then be blended toward another colour
 * or combined with a light or dark theme into a finished figure style. Expected colours are worked
 * out by hand and compared exactly, so rounding instead of truncating a channel would fail here.
 * The display text tests depend on a process-wide text registry, which their fixture fills before
 * they run, and on language preferences that outlive a single test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/drawing/Pen.h"
#include "geometry/figures/DisplayTexts.h"
#include "geometry/figures/FigureTheme.h"
#include "geometry/figures/ThemePalette.h"
#include "util/base/Language.h"
#include "util/core/ContentSource.h"
#include "util/core/TextRegistry.h"

namespace geometry::figures {
namespace {

// The light and the dark style, as the theme hands them to the figures.
FigureTheme StyleOf(bool dark) {
  FigureTheme theme;
  theme.Dark = dark;
  return theme;
}

// One row per theme name. Colours are written alpha first, with alpha 255 throughout, and `second`
// follows from the truncated `base`: Slate's 152 gives 0.8 x 152 = 121.6, kept as 121.
struct PaletteCase {
  const char* name;
  ColorRgba base;
  ColorRgba second;
};

// Hand-computed with Blend(c, t, other) = other t + c (1 - t), truncated per channel; every Second
// is Base 20 % toward black (10 % for the default).
const PaletteCase kPalettes[] = {
    {"Slate", {255, 152, 168, 174}, {255, 121, 134, 139}},  // 0.6 x 230 + 0.4 x (35, 75, 90)
    {"Silver", {255, 200, 200, 200}, {255, 160, 160, 160}},
    {"Oak", {255, 222, 184, 135}, {255, 177, 147, 108}},  // burly wood
    {"Sage", {255, 220, 230, 220}, {255, 176, 184, 176}},
    {"Clay", {255, 211, 192, 192}, {255, 168, 153, 153}},   // (169) 30 % to brown: (167, 130, 130); half to white
    {"Copper", {255, 227, 159, 103}, {255, 181, 127, 82}},  // orange to red (255, 115, 0), grey (216, 118, 38), white
    {"Coral", {255, 255, 127, 127}, {255, 204, 101, 101}},  // red halfway to white
    {"Wheat", {255, 245, 222, 179}, {255, 196, 177, 143}},
    {"Pearl", {255, 202, 202, 202}, {255, 161, 161, 161}},     // 0.3 x 255 + 0.7 x 180 = 202.5
    {"Graphite", {255, 147, 147, 147}, {255, 117, 117, 117}},  // 0.5 x 255 + 0.5 x 40 = 147.5
};

TEST(ThemePalette, EachThemeNameHasItsPalette) {
  // Stops the test on a size mismatch, since the loop uses one index for both lists. The rows must
  // therefore also stand in the order of kNames.
  ASSERT_EQ(std::size(kPalettes), ThemePalette::kNames.size());
  for (std::size_t i = 0; i < std::size(kPalettes); ++i) {
    const PaletteCase& c = kPalettes[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ThemePalette::kNames[i], c.name);
    const ThemePalette palette = ThemePalette::ForName(c.name);
    EXPECT_EQ(palette.Base, c.base);
    EXPECT_EQ(palette.Second, c.second);
    // A named palette carries no pen of its own; BuildStyle then has to make the pens itself.
    EXPECT_EQ(palette.Pen, nullptr);
  }
}

// Default: (44, 106, 159) halfway to white = (149.5, 180.5, 207) -> (149, 180, 207), then 10 %
// toward black: (134.1, 162, 186.3) -> (134, 162, 186).
TEST(ThemePalette, AbsentEmptyAndUnknownNamesGiveTheDefaultPalette) {
  // The last two names show that the lookup is exact: neither a different case nor a trailing
  // blank is forgiven.
  for (const std::optional<std::string_view> name :
       {std::optional<std::string_view>(), std::optional<std::string_view>(""),
        std::optional<std::string_view>("slate"), std::optional<std::string_view>("Slate ")}) {
    SCOPED_TRACE(std::string(name.value_or("(none)")));
    const ThemePalette palette = ThemePalette::ForName(name);
    EXPECT_EQ(palette.Base, ColorRgba(255, 149, 180, 207));
    EXPECT_EQ(palette.Second, ColorRgba(255, 134, 162, 186));
  }
}

// The default palette's cap: Base and Second halfway, (141.5, 171, 196.5) -> (141, 171, 196); then
// 30 % toward white, 76.5 + 0.7 x that = (175.2, 196.2, 213.7), or toward black, 0.7 x that =
// (98.7, 119.7, 137.2).
TEST(ThemePalette, TheCapIsDarkerInTheDarkStyle) {
  EXPECT_EQ(ThemePalette::CapColor(std::nullopt, StyleOf(false)), ColorRgba(255, 175, 196, 213));
  // The background is the colour the cap is blended toward in the same style, white here and black
  // in the dark one.
  EXPECT_EQ(ThemePalette::ContrastBackground(StyleOf(false)), ColorRgba::White);
  EXPECT_EQ(ThemePalette::CapColor(std::nullopt, StyleOf(true)), ColorRgba(255, 98, 119, 137));
  EXPECT_EQ(ThemePalette::ContrastBackground(StyleOf(true)), ColorRgba::Black);
}

// Coral in the light style: pens (255, 127, 127) 30 % toward white = (255, 165.4, 165.4).
TEST(ThemePalette, TheStyleTakesTwoSeparatePensAndTheTwoFaceColours) {
  const engine::project::FigureStyle style = ThemePalette::BuildStyle(ThemePalette::ForName("Coral"), StyleOf(false));
  // Both pens are dereferenced in the loop below, so a null one must end the test here.
  ASSERT_NE(style.CapOutlinePen, nullptr);
  ASSERT_NE(style.FacePen, nullptr);
  EXPECT_NE(style.CapOutlinePen, style.FacePen);
  for (const auto& pen : {style.CapOutlinePen, style.FacePen}) {
    EXPECT_EQ(pen->Width(), 0.5);
    EXPECT_EQ(pen->Color(), ColorRgba(255, 255, 165, 165));
  }
  // The faces keep the palette's colours unchanged; only the pens are lightened.
  EXPECT_EQ(style.ColorA, ColorRgba(255, 255, 127, 127));
  EXPECT_EQ(style.ColorB, ColorRgba(255, 204, 101, 101));
  EXPECT_EQ(style.LightB[2], -1.0);  // the lights come with the new style

  ThemePalette withPen = ThemePalette::ForName("Coral");
  withPen.Pen = std::make_shared<Pen>(ColorRgba::Red, 2.0);
  const engine::project::FigureStyle penned = ThemePalette::BuildStyle(withPen, StyleOf(false));
  // Pointer comparison: a pen set in the palette is shared by both roles as the same object, and
  // is neither copied nor recoloured for the style.
  EXPECT_EQ(penned.CapOutlinePen, withPen.Pen);
  EXPECT_EQ(penned.FacePen, withPen.Pen);
}

// (255, 127, 127) and (204, 101, 101) halfway to black: (127.5, 63.5, 63.5) and (102, 50.5, 50.5).
TEST(ThemePalette, BlendingTowardAColourMovesBothColoursAndDropsThePen) {
  ThemePalette coral = ThemePalette::ForName("Coral");
  // The pen is set only so that the null result below proves it was dropped, not merely absent
  // from the start.
  coral.Pen = std::make_shared<Pen>();
  const ThemePalette blended = ThemePalette::BlendToward(coral, ColorRgba::Black, 0.5);
  EXPECT_EQ(blended.Base, ColorRgba(255, 127, 63, 63));
  EXPECT_EQ(blended.Second, ColorRgba(255, 102, 50, 50));
  EXPECT_EQ(blended.Pen, nullptr);
}

enum class ThemeKey { Wheat };
// Ignores its argument, which is right only while the enum has a single value.
std::string ToString(ThemeKey) { return "Wheat"; }

class DisplayTextsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    util::KeyedRegistry& registry = util::TextRegistry::Default();
    // "Slate" stands for the whole set of documents: if it is already registered, nothing is
    // loaded again.
    if (!registry.TryGet("Slate")) {
      // Without the variable, the resources are looked for below the working directory.
      const char* root = std::getenv("PROJECT_SOURCE_DIR");
      util::TextRegistry::LoadDocuments(registry,
                                        util::ContentSource(std::filesystem::path(root ? root : ".") / "resources"));
    }
  }
};

TEST_F(DisplayTextsTest, EveryThemeNameHasADisplayText) {
  for (const std::string_view name : ThemePalette::kNames) {
    SCOPED_TRACE(std::string(name));
    const auto text = DisplayTexts::Resolve(name);
    ASSERT_TRUE(text.has_value());
    // Needed besides the check above, because a name without an entry resolves to an empty text
    // rather than to no value.
    EXPECT_FALSE(text->empty());
  }
  EXPECT_EQ(DisplayTexts::Resolve("Slate"), "Slate blue");
  EXPECT_EQ(DisplayTexts::Resolve(ThemeKey::Wheat), "Wheat");
}

TEST_F(DisplayTextsTest, ResolvesAliasesLanguagesAndMissingNames) {
  const util::LanguageChoice english{util::LanguageNames::Parse("en")};
  const util::LanguageChoice german{util::LanguageNames::Parse("de")};
  // The entry goes into the shared registry and is not removed afterwards, so the key is named
  // after the fixture to keep clear of real ones.
  util::TextRegistry::Default().Define("DisplayTextsTestKey", {{*english.Code, "grey"}, {*german.Code, "grau"}});
  struct Case {
    const char* source;
    std::optional<std::string_view> name;
    util::LanguageChoice language;
    std::optional<std::string> expected;
  } const cases[] = {
      {"absent name", std::nullopt, {}, std::nullopt},
      {"no entry", "NoSuchThemeName", {}, ""},
      {"the steel family by its localized key", "Steel", english, "Carbon and low-alloy structural steel"},
      {"given language", "DisplayTextsTestKey", german, "grau"},
      {"current language", "DisplayTextsTestKey", {}, "grey"},
  };
  // Must precede the loop: the row without a language expects "grey", which it gets only while
  // English is the current language.
  util::LocalizedText::SetPreferences({*english.Code, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(DisplayTexts::Resolve(c.name, c.language), c.expected);
  }
  // The preferences are static state, so English must not stay set for later tests. A failed
  // EXPECT does not leave the loop, so this line is still reached.
  util::LocalizedText::SetPreferences({0});
}

}  // namespace
}  // namespace geometry::figures
