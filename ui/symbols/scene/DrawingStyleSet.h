// DrawingStyleSet: the one style value from which the sketch, the diagram sections, the symbol
// drawings, the result rows and the list screens take their strokes, fills and text styles.
//
// A set is a plain value: a builder makes one from the current application theme (reading its
// dark-style answer once), holders keep a copy, and a copy is changed only by replacing it. Each
// builder fills only the fields it needs; the others keep the empty value, whose colours have
// all four channels 0 (not ColorRgba::Transparent, which is a white of alpha 0). Pens are shared
// references, so every copy of a set shares them; nothing changes a set's pens after it is built.
#pragma once

#include <memory>
#include <optional>

#include "geometry/figures/ThemePalette.h"
#include "geometry/values/ColorRgba.h"
#include "util/styles/VisualStyle.h"

namespace geometry {
class Pen;
}

namespace ui::symbols {

struct DrawingStyleSet {
  // The symbol scene draws no axis line, end lines, value scales, selection guides or span
  // dimension. True in the four screen builders.
  bool Compact = false;
  // The symbol scene frames every element that is not selected. True in the standard and
  // alternate builders.
  bool FrameElements = false;
  // The width of the main stroke and the base of the derived pens.
  double LineWidth = 0.0;
  // The value labels of dimmed symbol views stay shown; no builder sets it.
  bool ShowDimmedLabels = false;
  geometry::ColorRgba LineColor;
  // Absent: the line colour at half alpha.
  std::optional<geometry::ColorRgba> SecondaryLineColor;
  // Absent: half the line width.
  std::optional<double> SecondaryLineWidth;
  // Strong contrast, drawn at half width.
  geometry::ColorRgba InkColor;
  geometry::ColorRgba FaintInkColor;
  // The highlight colour from the theme's amber shades.
  geometry::ColorRgba AccentColor;
  // From the control style's accent option (option 1).
  geometry::ColorRgba AlternateFillColor;
  // The base text style of items and labels.
  util::VisualStyle TextStyle;
  // Laid over an item in the first state, and in the second (ResolveItemStyle).
  util::VisualStyle FirstStateStyle;
  util::VisualStyle SecondStateStyle;
  // The box of a list item: fill, text colour, border pen, corner radius.
  util::VisualStyle ItemStyle;
  util::VisualStyle SecondaryTextStyle;
  // A bold 12-point label on a translucent background.
  util::VisualStyle TagStyle;
  // A bold 14-point heading.
  util::VisualStyle HeadingStyle;
  std::optional<double> ThinLineWidth;
  // The section palette (ThemePalette::ForName).
  std::optional<geometry::figures::ThemePalette> Palette;
  // A wide light stroke.
  std::shared_ptr<const geometry::Pen> WidePen;
  // A 0.5-wide stroke in the theme's line colour.
  std::shared_ptr<const geometry::Pen> ThinPen;
  // A switch whose meaning the drawings that read it decide; the sketch view sets it on its own
  // sets.
  bool OptionD = false;
  std::shared_ptr<const geometry::Pen> SecondThinPen;
  // A 1.0-wide stroke in the theme's line colour, dashed 2.5 on, 2.5 off.
  std::shared_ptr<const geometry::Pen> DashedPen;

  // --- Builders: each reads AppTheme::Current() (services::NullReferenceError without one) ---

  // The sketch, the diagram sections, the result rows and the symbol scene.
  [[nodiscard]] static DrawingStyleSet CreateStandard();
  // The flat variant of the standard set.
  [[nodiscard]] static DrawingStyleSet CreateAlternate();
  // Over the theme's muted entry style, with the default section palette.
  [[nodiscard]] static DrawingStyleSet CreateMuted();
  // Light colours without a dark-style choice of its own.
  [[nodiscard]] static DrawingStyleSet CreatePlain();
  [[nodiscard]] static DrawingStyleSet CreateCompact();
  // The list screens.
  [[nodiscard]] static DrawingStyleSet CreateList();

  // --- Pens: a new pen on every call ---

  // LineColor at LineWidth.
  [[nodiscard]] std::shared_ptr<geometry::Pen> CreateLinePen() const;
  // SecondaryLineColor, else LineColor at half alpha; SecondaryLineWidth, else half LineWidth.
  [[nodiscard]] std::shared_ptr<geometry::Pen> CreateSecondaryLinePen() const;
  // InkColor at half LineWidth.
  [[nodiscard]] std::shared_ptr<geometry::Pen> CreateInkPen() const;
  // FaintInkColor at LineWidth.
  [[nodiscard]] std::shared_ptr<geometry::Pen> CreateFaintInkPen() const;
  // AccentColor at LineWidth.
  [[nodiscard]] std::shared_ptr<geometry::Pen> CreateAccentPen() const;

  // The style of one drawn item: each field from the first of the first-state style (when
  // firstState), the second-state style (when secondState), ItemStyle and TextStyle that sets it.
  [[nodiscard]] util::VisualStyle ResolveItemStyle(bool firstState, bool secondState) const;
};

}  // namespace ui::symbols
