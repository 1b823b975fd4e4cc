// AppTheme: the application's one concrete theme. It fixes the palette (an accent blue, ink
// greys, a light panel grey, a highlight yellow, an error red and a warning orange), derives
// every named colour from it by one dark/light rule and builds the control and row styles that
// the screens apply.
//
// Every colour and style is computed on each call from the environment's current dark-style
// answer: the same theme answers light values, then dark ones once the platform switches. A
// shade x of a triple (ColorShades::Shade) blends its base toward the third colour for x > 0 and
// toward the first otherwise, per channel in double precision, clamped and truncated; the odd
// alpha of 254 in a few colours comes from that arithmetic and is meant. Where a colour's
// alpha is "x f", the alpha is multiplied by f and truncated (x 0.5 gives 127).
#pragma once

#include <memory>
#include <utility>

#include "geometry/drawing/ColorShades.h"
#include "geometry/values/ColorRgba.h"
#include "geometry/values/PaletteColors.h"
#include "ui/framework/theme/Theme.h"
#include "util/styles/VisualStyle.h"

namespace geometry {
class Pen;
}

namespace ui::symbols {

class AppTheme : public framework::Theme {
 public:
  AppTheme() = default;
  explicit AppTheme(std::shared_ptr<framework::DisplayEnvironment> environment) : Theme(std::move(environment)) {}

  // --- Palette statics ---

  // The accent blue's base in light style.
  static constexpr geometry::ColorRgba BlueLight{255, 42, 106, 188};
  // The accent blue's base in dark style.
  static constexpr geometry::ColorRgba BlueMuted{255, 32, 106, 188};
  // The brand blue: this theme's accent colour, also read by the result styles.
  static constexpr geometry::ColorRgba BlueDark{255, 12, 83, 166};

  // --- The current application theme ---

  // Throws services::NullReferenceError while none is set.
  [[nodiscard]] static std::shared_ptr<AppTheme> Current();
  static void SetCurrent(std::shared_ptr<AppTheme> theme);

  // --- Static members that need a current theme (services::NullReferenceError without one) ---

  // Also known as ContentInset.
  [[nodiscard]] static double CompactGap();
  [[nodiscard]] static double TallRowHeight();
  [[nodiscard]] static double HalfRowHeight();
  // Also known as DiagramHeight.
  [[nodiscard]] static double ListHeight();
  // 66 when the flag is false or the width is below the current theme's regular width (400) or
  // not a number; otherwise 66 + min(max((width - 400) x 0.22, 0), 88), so at most 154.
  // Also known as FrameMargin.
  [[nodiscard]] static double HeightForWidth(bool flag, double width);
  // The current theme's FontB14.
  [[nodiscard]] static geometry::FontSpec SmallFont();
  // The current theme's SurfaceColor.
  [[nodiscard]] static geometry::ColorRgba CurrentSurface();
  // A new second-family font of size 14; needs the framework options, not a theme.
  [[nodiscard]] static geometry::FontSpec CreateFont14();
  // Row styles from the current application theme's default style: a faint overlay fill with
  // the text colour, the body font, an invisible pen of width 0 and corner 5 ...
  [[nodiscard]] static util::VisualStyle CreateBorderedRowStyle();
  // ... the secondary text colour with the body font and corner 5 ...
  [[nodiscard]] static util::VisualStyle CreateRoundedRowStyle();
  // ... and the same with the current theme's Font12.
  [[nodiscard]] static util::VisualStyle CreateRoundedRowStyleWithFont();

  // --- Overrides of the framework theme ---

  // Built afresh on each call.
  [[nodiscard]] framework::ControlStyle DefaultStyle() const override;
  // Pages take the flag.
  [[nodiscard]] bool PageFlag() const override { return true; }
  // 22.
  [[nodiscard]] double HalfRowSpan() const override { return 22.0; }
  // The brand blue BlueDark (12, 83, 166).
  [[nodiscard]] geometry::ColorRgba AccentColor() const override { return BlueDark; }
  // AccentSubtle.
  [[nodiscard]] geometry::ColorRgba SurfaceColor() const override { return AccentSubtle(); }
  // SecondaryBackground: a faint panel behind text inputs.
  [[nodiscard]] geometry::ColorRgba InputFieldColor() const override { return SecondaryBackground(); }
  // A third of a row, snapped: 15.
  [[nodiscard]] double RowInset() const override { return RowThird(); }

  // --- Fields ---

