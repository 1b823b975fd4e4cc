/*
 * Derives the keypad's colours and fonts from the current application theme. BuildControlStyle is
 * the common source: the unit styles and the four styles of a KeypadStyle are blends of its base
 * or title style with one of its colour parts. The ruler's style is put together separately but
 * starts from the same key face. A current theme must exist before any of these builders is
 * called, since its pointer is used unchecked.
 */
#include "ui/sketch/values/KeypadStyles.h"

#include <optional>

#include "ui/symbols/theme/AppTheme.h"

namespace ui::sketch {
namespace {

using geometry::ColorRgba;
using symbols::AppTheme;

// Moved toward white by t in dark style, toward black by t in light style.
ColorRgba TowardContrast(const ColorRgba& color, bool dark, double t) {
  return ColorRgba::Blend(color, dark ? ColorRgba::White : ColorRgba::Black, t);
}

ColorRgba KeyFaceOf(const AppTheme& theme, bool dark) { return TowardContrast(theme.SecondaryBackground(), dark, 0.1); }

framework::ControlStyle BuildControlStyle(const AppTheme& theme, bool dark) {
  const ColorRgba face = KeyFaceOf(theme, dark);
  // The palettes swap roles: in dark style the text takes the background shade, in light style the
  // ink shade.
  const ColorRgba text = dark ? theme.BackgroundShades().Base : theme.InkShades().Base;
  const framework::ControlStyle defaults = theme.DefaultStyle();
  framework::ControlStyle style;
  style.Base.Font = theme.Font22();
  // Larger than half of the largest key (66 / 2 = 33), so the limit in KeypadKey::DrawBackground
  // turns square keys into circles.
  style.Base.CornerRadius = 44.0;
  style.Title.Font = theme.TitleFont22();
  style.Title.CornerRadius = 44.0;
  style.Background = face;
  // The second colour moves the key face, already shifted by 0.1, further the same way: 0.35
  // toward white in dark style, 0.12 toward black in light style.
  style.Text = {text, TowardContrast(face, dark, dark ? 0.35 : 0.12)};
  style.Accent = {ColorRgba::Blend(theme.InkShades().Base, theme.InkShades().Positive, 0.2),
                  theme.BackgroundShades().Shade(-0.05)};
  style.Selected = defaults.Selected;
  style.SelectedStrong = defaults.SelectedStrong;
  style.Normal = {text, TowardContrast(face, dark, dark ? 0.25 : 0.18)};
  return style;
}

// The member pointer picks the colour part to lay over the base style, so the three unit styles
// differ in that part alone. The font is replaced after the blend, because the base brings font
// 22; its corner radius stays.
util::VisualStyle UnitStyle(const framework::StylePart framework::ControlStyle::*part) {
  const auto theme = AppTheme::Current();
  const framework::ControlStyle style = BuildControlStyle(*theme, theme->PlatformStyleOption());
  util::VisualStyle unit = util::VisualStyle::Blend(style.Base, style.*part, std::nullopt);
  unit.Font = theme->Font14();
  return unit;
}

}  // namespace

ColorRgba KeypadStyles::KeyFace() {
  const auto theme = AppTheme::Current();
  return KeyFaceOf(*theme, theme->PlatformStyleOption());
}

framework::ControlStyle KeypadStyles::ControlStyle() {
  const auto theme = AppTheme::Current();
  return BuildControlStyle(*theme, theme->PlatformStyleOption());
}

framework::ControlStyle KeypadStyles::RulerControlStyle() {
  const auto theme = AppTheme::Current();
  const bool dark = theme->PlatformStyleOption();
  // A share of 1.0 gives plain white in light style, whatever the key face is.
  const ColorRgba face = ColorRgba::Blend(KeyFaceOf(*theme, dark), ColorRgba::White, dark ? 0.6 : 1.0);
  const ColorRgba ink = theme->InkShades().Base;
  framework::ControlStyle style;
  style.Base.Font = theme->Font14();
  style.Background = face;
  style.Text = {ink, std::nullopt};
  // Lines are fainter than labels: the ink is moved toward the face by half in dark style and by
  // 0.7 in light style.
  style.Normal = {ColorRgba::Blend(ink, face, dark ? 0.5 : 0.7), std::nullopt};
  return style;
}

util::VisualStyle KeypadStyles::UnitNormal() { return UnitStyle(&framework::ControlStyle::Normal); }
util::VisualStyle KeypadStyles::UnitPressed() { return UnitStyle(&framework::ControlStyle::Accent); }
util::VisualStyle KeypadStyles::UnitSelected() { return UnitStyle(&framework::ControlStyle::Selected); }

// Takes all four styles from one control style, so they agree with each other even if the theme
// changes later; a new look needs a new KeypadStyle.
KeypadStyle::KeypadStyle() {
  const framework::ControlStyle style = KeypadStyles::ControlStyle();
  keyNormal_ = util::VisualStyle::Blend(style.Base, style.Text, std::nullopt);
  accentNormal_ = util::VisualStyle::Blend(style.Title, style.Text, std::nullopt);
  keyPressed_ = util::VisualStyle::Blend(style.Base, style.Accent, std::nullopt);
  accentPressed_ = util::VisualStyle::Blend(style.Title, style.Accent, std::nullopt);
}

}  // namespace ui::sketch
