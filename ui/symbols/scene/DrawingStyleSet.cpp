// DrawingStyleSet: the six builders over the current application theme, the pen factories and
// the item style.
//
// The colour names of the builder table are this theme's: the neutral ramp is the accent ramp
// (AppTheme::AccentRamp, mid colour AccentMid), the amber ramp the highlight shades, and the two
// state colours of the framework theme are its surface colour (the state background) and its
// accent colour (the state foreground). Control-style options are read by position: option 0 is
// Text, 1 Accent, 6 Muted, 7 TextSecondary.
#include "ui/symbols/scene/DrawingStyleSet.h"

#include <memory>
#include <optional>
#include <vector>

#include "geometry/drawing/ColorShades.h"
#include "geometry/drawing/Pen.h"
#include "geometry/values/PaletteColors.h"
#include "ui/framework/theme/ControlStyle.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::symbols {

namespace {

using geometry::ColorRgba;
using geometry::ColorShades;
using geometry::Pen;
using util::VisualStyle;

constexpr double kCornerRadius = 5.0;

// What one build reads of the theme: the theme, its dark-style answer (asked once) and the
// control style the builder works over.
struct StyleSetSource {
  std::shared_ptr<AppTheme> theme;
  bool dark;
  framework::ControlStyle style;
};

StyleSetSource DefaultSource() {
  auto theme = AppTheme::Current();
  const bool dark = theme->PlatformStyleOption();
  framework::ControlStyle style = theme->DefaultStyle();
  return {std::move(theme), dark, std::move(style)};
}

// Dark: the neutral ramp's base 0.2 toward its light end at 0.8 alpha; light: 0.1 toward it, as
// the most transparent colour that looks so over white.
ColorRgba StyleSetModeLine(const StyleSetSource& s) {
  const ColorShades neutral = s.theme->AccentRamp();
  return s.dark ? neutral.Base.Blend(neutral.Positive, 0.2).MultiplyAlpha(0.8)
                : neutral.Base.Blend(neutral.Positive, 0.1).ToTranslucentOverWhite();
}

ColorRgba StyleSetModeInk(const StyleSetSource& s) {
  return s.dark ? s.theme->PanelShades().Base.MultiplyAlpha(0.8) : s.theme->InkTint().ToTranslucentOverWhite();
}

// In dark style the alpha is truncated twice: x 0.8, then x 0.7.
ColorRgba StyleSetModeFaintInk(const StyleSetSource& s) { return StyleSetModeInk(s).MultiplyAlpha(0.7); }

ColorRgba StyleSetAccent(const StyleSetSource& s) {
  const ColorShades& amber = s.theme->HighlightShades();
  return amber.Base.Blend(amber.Positive, 0.1);
}

ColorRgba StyleSetAlternateFill(const StyleSetSource& s) {
  const std::optional<ColorRgba>& second = s.style.Accent.Second;
  if (!second) return ColorRgba::Transparent;
  return s.dark ? *second : second->MultiplyAlpha(0.5);
}

std::shared_ptr<const Pen> StyleSetWidePen(const StyleSetSource& s, double lightening, double width) {
  const ColorShades& ink = s.theme->InkShades();
  return std::make_shared<Pen>(ink.Base.Blend(ink.Positive, lightening), width);
}

std::shared_ptr<const Pen> StyleSetThinPen(const StyleSetSource& s) {
  return std::make_shared<Pen>(s.theme->LineColor(), 0.5);
}

std::shared_ptr<Pen> StyleSetClearPen() { return std::make_shared<Pen>(ColorRgba::Transparent, 0.0); }

// A style with a text colour, a fill and a font, and optionally a clear pen.
VisualStyle StyleSetText(std::optional<ColorRgba> fill, std::optional<ColorRgba> text,
                         std::optional<geometry::FontSpec> font, bool clearPen) {
  VisualStyle style;
  style.FillColor = fill;
  style.TextColor = text;
  style.Font = std::move(font);
  if (clearPen) style.Pen = StyleSetClearPen();
  return style;
}

// What the standard, alternate, compact and list sets share: the line width, the mode colours
// and the thin and wide pens.
DrawingStyleSet StyleSetModeBase(const StyleSetSource& s, double lineWidth, double wideWidth) {
  DrawingStyleSet set;
  set.LineWidth = lineWidth;
  set.LineColor = StyleSetModeLine(s);
  set.InkColor = StyleSetModeInk(s);
  set.FaintInkColor = StyleSetModeFaintInk(s);
  set.ThinLineWidth = 0.4;
  set.WidePen = StyleSetWidePen(s, 0.7, wideWidth);
  set.ThinPen = StyleSetThinPen(s);
  return set;
}

// What the standard and alternate sets share.
DrawingStyleSet StyleSetFramed(const StyleSetSource& s, double lineWidth, bool optionD) {
  DrawingStyleSet set = StyleSetModeBase(s, lineWidth, 2.5);
  set.FrameElements = true;
  set.AccentColor = StyleSetAccent(s);
  set.AlternateFillColor = StyleSetAlternateFill(s);
  set.OptionD = optionD;
  set.SecondThinPen = StyleSetThinPen(s);
  auto dashed = std::make_shared<Pen>(s.theme->LineColor(), 1.0);
  dashed->SetDashStyle(Pen::kDashed);
  dashed->SetDashPattern(std::make_shared<std::vector<float>>(std::vector<float>{2.5F, 2.5F}));
  set.DashedPen = std::move(dashed);

  // Secondary text, tag and heading are the same in both framed sets.
  const ColorRgba text = s.style.Text.Main;
  set.SecondaryTextStyle = StyleSetText(std::nullopt, s.style.TextSecondary.Main, s.theme->Font12(), false);
  set.TagStyle = StyleSetText(s.style.Background.WithAlpha(76), text, s.theme->FontB12(), true);
  set.HeadingStyle = StyleSetText(ColorRgba::Transparent, text, s.theme->FontB14(), true);
  return set;
}

// What the compact and list sets share: the text and tag styles in the secondary text colour.
DrawingStyleSet StyleSetScreen(const StyleSetSource& s, double lineWidth, double wideWidth) {
  DrawingStyleSet set = StyleSetModeBase(s, lineWidth, wideWidth);
  set.Compact = true;
  set.OptionD = true;
  set.TextStyle = StyleSetText(std::nullopt, s.style.TextSecondary.Main, s.theme->Font12(), false);
  set.TagStyle = StyleSetText(s.style.Background.WithAlpha(76), s.style.TextSecondary.Main, std::nullopt, false);
  return set;
}

}  // namespace

