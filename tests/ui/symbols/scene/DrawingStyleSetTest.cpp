// Tests of the drawing style sets: the builder table in light and dark style, the pen factories
// and the item style. Every expected colour is worked by hand from the theme's palette on a phone
// (its tables: accent mid (54, 120, 194) dark and (56, 112, 174) light, ink (40, 40, 40), panel
// (230, 230, 230), amber (246, 199, 55)) with the blend rule other x t + this x (1 - t), each
// channel truncated; the working is beside each constant.
#include "ui/symbols/scene/DrawingStyleSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "geometry/drawing/Pen.h"
#include "geometry/figures/ThemePalette.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"

namespace ui::symbols {
namespace {

using geometry::ColorRgba;
using geometry::FontSpec;
using geometry::Pen;
using util::VisualStyle;

constexpr ColorRgba Rgb(int r, int g, int b) { return {255, r, g, b}; }
constexpr ColorRgba Rgba(int r, int g, int b, int a) { return {a, r, g, b}; }

// The colours that depend on the style, in the order the sets use them.
struct StyleColours {
  ColorRgba text;        // option 0 of the default style
  ColorRgba secondary;   // option 7
  ColorRgba background;  // the default style's background
  ColorRgba modeLine;
  ColorRgba modeInk;
  ColorRgba modeFaintInk;
  ColorRgba alternateFill;
  ColorRgba themeLine;  // AppTheme::LineColor
  ColorRgba plainLine;
  ColorRgba stateBackground;
  ColorRgba itemFill;
  ColorRgba secondStateFill;
};

const StyleColours kDark{
    Rgb(230, 230, 230),
    Rgba(230, 230, 230, 178),
    Rgb(10, 10, 10),
    // Mid 0.2 toward white: 51 + 0.8 x (54, 120, 194) = (94.2, 147, 206.2); alpha x 0.8 = 204.
    Rgba(94, 147, 206, 204),
    // The panel grey at alpha 255 x 0.8.
    Rgba(230, 230, 230, 204),
    // Two truncations: 204, then 204 x 0.7 = 142.8.
    Rgba(230, 230, 230, 142),
    // Option 1's secondary as it is.
    Rgba(74, 133, 200, 25),
    Rgb(93, 93, 93),
    // Mid 0.1 toward white: 25.5 + 0.9 x (54, 120, 194) = (74.1, 133.5, 200.1).
    Rgb(74, 133, 200),
    // The surface colour, AccentSubtle.
    Rgb(43, 96, 155),
    // White alpha 12 over (19, 19, 19) alpha 254: 19 x 243/255 + 255 x 12/255 = 30.1;
    // alpha 254 x 243/255 + 255 x 12/255 = 254.04.
    Rgba(30, 30, 30, 254),
    // (80, 80, 80) alpha 191 over (10, 10, 10): (80 x 191 + 10 x 64) / 255 = 62.4.
    Rgb(62, 62, 62),
};

const StyleColours kLight{
    Rgb(40, 40, 40),
    Rgba(40, 40, 40, 178),
    Rgb(255, 255, 255),
    // Mid 0.1 toward white is (75, 126, 182); over white that looks like alpha 180/255 of
    // ((75 - 75), (126 - 75), (182 - 75)) x 255/180 = (0, 72.25, 151.6), rounded.
    Rgba(0, 72, 152, 180),
    // The ink tint (72, 72, 72) over white: alpha 183, black.
    Rgba(0, 0, 0, 183),
    // 183 x 0.7 = 128.1.
    Rgba(0, 0, 0, 128),
    // Option 1's secondary (50, 100, 156) alpha 63, alpha x 0.5 = 31.5.
    Rgba(50, 100, 156, 31),
    Rgb(204, 204, 204),
    // 25.5 + 0.9 x (56, 112, 174) = (75.9, 126.3, 182.1).
    Rgb(75, 126, 182),
    Rgb(115, 154, 198),
    // Black alpha 12 over (247, 247, 247): 247 x 243/255 = 235.4.
    Rgb(235, 235, 235),
    // (214, 224, 235) alpha 191 over white: (214 x 191 + 255 x 64) / 255 = 224.3, 231.8, 240.02.
    Rgb(224, 231, 240),
};

// The amber 0.1 toward white: 25.5 + 0.9 x (246, 199, 55) = (246.9, 204.6, 75).
constexpr ColorRgba kAccent = Rgb(246, 204, 75);
// The brand blue, the theme's accent colour: the state foreground.
constexpr ColorRgba kStateForeground = Rgb(12, 83, 166);
// Ink 0.7 toward white: 178.5 + 0.3 x 40 = 190.5; 0.8 toward white: 204 + 0.2 x 40 = 212.
constexpr ColorRgba kWide = Rgb(190, 190, 190);
constexpr ColorRgba kWideMuted = Rgb(212, 212, 212);
constexpr ColorRgba kInkTint = Rgb(72, 72, 72);
// White alpha x 0.6, the muted entry style's option 7.
constexpr ColorRgba kMutedSecondary = Rgba(255, 255, 255, 153);

const FontSpec kFont12("Body Sans", 12);
const FontSpec kFont14("Body Sans", 14);
const FontSpec kFontB12("Body Sans Bold", 12);
const FontSpec kFontB14("Body Sans Bold", 14);

std::shared_ptr<const Pen> MakePen(ColorRgba color, double width) { return std::make_shared<Pen>(color, width); }

VisualStyle Style(std::optional<ColorRgba> fill, std::optional<ColorRgba> text, std::optional<FontSpec> font,
                  std::shared_ptr<Pen> pen = nullptr, std::optional<double> corner = std::nullopt) {
  VisualStyle style;
  style.FillColor = fill;
  style.TextColor = text;
  style.Font = std::move(font);
  style.Pen = std::move(pen);
  style.CornerRadius = corner;
  return style;
}

std::shared_ptr<Pen> ClearPen() { return std::make_shared<Pen>(ColorRgba::Transparent, 0.0); }

enum class Builder { Standard, Alternate, Muted, Plain, Compact, List };

DrawingStyleSet Build(Builder builder) {
  switch (builder) {
    case Builder::Standard: return DrawingStyleSet::CreateStandard();
    case Builder::Alternate: return DrawingStyleSet::CreateAlternate();
    case Builder::Muted: return DrawingStyleSet::CreateMuted();
    case Builder::Plain: return DrawingStyleSet::CreatePlain();
    case Builder::Compact: return DrawingStyleSet::CreateCompact();
    case Builder::List: return DrawingStyleSet::CreateList();
  }
  return {};
}

// The builder table of the drawing style sets, written out field by field.
DrawingStyleSet Expected(Builder builder, const StyleColours& c) {
  DrawingStyleSet set;
  const bool framed = builder == Builder::Standard || builder == Builder::Alternate;
  set.Compact = !framed;
  set.FrameElements = framed;
  switch (builder) {
    case Builder::Standard:
    case Builder::Alternate:
      set.LineWidth = builder == Builder::Standard ? 3.5 : 3.0;
      set.LineColor = c.modeLine;
      set.InkColor = c.modeInk;
      set.FaintInkColor = c.modeFaintInk;
      set.AccentColor = kAccent;
      set.AlternateFillColor = c.alternateFill;
      set.ThinLineWidth = 0.4;
      set.WidePen = MakePen(kWide, 2.5);
      set.ThinPen = MakePen(c.themeLine, 0.5);
      set.OptionD = builder == Builder::Alternate;
      set.SecondThinPen = MakePen(c.themeLine, 0.5);
      {
        auto dashed = std::make_shared<Pen>(c.themeLine, 1.0);
        dashed->SetDashStyle(Pen::kDashed);
        set.DashedPen = dashed;
      }
      set.SecondaryTextStyle = Style(std::nullopt, c.secondary, kFont12);
      set.TagStyle = Style(c.background.WithAlpha(76), c.text, kFontB12, ClearPen());
      set.HeadingStyle = Style(ColorRgba::Transparent, c.text, kFontB14, ClearPen());
      if (builder == Builder::Standard) {
        set.TextStyle = Style(ColorRgba::Transparent, c.text, kFont12, ClearPen());
        set.FirstStateStyle = Style(c.stateBackground, kStateForeground, std::nullopt,
                                    Pen::Create(ColorRgba::Transparent), 5.0);
        set.SecondStateStyle = Style(c.secondStateFill, std::nullopt, std::nullopt);
        set.ItemStyle = Style(c.itemFill, c.text, kFont14, ClearPen(), 5.0);
      } else {
        set.TextStyle = Style(ColorRgba::Transparent, c.text, kFont12);
        set.FirstStateStyle = Style(std::nullopt, c.text, kFont14);
        set.ItemStyle = Style(c.background, c.text, kFont14, nullptr, 5.0);
      }
      break;
    case Builder::Muted:
      set.LineWidth = 3.0;
      set.LineColor = kMutedSecondary;
      set.FaintInkColor = kInkTint;
      set.Palette = geometry::figures::ThemePalette::ForName(std::nullopt);
      set.WidePen = MakePen(kWideMuted, 2.5);
      set.ThinPen = MakePen(ColorRgba::Transparent, 0.0);
      set.OptionD = true;
      set.TextStyle = Style(std::nullopt, std::nullopt, kFont12);
      break;
    case Builder::Plain:
      set.LineWidth = 3.0;
      set.LineColor = c.plainLine;
      set.InkColor = kInkTint;
      // 255 x 0.7 = 178.5.
      set.FaintInkColor = kInkTint.WithAlpha(178);
      set.ThinLineWidth = 0.4;
      set.WidePen = MakePen(kWide, 2.5);
      set.ThinPen = MakePen(c.themeLine, 0.5);
      set.TextStyle = Style(std::nullopt, std::nullopt, kFont12);
      break;
    case Builder::Compact:
    case Builder::List:
      set.LineWidth = builder == Builder::List ? 2.0 : 3.0;
      if (builder == Builder::List) {
        // The mode line's alpha (204 dark, 180 light) x 0.5 and x 0.3, truncated.
        set.LineColor = c.modeLine.WithAlpha(c.modeLine.A == 204 ? 102 : 90);
        set.SecondaryLineColor = c.modeLine.WithAlpha(c.modeLine.A == 204 ? 61 : 54);
        // 255 x 0.3 = 76.5.
        set.AccentColor = Rgba(246, 199, 55, 76);
      } else {
        set.LineColor = c.modeLine;
      }
      set.InkColor = c.modeInk;
      set.FaintInkColor = c.modeFaintInk;
      set.ThinLineWidth = 0.4;
      set.WidePen = MakePen(kWide, builder == Builder::List ? 2.0 : 2.5);
      set.ThinPen = MakePen(c.themeLine, 0.5);
      set.OptionD = true;
      set.TextStyle = Style(std::nullopt, c.secondary, kFont12);
      set.TagStyle = Style(c.background.WithAlpha(76), c.secondary, std::nullopt);
      break;
  }
  return set;
}

void ExpectPen(const char* name, const std::shared_ptr<const Pen>& expected, const std::shared_ptr<const Pen>& actual) {
  SCOPED_TRACE(name);
  ASSERT_EQ(expected == nullptr, actual == nullptr);
  if (!expected) return;
  EXPECT_EQ(expected->Color().ToString(), actual->Color().ToString());
  EXPECT_EQ(expected->Width(), actual->Width());
  EXPECT_EQ(expected->DashStyle(), actual->DashStyle());
}

void ExpectStyle(const char* name, const VisualStyle& expected, const VisualStyle& actual) {
  SCOPED_TRACE(name);
  EXPECT_EQ(expected.FillColor, actual.FillColor);
  EXPECT_EQ(expected.TextColor, actual.TextColor);
  EXPECT_EQ(expected.ExtraColor, actual.ExtraColor);
  EXPECT_EQ(expected.Font, actual.Font);
  EXPECT_EQ(expected.CornerRadius, actual.CornerRadius);
  ASSERT_EQ(expected.Pen == nullptr, actual.Pen == nullptr);
  if (expected.Pen) {
    EXPECT_EQ(expected.Pen->Color(), actual.Pen->Color());
    EXPECT_EQ(expected.Pen->Width(), actual.Pen->Width());
  }
}

void ExpectSet(const DrawingStyleSet& e, const DrawingStyleSet& a) {
  EXPECT_EQ(e.Compact, a.Compact);
  EXPECT_EQ(e.FrameElements, a.FrameElements);
  EXPECT_EQ(e.LineWidth, a.LineWidth);
  EXPECT_EQ(e.ShowDimmedLabels, a.ShowDimmedLabels);
  EXPECT_EQ(e.LineColor.ToString(), a.LineColor.ToString()) << "LineColor";
  EXPECT_EQ(e.SecondaryLineColor, a.SecondaryLineColor) << "SecondaryLineColor";
  EXPECT_EQ(e.SecondaryLineWidth, a.SecondaryLineWidth);
  EXPECT_EQ(e.InkColor.ToString(), a.InkColor.ToString()) << "InkColor";
  EXPECT_EQ(e.FaintInkColor.ToString(), a.FaintInkColor.ToString()) << "FaintInkColor";
  EXPECT_EQ(e.AccentColor.ToString(), a.AccentColor.ToString()) << "AccentColor";
  EXPECT_EQ(e.AlternateFillColor.ToString(), a.AlternateFillColor.ToString()) << "AlternateFillColor";
  ExpectStyle("TextStyle", e.TextStyle, a.TextStyle);
  ExpectStyle("FirstStateStyle", e.FirstStateStyle, a.FirstStateStyle);
  ExpectStyle("SecondStateStyle", e.SecondStateStyle, a.SecondStateStyle);
  ExpectStyle("ItemStyle", e.ItemStyle, a.ItemStyle);
  ExpectStyle("SecondaryTextStyle", e.SecondaryTextStyle, a.SecondaryTextStyle);
  ExpectStyle("TagStyle", e.TagStyle, a.TagStyle);
  ExpectStyle("HeadingStyle", e.HeadingStyle, a.HeadingStyle);
  EXPECT_EQ(e.ThinLineWidth, a.ThinLineWidth);
  ASSERT_EQ(e.Palette.has_value(), a.Palette.has_value());
  if (e.Palette) {
    EXPECT_EQ(e.Palette->Base, a.Palette->Base);
    EXPECT_EQ(e.Palette->Second, a.Palette->Second);
  }
  ExpectPen("WidePen", e.WidePen, a.WidePen);
  ExpectPen("ThinPen", e.ThinPen, a.ThinPen);
  EXPECT_EQ(e.OptionD, a.OptionD);
  ExpectPen("SecondThinPen", e.SecondThinPen, a.SecondThinPen);
  ExpectPen("DashedPen", e.DashedPen, a.DashedPen);
}

TEST(DrawingStyleSet, EveryBuilderFillsItsFieldsOfTheTableInLightAndDarkStyle) {
  struct Case {
    const char* source;
    Builder builder;
  } const cases[] = {
      {"standard", Builder::Standard}, {"alternate", Builder::Alternate}, {"muted", Builder::Muted},
      {"plain", Builder::Plain},       {"compact", Builder::Compact},     {"list", Builder::List},
  };
  for (const bool dark : {false, true}) {
    const scenetest::ThemeScope theme(dark);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.source) + (dark ? " (dark)" : " (light)"));
      const DrawingStyleSet built = Build(c.builder);
      ExpectSet(Expected(c.builder, dark ? kDark : kLight), built);
      if (built.DashedPen) {
        // Dashed: style 1, width 1, 2.5 on and 2.5 off in single precision.
        EXPECT_EQ(Pen::kDashed, built.DashedPen->DashStyle());
        ASSERT_NE(nullptr, built.DashedPen->DashPattern());
        EXPECT_EQ((std::vector<float>{2.5F, 2.5F}), *built.DashedPen->DashPattern());
      }
    }
  }
}

