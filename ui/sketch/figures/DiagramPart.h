// DiagramPart: the routines a result figure calls for each part of a diagram: place the part in
// its box, draw its curve, arrows and baseline and its caption, then build and draw its value
// labels (group labels at once, point labels later as callouts with drop lines).
//
// The routines hold no state. The style they read is the series' results::ResultStyle, the
// label options its results::CurveOptions. The names the diagram renderer uses for them, and the
// members here that stand for them:
//
//   DiagramStyle                  ResultStyle
//     ShowArrows                    DrawArrows
//     ArrowsAtBaseline              ArrowsForPositive (arrows whose head is at the baseline)
//     ArrowsAtTips                  ArrowsForNegative (arrows whose head is at the tip)
//     ArrowHeads                    ArrowHeads
//     CurvePen, CurveFill           Stroke, Fill
//     AxisPen                       SecondaryPen
//     Title, ValueText, Subtitle    LabelText, SecondLabelText, NoteText
//     TextColor, SubtitleColor      LabelColor, NoteColor
//     TickColor                     ValueTextColor
//     PositiveSuffix, NegativeSuffix  PositiveSuffix, NegativeSuffix
//     LabelZeroPositions            PartOption
//     ShowLabels                    ShowMarks
//     the title's label style       Label
//   DiagramLabelOptions           CurveOptions
//     NumberFormat, FormatOption    FormatText, SignificantDigits (with the user's Units)
//     Negate, ValueFactor           Inverted, OutlineScale
//
// The row builder of the result charts names these routines otherwise; each of its names is the
// routine here with the same behaviour:
//
//   ScaledExtent (curve, position, row size, arrows)      Place, of a source made from the curve
//   CreateFill (style, frame, target)                      DrawCurve
//   ApplyStyle (style, frame, target)                      DrawArrows
//   PlaceLabel (style, frame, target)                      DrawAxis
//   DrawMarker (style, frame, target, flag, position, size)  DrawCaption
//   Build (element, style, options, curve, frame, target,  BuildLabels (the element's two point
//     collector, position, size, cache)                      sequences, the drawn texts, recent boxes)
//   ApplyStyleAndLabels (style, frame, target, collector,  DrawLabelCallouts (the pair BuildLabels
//     position, size, parts, extra)                          returned, extra as the drop lines' y)
//   DrawTextMarker                                         DrawTextMarker
//
// Degenerate parts draw what they can and never fail: a part placed in a box without width or
// height (or with one that is not a number) draws nothing at all; a part whose values span
// nothing (see HasSpan) draws its baseline and caption, but no curve, arrows or labels. An arrow
// whose tip lies on the baseline gets no head.
//
// Every routine that draws text or arrows reads the current application theme (fonts and the
// arrow colour), which start-up installs; without one it fails with services::NullReferenceError.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/BoolVector.h"
#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "ui/results/curves/ResultStyle.h"
#include "ui/sketch/figures/DiagramLabels.h"

namespace geometry {
class IDrawingTarget;
}
namespace ui::results {
struct CurveOptions;
struct DiagramCurve;
}
namespace ui::symbols {
class RecentBoxes;
}

namespace ui::sketch {

// One part of a result figure as its data gives it, relative to the box it is drawn in: x from 0
// at the box's left edge over the box width, y from 0 at its lower edge over the box height
// (negative values lie above the lower edge).
struct DiagramPartSource {
  // The quantity-kind tag of the values (numeric::QuantityKindTags): their unit and format.
  std::string_view KindTag;
  // The curve's outline.
  numeric::DoubleVector PathXs;
  numeric::DoubleVector PathYs;
  // The baseline (its x scaled by WidthFactor); the first and last entries are its ends.
  numeric::DoubleVector AxisYs;
  numeric::DoubleVector AxisXs;
  // The arrows: x, the y of each tip, and per arrow whether its head is at the baseline. Absent
  // when the part has none.
  numeric::DoubleVector ArrowXs;
  numeric::DoubleVector ArrowYs;
  numeric::BoolVector ArrowFlags;
  // Factors on the box width and height for the baseline and the labelled values.
  double WidthFactor = 1.0;
  double HeightFactor = 1.0;
  // The data x that maps to the box's left edge and the data value that maps to the baseline.
  double OriginX = 0.0;
  double OriginY = 0.0;
  // The points whose values get group labels: 2-element vectors (position, value).
  std::vector<numeric::BoundedVector> LabelPoints;

