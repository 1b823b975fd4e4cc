// SpanLabelRow: the chain of dimensions along a horizontal span of a drawing. Given items at
// positions along a member (loads, supports), it labels every gap between consecutive positions
// with its length, centres each label in its gap, stacks labels that would overlap into two
// lanes, and keeps a dimension line with end ticks for every gap in the lane of its label.
//
// The symbol scene and the marker strip of the diagram sections own one row each: they set its
// style set and marker pen, lay it out whenever the items or the drawing size change, and draw
// its markers (the labels themselves are drawn by the layers that own them).
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "numeric/Quantity.h"
#include "services/core/TextRecord.h"
#include "ui/symbols/scene/DrawingStyleSet.h"
#include "ui/symbols/scene/LabelLanes.h"

namespace geometry {
class IDrawingTarget;
class ITextMeasurer;
class Pen;
}  // namespace geometry

namespace util {
struct VisualStyle;
}

namespace ui::symbols {

class ValueLabel;

// What a span row lays out: an item's position along the member and the label that shows the gap
// ending at it.
class SpanLabelItem {
 public:
  virtual ~SpanLabelItem() = default;
  [[nodiscard]] virtual numeric::Quantity Position() const = 0;
  [[nodiscard]] virtual ValueLabel& Label() = 0;
};

// One dimension line at height Y from X1 to X2, with ticks at both ends.
class SpanMarker {
 public:
  SpanMarker() = default;
  SpanMarker(std::shared_ptr<const geometry::Pen> pen, double y, double x1, double x2)
      : pen_(std::move(pen)), y_(y), x1_(x1), x2_(x2) {}

  [[nodiscard]] const std::shared_ptr<const geometry::Pen>& Pen() const { return pen_; }
  void SetPen(std::shared_ptr<const geometry::Pen> pen) { pen_ = std::move(pen); }
  [[nodiscard]] double Y() const { return y_; }
  void SetY(double y) { y_ = y; }
  [[nodiscard]] double X1() const { return x1_; }
  void SetX1(double x) { x1_ = x; }
  [[nodiscard]] double X2() const { return x2_; }
  void SetX2(double x) { x2_ = x; }

  // The line, then the tick at X2, then the tick at X1; a tick reaches 15 (a third of a row,
  // snapped) above and below the line. Each with the marker's pen (pending without one).
  void Draw(geometry::IDrawingTarget& target) const;

 private:
  std::shared_ptr<const geometry::Pen> pen_;
  double y_ = 0.0;
  double x1_ = 0.0;
  double x2_ = 0.0;
};

class SpanLabelRow {
 public:
  // Where an item beyond either end of the span is placed, outside it.
  static constexpr double kOutsideOffset = 22.0;

  SpanLabelRow() = default;

  [[nodiscard]] const DrawingStyleSet& StyleSet() const { return styleSet_; }
  void SetStyleSet(DrawingStyleSet set) { styleSet_ = std::move(set); }
  [[nodiscard]] const LabelLanes& Lanes() const { return lanes_; }
  [[nodiscard]] const std::vector<SpanMarker>& Markers() const { return markers_; }
  [[nodiscard]] const std::shared_ptr<const geometry::Pen>& MarkerPen() const { return markerPen_; }
  void SetMarkerPen(std::shared_ptr<const geometry::Pen> pen) { markerPen_ = std::move(pen); }
  [[nodiscard]] double Top() const { return top_; }
  [[nodiscard]] double StartX() const { return startX_; }
  [[nodiscard]] double Length() const { return length_; }
  [[nodiscard]] double LaneHeight() const { return laneHeight_; }

  // Lays the row out for items in position order: stores the geometry and two new lanes, then
  // labels and places every gap when show is set, or hides every label and keeps no markers.
  // The second- and first-state items (compared by identity; null for none) get those states of
  // DrawingStyleSet::ResolveItemStyle. divisor turns an item's SI position into a fraction of the
  // span (the member length). services::NullReferenceError for a null item.
  void Layout(geometry::ITextMeasurer& measurer, std::span<SpanLabelItem* const> items, bool show,
              const SpanLabelItem* secondStateItem, const SpanLabelItem* firstStateItem,
              const services::TextRecord& format, double divisor, double top, double startX, double length,
              double laneHeight);
  // Draws every marker of the last layout.
  void DrawMarkers(geometry::IDrawingTarget& target) const;

  // Every item's label hidden and made transparent.
  static void HideLabels(std::span<SpanLabelItem* const> items);
  // Labels the gap from the previous position to each item's position (the first from 0), in the
  // middle of the gap, in the first lane that has room (exactly two items share lane 0, the one
  // with more free room beside it moved away by the overlap); a negative or unknown gap is hidden
  // but keeps its marker. An item whose position is not a number of the span (a NaN fraction, as
  // for a zero or NaN divisor) is placed at StartX and its label hidden. Returns the markers.
  std::vector<SpanMarker> LayoutItems(geometry::ITextMeasurer& measurer, std::span<SpanLabelItem* const> items,
                                      const SpanLabelItem* secondStateItem, const SpanLabelItem* firstStateItem,
                                      const services::TextRecord& format, double divisor);
  // Styles the item's label, gives it the text of q (with fixedDigits: 8 significant digits and
  // no unit; without: the format's digits and the unit) as a new label layout, holds its centre
  // within [startX, startX + length], measures it and clamps mid to that range.
  static void SetItemLabel(geometry::ITextMeasurer& measurer, SpanLabelItem& item, const numeric::Quantity& q,
                           double& mid, const util::VisualStyle& style, const services::TextRecord& format,
                           bool fixedDigits, double startX, double length);
  // How far two boxes' x ranges reach into each other: a's end past b's start when positive, else
  // b's end past a's start, at least 0. Boxes are (start x, end x).
  [[nodiscard]] static double OverlapAlongX(double aStart, double aEnd, double bStart, double bEnd);

 private:
  DrawingStyleSet styleSet_;
  LabelLanes lanes_{2, 0.0};
  std::vector<SpanMarker> markers_;
  std::shared_ptr<const geometry::Pen> markerPen_;
  double top_ = 0.0;
  double startX_ = 0.0;
  double length_ = 0.0;
  double laneHeight_ = 0.0;
};

}  // namespace ui::symbols
