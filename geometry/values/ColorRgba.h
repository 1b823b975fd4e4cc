// ColorRgba: the one colour value of the application (four int32 channels: alpha, red, green,
// blue), with blending, compositing, the HSL rule and the named colours.
//
// Constructors store what they are given; only the operations that say so clamp. The 141 named
// colours are the CSS Color Level 3 keywords spelled with "gray" (dark sea green is
// (143, 188, 139) here), plus Transparent, a white of alpha 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace geometry {

// Hue in degrees, saturation and lightness 0 to 1; stored as given.
struct HslColor {
  // Held in degrees, while HueToChannel works on a fraction of a full turn, so a hue of 120
  // corresponds to a t of 1/3.
  double Hue = 0.0;
  double Saturation = 0.0;
  double Lightness = 0.0;

  // One channel (0 to 1) of the HSL rule for the wrapped hue fraction t.
  [[nodiscard]] static double HueToChannel(double p, double q, double t);

  // Compares the three doubles exactly, with no tolerance and no wrapping of the hue: 0 and 360
  // degrees name the same hue but compare unequal, and a NaN in a field makes the value unequal to
  // itself.
  friend constexpr bool operator==(const HslColor&, const HslColor&) = default;
};

// Declared ahead because the two types need each other: NamedColors() mentions NamedColor in its
// return type, where an incomplete type is enough, while NamedColor holds a ColorRgba by value and
// so has to be defined after the class.
struct NamedColor;

// A plain value with public, writable channels and no range invariant: a channel may hold 300 or
// -5 until an operation that clamps, such as ToArgb, reads it. Two colours can therefore be
// unequal and still pack to the same ARGB number, for example alpha 300 and alpha 255 with the
// same red, green and blue. The arithmetic operations are const and return a new colour, so a
// shared constant can be used as their starting point.
class ColorRgba {
 public:
  // Alpha comes first here, in the four-value constructor and in the packed form. Keep the three
  // in step, since all four channels have the same type and a swapped pair would compile without
  // complaint.
  std::int32_t A = 0;
  std::int32_t R = 0;
  std::int32_t G = 0;
  std::int32_t B = 0;

  // Gives (0, 0, 0, 0), a black of alpha 0. This is not equal to ColorRgba::Transparent, which is
  // a white of alpha 0, so a test against Transparent does not detect a default-constructed
  // colour.
  constexpr ColorRgba() = default;
  // Left non-explicit because the factories below return a braced list, which needs an implicit
  // constructor. Being constexpr, it also lets the named colours be compile-time constants.
  constexpr ColorRgba(std::int32_t a, std::int32_t r, std::int32_t g, std::int32_t b) : A(a), R(r), G(g), B(b) {}

  // Gives the same result as FromArgb for the same arguments; the values are stored unclamped.
  [[nodiscard]] static constexpr ColorRgba Init(std::int32_t a, std::int32_t r, std::int32_t g, std::int32_t b) {
    return {a, r, g, b};
  }
  [[nodiscard]] static constexpr ColorRgba FromArgb(std::int32_t a, std::int32_t r, std::int32_t g, std::int32_t b) {
    return {a, r, g, b};
  }
  // Alpha is fixed at 255, so (10, 20, 30) becomes (255, 10, 20, 30); the three given channels are
  // not clamped.
  [[nodiscard]] static constexpr ColorRgba FromRgb(std::int32_t r, std::int32_t g, std::int32_t b) {
    return {255, r, g, b};
  }
  // The triple is (red, green, blue).
  [[nodiscard]] static constexpr ColorRgba FromRgbTriple(const std::array<std::int32_t, 3>& rgb) {
    // The array type fixes the length at three, so the indices need no check. There is no room for
    // an alpha in it: a four-channel value has to go through FromArgb.
    return {255, rgb[0], rgb[1], rgb[2]};
  }
  // HslColor carries no alpha, so a translucent result is made by chaining WithAlpha or
  // WithOpacity onto the returned colour.
  [[nodiscard]] static ColorRgba FromHsl(const HslColor& hsl);

