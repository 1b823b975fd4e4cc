// DistributedLoadView: the arrow row of a distributed load.
#include "ui/symbols/scene/DistributedLoadView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "ui/symbols/scene/SymbolIcons.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolValueLayer.h"

namespace ui::symbols {

DistributedLoadView::DistributedLoadView() {
  // The icon keeps a pointer to the member, not its value, and reads the arrow when it is drawn,
  // so it follows later changes of sign. It also captures the view, which must therefore outlive
  // any use of the icon.
  const auto endIcon = [this](double ArrowSpec::*sense) {
    return [this, sense](geometry::IDrawingTarget& target, const geometry::TextLabelStyle& style,
                         const numeric::DoubleVector& origin, const numeric::DoubleVector& size) {
      SymbolIcons::DrawVerticalForce(target, style, origin, size, Arrow().*sense);
    };
  };
  // DrawLabels relies on these numbers: label layer 1 goes with entry 1 for the start, and label
  // layer 3 with entry 2 for the end.
  AddValueLayer(1, 1, endIcon(&ArrowSpec::StartValue));
  AddValueLayer(3, 2, endIcon(&ArrowSpec::EndValue));
  rangeLayer_ = MakeValueLayer(4);
  // The angle, shown only until the editing side supplies the layer that edits it.
  AddValueLayer(4, 0)->SetTakesTouches(false);
}

void DistributedLoadView::Attach(const std::shared_ptr<SceneElement>& item, const std::shared_ptr<SymbolScene>& scene) {
  SymbolView::Attach(item, scene);
  // The range layer is kept in a field of its own, so the view hands it the owner itself, after
  // the base class has attached.
  rangeLayer_->SetOwner(item);
}

std::vector<std::shared_ptr<SymbolValueLayer>> DistributedLoadView::SymbolLayers() const {
  return {PositionLayer(), rangeLayer_, EndPositionLayer()};
}

numeric::DoubleVector DistributedLoadView::StartLabelAnchor(double sv, double m) const {
  // The label sits just beyond the tail of the start arrow. With weights 2 and 4 and a start value
  // of -1, sv is -2 and m is 4, so the distance is half the full length plus the gap. Tail then
  // applies the scale to both parts.
  return Tail(StartPoint(), Arrow().StartValue, labelGap_ + std::fabs(sv) / m * FullLength());
}

LabelPlacement DistributedLoadView::EndLabelPlacement(LabelLanes& lanes, double y) const {
  // Only the settings common to the labels are filled in; the caller must still set X, Anchor and
  // FirstAlignment.
  LabelPlacement placement;
  placement.Strip = &lanes;
  placement.Y = y;
  placement.Direction = numeric::DoubleVector::CreateXY(1.0, 0.0);
  placement.SecondAlignment = 2;
  placement.HorizontalPadding = 1.0;
  return placement;
}

void DistributedLoadView::DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) {
  // LoadValues never returns 0 as its third number, so the divisions by m below need no check.
  const auto [sv, ev, m] = LoadValues();
  const ArrowSpec& arrow = Arrow();
  // A load may run from right to left. The ends then swap their first alignment, so the left label
  // has 0 and the right one 2 in either direction.
  const bool reversed = arrow.Start.X() > arrow.End.X();
  const numeric::DoubleVector startAnchor = StartLabelAnchor(sv, m);
  // While the load is edited in the scene both labels appear even for equal values, so that each
  // end keeps its own.
  if (IsEditedInScene() || EntrySlot(1).Value != EntrySlot(2).Value) {
    LabelPlacement start = EndLabelPlacement(lanes, y);
    start.X = arrow.Start.X();
    start.Anchor = startAnchor;
    start.FirstAlignment = reversed ? 2 : 0;
    const std::array startSpec{ValueLabelSpec{EntrySlot(1), LabelLayer(1), true, true}};
    SymbolLabels::Draw(*this, startSpec, measurer, start);
    LabelPlacement end = EndLabelPlacement(lanes, y);
    end.X = arrow.End.X();
    end.Anchor = Tail(EndPoint(), arrow.EndValue, labelGap_ + std::fabs(ev) / m * FullLength());
    end.FirstAlignment = reversed ? 0 : 2;
    const std::array endSpec{ValueLabelSpec{EntrySlot(2), LabelLayer(3), true, true}};
    SymbolLabels::Draw(*this, endSpec, measurer, end);
    return;
  }
  // Both ends show the same value: one label in the middle stands for both.
  LabelLayer(3)->Label().SetShown(false);
  // The entries are equal in this branch, so the start's value and length serve for both ends.
  const numeric::DoubleVector endAnchor = Tail(EndPoint(), arrow.StartValue, labelGap_ + std::fabs(sv) / m * FullLength());
  LabelPlacement middle = EndLabelPlacement(lanes, y);
  middle.X = (arrow.Start.X() + arrow.End.X()) * 0.5;
  middle.Anchor = numeric::DoubleVector::CreateXY((startAnchor.X() + endAnchor.X()) * 0.5,
                                                  (startAnchor.Y() + endAnchor.Y()) * 0.5);
  middle.FirstAlignment = 1;
  const std::array valueLabel{ValueLabelSpec{EntrySlot(1), LabelLayer(1), true, true}};
  SymbolLabels::Draw(*this, valueLabel, measurer, middle);
}

