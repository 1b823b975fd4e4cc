// The application theme's palette, named colours and control styles.
#include "ui/symbols/theme/AppTheme.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "geometry/drawing/Pen.h"
#include "services/guard/Exceptions.h"
#include "services/guard/SharedSlot.h"
#include "util/core/FrameworkOptions.h"

namespace ui::symbols {

namespace {

using framework::ControlStyle;
using framework::StylePart;
using geometry::ColorRgba;
using geometry::PaletteColors;

// The one slot behind Current and SetCurrent. As a function-local static it is built on first use,
// so code that runs during static initialisation can already reach it.
services::SharedSlot<AppTheme>& CurrentSlot() {
  static services::SharedSlot<AppTheme> slot;
  return slot;
}

// A body or title style that carries only a font (and the body's corner, where it has one).
util::VisualStyle FontStyle(geometry::FontSpec font, std::optional<double> corner = std::nullopt) {
  util::VisualStyle style;
  style.Font = std::move(font);
  style.CornerRadius = corner;
  return style;
}

}  // namespace

// The pointer is loaded once and that same copy is checked and returned, so a SetCurrent in
// between cannot turn the result into null. The caller's share keeps the theme alive after it has
// been replaced.
std::shared_ptr<AppTheme> AppTheme::Current() {
  auto theme = CurrentSlot().Load();
  if (!theme) throw services::NullReferenceError("no application theme is current");
  return theme;
}

// A null theme clears the slot, after which Current throws. This stores to the application slot
// alone; the statics below that ask Theme::Current depend on the framework's current theme
// instead.
void AppTheme::SetCurrent(std::shared_ptr<AppTheme> theme) { CurrentSlot().Store(std::move(theme)); }

// --- Statics ---

double AppTheme::CompactGap() {
  (void)Theme::Current();
  // The theme asked for above is discarded: the call is there for its throw when no theme is
  // current, and the height itself is a constant. The next three statics work the same way.
  return 14.3;
}

double AppTheme::TallRowHeight() {
  (void)Theme::Current();
  return 66.0;
}

double AppTheme::HalfRowHeight() {
  (void)Theme::Current();
  return 22.0;
}

double AppTheme::ListHeight() {
  (void)Theme::Current();
  return 110.0;
}

double AppTheme::HeightForWidth(bool flag, double width) {
  // Read before the flag is looked at, so a current theme is needed even when the answer is the
  // plain 66.
  const double regular = Theme::Current()->RegularWidth();
  // Written so that a NaN width takes the plain height as well.
  if (!flag || !(width >= regular)) return 66.0;
  // With a regular width of 400, a width of 500 gives 66 + 22 = 88. The growth reaches its cap of
  // 88 at a width of 800, and from there on the height stays at 154.
  return 66.0 + std::min(std::max((width - regular) * 0.22, 0.0), 88.0);
}

geometry::FontSpec AppTheme::SmallFont() { return Theme::Current()->FontB14(); }

ColorRgba AppTheme::CurrentSurface() { return Theme::Current()->SurfaceColor(); }

geometry::FontSpec AppTheme::CreateFont14() {
  return geometry::FontSpec(util::FrameworkOptions::Current()->BoldFontFamily(),
                            static_cast<double>(util::FrameworkOptions::TextSizeNormal));
}

util::VisualStyle AppTheme::CreateBorderedRowStyle() {
  // Held in a local so that the overlay and the default style come from the same theme, even if
  // another one is made current meanwhile.
  const auto theme = Current();
  const ControlStyle defaults = theme->DefaultStyle();
  util::VisualStyle style;
  style.FillColor = theme->FaintOverlay();
  style.TextColor = defaults.Text.Main;
  style.Font = defaults.Base.Font;
  style.Pen = std::make_shared<geometry::Pen>(Transparent(), 0.0);
  style.CornerRadius = CornerValue;
  return style;
}

util::VisualStyle AppTheme::CreateRoundedRowStyle() {
  // Fill and pen are left as a new VisualStyle has them; the bordered row is the variant that sets
  // both.
  const ControlStyle defaults = Current()->DefaultStyle();
  util::VisualStyle style;
  style.TextColor = defaults.TextSecondary.Main;
  style.Font = defaults.Base.Font;
  style.CornerRadius = CornerValue;
  return style;
}

util::VisualStyle AppTheme::CreateRoundedRowStyleWithFont() {
  util::VisualStyle style = CreateRoundedRowStyle();
  // The base style comes from the application theme but this font from the framework's current
  // theme, so both must be set before this is called.
  style.Font = Theme::Current()->Font12();
  return style;
}

// --- Colours ---

ColorRgba AppTheme::AccentMid() const {
  // The light colour is the midpoint of the two blues: (70, 119, 160) and (42, 106, 188) give
  // about (56, 112, 174). The accent ramp and the control styles derive from this colour, so a
  // change here shifts them all.
  return PlatformStyleOption() ? BlueMuted.Blend(ColorRgba::White, 0.1) : PaletteColors::Blue.Blend(BlueLight, 0.5);
}

geometry::ColorShades AppTheme::AccentRamp() const { return {ColorRgba::Black, AccentMid(), ColorRgba::White}; }

// The two styles move in opposite directions: dark goes toward black, light toward white.
// SurfaceColor answers this colour, so it also reaches whatever reads the surface colour of the
// current theme.
ColorRgba AppTheme::AccentSubtle() const { return AccentRamp().Shade(PlatformStyleOption() ? -0.2 : 0.3); }

ColorRgba AppTheme::TextColor() const {
  // In dark style this is the background's base, whereas DefaultStyle takes its text from the
  // panel grey; the two agree only in light style, where both use the ink base.
  return PlatformStyleOption() ? BackgroundShades().Base : inkShades_.Base;
}

ColorRgba AppTheme::LineColor() const {
  // Dark lifts the ink a quarter of the way to white: 40 + 0.25 x 215 = 93.75, truncated to 93 per
  // channel. ValueScale derives its marker colours from this one by scaling the alpha.
  return PlatformStyleOption() ? inkShades_.Shade(0.25) : BackgroundShades().Shade(-0.2);
}

ColorRgba AppTheme::SecondaryText() const {
  return PlatformStyleOption() ? panelShades_.Shade(-0.1) : inkShades_.Shade(0.1);
}

// There is no dark branch here: both styles use the shade that LineColor uses in light style.
ColorRgba AppTheme::DividerColor() const { return BackgroundShades().Shade(-0.2); }

ColorRgba AppTheme::SecondaryBackground() const {
  return PlatformStyleOption() ? OverlayColors().Shade(0.04) : BackgroundShades().Shade(-0.03);
}

ColorRgba AppTheme::TertiaryBackground() const {
  return PlatformStyleOption() ? OverlayColors().Shade(0.05) : BackgroundShades().Shade(-0.05);
}

ColorRgba AppTheme::QuaternaryBackground() const {
  return PlatformStyleOption() ? OverlayColors().Shade(0.08) : BackgroundShades().Shade(-0.06);
}

ColorRgba AppTheme::FaintOverlay() const {
  // WithAlpha sets the alpha outright, and 12 of 255 is just under 5 % opacity.
  return (PlatformStyleOption() ? ColorRgba::White : ColorRgba::Black).WithAlpha(12);
}

ColorRgba AppTheme::InkTint() const { return inkShades_.Shade(0.15); }

// Builds the whole default style, fonts included, to read one colour; a caller that needs several
// of its parts can keep one DefaultStyle instead.
ColorRgba AppTheme::DefaultStyleForeground() const { return DefaultStyle().Text.Main; }

ColorRgba AppTheme::DefaultStyleForegroundFaint() const { return DefaultStyleForeground().WithAlpha(76); }

ColorRgba AppTheme::DiagramArrowColor() const {
  // These are the bases DefaultStyle uses for its text and background, repeated here rather than
  // read from it, so a change to either there has to be made here too.
  return PlatformStyleOption() ? panelShades_.Base.Blend(OverlayColors().Base, 0.1)
                               : inkShades_.Base.Blend(BackgroundShades().Base, 0.1);
}

// --- Pens and styles ---

std::shared_ptr<geometry::Pen> AppTheme::CreateGroupFill() const {
  const ColorRgba color = PlatformStyleOption() ? OverlayColors().Shade(0.09) : BackgroundShades().Shade(-0.07);
  return AccentStroke1()->WithColor(color);
}

std::shared_ptr<geometry::Pen> AppTheme::CreateHalfWidthPen() const {
  auto pen = std::make_shared<geometry::Pen>();
  pen->SetColor(PlatformStyleOption() ? inkShades_.Shade(0.5) : BackgroundShades().Shade(-0.3));
  pen->SetWidth(0.5);
  return pen;
}

util::VisualStyle AppTheme::CreateErrorBadgeStyle() const {
  util::VisualStyle style;
  style.FillColor = ErrorColor();
  // Derived from the fill so that the text stays a darker tone of the same red: (255, 88, 88)
  // keeps 0.4 of each channel, about (102, 35, 35).
  style.TextColor = ErrorColor().Blend(ColorRgba::Black, 0.6);
  style.Pen = std::make_shared<geometry::Pen>();
  style.CornerRadius = CornerValue;
  return style;
}

util::VisualStyle AppTheme::CreateEditingLabelStyle() const {
  // Read once and used for both text and pen, so the outline matches the text.
  const ColorRgba ink = HighlightInk();
  util::VisualStyle style;
  style.FillColor = HighlightFill();
  style.TextColor = ink;
  style.Pen = geometry::Pen::Create(ink);
  style.CornerRadius = CornerValue;
  return style;
}

ControlStyle AppTheme::DefaultStyle() const {
  const bool dark = PlatformStyleOption();
  const ColorRgba white = BackgroundShades().Base;
  const ColorRgba mid = AccentMid();
  // The same triple as AccentRamp, built from the mid colour already at hand. Negative shades
  // therefore go toward black and positive ones toward white.
  const geometry::ColorShades accent{ColorRgba::Black, mid, ColorRgba::White};
  const ColorRgba text = dark ? panelShades_.Base : inkShades_.Base;

  ControlStyle style;
  style.Base = FontStyle(Font14(), CornerValue);
  style.Title = FontStyle(TitleFont22());
  style.Background = dark ? OverlayColors().Base : white;
  style.Text = {text, std::nullopt};
  // The main accent moves away from the background: lighter on dark, darker on light. The second
  // colour is a thin wash, with alpha 25 (about 10 %) in dark style and 63 (about 25 %) in light.
  style.Accent = dark ? StylePart{accent.Shade(0.4), accent.Shade(0.1).WithAlpha(25)}
                      : StylePart{accent.Shade(-0.2), accent.Shade(-0.1).WithAlpha(63)};
  style.Selected = {white, mid};
  style.SelectedFaint = {white, mid.MultiplyAlpha(0.5)};
  style.SelectedStrong = {white, mid.MultiplyAlpha(0.9)};
  style.Normal = {dark ? BackgroundShades().Shade(-0.25) : mid, std::nullopt};
  style.Muted = dark ? StylePart{panelShades_.Shade(-0.3), PaletteColors::Grey.WithAlpha(191)}
                     : StylePart{inkShades_.Shade(0.3), accent.Shade(-0.1).Blend(ColorRgba::White, 0.8).WithAlpha(191)};
  style.TextSecondary = {text.WithAlpha(178), std::nullopt};
  style.TextTertiary = {text.MultiplyAlpha(0.4), std::nullopt};
  style.Error = {ErrorColor(), std::nullopt};
  style.Warning = {WarningColor(), std::nullopt};
  return style;
}

// SelectedFaint, Error and Warning are not set here and keep the defaults of ControlStyle; a
// control that needs them on this band must get them added.
ControlStyle AppTheme::CreateEntryStyle() const {
  const bool dark = PlatformStyleOption();
  const ColorRgba white = BackgroundShades().Base;
  const ColorRgba mid = AccentMid();
  const geometry::ColorShades accent{ColorRgba::Black, mid, ColorRgba::White};

  ControlStyle style;
  style.Base = FontStyle(Font14(), CornerValue);
  style.Title = FontStyle(TitleFont22());
  style.Background = accent.Shade(-0.2);
  style.Text = {white, mid};
  style.Accent = {BackgroundShades().Shade(0.3), accent.Shade(0.3)};
  style.Selected = {accent.Shade(-0.2), accent.Shade(0.5)};
  style.SelectedStrong = {white, accent.Shade(0.3).MultiplyAlpha(0.9)};
  style.Normal = {BackgroundShades().Shade(0.1), Transparent()};
  style.Muted = dark ? StylePart{OverlayColors().Base, BackgroundShades().Shade(-0.25)}
                     : StylePart{white, accent.Shade(0.05)};
  style.TextSecondary = {BackgroundShades().Shade(0.4), mid};
  style.TextTertiary = {dark ? panelShades_.Base.MultiplyAlpha(0.4) : inkShades_.Base.MultiplyAlpha(0.3), std::nullopt};
  return style;
}

// Emphasis comes almost wholly from the opacity of one white: 0.7, 0.6, 0.5 and 0.2 of its alpha.
// The parts not assigned here, among them Muted, Error and Warning, keep the defaults of
// ControlStyle.
ControlStyle AppTheme::CreateMutedEntryStyle() const {
  const ColorRgba white = BackgroundShades().Base;

  ControlStyle style;
  // No corner is passed, so the body's corner radius stays unset, unlike in the two styles above.
  style.Base = FontStyle(Font14());
  style.Title = FontStyle(TitleFont22());
  style.Background = AccentMid();
  style.Text = {white, std::nullopt};
  style.Accent = {white.MultiplyAlpha(0.6), white.MultiplyAlpha(0.2)};
  style.Selected = {white.MultiplyAlpha(0.5), highlightShades_.Base};
  style.Normal = {white.MultiplyAlpha(0.7), std::nullopt};
  style.TextSecondary = {white.MultiplyAlpha(0.6), std::nullopt};
  style.TextTertiary = {white.MultiplyAlpha(0.6), std::nullopt};
  return style;
}

// --- Layout ---

bool AppTheme::IsWideLayout() const {
  const auto& environment = RequireEnvironment();
  // Comes before the width test, so a phone 800 wide still counts as not wide.
  if (environment.IsPhone()) return false;
  const auto size = environment.ScreenSize();
  return size && size->Width >= WideWidth();
}

bool AppTheme::IsPhoneLandscape() const {
  const auto& environment = RequireEnvironment();
  return environment.IsPhone() && environment.IsLandscape();
}

}  // namespace ui::symbols