  // Replaces the alpha instead of scaling it, which is what MultiplyAlpha does: Red.WithAlpha(128)
  // is (128, 255, 0, 0) whatever alpha was there before. The new alpha is stored as given, so 300
  // stays 300 and shows up in comparisons and in the hash.
  [[nodiscard]] constexpr ColorRgba WithAlpha(std::int32_t alpha) const { return {alpha, R, G, B}; }
  // Forwards to the member form. The alpha comes before the colour here, whereas the static
  // MultiplyAlpha and Blend take the colour first.
  [[nodiscard]] static constexpr ColorRgba WithAlpha(std::int32_t alpha, const ColorRgba& color) {
    return color.WithAlpha(alpha);
  }
  // Alpha = opacity x 255 truncated toward zero, not clamped (NaN gives 0).
  [[nodiscard]] ColorRgba WithOpacity(double opacity) const;
  // Alpha = factor x alpha clamped to 0..255 and truncated toward zero (NaN gives 0).
  [[nodiscard]] ColorRgba MultiplyAlpha(double factor) const;
  // Forwards to the member form, so the same clamping and truncation hold: an alpha of 255 times
  // 0.5 is 127.5 and becomes 127, and a factor of 2 stops at 255. Because of the truncation,
  // repeated scaling drifts downward: 255 halved twice gives 63, while one factor of 0.25 also
  // gives 63 but 0.5 of 127 has already lost its half.
  [[nodiscard]] static ColorRgba MultiplyAlpha(const ColorRgba& color, double factor) {
    return color.MultiplyAlpha(factor);
  }

  // Moved toward other by t (0 keeps this colour, 1 gives other); every channel, alpha too, is
  // clamped to 0..255 (NaN gives 0) and truncated. t outside 0..1 extrapolates. Like every
  // interpolation here, the fraction comes last: (from, toward, t).
  [[nodiscard]] ColorRgba Blend(const ColorRgba& other, double t) const;
  // Forwards to the member form with color as the start. Black toward White by 0.5 gives 127.5 in
  // red, green and blue, truncated to 127, while alpha stays 255. Swapping the two colours is the
  // same as using 1 - t only up to that truncation.
  [[nodiscard]] static ColorRgba Blend(const ColorRgba& color, const ColorRgba& other, double t) {
    return color.Blend(other, t);
  }
  // This colour, its alpha taken as coverage, painted over the background.
  [[nodiscard]] ColorRgba CompositeOverOpaque(const ColorRgba& background) const;
  // The most transparent colour that looks like this one over white (this alpha is ignored).
  [[nodiscard]] ColorRgba ToTranslucentOverWhite() const;

  // A << 24 | R << 16 | G << 8 | B with each channel clamped to 0..255 first.
  [[nodiscard]] std::int32_t ToArgb() const;
  // The same packing without clamping, wrapping in 32 bits.
  [[nodiscard]] std::int32_t GetHashCode() const;
  // "ColorRgba(A, R, G, B)".
  [[nodiscard]] std::string ToString() const;
  // The colour in a vector document: "rgba(R,G,B,a)" with the alpha / 255 rounded to 2 decimals.
  [[nodiscard]] std::string ToCssText() const;

  // Compares the four stored channels without clamping. Two fully transparent colours with
  // different red, green or blue are unequal even though neither shows. Equal colours have equal
  // hash codes, but the reverse does not hold: (0, 0, 0, 256) and (0, 0, 1, 0) both pack to 256,
  // and this comparison is what tells them apart in a hashed container.
  friend constexpr bool operator==(const ColorRgba&, const ColorRgba&) = default;

  // A new opaque (255, 235, 59) on every read.
  [[nodiscard]] static constexpr ColorRgba Accent() { return {255, 255, 235, 59}; }
  // PaletteColors::LightRed blended toward black by 0.6.
  [[nodiscard]] static ColorRgba MixWithTheme();

  // The 141 named colours in table order (alphabetical, Transparent between Tomato and
  // Turquoise), with their lower-case keyword.
  [[nodiscard]] static std::span<const NamedColor> NamedColors();