  // False when the values span nothing: the height factor is not a finite number other than 0,
  // or no y of the outline is a finite number off the baseline (an all-zero part of a figure
  // whose common range is (0, 0)).
  [[nodiscard]] bool HasSpan() const;

  // The part a result figure makes of a diagram curve: its outline, baseline (the extent) and
  // resampled points as arrows, its scales as the factors, its start and the lower end of its
  // range as the origins, and its label points.
  [[nodiscard]] static DiagramPartSource FromCurve(const results::DiagramCurve& curve);
};

// The figure's two point sequences, labelled as point labels, and the style of those labels.
struct PointLabelSource {
  std::span<const numeric::BoundedVector> First;
  std::span<const numeric::BoundedVector> Second;
  geometry::TextLabelStyle LabelStyle;
};

// A part placed in its box, in drawing coordinates.
struct DiagramPart {
  // The box width × WidthFactor and the box height × HeightFactor.
  double WidthScale = 0.0;
  double HeightScale = 0.0;
  numeric::DoubleVector PathXs;
  numeric::DoubleVector PathYs;
  // Absent when placed without arrows.
  numeric::DoubleVector ArrowXs;
  numeric::DoubleVector ArrowYs;
  numeric::BoolVector ArrowFlags;
  // The baseline: its first and last x are its ends, its first y is its height.
  numeric::DoubleVector AxisXs;
  numeric::DoubleVector AxisYs;
  // The box has a positive, finite width and height.
  bool HasBox = false;
  // The source's values span something (DiagramPartSource::HasSpan).
  bool HasSpan = false;

  // Places the source in the box at position p of size z = (w, h): x = rel × w + p.x,
  // y = rel × h + (p.y + h); the baseline's x with w × WidthFactor. Without arrows the three
  // arrow members stay absent. Position and size need two components (std::out_of_range).
  [[nodiscard]] static DiagramPart Place(const DiagramPartSource& source, const numeric::DoubleVector& position,
                                         const numeric::DoubleVector& size, bool withArrows);

  // The outline filled and stroked, stroked or filled, as the style has a stroke and a fill.
  void DrawCurve(const results::ResultStyle& style, geometry::IDrawingTarget& target) const;
  // When the style draws arrows: a line from the baseline to each tip of the kinds the style
  // shows, with a head at the baseline or the tip (half width 4m, length 6m with
  // m = min(1, |tip − baseline| / 6)) when it draws heads; pen 0.5 in the theme's arrow colour.
  // Arrow y and flag lists shorter than the x list fail with std::out_of_range at the first
  // missing entry.
  void DrawArrows(const results::ResultStyle& style, geometry::IDrawingTarget& target) const;
  // The baseline lengthened by 8 at both ends, with the style's secondary pen when it has one.
  void DrawAxis(const results::ResultStyle& style, geometry::IDrawingTarget& target) const;
  // The style's texts in the margin left of the part, centred on the box's middle height.
  void DrawCaption(const results::ResultStyle& style, geometry::IDrawingTarget& target, bool showExtra,
                   const numeric::DoubleVector& position, const numeric::DoubleVector& size) const;

  // Draws a title and below it a subtitle centred on (x, y): the title (or the value text in its
  // place, which measures and draws itself) in the theme's 14-point label font and the label
  // colour, the subtitle one line lower in the theme's 12-point font and the note colour; an
  // extra text, when asked for and given, in 12 points centred on (x2, y). Empty texts are
  // treated as none.
  static void DrawTextMarker(const results::ResultStyle& style, geometry::IDrawingTarget& target,
                             const results::ResultStyle::MarkerText& title,
                             const results::ResultStyle::MarkerText& value, bool showExtra,
                             const results::ResultStyle::MarkerText& subtitle, std::string_view extra, double y,
                             double x, double x2);

  // --- Value labels ---