TEST(DrawingStyleSet, TheEmptyValueHasAllZeroColoursNoPensAndEmptyStyles) {
  const DrawingStyleSet empty;
  for (const ColorRgba& colour : {empty.LineColor, empty.InkColor, empty.FaintInkColor, empty.AccentColor,
                                  empty.AlternateFillColor}) {
    EXPECT_EQ(ColorRgba(0, 0, 0, 0), colour);
    // Transparent is a white of alpha 0: not the empty colour.
    EXPECT_NE(ColorRgba::Transparent, colour);
  }
  EXPECT_FALSE(empty.Compact || empty.FrameElements || empty.ShowDimmedLabels || empty.OptionD);
  EXPECT_EQ(0.0, empty.LineWidth);
  EXPECT_FALSE(empty.SecondaryLineColor || empty.SecondaryLineWidth || empty.ThinLineWidth || empty.Palette);
  EXPECT_TRUE(empty.TextStyle.IsEmpty() && empty.ItemStyle.IsEmpty() && empty.HeadingStyle.IsEmpty());
  EXPECT_FALSE(empty.WidePen || empty.ThinPen || empty.SecondThinPen || empty.DashedPen);
  EXPECT_THROW((void)DrawingStyleSet::CreateStandard(), services::NullReferenceError);
}

