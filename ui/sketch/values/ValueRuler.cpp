/*
 * Maps values to heights on a draggable scale and back, and draws the scale. SetRange picks the
 * step size and centres the value; each pointer move then shifts the offset, holds it within the
 * limits, reports the value under the centre line and asks for a redraw. Drawing uses the same
 * offset, so marks and reported value move together. Layout must set the half height before
 * drawing, but the centre value does not depend on it.
 */
#include "ui/sketch/values/ValueRuler.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingPath.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/values/Vector2D.h"
#include "numeric/DecimalMath.h"
#include "services/core/NumberText.h"
#include "ui/framework/theme/Theme.h"

namespace ui::sketch {
namespace {

using numeric::Decimal;

// 4.4 and 8.8 as exact decimals, for the arithmetic on values.
const Decimal kHalfTickDecimal = Decimal::FromParts(44, 1, false);
// This, the 8.8 in PositionOf and MajorSpacing (88 = 10 x 8.8, 35.2 = 4 x 8.8) describe one
// spacing and must change together.
const Decimal kTickDecimal = Decimal::FromParts(88, 1, false);

// The largest whole number at or below the value.
Decimal FloorOf(const Decimal& value) {
  // Truncation goes towards zero, so a negative fraction needs one less: -2.5 truncates to -2 and
  // becomes -3, while -2 stays.
  const Decimal whole = value.Truncate();
  return value.IsNegative() && whole != value ? whole - Decimal(1) : whole;
}

// Both limits are inclusive, and an absent one does not restrict.
bool WithinLimits(const Decimal& v, const std::optional<Decimal>& minimum, const std::optional<Decimal>& maximum) {
  return !(minimum && v < *minimum) && !(maximum && v > *maximum);
}

}  // namespace

// The exponent is the first argument: 2 gives 100 in decimal steps, 1 gives 2 in US customary
// ones. MinorStep then yields 10 and 0.5.
Decimal ValueRuler::MajorStep() const { return numeric::DecimalMath::Power(exponent_, Decimal(Base())); }

Decimal ValueRuler::MinorStep() const { return MajorStep() / Decimal(Subdivisions()); }

Decimal ValueRuler::SnappedValue() const {
  const Decimal major = MajorStep();
  // A value of 250 with major step 100 snaps to 200, and -250 to -300.
  return FloorOf(value_ / major) * major;
}

double ValueRuler::TickSpacing() {
  (void)framework::Theme::Current();  // the spacing is a theme metric: a fifth of its 44-point row
  return 8.8;
}

void ValueRuler::SetRange(const Decimal& value, const std::optional<Decimal>& minimum,
                          const std::optional<Decimal>& maximum, bool usCustomary) {
  // The fields and the exponent must be set before ClampOffset, which measures distances through
  // MinorStep.
  value_ = value;
  minimum_ = minimum;
  maximum_ = maximum;
  usCustomary_ = usCustomary;
  const Decimal span = minimum && maximum ? Decimal::Abs(*maximum - *minimum) : Decimal::Abs(value);
  std::int32_t e = -1;
  if (span > Decimal(0)) {
    // log10 and log2 keep exact powers exact (log(x) / log(b) does not: 1000 would give 2.9999…).
    const double s = span.ToDouble();
    const double power = usCustomary ? std::log2(s) : std::log10(s);
    // A span of 1000 gives 3 - 1 = 2, so major steps of 100 and minor ones of 10. Spans of 0.1 or
    // less all end at -2, which stops the steps from shrinking further; a zero span keeps -1.
    e = static_cast<std::int32_t>(std::ceil(power)) - 1;
    if (e < -1) e = -2;
  }
  // Two powers lower for binary steps: a span of 16 gives 4 - 1 - 2 = 1, a major step of 2 and a
  // minor one of 0.5.
  exponent_ = usCustomary ? e - 2 : e;
  offset_ = CentreOffset;
  ClampOffset();
  Refresh();
}

Decimal ValueRuler::ValueAt(const Decimal& p, const Decimal& r) const {
  // Moving up the scale, or dragging it down, raises the value. With p equal to r, an offset of
  // 4.4 gives Value and 13.2 gives one minor step more.
  return value_ + (r - p + Decimal::FromDouble(offset_) - kHalfTickDecimal) * MinorStep() / kTickDecimal;
}

double ValueRuler::PositionOf(const Decimal& v) const {
  return halfHeight_ + offset_ - CentreOffset - (v.ToDouble() - value_.ToDouble()) * 8.8 / MinorStep().ToDouble();
}

// Half height and offset cancel out, leaving 8.8 points per minor step, positive for values above
// Value. Clamping therefore works before the first layout.
double ValueRuler::DistanceTo(const Decimal& v) const { return PositionOf(value_) - PositionOf(v); }

Decimal ValueRuler::CentreValue() const {
  const Decimal minor = MinorStep();
  return (ValueAt(Decimal(0), Decimal(0)) / minor).Round(0) * minor;
}

Decimal ValueRuler::CurrentValue() const {
  // Rounding can step past a limit that is no whole minor step: with step 10 and maximum 996, the
  // centre rounds to 1000 and is brought back to 996.
  return numeric::DecimalMath::Clamp(CentreValue(), minimum_.value_or(Decimal::MinValue),
                                     maximum_.value_or(Decimal::MaxValue));
}

void ValueRuler::ClampOffset() {
  // std::min and std::max hand back their first argument when the comparison fails, so an offset
  // that is not a number stays as it is.
  if (maximum_) offset_ = std::min(offset_, DistanceTo(*maximum_) + CentreOffset);
  // For value 5, limits 0 and 10 and minor step 0.1, the offset stays between -435.6 and 444.4.
  if (minimum_) offset_ = std::max(offset_, DistanceTo(*minimum_) + CentreOffset);
}

void ValueRuler::TouchBegan(const numeric::DoubleVector& point) { lastTouch_ = point; }

void ValueRuler::TouchMoved(const numeric::DoubleVector& point) {
  offset_ += (point - lastTouch_).Y();
  ClampOffset();
  // The point is stored even when the offset was clamped, so dragging back from a limit moves the
  // scale at once. It is stored before the callback runs, so a callback that ranges the ruler anew
  // leaves the drag's reference point current.
  lastTouch_ = point;
  if (valueChanged_) valueChanged_(CurrentValue());
  Refresh();
}

void ValueRuler::LayoutChildren() { halfHeight_ = Bounds().Height() * 0.5; }

void ValueRuler::OnPointerPressedCore(framework::PointerInput& input) { TouchBegan(input.Position); }

void ValueRuler::OnPointerMovedCore(framework::PointerInput& input) { TouchMoved(input.Position); }

// The face is part of the ruler's own drawing, bracketed by its region.
void ValueRuler::DrawBackground(geometry::IDrawingTarget& /*target*/) {}

void ValueRuler::DrawContent(geometry::IDrawingTarget& target) {
  const geometry::Box2D bounds = Bounds();
  const double w = bounds.Width();
  const double h = bounds.Height();
  const double s = MajorSpacing();
  const auto theme = framework::Theme::Current();
  target.BeginRegion(bounds);
  const geometry::SolidBrush face(style_.Background);
  geometry::DrawingTargetExtensions::DrawBox(target, &face, bounds, w * 0.5);

  const geometry::ColorRgba lineColor = style_.Normal.Main;
  const auto tickPen = theme->AccentStroke1()->WithColor(lineColor);
  const auto spinePen = theme->AccentStroke1()->WithColor(lineColor);
  const auto centrePen = theme->AccentStroke2()->WithColor(lineColor);
  const geometry::FontSpec font = theme->Font12();
  const geometry::SolidBrush labelBrush(style_.Text.Main);

  // The spine ends at the limits while they are in view; without a limit it runs to the edge.
  const double top = maximum_ ? std::clamp(PositionOf(*maximum_), 0.0, h) : 0.0;
  const double bottom = minimum_ ? std::clamp(PositionOf(*minimum_), 0.0, h) : h;
  target.DrawLine(centrePen.get(), 0.0, h / 2, w, h / 2);
  target.DrawLine(spinePen.get(), w / 2, top, w / 2, bottom);

  const double arm = w * static_cast<double>(0.1F);
  const geometry::SolidBrush triangleBrush(centrePen->Color());
  const std::array<geometry::Vector2D, 3> left{{{0.0, h / 2 - arm}, {arm, h / 2}, {0.0, h / 2 + arm}}};
  const std::array<geometry::Vector2D, 3> right{{{w, h / 2 - arm}, {w - arm, h / 2}, {w, h / 2 + arm}}};
  for (const auto& points : {left, right}) {
    geometry::DrawingPath path;
    path.AddFigure(points, geometry::FigureEnd::Closed);
    target.FillPath(&triangleBrush, path);
  }

  // A position or size that is not a finite number has no tick rows (floor to an integer would be
  // undefined and the row loop unbounded); and no drawing walks more than MaxTickRows rows.
  const double start = std::ceil((-2.0 * s - halfHeight_ - offset_) / s);
  // The rows start above the top edge and run past the bottom one, so partly visible rows are
  // drawn. With spacing 88, height 440 and offset 4.4, start is -4 and end 5.
  const double end = start + h / s + 4.0;
  if (std::isfinite(start) && std::isfinite(end) && std::abs(start) < 1e9) {
    const auto first = static_cast<std::int64_t>(start);
    const Decimal major = MajorStep();
    const Decimal snapped = SnappedValue();
    // This share of a major step is 4.4 points in both systems (0.05 x 88, 0.125 x 35.2) and
    // cancels the centring offset.
    const double c = usCustomary_ ? 0.125 : 0.05;
    // Shifts the rows down by the part of Value above its snapped tick: 250 with step 100 gives
    // 0.5, so label 200 sits 44 points below the centre.
    const double fraction = ((value_ - snapped) / major).ToDouble();
    const int subdivisions = Subdivisions();
    const Decimal reference = Decimal::FromDouble(halfHeight_);
    int rows = 0;
    for (std::int64_t q = first; static_cast<double>(q) <= end && rows < MaxTickRows; ++q, ++rows) {
      const Decimal v = snapped - Decimal(q) * major;
      const double y = halfHeight_ + offset_ + s * (static_cast<double>(q) - c) + fraction * s;
      if (!WithinLimits(v, minimum_, maximum_)) continue;
      for (int i = 0; i < subdivisions; ++i) {
        // Minor ticks go upwards from the label, towards larger values; i = 0 is the major tick
        // itself.
        const double yi = y - s * i / subdivisions;
        if (!std::isfinite(yi)) continue;
        if (WithinLimits(ValueAt(Decimal::FromDouble(yi), reference), minimum_, maximum_)) {
          target.DrawLine(tickPen.get(), w / 2, yi, w / 2 - w * 0.05, yi);
        }
      }
      const std::string label =
          services::NumberText::FormatSignificant(3, !rulerOnly_, !rulerOnly_, true, false, v.ToDouble());
      geometry::DrawingTargetExtensions::DrawTextCentered(target, label, font, &labelBrush, w * 0.5, y);
    }
  }
  target.EndRegion();
}

}  // namespace ui::sketch