  // Declared const here and defined constexpr after the class, because a constexpr member of the
  // class's own type would need the type to be complete already. The definitions are inline, so
  // the header can be included in many translation units, and they are constant-initialized, so
  // other static initializers can read them without depending on initialization order. A new name
  // needs both a declaration here and a definition below.
  static const ColorRgba AliceBlue, AntiqueWhite, Aqua, Aquamarine, Azure, Beige, Bisque, Black, BlanchedAlmond,
      Blue, BlueViolet, Brown, BurlyWood, CadetBlue, Chartreuse, Chocolate, Coral, CornflowerBlue, Cornsilk, Crimson,
      Cyan, DarkBlue, DarkCyan, DarkGoldenrod, DarkGray, DarkGreen, DarkKhaki, DarkMagenta, DarkOliveGreen,
      DarkOrange, DarkOrchid, DarkRed, DarkSalmon, DarkSeaGreen, DarkSlateBlue, DarkSlateGray, DarkTurquoise,
      DarkViolet, DeepPink, DeepSkyBlue, DimGray, DodgerBlue, Firebrick, FloralWhite, ForestGreen, Fuchsia, Gainsboro,
      GhostWhite, Gold, Goldenrod, Gray, Green, GreenYellow, Honeydew, HotPink, IndianRed, Indigo, Ivory, Khaki,
      Lavender, LavenderBlush, LawnGreen, LemonChiffon, LightBlue, LightCoral, LightCyan, LightGoldenrodYellow,
      LightGray, LightGreen, LightPink, LightSalmon, LightSeaGreen, LightSkyBlue, LightSlateGray, LightSteelBlue,
      LightYellow, Lime, LimeGreen, Linen, Magenta, Maroon, MediumAquamarine, MediumBlue, MediumOrchid, MediumPurple,
      MediumSeaGreen, MediumSlateBlue, MediumSpringGreen, MediumTurquoise, MediumVioletRed, MidnightBlue, MintCream,
      MistyRose, Moccasin, NavajoWhite, Navy, OldLace, Olive, OliveDrab, Orange, OrangeRed, Orchid, PaleGoldenrod,
      PaleGreen, PaleTurquoise, PaleVioletRed, PapayaWhip, PeachPuff, Peru, Pink, Plum, PowderBlue, Purple, Red,
      RosyBrown, RoyalBlue, SaddleBrown, Salmon, SandyBrown, SeaGreen, SeaShell, Sienna, Silver, SkyBlue, SlateBlue,
      SlateGray, Snow, SpringGreen, SteelBlue, Tan, Teal, Thistle, Tomato, Transparent, Turquoise, Violet, Wheat,
      White, WhiteSmoke, Yellow, YellowGreen;
};

// Pairs a keyword with its colour. A search by colour can be ambiguous, since Aqua and Cyan share
// one value and so do Fuchsia and Magenta.
struct NamedColor {
  // A view that does not own its characters, so the text it refers to must outlive the entry;
  // string literals do. The table's keywords are lower case, unlike the member names, so a
  // case-sensitive search for "AliceBlue" finds nothing.
  std::string_view Name;
  ColorRgba Color;
};