DrawingStyleSet DrawingStyleSet::CreateStandard() {
  const StyleSetSource s = DefaultSource();
  DrawingStyleSet set = StyleSetFramed(s, 3.5, false);
  const ColorRgba text = s.style.Text.Main;
  set.TextStyle = StyleSetText(ColorRgba::Transparent, text, s.theme->Font12(), true);
  // The state background and foreground of the framework theme.
  set.FirstStateStyle = StyleSetText(s.theme->SurfaceColor(), s.theme->AccentColor(), std::nullopt, false);
  set.FirstStateStyle.Pen = Pen::Create(ColorRgba::Transparent);
  set.FirstStateStyle.CornerRadius = kCornerRadius;
  if (const auto& muted = s.style.Muted.Second) {
    set.SecondStateStyle.FillColor = muted->CompositeOverOpaque(s.style.Background);
  }
  set.ItemStyle = StyleSetText(s.theme->FaintOverlay().CompositeOverOpaque(s.theme->SecondaryBackground()), text,
                               s.style.Base.Font, true);
  set.ItemStyle.CornerRadius = kCornerRadius;
  return set;
}

DrawingStyleSet DrawingStyleSet::CreateAlternate() {
  const StyleSetSource s = DefaultSource();
  DrawingStyleSet set = StyleSetFramed(s, 3.0, true);
  const ColorRgba text = s.style.Text.Main;
  set.TextStyle = StyleSetText(ColorRgba::Transparent, text, s.theme->Font12(), false);
  set.FirstStateStyle = StyleSetText(std::nullopt, text, s.style.Base.Font, false);
  set.ItemStyle = StyleSetText(s.style.Background, text, s.style.Base.Font, false);
  set.ItemStyle.CornerRadius = kCornerRadius;
  return set;
}

