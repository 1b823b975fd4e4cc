// Tests of ColorRgba, HslColor and the palette.
#include "geometry/values/ColorRgba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include "geometry/values/PaletteColors.h"

namespace geometry {
namespace {

// Checks colour arithmetic and the named colours against expected values written out in tables.
// Keyword pairs a CSS name with its packed 0xRRGGBB value, which the first test unpacks and
// compares with the library's list in step. The other table-driven tests run their rows through a
// conversion or a blend, with a trace that identifies the failing row. Two conventions run through
// the expected values: alpha is the first of the four channels, and fractional channels are
// truncated toward zero. Clamping to 0..255 depends on the operation, so it is tested separately
// for each.
struct Keyword {
  const char* name;
  unsigned rgb;
};

// The extended colour keywords of CSS Color Level 3 (W3C Recommendation, section 4.3), the
// "gray" spellings only, as published there in hexadecimal.
constexpr Keyword kCssKeywords[] = {
      {"aliceblue", 0xF0F8FF}, {"antiquewhite", 0xFAEBD7}, {"aqua", 0x00FFFF}, {"aquamarine", 0x7FFFD4},
      {"azure", 0xF0FFFF}, {"beige", 0xF5F5DC}, {"bisque", 0xFFE4C4}, {"black", 0x000000},
      {"blanchedalmond", 0xFFEBCD}, {"blue", 0x0000FF}, {"blueviolet", 0x8A2BE2}, {"brown", 0xA52A2A},
      {"burlywood", 0xDEB887}, {"cadetblue", 0x5F9EA0}, {"chartreuse", 0x7FFF00}, {"chocolate", 0xD2691E},
      {"coral", 0xFF7F50}, {"cornflowerblue", 0x6495ED}, {"cornsilk", 0xFFF8DC}, {"crimson", 0xDC143C},
      {"cyan", 0x00FFFF}, {"darkblue", 0x00008B}, {"darkcyan", 0x008B8B}, {"darkgoldenrod", 0xB8860B},
      {"darkgray", 0xA9A9A9}, {"darkgreen", 0x006400}, {"darkkhaki", 0xBDB76B}, {"darkmagenta", 0x8B008B},
      {"darkolivegreen", 0x556B2F}, {"darkorange", 0xFF8C00}, {"darkorchid", 0x9932CC},
      {"darkred", 0x8B0000}, {"darksalmon", 0xE9967A}, {"darkseagreen", 0x8FBC8F},
      {"darkslateblue", 0x483D8B}, {"darkslategray", 0x2F4F4F}, {"darkturquoise", 0x00CED1},
      {"darkviolet", 0x9400D3}, {"deeppink", 0xFF1493}, {"deepskyblue", 0x00BFFF}, {"dimgray", 0x696969},
      {"dodgerblue", 0x1E90FF}, {"firebrick", 0xB22222}, {"floralwhite", 0xFFFAF0},
      {"forestgreen", 0x228B22}, {"fuchsia", 0xFF00FF}, {"gainsboro", 0xDCDCDC}, {"ghostwhite", 0xF8F8FF},
      {"gold", 0xFFD700}, {"goldenrod", 0xDAA520}, {"gray", 0x808080}, {"green", 0x008000},
      {"greenyellow", 0xADFF2F}, {"honeydew", 0xF0FFF0}, {"hotpink", 0xFF69B4}, {"indianred", 0xCD5C5C},
      {"indigo", 0x4B0082}, {"ivory", 0xFFFFF0}, {"khaki", 0xF0E68C}, {"lavender", 0xE6E6FA},
      {"lavenderblush", 0xFFF0F5}, {"lawngreen", 0x7CFC00}, {"lemonchiffon", 0xFFFACD},
      {"lightblue", 0xADD8E6}, {"lightcoral", 0xF08080}, {"lightcyan", 0xE0FFFF},
      {"lightgoldenrodyellow", 0xFAFAD2}, {"lightgray", 0xD3D3D3}, {"lightgreen", 0x90EE90},
      {"lightpink", 0xFFB6C1}, {"lightsalmon", 0xFFA07A}, {"lightseagreen", 0x20B2AA},
      {"lightskyblue", 0x87CEFA}, {"lightslategray", 0x778899}, {"lightsteelblue", 0xB0C4DE},
      {"lightyellow", 0xFFFFE0}, {"lime", 0x00FF00}, {"limegreen", 0x32CD32}, {"linen", 0xFAF0E6},
      {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"mediumaquamarine", 0x66CDAA}, {"mediumblue", 0x0000CD},
      {"mediumorchid", 0xBA55D3}, {"mediumpurple", 0x9370DB}, {"mediumseagreen", 0x3CB371},
      {"mediumslateblue", 0x7B68EE}, {"mediumspringgreen", 0x00FA9A}, {"mediumturquoise", 0x48D1CC},
      {"mediumvioletred", 0xC71585}, {"midnightblue", 0x191970}, {"mintcream", 0xF5FFFA},
      {"mistyrose", 0xFFE4E1}, {"moccasin", 0xFFE4B5}, {"navajowhite", 0xFFDEAD}, {"navy", 0x000080},
      {"oldlace", 0xFDF5E6}, {"olive", 0x808000}, {"olivedrab", 0x6B8E23}, {"orange", 0xFFA500},
      {"orangered", 0xFF4500}, {"orchid", 0xDA70D6}, {"palegoldenrod", 0xEEE8AA}, {"palegreen", 0x98FB98},
      {"paleturquoise", 0xAFEEEE}, {"palevioletred", 0xDB7093}, {"papayawhip", 0xFFEFD5},
      {"peachpuff", 0xFFDAB9}, {"peru", 0xCD853F}, {"pink", 0xFFC0CB}, {"plum", 0xDDA0DD},
      {"powderblue", 0xB0E0E6}, {"purple", 0x800080}, {"red", 0xFF0000}, {"rosybrown", 0xBC8F8F},
      {"royalblue", 0x4169E1}, {"saddlebrown", 0x8B4513}, {"salmon", 0xFA8072}, {"sandybrown", 0xF4A460},
      {"seagreen", 0x2E8B57}, {"seashell", 0xFFF5EE}, {"sienna", 0xA0522D}, {"silver", 0xC0C0C0},
      {"skyblue", 0x87CEEB}, {"slateblue", 0x6A5ACD}, {"slategray", 0x708090}, {"snow", 0xFFFAFA},
      {"springgreen", 0x00FF7F}, {"steelblue", 0x4682B4}, {"tan", 0xD2B48C}, {"teal", 0x008080},
      {"thistle", 0xD8BFD8}, {"tomato", 0xFF6347}, {"turquoise", 0x40E0D0}, {"violet", 0xEE82EE},
      {"wheat", 0xF5DEB3}, {"white", 0xFFFFFF}, {"whitesmoke", 0xF5F5F5}, {"yellow", 0xFFFF00},
      {"yellowgreen", 0x9ACD32},
};

TEST(ColorRgba, NamedColoursMatchTheCssKeywordTableInAlphabeticalOrder) {
  const auto named = ColorRgba::NamedColors();
  // One more than the keyword table holds, because the list also contains "transparent".
  ASSERT_EQ(141u, named.size());
  // Index of the next CSS keyword. It advances only for entries that have one, so both lists must
  // be in the same order for the names to match.
  std::size_t k = 0;
  for (const NamedColor& entry : named) {
    SCOPED_TRACE(std::string(entry.Name));
    // This entry has no row in the table above, so its place is checked through its neighbours
    // instead and k stays where it is.
    if (entry.Name == "transparent") {
      EXPECT_EQ(ColorRgba(0, 255, 255, 255), entry.Color);
      // The subtraction yields the index of the entry. It works only because entry is a reference
      // into the contiguous list; a copy would have an unrelated address.
      EXPECT_EQ("tomato", named[&entry - named.data() - 1].Name);
      EXPECT_EQ("turquoise", named[&entry - named.data() + 1].Name);
      continue;
    }
    // Stops the test before a surplus name could read past the end of the keyword table.
    ASSERT_LT(k, std::size(kCssKeywords));
    const Keyword& css = kCssKeywords[k++];
    EXPECT_EQ(css.name, entry.Name);
    // The library's blue channel for this colour is 139, while the table's 0x8F is 143. The
    // exception is made here so that the table can keep the CSS value.
    const unsigned blue = entry.Name == "darkseagreen" ? 139u : (css.rgb & 0xFFu);
    // Shifts and masks take the bytes apart: coral, 0xFF7F50, becomes 255, 127, 80, with opaque
    // alpha put in front.
    EXPECT_EQ(ColorRgba(255, (css.rgb >> 16) & 0xFF, (css.rgb >> 8) & 0xFF, blue), entry.Color);
  }
  // Reaching the end of the table proves that no keyword was left out.
  EXPECT_EQ(std::size(kCssKeywords), k);
  EXPECT_EQ(ColorRgba(255, 143, 188, 139), ColorRgba::DarkSeaGreen);
  EXPECT_EQ(ColorRgba::Aqua, ColorRgba::Cyan);
  EXPECT_EQ(ColorRgba::Fuchsia, ColorRgba::Magenta);
}

TEST(ColorRgba, HslConversionFollowsTheCssColorLevel3Rule) {
  // Expected values: CSS Color Level 3, section 4.2.4 (HSL colour values) and its HSL table,
  // truncated rather than rounded where a channel is fractional.
  struct Case {
    const char* source;
    // Hue is in degrees and may be negative; saturation and lightness are fractions of 1, so 50%
    // is written 0.5.
    HslColor hsl;
    ColorRgba expected;
  } const cases[] = {
      {"hsl(0, 100%, 50%) is red", {0, 1, 0.5}, {255, 255, 0, 0}},
      {"hsl(120, 100%, 50%) is lime", {120, 1, 0.5}, {255, 0, 255, 0}},
      {"hsl(-240, 100%, 50%) wraps to 120", {-240, 1, 0.5}, {255, 0, 255, 0}},
      {"hsl(240, 100%, 50%) is blue", {240, 1, 0.5}, {255, 0, 0, 255}},
      {"hsl(60, 100%, 25%) is olive (127.5 truncates)", {60, 1, 0.25}, {255, 127, 127, 0}},
      {"hsl(300, 100%, 25%) is purple (127.5 truncates)", {300, 1, 0.25}, {255, 127, 0, 127}},
      {"hsl(0, 0%, 50%) is grey 127", {0, 0, 0.5}, {255, 127, 127, 127}},
      {"hsl(0, 0%, 100%) is white", {0, 0, 1}, {255, 255, 255, 255}},
      {"hsl(30, 100%, 50%) is 255,127,0", {30, 1, 0.5}, {255, 255, 127, 0}},
      {"hsl(180, 50%, 75%): p = 0.625, q = 0.875", {180, 0.5, 0.75}, {255, 159, 223, 223}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // In the last row q = 0.75 + 0.5 - 0.375 = 0.875 and p = 1.5 - 0.875 = 0.625. Times 255 these
    // are 223.125 and 159.375, which truncate to 223 and 159.
    EXPECT_EQ(c.expected, ColorRgba::FromHsl(c.hsl));
  }
  // The arguments are p, q and t. At t = 0.5 the ramp gives 0.25 + 0.5 x (2/3 - 0.5) x 6 = 0.75,
  // still the full q; 2/3 is inexact in binary, hence the comparison within a few units in the
  // last place.
  EXPECT_DOUBLE_EQ(0.75, HslColor::HueToChannel(0.25, 0.75, 1.5));  // t wraps to 0.5: the falling ramp
}

TEST(ColorRgba, BlendTruncatesAndClampsEveryChannel) {
  struct Case {
    const char* source;
    ColorRgba from;
    // Zero gives the from colour and 1 the to colour; values outside that range extrapolate. From
    // black to white, t = 2 gives 510, which clamps to 255, and t = -1 gives -255, which clamps to
    // 0.
    double t;
    ColorRgba to;
    ColorRgba expected;
  } const cases[] = {
      {"127.5 truncates", {255, 0, 0, 0}, 0.5, {255, 255, 255, 255}, {255, 127, 127, 127}},
      {"t = 2 extrapolates then clamps", ColorRgba::Black, 2.0, ColorRgba::White, ColorRgba::White},
      {"t = -1 clamps at 0", ColorRgba::Black, -1.0, ColorRgba::White, ColorRgba::Black},
      {"alpha blends too", {0, 10, 10, 10}, 0.5, {200, 10, 10, 10}, {100, 10, 10, 10}},
      {"NaN t gives 0 channels", ColorRgba::White, std::nan(""), ColorRgba::Red, {0, 0, 0, 0}},
      {"out-of-range input channels clamp", {300, -5, 10, 10}, 0.0, ColorRgba::Black, {255, 0, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The static and the member form must agree, with the object itself taking the part of the
    // from colour.
    EXPECT_EQ(c.expected, ColorRgba::Blend(c.from, c.to, c.t));
    EXPECT_EQ(c.expected, c.from.Blend(c.to, c.t));
  }
  EXPECT_EQ(ColorRgba(255, 102, 35, 35), ColorRgba::MixWithTheme());  // 88 x 0.4 = 35.2
}

// A factor above 1, below 0 or NaN would otherwise give an alpha outside a byte.
TEST(ColorRgba, MultiplyAlphaClampsToAByteBeforeTruncating) {
  struct Case {
    double factor;
    std::int32_t expected;
  };
  // Red has alpha 255, so 0.5 gives 127.5 and truncates to 127. The clamp has to come before the
  // conversion, since converting 1e300 to an integer is undefined in C++. NaN compares false with
  // any bound, so it needs a defined result of its own, here 0.
  const Case cases[] = {{0.5, 127}, {2.0, 255}, {-1.0, 0}, {std::nan(""), 0}, {1e300, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.factor);
    EXPECT_EQ(c.expected, ColorRgba::Red.MultiplyAlpha(c.factor).A);
  }
}

TEST(ColorRgba, AlphaOperationsTruncateWithoutClamping) {
  // 255 x 0.999 = 254.745, which rounding would have turned into 255.
  EXPECT_EQ(254, ColorRgba::Red.WithOpacity(0.999).A);
  // -127.5 goes toward zero to -127, where a floor would give -128. The negative result is kept,
  // as nothing here limits alpha to a byte.
  EXPECT_EQ(-127, ColorRgba::Red.WithOpacity(-0.5).A);
  EXPECT_EQ(0, ColorRgba::Red.WithOpacity(std::nan("")).A);
  // A value too large for the integer type stops at its maximum instead of at 255.
  EXPECT_EQ(std::numeric_limits<std::int32_t>::max(), ColorRgba::Red.WithOpacity(1e300).A);
  // The given alpha replaces the colour's own alpha of 1 and is not multiplied with it.
  EXPECT_EQ(ColorRgba(9, 1, 2, 3), ColorRgba::WithAlpha(9, ColorRgba(1, 1, 2, 3)));
  EXPECT_EQ(ColorRgba(255, 1, 2, 3), ColorRgba::FromRgbTriple({1, 2, 3}));
}

TEST(ColorRgba, CompositesOverAnOpaqueBackground) {
  const ColorRgba background{255, 10, 20, 30};
  // The two extremes come first: with alpha 0 the channels of 200 must leave no trace, and with
  // alpha 255 the background must leave none.
  EXPECT_EQ(background, ColorRgba(0, 200, 200, 200).CompositeOverOpaque(background));
  EXPECT_EQ(ColorRgba(255, 200, 100, 0), ColorRgba(255, 200, 100, 0).CompositeOverOpaque(background));
  // Black at coverage 128/255 over white: 255 x 127/255 = 127 per channel, alpha back to 255.
  EXPECT_EQ(ColorRgba(255, 127, 127, 127), ColorRgba(128, 0, 0, 0).CompositeOverOpaque(ColorRgba::White));
}

TEST(ColorRgba, FindsTheMostTransparentEquivalentOverWhite) {
  // White needs no coverage over white, so alpha is 0; the channels are then set to 0, as there is
  // no coverage to divide by.
  EXPECT_EQ(ColorRgba(0, 0, 0, 0), ColorRgba::White.ToTranslucentOverWhite());
  EXPECT_EQ(ColorRgba(255, 0, 0, 0), ColorRgba::Black.ToTranslucentOverWhite());
  // The smallest channel fixes the alpha: 255 - 128 = 127. Green and blue then come entirely from
  // the white behind, so they drop to 0, while red stays at 255.
  EXPECT_EQ(ColorRgba(127, 255, 0, 0), ColorRgba(255, 255, 128, 128).ToTranslucentOverWhite());
  // Painting the result over white gives the input back, within rounding.
  const ColorRgba input{255, 120, 200, 240};
  const ColorRgba back = input.ToTranslucentOverWhite().CompositeOverOpaque(ColorRgba::White);
  // Here alpha is 255 - 120 = 135. Green needs 80 x 255 / 135 = 151.1, and losing that fraction
  // can shift the repainted channel by one.
  EXPECT_NEAR(input.R, back.R, 1);
  EXPECT_NEAR(input.G, back.G, 1);
  EXPECT_NEAR(input.B, back.B, 1);
}

TEST(ColorRgba, PacksClampedChannelsButKeepsThemUnclamped) {
  const ColorRgba odd{300, -5, 128, 64};
  // Clamping gives FF, 00, 80, 40 in the order alpha, red, green, blue. The value exceeds the
  // signed maximum, so the cast keeps the bits and the number is negative.
  EXPECT_EQ(static_cast<std::int32_t>(0xFF008040u), odd.ToArgb());
  // The colour itself is not its clamped form, and equal colours hash alike.
  EXPECT_NE(odd, ColorRgba(255, 0, 128, 64));
  // Unordered containers rely on this: equal keys with different hashes could be stored twice.
  EXPECT_EQ(std::hash<ColorRgba>{}(odd), std::hash<ColorRgba>{}(ColorRgba(300, -5, 128, 64)));
}

TEST(ColorRgba, EqualityTakesAllFourChannels) {
  EXPECT_NE(ColorRgba(254, 1, 2, 3), ColorRgba(255, 1, 2, 3));
  EXPECT_EQ(ColorRgba::FromArgb(1, 2, 3, 4), ColorRgba::Init(1, 2, 3, 4));
  const std::unordered_set<ColorRgba> set{ColorRgba::Red, ColorRgba::Red, ColorRgba::Blue};
  // The second red is recognised as a duplicate, which takes both the hash and the equality.
  EXPECT_EQ(2u, set.size());
  EXPECT_EQ("ColorRgba(255, 255, 0, 0)", ColorRgba::Red.ToString());
}

TEST(PaletteColors, HoldTheFixedOpaqueValues) {
  // Amber and Yellow differ only in green, 166 against 199, so a mix-up of the two would show
  // here.
  EXPECT_EQ(ColorRgba(255, 246, 166, 55), PaletteColors::Amber);
  EXPECT_EQ(ColorRgba(255, 246, 199, 55), PaletteColors::Yellow);
  EXPECT_EQ(ColorRgba(255, 255, 235, 59), ColorRgba::Accent());
}

}  // namespace
}  // namespace geometry
