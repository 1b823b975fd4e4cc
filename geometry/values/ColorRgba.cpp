// ColorRgba: the one colour value of the application.
#include "geometry/values/ColorRgba.h"

#include <algorithm>
#include <cmath>

#include "geometry/values/NumberRounding.h"
#include "geometry/values/PaletteColors.h"
#include "services/guard/DoubleText.h"

namespace geometry {

// Converts colours from HSL, changes and mixes them, and writes them as packed integers or text.
// FromHsl gets its channels by calling this function three times with the hue shifted by a third
// of a turn, while CompositeOverOpaque and MixWithTheme both rest on Blend. The operations on a
// colour are const and hand back a new value. Brace lists put alpha first, then red, green and
// blue. Channels are held as 32-bit integers, so values outside 0 to 255 can occur, and ToArgb and
// GetHashCode treat them differently.
double HslColor::HueToChannel(double p, double q, double t) {
  // Brings the shifted hue back into one turn: -1/3 becomes 2/3.
  t = std::fmod(t + 1.0, 1.0);
  // std::fmod keeps the sign of its first argument, so a t below -1 is still negative here: -1.5
  // gives -0.5 and is lifted to 0.5.
  if (t < 0.0) t += 1.0;
  // Over one turn the channel climbs from p to q in the first sixth, stays at q up to one half,
  // falls back to p by two thirds and remains there. Each test relies on the earlier ones having
  // failed, so their order matters.
  if (6.0 * t < 1.0) return p + (q - p) * 6.0 * t;
  if (2.0 * t < 1.0) return q;
  // Halfway down the falling stretch, at t = 7/12, the factor is 6 * (2/3 - 7/12) = 0.5, midway
  // between p and q.
  if (3.0 * t < 2.0) return p + (q - p) * 6.0 * (2.0 / 3.0 - t);
  return p;
}

ColorRgba ColorRgba::FromHsl(const HslColor& hsl) {
  // Without saturation the hue has no effect and all three channels equal the lightness; a
  // negative saturation is treated the same way.
  if (hsl.Saturation <= 0.0) {
    const std::int32_t grey = TruncateToInt32(hsl.Lightness * 255.0);
    return {255, grey, grey, grey};
  }
  const double h = hsl.Hue / 360.0;
  const double l = hsl.Lightness;
  const double s = hsl.Saturation;
  // q is the largest channel and p the smallest, with the lightness midway between them; both
  // formulas for q agree at l = 0.5. Hue 120, saturation 1 and lightness 0.5 give q = 1 and p = 0.
  // Green is then read at 1/3 of a turn and gets q, while red at 2/3 and blue at 0 get p, which is
  // pure green.
  const double q = l < 0.5 ? l * (1.0 + s) : l + s - l * s;
  const double p = 2.0 * l - q;
  return {255, TruncateToInt32(HslColor::HueToChannel(p, q, h + 1.0 / 3.0) * 255.0),
          TruncateToInt32(HslColor::HueToChannel(p, q, h) * 255.0),
          TruncateToInt32(HslColor::HueToChannel(p, q, h - 1.0 / 3.0) * 255.0)};
}

// The new alpha comes from the opacity alone, on a scale of 0 to 1, so 0.2 asks for 51 whatever
// the colour's alpha was.
ColorRgba ColorRgba::WithOpacity(double opacity) const { return WithAlpha(TruncateToInt32(opacity * 255.0)); }

// Scales the existing alpha, so repeated calls compound: a factor of 0.5 takes 200 to 100 and then
// to 50.
ColorRgba ColorRgba::MultiplyAlpha(double factor) const {
  return WithAlpha(ClampTruncateToByte(factor * static_cast<double>(A)));
}

// Moves every channel, alpha included, toward the other colour: t = 0 keeps this one and t = 1
// gives the other. From 100 toward 200 with t = 0.25 the sum is 50 + 75 = 125. The colour channels
// are not weighted by alpha.
ColorRgba ColorRgba::Blend(const ColorRgba& other, double t) const {
  // other x t first, then this x (1 - t), then the sum: the order fixes the last bit.
  const auto mix = [t](std::int32_t self, std::int32_t toward) {
    const double towardPart = static_cast<double>(toward) * t;
    const double selfPart = static_cast<double>(self) * (1.0 - t);
    return ClampTruncateToByte(towardPart + selfPart);
  };
  return {mix(A, other.A), mix(R, other.R), mix(G, other.G), mix(B, other.B)};
}

ColorRgba ColorRgba::CompositeOverOpaque(const ColorRgba& background) const {
  // This is the share of the background that shows through. Black with alpha 51 over white gives t
  // = 204 / 255 = 0.8, and so channels of 204.
  const double t = (255.0 - static_cast<double>(A)) / 255.0;
  // Alpha is raised to 255 first because Blend mixes that channel too; the colour's own alpha is
  // already accounted for in t and would otherwise count twice.
  return WithAlpha(255).Blend(background, t);
}

// Finds the colour with the lowest alpha that looks like this one when laid over white; the
// present alpha is ignored. The smallest channel decides, since it is the one that reaches 0. For
// (255, 204, 204) alpha is 51 / 255 = 0.2, red stays 255, and green and blue become (204 - 204) /
// 0.2 = 0, giving {51, 255, 0, 0}.
ColorRgba ColorRgba::ToTranslucentOverWhite() const {
  const std::int32_t smallest = std::min({R, G, B});
  const double alpha = (255.0 - static_cast<double>(smallest)) / 255.0;
  // White needs no ink at all, and going on would divide by zero below.
  if (alpha == 0.0) return {0, 0, 0, 0};
  const auto channel = [alpha](std::int32_t c) {
    // Solves c = alpha * x + (1 - alpha) * 255 for x, the mix with white run backwards.
    return RoundToByte((static_cast<double>(c) - (1.0 - alpha) * 255.0) / alpha);
  };
  return {RoundToByte(alpha * 255.0), channel(R), channel(G), channel(B)};
}

std::int32_t ColorRgba::ToArgb() const {
  // Clamping keeps each channel within its own eight bits; an unclamped 256 would spill into the
  // channel above, and a negative value would set all the higher bits. The shifts are done
  // unsigned so that alpha can fill the top bit.
  const auto clamp = [](std::int32_t c) { return static_cast<std::uint32_t>(std::clamp(c, 0, 255)); };
  // Opaque red packs to 0xFFFF0000, which is -65536 as a signed integer; an alpha of 128 or more
  // makes the result negative.
  return static_cast<std::int32_t>(clamp(A) << 24 | clamp(R) << 16 | clamp(G) << 8 | clamp(B));
}

// Uses the layout of ToArgb without the clamp, so the two agree while all channels lie within 0 to
// 255. Outside that range bits overlap and different colours can collide, as green 256 does with
// red 1, but equal colours still hash alike.
std::int32_t ColorRgba::GetHashCode() const {
  const auto bits = [](std::int32_t c) { return static_cast<std::uint32_t>(c); };
  return static_cast<std::int32_t>(bits(A) << 24 | bits(R) << 16 | bits(G) << 8 | bits(B));
}

std::string ColorRgba::ToString() const {
  std::string text = "ColorRgba(";
  text += std::to_string(A);
  text += ", ";
  text += std::to_string(R);
  text += ", ";
  text += std::to_string(G);
  text += ", ";
  text += std::to_string(B);
  text += ')';
  return text;
}

// Alpha goes last here, as a fraction, whereas ToString puts it first as an integer. The colour
// channels are written as stored, without clamping.
std::string ColorRgba::ToCssText() const {
  std::string text = "rgba(";
  text += std::to_string(R);
  text += ',';
  text += std::to_string(G);
  text += ',';
  text += std::to_string(B);
  text += ',';
  // Two decimals are coarser than the 256 alpha steps: 127 and 128 both come out as 0.5, so the
  // text cannot always be turned back into the same colour.
  services::AppendDouble(text, RoundToDecimals(static_cast<double>(A) / 255.0, 2));
  text += ')';
  return text;
}

// A t of 0.6 toward black keeps 0.4 of each colour channel of LightRed.
ColorRgba ColorRgba::MixWithTheme() { return PaletteColors::LightRed.Blend(Black, 0.6); }

std::span<const NamedColor> ColorRgba::NamedColors() {
  // The table is static, so the returned span stays valid after the call. Names are lower case and
  // in alphabetical order, an order to keep when adding one, and the greys appear only in the
  // "gray" spelling.
  static constexpr NamedColor kTable[] = {
    {"aliceblue", ColorRgba::AliceBlue},
    {"antiquewhite", ColorRgba::AntiqueWhite},
    {"aqua", ColorRgba::Aqua},
    {"aquamarine", ColorRgba::Aquamarine},
    {"azure", ColorRgba::Azure},
    {"beige", ColorRgba::Beige},
    {"bisque", ColorRgba::Bisque},
    {"black", ColorRgba::Black},
    {"blanchedalmond", ColorRgba::BlanchedAlmond},
    {"blue", ColorRgba::Blue},
    {"blueviolet", ColorRgba::BlueViolet},
    {"brown", ColorRgba::Brown},
    {"burlywood", ColorRgba::BurlyWood},
    {"cadetblue", ColorRgba::CadetBlue},
    {"chartreuse", ColorRgba::Chartreuse},
    {"chocolate", ColorRgba::Chocolate},
    {"coral", ColorRgba::Coral},
    {"cornflowerblue", ColorRgba::CornflowerBlue},
    {"cornsilk", ColorRgba::Cornsilk},
    {"crimson", ColorRgba::Crimson},
    {"cyan", ColorRgba::Cyan},
    {"darkblue", ColorRgba::DarkBlue},
    {"darkcyan", ColorRgba::DarkCyan},
    {"darkgoldenrod", ColorRgba::DarkGoldenrod},
    {"darkgray", ColorRgba::DarkGray},
    {"darkgreen", ColorRgba::DarkGreen},
    {"darkkhaki", ColorRgba::DarkKhaki},
    {"darkmagenta", ColorRgba::DarkMagenta},
    {"darkolivegreen", ColorRgba::DarkOliveGreen},
    {"darkorange", ColorRgba::DarkOrange},
    {"darkorchid", ColorRgba::DarkOrchid},
    {"darkred", ColorRgba::DarkRed},
    {"darksalmon", ColorRgba::DarkSalmon},
    {"darkseagreen", ColorRgba::DarkSeaGreen},
    {"darkslateblue", ColorRgba::DarkSlateBlue},
    {"darkslategray", ColorRgba::DarkSlateGray},
    {"darkturquoise", ColorRgba::DarkTurquoise},
    {"darkviolet", ColorRgba::DarkViolet},
    {"deeppink", ColorRgba::DeepPink},
    {"deepskyblue", ColorRgba::DeepSkyBlue},
    {"dimgray", ColorRgba::DimGray},
    {"dodgerblue", ColorRgba::DodgerBlue},
    {"firebrick", ColorRgba::Firebrick},
    {"floralwhite", ColorRgba::FloralWhite},
    {"forestgreen", ColorRgba::ForestGreen},
    {"fuchsia", ColorRgba::Fuchsia},
    {"gainsboro", ColorRgba::Gainsboro},
    {"ghostwhite", ColorRgba::GhostWhite},
    {"gold", ColorRgba::Gold},
    {"goldenrod", ColorRgba::Goldenrod},
    {"gray", ColorRgba::Gray},
    {"green", ColorRgba::Green},
    {"greenyellow", ColorRgba::GreenYellow},
    {"honeydew", ColorRgba::Honeydew},
    {"hotpink", ColorRgba::HotPink},
    {"indianred", ColorRgba::IndianRed},
    {"indigo", ColorRgba::Indigo},
    {"ivory", ColorRgba::Ivory},
    {"khaki", ColorRgba::Khaki},
    {"lavender", ColorRgba::Lavender},
    {"lavenderblush", ColorRgba::LavenderBlush},
    {"lawngreen", ColorRgba::LawnGreen},
    {"lemonchiffon", ColorRgba::LemonChiffon},
    {"lightblue", ColorRgba::LightBlue},
    {"lightcoral", ColorRgba::LightCoral},
    {"lightcyan", ColorRgba::LightCyan},
    {"lightgoldenrodyellow", ColorRgba::LightGoldenrodYellow},
    {"lightgray", ColorRgba::LightGray},
    {"lightgreen", ColorRgba::LightGreen},
    {"lightpink", ColorRgba::LightPink},
    {"lightsalmon", ColorRgba::LightSalmon},
    {"lightseagreen", ColorRgba::LightSeaGreen},
    {"lightskyblue", ColorRgba::LightSkyBlue},
    {"lightslategray", ColorRgba::LightSlateGray},
    {"lightsteelblue", ColorRgba::LightSteelBlue},
    {"lightyellow", ColorRgba::LightYellow},
    {"lime", ColorRgba::Lime},
    {"limegreen", ColorRgba::LimeGreen},
    {"linen", ColorRgba::Linen},
    {"magenta", ColorRgba::Magenta},
    {"maroon", ColorRgba::Maroon},
    {"mediumaquamarine", ColorRgba::MediumAquamarine},
    {"mediumblue", ColorRgba::MediumBlue},
    {"mediumorchid", ColorRgba::MediumOrchid},
    {"mediumpurple", ColorRgba::MediumPurple},
    {"mediumseagreen", ColorRgba::MediumSeaGreen},
    {"mediumslateblue", ColorRgba::MediumSlateBlue},
    {"mediumspringgreen", ColorRgba::MediumSpringGreen},
    {"mediumturquoise", ColorRgba::MediumTurquoise},
    {"mediumvioletred", ColorRgba::MediumVioletRed},
    {"midnightblue", ColorRgba::MidnightBlue},
    {"mintcream", ColorRgba::MintCream},
    {"mistyrose", ColorRgba::MistyRose},
    {"moccasin", ColorRgba::Moccasin},
    {"navajowhite", ColorRgba::NavajoWhite},
    {"navy", ColorRgba::Navy},
    {"oldlace", ColorRgba::OldLace},
    {"olive", ColorRgba::Olive},
    {"olivedrab", ColorRgba::OliveDrab},
    {"orange", ColorRgba::Orange},
    {"orangered", ColorRgba::OrangeRed},
    {"orchid", ColorRgba::Orchid},
    {"palegoldenrod", ColorRgba::PaleGoldenrod},
    {"palegreen", ColorRgba::PaleGreen},
    {"paleturquoise", ColorRgba::PaleTurquoise},
    {"palevioletred", ColorRgba::PaleVioletRed},
    {"papayawhip", ColorRgba::PapayaWhip},
    {"peachpuff", ColorRgba::PeachPuff},
    {"peru", ColorRgba::Peru},
    {"pink", ColorRgba::Pink},
    {"plum", ColorRgba::Plum},
    {"powderblue", ColorRgba::PowderBlue},
    {"purple", ColorRgba::Purple},
    {"red", ColorRgba::Red},
    {"rosybrown", ColorRgba::RosyBrown},
    {"royalblue", ColorRgba::RoyalBlue},
    {"saddlebrown", ColorRgba::SaddleBrown},
    {"salmon", ColorRgba::Salmon},
    {"sandybrown", ColorRgba::SandyBrown},
    {"seagreen", ColorRgba::SeaGreen},
    {"seashell", ColorRgba::SeaShell},
    {"sienna", ColorRgba::Sienna},
    {"silver", ColorRgba::Silver},
    {"skyblue", ColorRgba::SkyBlue},
    {"slateblue", ColorRgba::SlateBlue},
    {"slategray", ColorRgba::SlateGray},
    {"snow", ColorRgba::Snow},
    {"springgreen", ColorRgba::SpringGreen},
    {"steelblue", ColorRgba::SteelBlue},
    {"tan", ColorRgba::Tan},
    {"teal", ColorRgba::Teal},
    {"thistle", ColorRgba::Thistle},
    {"tomato", ColorRgba::Tomato},
    {"transparent", ColorRgba::Transparent},
    {"turquoise", ColorRgba::Turquoise},
    {"violet", ColorRgba::Violet},
    {"wheat", ColorRgba::Wheat},
    {"white", ColorRgba::White},
    {"whitesmoke", ColorRgba::WhiteSmoke},
    {"yellow", ColorRgba::Yellow},
    {"yellowgreen", ColorRgba::YellowGreen},
  };
  return kTable;
}

}  // namespace geometry