DrawingStyleSet DrawingStyleSet::CreateMuted() {
  auto theme = AppTheme::Current();
  const bool dark = theme->PlatformStyleOption();
  framework::ControlStyle style = theme->CreateMutedEntryStyle();
  const StyleSetSource s{std::move(theme), dark, std::move(style)};
  DrawingStyleSet set;
  set.Compact = true;
  set.LineWidth = 3.0;
  set.LineColor = s.style.TextSecondary.Main;
  set.FaintInkColor = s.theme->InkTint();
  set.Palette = geometry::figures::ThemePalette::ForName(std::nullopt);
  set.WidePen = StyleSetWidePen(s, 0.8, 2.5);
  set.ThinPen = std::make_shared<Pen>(ColorRgba::Transparent, 0.0);
  set.OptionD = true;
  set.TextStyle.Font = s.theme->Font12();
  return set;
}

DrawingStyleSet DrawingStyleSet::CreatePlain() {
  const StyleSetSource s = DefaultSource();
  DrawingStyleSet set;
  set.Compact = true;
  set.LineWidth = 3.0;
  const ColorShades neutral = s.theme->AccentRamp();
  set.LineColor = neutral.Base.Blend(neutral.Positive, 0.1);
  set.InkColor = s.theme->InkTint();
  set.FaintInkColor = s.theme->InkTint().MultiplyAlpha(0.7);
  set.ThinLineWidth = 0.4;
  set.WidePen = StyleSetWidePen(s, 0.7, 2.5);
  set.ThinPen = StyleSetThinPen(s);
  set.TextStyle.Font = s.theme->Font12();
  return set;
}

DrawingStyleSet DrawingStyleSet::CreateCompact() { return StyleSetScreen(DefaultSource(), 3.0, 2.5); }

DrawingStyleSet DrawingStyleSet::CreateList() {
  const StyleSetSource s = DefaultSource();
  DrawingStyleSet set = StyleSetScreen(s, 2.0, 2.0);
  const ColorRgba line = set.LineColor;
  set.LineColor = line.MultiplyAlpha(0.5);
  set.SecondaryLineColor = line.MultiplyAlpha(0.3);
  set.AccentColor = geometry::PaletteColors::Yellow.MultiplyAlpha(0.3);
  return set;
}

std::shared_ptr<Pen> DrawingStyleSet::CreateLinePen() const { return std::make_shared<Pen>(LineColor, LineWidth); }

std::shared_ptr<Pen> DrawingStyleSet::CreateSecondaryLinePen() const {
  return std::make_shared<Pen>(SecondaryLineColor.value_or(LineColor.MultiplyAlpha(0.5)),
                               SecondaryLineWidth.value_or(LineWidth * 0.5));
}

std::shared_ptr<Pen> DrawingStyleSet::CreateInkPen() const { return std::make_shared<Pen>(InkColor, LineWidth * 0.5); }

std::shared_ptr<Pen> DrawingStyleSet::CreateFaintInkPen() const {
  return std::make_shared<Pen>(FaintInkColor, LineWidth);
}

std::shared_ptr<Pen> DrawingStyleSet::CreateAccentPen() const { return std::make_shared<Pen>(AccentColor, LineWidth); }

VisualStyle DrawingStyleSet::ResolveItemStyle(bool firstState, bool secondState) const {
  const std::optional<VisualStyle> a = firstState ? std::optional<VisualStyle>(FirstStateStyle) : std::nullopt;
  const std::optional<VisualStyle> b = secondState ? std::optional<VisualStyle>(SecondStateStyle) : std::nullopt;
  const VisualStyle state = VisualStyle::Create(a, b);
  const VisualStyle base = VisualStyle::Create(ItemStyle, TextStyle);
  return VisualStyle::Create(state, base);
}

}  // namespace ui::symbols