TEST(DrawingStyleSet, PenFactoriesMakeANewPenOfTheSetsColoursAndWidthsOnEveryCall) {
  const scenetest::ThemeScope theme(false);
  const DrawingStyleSet standard = DrawingStyleSet::CreateStandard();
  const DrawingStyleSet list = DrawingStyleSet::CreateList();
  struct Case {
    const char* source;
    std::shared_ptr<Pen> (DrawingStyleSet::*factory)() const;
    const DrawingStyleSet* set;
    ColorRgba color;
    double width;
  } const cases[] = {
      {"line: the line colour at the line width", &DrawingStyleSet::CreateLinePen, &standard, kLight.modeLine, 3.5},
      // 180 x 0.5 = 90.
      {"secondary: half alpha, half width", &DrawingStyleSet::CreateSecondaryLinePen, &standard,
       kLight.modeLine.WithAlpha(90), 1.75},
      {"secondary of the list set: its own colour, half of 2", &DrawingStyleSet::CreateSecondaryLinePen, &list,
       kLight.modeLine.WithAlpha(54), 1.0},
      {"ink: half width", &DrawingStyleSet::CreateInkPen, &standard, kLight.modeInk, 1.75},
      {"faint ink", &DrawingStyleSet::CreateFaintInkPen, &standard, kLight.modeFaintInk, 3.5},
      {"accent", &DrawingStyleSet::CreateAccentPen, &standard, kAccent, 3.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto first = (c.set->*c.factory)();
    const auto second = (c.set->*c.factory)();
    EXPECT_NE(first, second);
    EXPECT_EQ(c.color.ToString(), first->Color().ToString());
    EXPECT_EQ(c.width, first->Width());
    EXPECT_EQ(0, first->DashStyle());
  }
  // A set's copy shares its pens.
  const DrawingStyleSet copy = standard;
  EXPECT_EQ(standard.WidePen, copy.WidePen);
}

// A theme whose default style has no secondary colours in options 1 and 6.
class PlainOptionsTheme : public AppTheme {
 public:
  using AppTheme::AppTheme;
  [[nodiscard]] framework::ControlStyle DefaultStyle() const override {
    framework::ControlStyle style = AppTheme::DefaultStyle();
    style.Accent.Second.reset();
    style.Muted.Second.reset();
    return style;
  }
};

TEST(DrawingStyleSet, ResolveItemStyleTakesEachFieldFromTheFirstStyleThatSetsIt) {
  // A hand-built set: each style sets its own fields.
  DrawingStyleSet set;
  set.FirstStateStyle = Style(ColorRgba::Red, std::nullopt, std::nullopt);
  set.SecondStateStyle = Style(ColorRgba::Green, ColorRgba::Green, std::nullopt);
  set.ItemStyle = Style(ColorRgba::Blue, ColorRgba::Blue, std::nullopt, nullptr, 5.0);
  set.TextStyle = Style(ColorRgba::Gray, ColorRgba::Gray, kFont12, ClearPen(), 1.0);
  struct Case {
    const char* source;
    bool first, second;
    ColorRgba fill, text;
  } const cases[] = {
      {"neither: item over text", false, false, ColorRgba::Blue, ColorRgba::Blue},
      {"first: its fill, the item's text", true, false, ColorRgba::Red, ColorRgba::Blue},
      {"second: its fill and text", false, true, ColorRgba::Green, ColorRgba::Green},
      {"both: the first wins where it sets a field", true, true, ColorRgba::Red, ColorRgba::Green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const VisualStyle style = set.ResolveItemStyle(c.first, c.second);
    EXPECT_EQ(c.fill, style.FillColor);
    EXPECT_EQ(c.text, style.TextColor);
    EXPECT_EQ(kFont12, style.Font);   // only the text style sets it
    EXPECT_EQ(5.0, style.CornerRadius);  // the item style's over the text style's
    EXPECT_NE(nullptr, style.Pen);
  }

  const scenetest::ThemeScope theme(false);
  const VisualStyle alternate = DrawingStyleSet::CreateAlternate().ResolveItemStyle(false, false);
  EXPECT_EQ(kLight.background, alternate.FillColor);
  EXPECT_EQ(kFont14, alternate.Font);
  const VisualStyle muted = DrawingStyleSet::CreateMuted().ResolveItemStyle(true, true);
  EXPECT_EQ(Style(std::nullopt, std::nullopt, kFont12), muted);
  // The first state wins over the second even where option 6 gives the second a fill.
  EXPECT_EQ(kLight.stateBackground, DrawingStyleSet::CreateStandard().ResolveItemStyle(true, true).FillColor);

  // Without option 6's secondary the second state is empty and changes nothing; without option
  // 1's the alternate fill is Transparent, not the empty colour.
  scenetest::ThemeScope::Publish(std::make_shared<PlainOptionsTheme>(
      std::make_shared<testsupport::FakeDisplayEnvironment>(false, framework::DisplayEnvironment::kPhone)));
  const DrawingStyleSet plainOptions = DrawingStyleSet::CreateStandard();
  EXPECT_TRUE(plainOptions.SecondStateStyle.IsEmpty());
  EXPECT_EQ(plainOptions.ResolveItemStyle(false, false), plainOptions.ResolveItemStyle(false, true));
  EXPECT_EQ(ColorRgba::Transparent, plainOptions.AlternateFillColor);
}

}  // namespace
}  // namespace ui::symbols