  // Builds the group labels of the source's labelled points (they take their places in the
  // recent boxes) and the point labels of the figure's two sequences. Without ShowMarks nothing
  // is drawn and no point labels are returned; else the group labels that no point label stands
  // beside (less than 1 apart in x) are drawn, and the point labels returned for
  // DrawLabelCallouts.
  [[nodiscard]] PointLabels BuildLabels(const PointLabelSource& points, const results::ResultStyle& style,
                                        const results::CurveOptions& options, const DiagramPartSource& source,
                                        geometry::IDrawingTarget& target, DrawnTexts& drawnTexts,
                                        const numeric::DoubleVector& boxPosition, const numeric::DoubleVector& boxSize,
                                        symbols::RecentBoxes& boxes) const;

  // The group labels of the points: those with a non-zero value, the largest magnitude first
  // (equal magnitudes in their given order), then those with a zero value; each group without
  // repeated texts. A value label goes above a positive value and below any other, and to the
  // other side when a recent box overlaps it there; a position label is centred on its point.
  // A label whose box, shrunk by 2, still overlaps a recent box is dropped; an accepted one adds
  // that shrunk box to the recent boxes. Needs a context with a target and recent boxes.
  [[nodiscard]] static std::vector<DiagramLabel> BuildGroupLabels(std::span<const numeric::BoundedVector> points,
                                                                  const DiagramLabelContext& context);
  [[nodiscard]] static std::vector<DiagramLabel> BuildGroupLabelsFor(std::span<const numeric::BoundedVector> points,
                                                                     const DiagramLabelContext& context);
  // A point label at every point, its anchor mirrored with Negate, above a positive value (below
  // with Negate), its text the point's own value with the style's suffix for its sign; a label
  // with the text of one less than 1 to its left or right is dropped. Needs a context with a
  // target.
  [[nodiscard]] static std::vector<DiagramLabel> BuildPointLabels(const results::ResultStyle& style,
                                                                  std::span<const numeric::BoundedVector> points,
                                                                  const DiagramLabelContext& context);
  // The text's size in the style's font, plus twice the paddings.
  [[nodiscard]] static numeric::DoubleVector MeasureLabel(geometry::IDrawingTarget& target, std::string_view text,
                                                          const geometry::TextLabelStyle& style);
  // Moves x right to lo, then left so that the span x .. x + width ends at hi at the latest.
  static void ClampSpan(double& x, double width, double lo, double hi);
  // x limited to the box's horizontal range.
  [[nodiscard]] static double ClampX(const geometry::Box2D& box, double x);

  // Group labels: a position label whose text was drawn already is skipped; each other label gets
  // a tick 3 long (pen 1.5: vertical in the stroke's colour at a position, or in the value text
  // colour when the series has no stroke; horizontal in the value text colour at a value) and its
  // text in its box.
  static void DrawValueLabels(const results::ResultStyle& style, geometry::IDrawingTarget& target,
                              std::span<const DiagramLabel> labels, DrawnTexts& drawnTexts);
  // With ShowMarks: the drop lines of the second labels, those of the first (lengthened from y to
  // 44 below the box), then the callouts of the second and of the first.
  void DrawLabelCallouts(const results::ResultStyle& style, geometry::IDrawingTarget& target, DrawnTexts& drawnTexts,
                         const numeric::DoubleVector& boxPosition, const numeric::DoubleVector& boxSize,
                         std::span<const DiagramLabel> first, std::span<const DiagramLabel> second, double y) const;
  // Per label: with the long-line flag a line from (anchor x, y) to 44 below the box in the
  // theme's group colour; then a white line from the baseline to the anchor. Pens 1 wide, crisp.
  void DrawDropLines(geometry::IDrawingTarget& target, std::span<const DiagramLabel> labels, bool longLines,
                     const numeric::DoubleVector& boxPosition, const numeric::DoubleVector& boxSize, double y) const;
  // Per label: its box moved 12 away from the anchor, a pointer 14 wide reaching 12 towards the
  // anchor and overlapping the box by the style's corner radius, filled with the style's
  // background, then the text in the box. A position label whose text was drawn is skipped.
  static void DrawCallouts(geometry::IDrawingTarget& target, std::span<const DiagramLabel> labels,
                           DrawnTexts& drawnTexts);
};

}  // namespace ui::sketch
