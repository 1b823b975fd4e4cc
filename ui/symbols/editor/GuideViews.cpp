// The spring and vertical-guide views.
#include "ui/symbols/editor/GuideViews.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/values/Vector2D.h"
#include "ui/symbols/editor/SpanGeometry.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolIcons.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolValueLayer.h"
#include "ui/symbols/scene/ViewLabelParts.h"

namespace ui::symbols {

namespace {

// The box of half extents about the point, normalised.
geometry::Box2D GuideBox(const numeric::DoubleVector& centre, double halfWidth, double halfHeight) {
  // CenteredAt takes a full size, so the half extents are doubled: half extents 0 and 15 give a
  // box 0 wide and 30 high about the centre.
  return geometry::Box2D::CenteredAt(centre, numeric::DoubleVector::CreateXY(2.0 * halfWidth, 2.0 * halfHeight))
      .Normalized();
}

}  // namespace

// --- Spring ---

SpringSymbolView::SpringSymbolView() {
  // The slot is read inside the callback, not here, so the icon takes the direction the value has
  // when it is called; slot 1 and layer 6 are paired the same way in DrawLabels.
  AddValueLayer(6, 0, IconOf(&SymbolIcons::DrawVerticalForce, [this] { return ShownSlot(1).DirectionFactor(); }));
  AddValueLayer(5, 0, IconOf(&SymbolIcons::DrawHorizontalForce, [this] { return ShownSlot(2).DirectionFactor(); }));
  // Editing would ask the element for an angle a support record does not have.
  AddValueLayer(9, 0)->SetTakesTouches(false);
  AddValueLayer(8, 0)->SetTakesTouches(false);
}

void SpringSymbolView::DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) {
  // Each pair is a slot and the layer that shows it, and has to match the layers added in the
  // constructor: slot 1 in layer 6, slot 2 in layer 5, slot 3 in layer 8.
  const std::array valueLabels{ReactionSpec(*this, 3, 8), ReactionSpec(*this, 1, 6), ReactionSpec(*this, 2, 5)};
  SymbolLabels::Draw(*this, valueLabels, measurer, SupportPlacement(*this, lanes, y));
}

void SpringSymbolView::DrawSecondLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) {
  const std::array valueLabels{
      ValueLabelSpec{EntrySlot(3), LabelLayer(9), State() == SymbolViewState::Edited, false}};
  SymbolLabels::Draw(*this, valueLabels, measurer, SupportPlacement(*this, lanes, y));
}

// For scale 1, symbol size 40 and band offset 8 this gives 48 * 0.375 = 18.
double SpringSymbolView::CoilSize() const { return Arrow().Scale * (SymbolSize() + BandOffset()) * 0.375; }

// The coil itself reaches 0.4 CoilSize to either side of the point, so the drawing is wider than
// this box.
geometry::Box2D SpringSymbolView::Bounds() const { return GuideBox(Arrow().Start, 0.0, CoilSize()); }

void SpringSymbolView::DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const {
  const double s = CoilSize();
  const numeric::DoubleVector a = Position();
  // Starting at the point's own height leaves dy at 0 for an element off the member, and the coil
  // then keeps its unstretched length.
  double axisY = a.Y();
  const auto item = Item();
  const auto scene = Scene();
  // The axis height is made relative to the top of the touch bounds, so that it can be compared
  // with a.Y().
  if (item && item->IsPlaced() && scene) axisY = SpanGeometry::AxisHeight(*scene) - TouchBounds().Start().Y();
  const double dy = std::fabs(axisY - a.Y());
  // One turn's height. The bars lie 3 w apart, centred midway between point and axis: s = 8 and dy
  // = 20 give w = 11, with bars at top - 6.5 and top + 26.5, whose middle is top + 10.
  const double w = (dy + 3.0 * s) / 4.0;
  const double top = std::min(a.Y(), axisY);
  const double y0 = top - 1.5 * s - 0.2 * w;
  const double xl = a.X() - 0.4 * s;
  const double xr = a.X() + 0.4 * s;
  for (int i = 0; i < 4; ++i) {
    const double base = y0 + i * w;
    // The first stroke of turn 0 and the second of turn 3 are level and form the end bars; every
    // other stroke slopes. Each turn ends at base + w on the left, where the next begins, so the
    // zigzag has no gaps.
    target.DrawLine(nullptr, xl, base + (i == 0 ? 0.7 * w : 0.0), xr, base + 0.7 * w);
    target.DrawLine(nullptr, xr, base + 0.7 * w, xl, base + (i == 3 ? 0.7 * w : w));
  }
  target.StrokePending(&pen);
}

// --- Vertical guide ---

VerticalGuideSymbolView::VerticalGuideSymbolView() {
  AddValueLayer(5, 0, IconOf(&SymbolIcons::DrawHorizontalForce, [this] { return ShownSlot(2).DirectionFactor(); }));
}

void VerticalGuideSymbolView::DrawLabels(geometry::ITextMeasurer& measurer, LabelLanes& lanes, double y) {
  const std::array valueLabels{ReactionSpec(*this, 2, 5)};
  SymbolLabels::Draw(*this, valueLabels, measurer, SupportPlacement(*this, lanes, y));
}

// The band offset is left out here but counts in HalfLength, so a larger band lengthens the rails
// without growing the block.
double VerticalGuideSymbolView::BlockHalfSide() const { return Arrow().Scale * SymbolSize() * 0.1; }

double VerticalGuideSymbolView::HalfLength() const { return Arrow().Scale * (SymbolSize() + BandOffset()) * 0.5; }

geometry::Box2D VerticalGuideSymbolView::Bounds() const { return GuideBox(Arrow().Start, RailOffset(), HalfLength()); }

void VerticalGuideSymbolView::DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const {
  const numeric::DoubleVector a = Position();
  const double r = BlockHalfSide();
  const double h = HalfLength();
  // The rails stand at twice the block's half side, leaving a gap of r on either side: r = 4 puts
  // the block's sides 4 and the rails 8 from the point.
  target.DrawLine(nullptr, a.X() - 2.0 * r, a.Y() - h, a.X() - 2.0 * r, a.Y() + h);
  target.DrawLine(nullptr, a.X() + 2.0 * r, a.Y() - h, a.X() + 2.0 * r, a.Y() + h);
  // The block as a figure round its corners: every target adds a pen-less figure to the pending
  // outline, while not every one takes a rectangle without a pen. The figure runs on along the
  // first side, so its first corner is joined as the others are.
  const geometry::Vector2D block[] = {{a.X() - r, a.Y() - r}, {a.X() + r, a.Y() - r}, {a.X() + r, a.Y() + r},
                                      {a.X() - r, a.Y() + r}, {a.X() - r, a.Y() - r}, {a.X() + r, a.Y() - r}};
  target.DrawFigure(nullptr, block);
  // The rails and the block were added without a pen, so this one call strokes them all.
  target.StrokePending(&pen);
}

}  // namespace ui::symbols