void DistributedLoadView::DrawSecondLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) {
  const auto [sv, ev, m] = LoadValues();
  LabelPlacement placement = EndLabelPlacement(lanes, y);
  // The angle label goes to the middle in x but takes its anchor from the start arrow. Unlike the
  // value labels, its third setting depends on whether the load is edited in the scene.
  placement.X = (Arrow().Start.X() + Arrow().End.X()) * 0.5;
  placement.Anchor = StartLabelAnchor(sv, m);
  placement.FirstAlignment = 1;
  const std::array valueLabel{ValueLabelSpec{EntrySlot(3), LabelLayer(4), IsEditedInScene(), true}};
  SymbolLabels::Draw(*this, valueLabel, measurer, placement);
}

// This is the length before scaling: symbol size 40 and band offset 7.5 give 37.5. Whoever uses it
// applies Scale once, as ArrowLength and Tail do.
double DistributedLoadView::FullLength() const { return 0.75 * SymbolSize() + BandOffset(); }

double DistributedLoadView::ArrowLength() const {
  // This is the length used for centring, not for drawing. A row with unequal ends is not shifted,
  // so its feet stay on the line. With equal ends, factor 1, scale 0.4 and a full length of 37.5
  // the result is 15, and the feet move by 7.5.
  if (Arrow().StartValue != Arrow().EndValue) return 0.0;
  const double f = Arrow().Shape ? Arrow().Shape->LengthFactor : 0.0;
  return f * Arrow().Scale * FullLength();
}

int DistributedLoadView::GapCount(double width) {
  // The result is at least 1, so DrawSymbol can divide by it even for zero width. A width of 2.5
  // spacings gives 3 gaps, and so does one of exactly 2.
  return static_cast<int>(std::floor(std::fabs(width) / kArrowSpacing)) + 1;
}

std::array<double, 3> DistributedLoadView::LoadValues() const {
  const ArrowSpec& arrow = Arrow();
  const double largest = std::max(arrow.StartWeight, arrow.EndWeight);
  // Without weights there is nothing to scale by, so both ends get half-length arrows of positive
  // sign, and callers still have a divisor other than 0.
  if (largest == 0.0) return {0.5, 0.5, 1.0};
  return {arrow.StartValue * arrow.StartWeight, arrow.EndValue * arrow.EndWeight, largest};
}

void DistributedLoadView::Layout() {
  SymbolView::Layout();
  ArrowSpec& arrow = Arrow();
  const double reach = SymbolSize() + BandOffset();
  // The outline vector is replaced and not changed in place, so a record that shares the old one
  // does not see the new height. With size 40, offset 7.5, value -1 and a start at y = 100, the
  // outline lies at 52.5.
  arrow.OutlineStart = numeric::DoubleVector::CreateXY(arrow.OutlineStart.X(), arrow.Start.Y() + reach * arrow.StartValue);
  arrow.OutlineEnd = numeric::DoubleVector::CreateXY(arrow.OutlineEnd.X(), arrow.End.Y() + reach * arrow.EndValue);
}

numeric::DoubleVector DistributedLoadView::StartPoint() const {
  const numeric::DoubleVector& s = Arrow().Start;
  return numeric::DoubleVector::CreateXY(s.X(), s.Y() - Arrow().StartValue * 0.5 * ArrowLength());
}

numeric::DoubleVector DistributedLoadView::EndPoint() const {
  const numeric::DoubleVector& e = Arrow().End;
  // StartValue is right for the end too: ArrowLength is not 0 only when both values are equal.
  return numeric::DoubleVector::CreateXY(e.X(), e.Y() - Arrow().StartValue * 0.5 * ArrowLength());
}

numeric::DoubleVector DistributedLoadView::Tail(const numeric::DoubleVector& foot, double d, double length) const {
  // The sign of d picks the side of the foot. From (100, 50) with angle pi / 2, scale 0.4, length
  // 37.5 and d = -1, reach is -15 and the tail is at (100, 35).
  const double reach = Arrow().Scale * length * d;
  return numeric::DoubleVector::CreateXY(foot.X() - reach * std::cos(Arrow().Angle),
                                         foot.Y() + reach * std::sin(Arrow().Angle));
}