  [[nodiscard]] double NarrowPanelWidth() const { return 275.0; }
  [[nodiscard]] double PanelWidth() const { return 300.0; }
  [[nodiscard]] double WidePanelWidth() const { return 350.0; }
  // 1024 minus the wide panel width: 674.
  [[nodiscard]] double WidePanelRemainder() const { return 1024.0 - WidePanelWidth(); }
  // (black, (40, 40, 40), white)
  [[nodiscard]] const geometry::ColorShades& InkShades() const { return inkShades_; }
  // (black, (246, 199, 55), white). Some drawing styles call it their (amber) AccentRamp;
  // this theme's AccentRamp is the blue one.
  [[nodiscard]] const geometry::ColorShades& HighlightShades() const { return highlightShades_; }
  // (black, (230, 230, 230), white)
  [[nodiscard]] const geometry::ColorShades& PanelShades() const { return panelShades_; }
  // (255, 88, 88)
  [[nodiscard]] geometry::ColorRgba ErrorColor() const { return geometry::PaletteColors::LightRed; }
  // (246, 112, 55). Also known as SignalColor.
  [[nodiscard]] geometry::ColorRgba WarningColor() const { return geometry::PaletteColors::Orange; }

  // --- Colours ---

  // Dark: BlueMuted blended toward white by 0.1; light: (70, 119, 160) blended toward BlueLight
  // by 0.5. Also known as NeutralGrey.
  [[nodiscard]] geometry::ColorRgba AccentMid() const;
  // (black, AccentMid, white). Also known as NeutralRamp.
  [[nodiscard]] geometry::ColorShades AccentRamp() const;
  // Dark: accent shade -0.2; light: accent shade 0.3. Also known as SubtleNeutral.
  [[nodiscard]] geometry::ColorRgba AccentSubtle() const;
  [[nodiscard]] geometry::ColorRgba TextColor() const;
  [[nodiscard]] geometry::ColorRgba LineColor() const;
  [[nodiscard]] geometry::ColorRgba SecondaryText() const;
  [[nodiscard]] geometry::ColorRgba DividerColor() const;
  [[nodiscard]] geometry::ColorRgba SecondaryBackground() const;
  [[nodiscard]] geometry::ColorRgba TertiaryBackground() const;
  // Also known as TertiaryBackground in the list screens.
  [[nodiscard]] geometry::ColorRgba QuaternaryBackground() const;
  // White (dark) or black (light) with alpha 12.
  [[nodiscard]] geometry::ColorRgba FaintOverlay() const;
  [[nodiscard]] geometry::ColorRgba InkTint() const;
  // The default style's text colour, and the same with alpha 76.
  [[nodiscard]] geometry::ColorRgba DefaultStyleForeground() const;
  [[nodiscard]] geometry::ColorRgba DefaultStyleForegroundFaint() const;
  // The thin arrows of the result diagrams: the default style's text colour moved 0.1 toward its
  // background, so they read as text over the diagram fill but recede behind its curve: dark
  // (230, 230, 230) toward the overlay base, light (40, 40, 40) toward white.
  [[nodiscard]] geometry::ColorRgba DiagramArrowColor() const;

  // --- Pens and styles ---

  // AccentStroke1 recoloured: overlay shade 0.09 (dark) or background shade -0.07 (light).
  [[nodiscard]] std::shared_ptr<geometry::Pen> CreateGroupFill() const;
  // A new default pen of width 0.5 in ink shade 0.5 (dark) or background shade -0.3 (light).
  [[nodiscard]] std::shared_ptr<geometry::Pen> CreateHalfWidthPen() const;
  // Fill the error colour, text the error colour blended toward black by 0.6, a new default
  // pen, corner 5.
  [[nodiscard]] util::VisualStyle CreateErrorBadgeStyle() const;
  // The look of a value label that is highlighted or being edited on the keypad: the highlight
  // yellow as its fill (HighlightFill: as it is in light style, darkened by 0.2 in dark style),
  // the text and a pen of width 1 in the yellow's ink (HighlightInk: the yellow darkened by 0.6
  // in light style, 0.9 in dark style), corner 5. The highlighted dimension labels of section
  // figures use the same pair, so every highlighted value reads alike.
  [[nodiscard]] util::VisualStyle CreateEditingLabelStyle() const;
  // The style of controls on an accent-coloured band.
  [[nodiscard]] framework::ControlStyle CreateEntryStyle() const;
  // White content on the accent mid colour.
  [[nodiscard]] framework::ControlStyle CreateMutedEntryStyle() const;

  // --- Layout ---

  // False on a phone whatever its width; otherwise true exactly when the screen size is known
  // and its width is at least the wide width (768).
  [[nodiscard]] bool IsWideLayout() const;
  // The environment's landscape answer on a phone, false on any other device (not asked there).
  // Also known as IsCompactLayout.
  [[nodiscard]] bool IsPhoneLandscape() const;

 private:
  geometry::ColorShades inkShades_{geometry::ColorRgba::Black, geometry::PaletteColors::Charcoal,
                                   geometry::ColorRgba::White};
  geometry::ColorShades highlightShades_{geometry::ColorRgba::Black, geometry::PaletteColors::Yellow,
                                         geometry::ColorRgba::White};
  geometry::ColorShades panelShades_{geometry::ColorRgba::Black, geometry::ColorRgba::FromRgbTriple({230, 230, 230}),
                                     geometry::ColorRgba::White};
};

}  // namespace ui::symbols
