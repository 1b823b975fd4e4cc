// SpanLabelRow: labelling the gaps between positions along a span, in lanes, with dimension
// markers.
#include "ui/symbols/scene/SpanLabelRow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "numeric/QuantityKind.h"
#include "services/core/NumberText.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/scene/ValueLabel.h"
#include "util/styles/VisualStyle.h"

namespace ui::symbols {

using numeric::DoubleVector;
using numeric::Quantity;

namespace {

// The digits of a span label with fixed digits.
constexpr int kSpanLabelDigits = 8;

// Layout passes every item through here, shown or hidden, so a null entry throws at its turn in
// the loop, after the items before it have been changed. The pair step of LayoutItems dereferences
// the items directly because its loop has already made this check.
SpanLabelItem& RequireSpanItem(SpanLabelItem* item) {
  if (item == nullptr) throw services::NullReferenceError("a span label row needs every item");
  return *item;
}

// The box is right only once the label has been measured and its anchor set, so LayoutItems calls
// this after its loop.
geometry::Box2D SpanLabelBox(const ValueLabel& label) {
  return geometry::Box2D::CenteredAt(label.Geometry().Placement().Anchor, label.Geometry().Size());
}

// Moves only the label: the marker was stored with its own coordinates and keeps its ends.
void MoveSpanLabel(ValueLabel& label, double dx) {
  const DoubleVector& anchor = label.Geometry().Placement().Anchor;
  label.Geometry().Placement().Anchor = DoubleVector::CreateXY(anchor.X() + dx, anchor.Y());
}

}  // namespace

// With y_ at 100 and a third of a row at 15, each tick runs from 85 to 115. x1_ may lie to the
// right of x2_, as for items out of order, and the drawing is the same.
void SpanMarker::Draw(geometry::IDrawingTarget& target) const {
  const double h = framework::Theme::RowThird();
  const geometry::Pen* pen = pen_.get();
  target.DrawLine(pen, x1_, y_, x2_, y_);
  target.DrawLine(pen, x2_, y_ - h, x2_, y_ + h);
  target.DrawLine(pen, x1_, y_ - h, x1_, y_ + h);
}

void SpanLabelRow::Layout(geometry::ITextMeasurer& measurer, std::span<SpanLabelItem* const> items, bool show,
                          const SpanLabelItem* secondStateItem, const SpanLabelItem* firstStateItem,
                          const services::TextRecord& format, double divisor, double top, double startX,
                          double length, double laneHeight) {
  // LayoutItems reads these fields and places ranges into lanes_, so they are set before it runs.
  // The lanes are made anew so that labels of an earlier layout take up no room in this one.
  top_ = top;
  startX_ = startX;
  length_ = length;
  laneHeight_ = laneHeight;
  lanes_ = LabelLanes(2, laneHeight);
  if (show) {
    markers_ = LayoutItems(measurer, items, secondStateItem, firstStateItem, format, divisor);
  } else {
    HideLabels(items);
    // Without this, DrawMarkers would go on drawing the dimension lines of the last shown layout.
    markers_.clear();
  }
}

void SpanLabelRow::DrawMarkers(geometry::IDrawingTarget& target) const {
  for (const SpanMarker& marker : markers_) marker.Draw(target);
}

void SpanLabelRow::HideLabels(std::span<SpanLabelItem* const> items) {
  for (SpanLabelItem* entry : items) {
    ValueLabel& label = RequireSpanItem(entry).Label();
    label.SetShown(false);
    label.MakeTransparent();
  }
}

std::vector<SpanMarker> SpanLabelRow::LayoutItems(geometry::ITextMeasurer& measurer,
                                                  std::span<SpanLabelItem* const> items,
                                                  const SpanLabelItem* secondStateItem,
                                                  const SpanLabelItem* firstStateItem,
                                                  const services::TextRecord& format, double divisor) {
  std::vector<SpanMarker> markers;
  markers.reserve(items.size());
  const bool pair = items.size() == 2;
  // The first gap starts at the span's start and is measured from 0. The NaN below is never used
  // in a subtraction, as the first flag guards it.
  double previousX = startX_;
  double previousValue = std::numeric_limits<double>::quiet_NaN();
  bool first = true;
  for (SpanLabelItem* entry : items) {
    SpanLabelItem& item = RequireSpanItem(entry);
    const Quantity position = item.Position();
    const double v = position.BaseValue();
    const double t = v / divisor;
    // A fraction that is not a number (a zero or NaN divisor, a NaN position) has no place on the
    // span: the item goes to the span's start and its label is hidden.
    const bool placed = !std::isnan(t);
    // With a start of 100, a length of 400 and a divisor of 8, position 2 gives t = 0.25 and x =
    // 200. Position 10 gives t = 1.25 and lands at 100 + 400 + 22 = 522, however far past the end
    // it is.
    double x = startX_;
    if (t > 1.0) {
      x = startX_ + length_ + kOutsideOffset;
    } else if (t < 0.0) {
      x = startX_ - kOutsideOffset;
    } else if (placed) {
      x = startX_ + t * length_;
    }
    // The label's number comes from the positions, not from the drawn x, so a gap to an item
    // outside the span still shows its true length.
    const double d = first ? v : v - previousValue;
    const util::VisualStyle style = styleSet_.ResolveItemStyle(&item == firstStateItem, &item == secondStateItem);
    const Quantity q = Quantity::FromBaseValue(numeric::QuantityKind::Length, d)
                           .WithDisplayUnit(position.EffectiveDisplayUnit());
    double mid = (previousX + x) / 2.0;
    // This call may change mid to keep the label inside the span, and it measures the label, so
    // the width and the lane can only be worked out after it.
    SetItemLabel(measurer, item, q, mid, style, format, /*fixedDigits=*/true, startX_, length_);
    ValueLabel& label = item.Label();
    const double w = label.Geometry().Size().X();
    // Hidden labels are given to the lanes too. A pair ignores the lane found here and settles its
    // overlap after the loop.
    std::int32_t lane = lanes_.Place(LaneRange(mid - w / 2.0, mid + w / 2.0), /*add=*/true);
    if (pair) lane = 0;
    // The comparison is false for NaN as well as for a negative gap, so both are hidden, while a
    // gap of 0 is shown.
    label.SetShown(placed && q.Value() >= 0.0);
    const double y = top_ + laneHeight_ / 2.0 + (lanes_.LaneHeight() + LabelLanes::Spacing) * lane;
    label.Geometry().Placement().Anchor = DoubleVector::CreateXY(mid, y);
    // The marker takes the unclamped ends of the gap, so its line can reach outside the span while
    // its label stays within it.
    markers.emplace_back(markerPen_, y, previousX, x);
    if (!label.Shown()) label.MakeTransparent();
    previousX = x;
    // A NaN position is carried on, so the gap after it is NaN and hidden as well; the item after
    // that is measured normally again.
    previousValue = v;
    first = false;
  }

  if (pair) {
    // Two labels share lane 0: when they meet, the one with more free room beside it moves away.
    ValueLabel& a = items[0]->Label();
    ValueLabel& b = items[1]->Label();
    const geometry::Box2D boxA = SpanLabelBox(a);
    const geometry::Box2D boxB = SpanLabelBox(b);
    // Written as a negation so that equal left edges make the first item the left one.
    const bool aLeft = !(boxB.X() < boxA.X());
    ValueLabel& leftLabel = aLeft ? a : b;
    ValueLabel& rightLabel = aLeft ? b : a;
    const geometry::Box2D& left = aLeft ? boxA : boxB;
    const geometry::Box2D& right = aLeft ? boxB : boxA;
    if (left.Intersects(right)) {
      // std::max and std::min keep their first argument when either is NaN, as the rule wants.
      const double roomLeft = std::max(left.X() - startX_, 0.0);
      // With a span from 100 to 400 and labels at 100 to 160 and 150 to 210, the left room is 0,
      // the right room 190 and the overlap 10, so the right label moves by 10. Equal room also
      // moves the right one. The move is capped by the room, so it pushes no label past the span's
      // end, even if some overlap remains.
      const double roomRight = std::max(startX_ + length_ - right.Right(), 0.0);
      const double overlap = OverlapAlongX(left.X(), left.Right(), right.X(), right.Right());
      if (roomLeft > roomRight) {
        MoveSpanLabel(leftLabel, -std::min(overlap, roomLeft));
      } else {
        MoveSpanLabel(rightLabel, std::min(overlap, roomRight));
      }
    }
  }
  return markers;
}

void SpanLabelRow::SetItemLabel(geometry::ITextMeasurer& measurer, SpanLabelItem& item, const Quantity& q,
                                double& mid, const util::VisualStyle& style, const services::TextRecord& format,
                                bool fixedDigits, double startX, double length) {
  // The style, text and limits go in before Update, which measures the label; the clamp comes last
  // because it needs the measured width.
  ValueLabel& label = item.Label();
  label.Geometry().ApplyStyle(style);
  std::string text = services::NumberText::FormatQuantityValue(
      q, format, /*keepTrailingZeros=*/false, /*raisedExponent=*/false, /*currentCulture=*/true,
      fixedDigits ? std::optional<int>(kSpanLabelDigits) : std::nullopt, /*showUnit=*/!fixedDigits);
  label.Geometry().Placement().Layout = geometry::LabelLayout::InitWithContent(std::move(text));
  label.Geometry().SetMinX(startX);
  label.Geometry().SetMaxX(startX + length);
  label.Update(measurer);
  label.Geometry().ClampCentre(label.Geometry().Size().X(), mid);
}

// LayoutItems calls this only for boxes that intersect, with the left one first. The order
// matters: 0 to 10 and 6 to 20 give 10 - 6 = 4, but swapped they would give 20.
double SpanLabelRow::OverlapAlongX(double aStart, double aEnd, double bStart, double bEnd) {
  const double reach = aEnd - bStart;
  if (reach > 0.0) return reach;
  return std::max(bEnd - aStart, 0.0);
}

}  // namespace ui::symbols