geometry::Box2D DistributedLoadView::Bounds() const {
  const numeric::DoubleVector start = StartPoint();
  const numeric::DoubleVector end = EndPoint();
  // The full length is taken whatever the weights are, so the box does not shrink when one end is
  // drawn shorter.
  const numeric::DoubleVector a = Tail(start, Arrow().StartValue, FullLength());
  const numeric::DoubleVector b = Tail(end, Arrow().EndValue, FullLength());
  const double x0 = std::min({a.X(), b.X(), start.X(), end.X()});
  const double x1 = std::max({a.X(), b.X(), start.X(), end.X()});
  const double y0 = std::min({a.Y(), b.Y(), start.Y(), end.Y()});
  const double y1 = std::max({a.Y(), b.Y(), start.Y(), end.Y()});
  const double g = Arrow().ExtentFactor.value_or(Arrow().Scale);
  const double c = (x0 + x1) * 0.5;
  // Only the width is scaled, about the middle, in the same way as in DrawSymbol: 0 to 100 with a
  // factor of 0.4 becomes 30 to 70. Change both places together, or box and drawing drift apart.
  const double half = (x1 - x0) * g * 0.5;
  return geometry::Box2D::FromCorners(c - half, y0, c + half, y1);
}

geometry::Vector2D DistributedLoadView::DrawArrow(geometry::IDrawingTarget& target, const geometry::Pen* pen,
                                                  double x, double y, double d, double k, double length,
                                                  double inset, double a) {
  // Laid out along y from the foot, then turned about the foot by pi / 2 - a.
  const double turn = std::numbers::pi / 2.0 - a;
  const double c = std::cos(turn);
  const double s = std::sin(turn);
  // At angle pi / 2 the turn is 0 and points stay as laid out. For other angles the tail lands in
  // the same direction from the foot as Tail computes.
  const auto at = [&](double px, double py) {
    const double dx = px - x;
    const double dy = py - y;
    return geometry::Vector2D::Init(x + dx * c - dy * s, y + dx * s + dy * c);
  };
  // The inset carries the sign of d, so the tip moves from the foot towards the tail by half the
  // pen width and the stroke does not run past the foot.
  const geometry::Vector2D tip = at(x, y + inset);
  const geometry::Vector2D tail = at(x, y + d * k * length);
  target.DrawLine(pen, tip.X, tip.Y, tail.X, tail.Y);
  // The head shrinks with the arrow: for k = 0.4 and d = -1 it is 3 deep and reaches 1.8 to each
  // side.
  const double headY = y + inset + 7.5 * k * d;
  const std::array<geometry::Vector2D, 3> head{at(x - 4.5 * k, headY), tip, at(x + 4.5 * k, headY)};
  target.DrawFigure(pen, head);
  return tail;
}

void DistributedLoadView::DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const {
  // A derived pen loses the style reference; the thinner stroke keeps the symbol's tag.
  const std::shared_ptr<geometry::Pen> drawn =
      (fullPenWidth_ ? geometry::Pen::CopyFrom(pen) : pen.Scaled(0.75))->WithStyleReference(pen.ExtraAttributes());
  // Drawing is relative to the corner of the touch box, so the corner is subtracted from the feet
  // here and added again wherever the scene's curve is asked for a value.
  const geometry::Box2D box = TouchBounds();
  const double ox = box.Start().X();
  const double oy = box.Start().Y();
  const double x0 = StartPoint().X() - ox;
  const double x1 = EndPoint().X() - ox;
  const double y0 = StartPoint().Y() - oy;
  const double g = Arrow().ExtentFactor.value_or(Arrow().Scale);
  const double mid = (x0 + x1) * 0.5;
  const double half = (x1 - x0) * g * 0.5;
  const double left = mid - half;
  const double right = mid + half;
  const auto scene = Scene();
  // Without a scene the curve counts as 0 and the row is flat.
  const auto curveAt = [&](double x) { return scene ? scene->CurveValueAt(x) : 0.0; };
  const double c0 = curveAt(ox + left);
  // The gaps are counted from the width before the extent factor, so a scaled row keeps its number
  // of arrows and they move closer together.
  const int gaps = GapCount(x1 - x0);
  const auto [sv, ev, largest] = LoadValues();
  std::vector<geometry::Vector2D> tails;
  tails.reserve(static_cast<std::size_t>(gaps) + 1);
  for (int i = 0; i <= gaps; ++i) {
    const double t = static_cast<double>(i) / gaps;
    const double x = left + (right - left) * t;
    // The signed value runs evenly from end to end. From -2 to 2 the arrows shorten to nothing in
    // the middle and then point the other way.
    const double v = sv + (ev - sv) * t;
    const double d = std::signbit(v) ? -1.0 : 1.0;
    // Subtracting the curve's value at the left end keeps the first foot at y0 while the others
    // follow the curve: with 4 at the left and 9 at this x, the foot lies at y0 + 5.
    const double y = y0 - c0 + curveAt(ox + x);
    // The shapes are passed without a pen and stroked together at the end. A value of -2 with a
    // largest weight of 4 and scale 0.4 gives the length factor 0.2.
    tails.push_back(DrawArrow(target, nullptr, x, y, d, std::fabs(v / largest) * Arrow().Scale, FullLength(),
                              d * drawn->Width() * 0.5, Arrow().Angle));
  }
  // The collected tails, in order from the start of the load to its end, form the line that joins
  // the arrows.
  target.DrawFigure(nullptr, tails);
  target.StrokePending(drawn.get());
}

}  // namespace ui::symbols
