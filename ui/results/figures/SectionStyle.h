// SectionStyle: the style object of a result section that draws a figure: nine sub-styles, one
// per fixed series of the figure (the main values as a filled area and as a line, the second
// values as a filled outline, the two limit lines and the four regions where a curve passes a
// limit), four arrays of sub-styles for the individual load-case curves, and the colours, opacity
// and line width the series styles are derived from.
//
// Styles are values: a section style owns its sub-styles, and a sub-style's result style is
// replaced whole, never changed through a shared reference. The four arrays are immutable once
// made and shared by reference; none (a null array) is a figure without load cases.
//
// Every operation that reads colours, pens or fonts reads the current application theme and
// fails through the strict guard when none is installed (RequireTheme).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/values/ColorRgba.h"
#include "ui/calculation/styles/SectionSubStyle.h"
#include "ui/results/curves/ResultStyle.h"
#include "ui/results/figures/ThemeGuard.h"

namespace geometry {
class Pen;
}

namespace ui::results {

using calculation::SectionSubStyle;

// An immutable array of sub-styles; null is no array at all.
using SubStyleArray = std::shared_ptr<const std::vector<SectionSubStyle>>;

class SectionStyle : private ThemeRequired {
 public:
  // The nine sub-styles made new; the limit lines and the four regions with an empty label text,
  // the regions also with their marks off; the four arrays the shared empty array; the colours of
  // the current theme: fill AccentSubtle (SubtleNeutral), opacity 0.6, line and curve line colour
  // DefaultStyleForegroundFaint (DimmedForeground), exceedance colour UtilizationColor::HighStop,
  // line width 1.0.
  SectionStyle();

  SectionSubStyle MainArea;
  SectionSubStyle MainLine;
  SectionSubStyle SecondArea;
  SectionSubStyle UpperLimitLine;
  SectionSubStyle LowerLimitLine;
  SectionSubStyle MainAboveUpper;
  SectionSubStyle MainBelowLower;
  SectionSubStyle SecondAboveUpper;
  SectionSubStyle SecondBelowLower;

  SubStyleArray CurveAreas;
  SubStyleArray CurveAboveUpperAreas;
  SubStyleArray CurveBelowLowerAreas;
  SubStyleArray CurveLines;

  // The alpha factor of the fills.
  double Opacity = 0.6;

  [[nodiscard]] const geometry::ColorRgba& FillColor() const { return fillColor_; }
  void SetFillColor(const geometry::ColorRgba& color) { fillColor_ = color; }
  [[nodiscard]] const geometry::ColorRgba& LineColor() const { return lineColor_; }
  void SetLineColor(const geometry::ColorRgba& color) { lineColor_ = color; }
  [[nodiscard]] const geometry::ColorRgba& CurveLineColor() const { return curveLineColor_; }
  void SetCurveLineColor(const geometry::ColorRgba& color) { curveLineColor_ = color; }
  [[nodiscard]] const geometry::ColorRgba& ExceedanceColor() const { return exceedanceColor_; }
  void SetExceedanceColor(const geometry::ColorRgba& color) { exceedanceColor_ = color; }
  [[nodiscard]] double LineWidth() const { return lineWidth_; }
  void SetLineWidth(double width) { lineWidth_ = width; }

  // The fill and exceedance colours with their alpha replaced by AlphaOf(Opacity), computed afresh
  // on every read.
  [[nodiscard]] geometry::ColorRgba FillColorWithOpacity() const;
  [[nodiscard]] geometry::ColorRgba ExceedanceColorWithOpacity() const;

  // The note text of the main line's result style (the style is replaced by a changed copy).
  void SetMainNoteText(ResultStyle::MarkerText text);

  // The one shared empty array the four arrays start as.
  [[nodiscard]] static const SubStyleArray& EmptyArray();

  // The integer part of opacity × 255.0 (0.6 gives 153, 0.999 gives 254), held to 0..255; an
  // opacity that is not a number gives 0.
  [[nodiscard]] static std::int32_t AlphaOf(double opacity);

  // A dashed pen of the colour: width 0.5, dash style 1, five on, five off.
  [[nodiscard]] static std::shared_ptr<geometry::Pen> CreateLimitPen(const geometry::ColorRgba& color);

  // UtilizationColor::FromRatio of the ratio, or of 0.5 when there is none.
  [[nodiscard]] static geometry::ColorRgba ColorForRatio(std::optional<double> ratio);

  // A new result style for a series of this section: the theme's half-width pen as its secondary
  // pen, a new default pen in the section's line colour and width as its stroke, the theme's text
  // colour and the empty label part. Callers change texts and colours on their copy.
  [[nodiscard]] ResultStyle CreateResultStyle() const;

  // Sets up the result styles of the fixed series from the current colours: the main area's fill,
  // the second area's pens, fill, text colour and label, and the four regions' exceedance fill
  // without a stroke. The main line and the limit lines are left as they are (the content styles
  // the main line, the figure build the limit lines).
  void CreateSeries();

 private:
  geometry::ColorRgba fillColor_;
  geometry::ColorRgba lineColor_;
  geometry::ColorRgba curveLineColor_;
  geometry::ColorRgba exceedanceColor_;
  double lineWidth_ = 1.0;
};

}  // namespace ui::results