// clang-format off
inline constexpr ColorRgba ColorRgba::AliceBlue{255, 240, 248, 255};
// The leading 255 in these definitions is the alpha, followed by red, green and blue.
inline constexpr ColorRgba ColorRgba::AntiqueWhite{255, 250, 235, 215};
// The same value as Cyan, so the two compare equal.
inline constexpr ColorRgba ColorRgba::Aqua{255, 0, 255, 255};
inline constexpr ColorRgba ColorRgba::Aquamarine{255, 127, 255, 212};
inline constexpr ColorRgba ColorRgba::Azure{255, 240, 255, 255};
inline constexpr ColorRgba ColorRgba::Beige{255, 245, 245, 220};
inline constexpr ColorRgba ColorRgba::Bisque{255, 255, 228, 196};
// Opaque, unlike the default-constructed colour, which has the same red, green and blue but alpha
// 0. Its ToArgb value is -16777216, since an alpha of 128 or more sets the sign bit of the int32.
inline constexpr ColorRgba ColorRgba::Black{255, 0, 0, 0};
inline constexpr ColorRgba ColorRgba::BlanchedAlmond{255, 255, 235, 205};
// PaletteColors reuses some of these names for other values: PaletteColors::Blue is (70, 119,
// 160), while this one is (0, 0, 255). Green, Indigo, Orange and Yellow differ in the same way, so
// the qualifier matters.
inline constexpr ColorRgba ColorRgba::Blue{255, 0, 0, 255};
inline constexpr ColorRgba ColorRgba::BlueViolet{255, 138, 43, 226};
inline constexpr ColorRgba ColorRgba::Brown{255, 165, 42, 42};
inline constexpr ColorRgba ColorRgba::BurlyWood{255, 222, 184, 135};
inline constexpr ColorRgba ColorRgba::CadetBlue{255, 95, 158, 160};
inline constexpr ColorRgba ColorRgba::Chartreuse{255, 127, 255, 0};
inline constexpr ColorRgba ColorRgba::Chocolate{255, 210, 105, 30};
inline constexpr ColorRgba ColorRgba::Coral{255, 255, 127, 80};
inline constexpr ColorRgba ColorRgba::CornflowerBlue{255, 100, 149, 237};
inline constexpr ColorRgba ColorRgba::Cornsilk{255, 255, 248, 220};
inline constexpr ColorRgba ColorRgba::Crimson{255, 220, 20, 60};
inline constexpr ColorRgba ColorRgba::Cyan{255, 0, 255, 255};
inline constexpr ColorRgba ColorRgba::DarkBlue{255, 0, 0, 139};
inline constexpr ColorRgba ColorRgba::DarkCyan{255, 0, 139, 139};
inline constexpr ColorRgba ColorRgba::DarkGoldenrod{255, 184, 134, 11};
// Lighter than Gray despite its name: 169 against 128 per channel. From dark to light the order is
// DimGray 105, Gray 128, DarkGray 169, Silver 192, LightGray 211, Gainsboro 220.
inline constexpr ColorRgba ColorRgba::DarkGray{255, 169, 169, 169};
inline constexpr ColorRgba ColorRgba::DarkGreen{255, 0, 100, 0};
inline constexpr ColorRgba ColorRgba::DarkKhaki{255, 189, 183, 107};
inline constexpr ColorRgba ColorRgba::DarkMagenta{255, 139, 0, 139};
inline constexpr ColorRgba ColorRgba::DarkOliveGreen{255, 85, 107, 47};
inline constexpr ColorRgba ColorRgba::DarkOrange{255, 255, 140, 0};
inline constexpr ColorRgba ColorRgba::DarkOrchid{255, 153, 50, 204};
inline constexpr ColorRgba ColorRgba::DarkRed{255, 139, 0, 0};
inline constexpr ColorRgba ColorRgba::DarkSalmon{255, 233, 150, 122};
inline constexpr ColorRgba ColorRgba::DarkSeaGreen{255, 143, 188, 139};
inline constexpr ColorRgba ColorRgba::DarkSlateBlue{255, 72, 61, 139};
inline constexpr ColorRgba ColorRgba::DarkSlateGray{255, 47, 79, 79};
inline constexpr ColorRgba ColorRgba::DarkTurquoise{255, 0, 206, 209};
inline constexpr ColorRgba ColorRgba::DarkViolet{255, 148, 0, 211};
inline constexpr ColorRgba ColorRgba::DeepPink{255, 255, 20, 147};
inline constexpr ColorRgba ColorRgba::DeepSkyBlue{255, 0, 191, 255};
inline constexpr ColorRgba ColorRgba::DimGray{255, 105, 105, 105};
inline constexpr ColorRgba ColorRgba::DodgerBlue{255, 30, 144, 255};
inline constexpr ColorRgba ColorRgba::Firebrick{255, 178, 34, 34};
inline constexpr ColorRgba ColorRgba::FloralWhite{255, 255, 250, 240};
inline constexpr ColorRgba ColorRgba::ForestGreen{255, 34, 139, 34};
inline constexpr ColorRgba ColorRgba::Fuchsia{255, 255, 0, 255};
inline constexpr ColorRgba ColorRgba::Gainsboro{255, 220, 220, 220};
inline constexpr ColorRgba ColorRgba::GhostWhite{255, 248, 248, 255};
inline constexpr ColorRgba ColorRgba::Gold{255, 255, 215, 0};
inline constexpr ColorRgba ColorRgba::Goldenrod{255, 218, 165, 32};
inline constexpr ColorRgba ColorRgba::Gray{255, 128, 128, 128};
// Half-strength green, as CSS defines it; the full (0, 255, 0) is Lime.
inline constexpr ColorRgba ColorRgba::Green{255, 0, 128, 0};
inline constexpr ColorRgba ColorRgba::GreenYellow{255, 173, 255, 47};
inline constexpr ColorRgba ColorRgba::Honeydew{255, 240, 255, 240};
inline constexpr ColorRgba ColorRgba::HotPink{255, 255, 105, 180};
inline constexpr ColorRgba ColorRgba::IndianRed{255, 205, 92, 92};
inline constexpr ColorRgba ColorRgba::Indigo{255, 75, 0, 130};
inline constexpr ColorRgba ColorRgba::Ivory{255, 255, 255, 240};
inline constexpr ColorRgba ColorRgba::Khaki{255, 240, 230, 140};
inline constexpr ColorRgba ColorRgba::Lavender{255, 230, 230, 250};
inline constexpr ColorRgba ColorRgba::LavenderBlush{255, 255, 240, 245};
inline constexpr ColorRgba ColorRgba::LawnGreen{255, 124, 252, 0};
inline constexpr ColorRgba ColorRgba::LemonChiffon{255, 255, 250, 205};
inline constexpr ColorRgba ColorRgba::LightBlue{255, 173, 216, 230};
inline constexpr ColorRgba ColorRgba::LightCoral{255, 240, 128, 128};
inline constexpr ColorRgba ColorRgba::LightCyan{255, 224, 255, 255};
inline constexpr ColorRgba ColorRgba::LightGoldenrodYellow{255, 250, 250, 210};
inline constexpr ColorRgba ColorRgba::LightGray{255, 211, 211, 211};
inline constexpr ColorRgba ColorRgba::LightGreen{255, 144, 238, 144};
inline constexpr ColorRgba ColorRgba::LightPink{255, 255, 182, 193};
inline constexpr ColorRgba ColorRgba::LightSalmon{255, 255, 160, 122};
inline constexpr ColorRgba ColorRgba::LightSeaGreen{255, 32, 178, 170};
inline constexpr ColorRgba ColorRgba::LightSkyBlue{255, 135, 206, 250};
inline constexpr ColorRgba ColorRgba::LightSlateGray{255, 119, 136, 153};
inline constexpr ColorRgba ColorRgba::LightSteelBlue{255, 176, 196, 222};
inline constexpr ColorRgba ColorRgba::LightYellow{255, 255, 255, 224};
inline constexpr ColorRgba ColorRgba::Lime{255, 0, 255, 0};
inline constexpr ColorRgba ColorRgba::LimeGreen{255, 50, 205, 50};
inline constexpr ColorRgba ColorRgba::Linen{255, 250, 240, 230};
// The same value as Fuchsia, so the two compare equal.
inline constexpr ColorRgba ColorRgba::Magenta{255, 255, 0, 255};
inline constexpr ColorRgba ColorRgba::Maroon{255, 128, 0, 0};
inline constexpr ColorRgba ColorRgba::MediumAquamarine{255, 102, 205, 170};
inline constexpr ColorRgba ColorRgba::MediumBlue{255, 0, 0, 205};
inline constexpr ColorRgba ColorRgba::MediumOrchid{255, 186, 85, 211};
inline constexpr ColorRgba ColorRgba::MediumPurple{255, 147, 112, 219};
inline constexpr ColorRgba ColorRgba::MediumSeaGreen{255, 60, 179, 113};
inline constexpr ColorRgba ColorRgba::MediumSlateBlue{255, 123, 104, 238};
inline constexpr ColorRgba ColorRgba::MediumSpringGreen{255, 0, 250, 154};
inline constexpr ColorRgba ColorRgba::MediumTurquoise{255, 72, 209, 204};
inline constexpr ColorRgba ColorRgba::MediumVioletRed{255, 199, 21, 133};
inline constexpr ColorRgba ColorRgba::MidnightBlue{255, 25, 25, 112};
inline constexpr ColorRgba ColorRgba::MintCream{255, 245, 255, 250};
inline constexpr ColorRgba ColorRgba::MistyRose{255, 255, 228, 225};
inline constexpr ColorRgba ColorRgba::Moccasin{255, 255, 228, 181};
inline constexpr ColorRgba ColorRgba::NavajoWhite{255, 255, 222, 173};
inline constexpr ColorRgba ColorRgba::Navy{255, 0, 0, 128};
inline constexpr ColorRgba ColorRgba::OldLace{255, 253, 245, 230};
inline constexpr ColorRgba ColorRgba::Olive{255, 128, 128, 0};
inline constexpr ColorRgba ColorRgba::OliveDrab{255, 107, 142, 35};
inline constexpr ColorRgba ColorRgba::Orange{255, 255, 165, 0};
inline constexpr ColorRgba ColorRgba::OrangeRed{255, 255, 69, 0};
inline constexpr ColorRgba ColorRgba::Orchid{255, 218, 112, 214};
inline constexpr ColorRgba ColorRgba::PaleGoldenrod{255, 238, 232, 170};
inline constexpr ColorRgba ColorRgba::PaleGreen{255, 152, 251, 152};
inline constexpr ColorRgba ColorRgba::PaleTurquoise{255, 175, 238, 238};
inline constexpr ColorRgba ColorRgba::PaleVioletRed{255, 219, 112, 147};
inline constexpr ColorRgba ColorRgba::PapayaWhip{255, 255, 239, 213};
inline constexpr ColorRgba ColorRgba::PeachPuff{255, 255, 218, 185};
inline constexpr ColorRgba ColorRgba::Peru{255, 205, 133, 63};
inline constexpr ColorRgba ColorRgba::Pink{255, 255, 192, 203};
inline constexpr ColorRgba ColorRgba::Plum{255, 221, 160, 221};
inline constexpr ColorRgba ColorRgba::PowderBlue{255, 176, 224, 230};
inline constexpr ColorRgba ColorRgba::Purple{255, 128, 0, 128};
inline constexpr ColorRgba ColorRgba::Red{255, 255, 0, 0};
inline constexpr ColorRgba ColorRgba::RosyBrown{255, 188, 143, 143};
inline constexpr ColorRgba ColorRgba::RoyalBlue{255, 65, 105, 225};
inline constexpr ColorRgba ColorRgba::SaddleBrown{255, 139, 69, 19};
inline constexpr ColorRgba ColorRgba::Salmon{255, 250, 128, 114};
inline constexpr ColorRgba ColorRgba::SandyBrown{255, 244, 164, 96};
inline constexpr ColorRgba ColorRgba::SeaGreen{255, 46, 139, 87};
inline constexpr ColorRgba ColorRgba::SeaShell{255, 255, 245, 238};
inline constexpr ColorRgba ColorRgba::Sienna{255, 160, 82, 45};
inline constexpr ColorRgba ColorRgba::Silver{255, 192, 192, 192};
inline constexpr ColorRgba ColorRgba::SkyBlue{255, 135, 206, 235};
inline constexpr ColorRgba ColorRgba::SlateBlue{255, 106, 90, 205};
inline constexpr ColorRgba ColorRgba::SlateGray{255, 112, 128, 144};
inline constexpr ColorRgba ColorRgba::Snow{255, 255, 250, 250};
inline constexpr ColorRgba ColorRgba::SpringGreen{255, 0, 255, 127};
inline constexpr ColorRgba ColorRgba::SteelBlue{255, 70, 130, 180};
inline constexpr ColorRgba ColorRgba::Tan{255, 210, 180, 140};
inline constexpr ColorRgba ColorRgba::Teal{255, 0, 128, 128};
inline constexpr ColorRgba ColorRgba::Thistle{255, 216, 191, 216};
inline constexpr ColorRgba ColorRgba::Tomato{255, 255, 99, 71};
// The one constant here whose alpha is not 255. Its white channels matter when blending, because
// Blend moves all four channels independently: Red toward Transparent by 0.5 gives (127, 255, 127,
// 127), a paler red as well as a fainter one. To fade a colour without shifting its hue, use
// MultiplyAlpha.
inline constexpr ColorRgba ColorRgba::Transparent{0, 255, 255, 255};
inline constexpr ColorRgba ColorRgba::Turquoise{255, 64, 224, 208};
inline constexpr ColorRgba ColorRgba::Violet{255, 238, 130, 238};
inline constexpr ColorRgba ColorRgba::Wheat{255, 245, 222, 179};
// Packs to 0xFFFFFFFF, which is -1 as an int32.
inline constexpr ColorRgba ColorRgba::White{255, 255, 255, 255};
inline constexpr ColorRgba ColorRgba::WhiteSmoke{255, 245, 245, 245};
inline constexpr ColorRgba ColorRgba::Yellow{255, 255, 255, 0};
inline constexpr ColorRgba ColorRgba::YellowGreen{255, 154, 205, 50};
// clang-format on

}  // namespace geometry

// Lets ColorRgba be a key in the standard unordered containers, together with the class's
// operator==. It has to stand outside the geometry namespace and be visible before such a
// container is first instantiated.
template <>
struct std::hash<geometry::ColorRgba> {
  std::size_t operator()(const geometry::ColorRgba& color) const noexcept {
    // Goes through uint32 first because packed opaque colours are negative: widening -16777216
    // straight to a 64-bit size_t would fill the upper half with ones, while this way Black hashes
    // to 4278190080.
    return static_cast<std::uint32_t>(color.GetHashCode());
  }
};
