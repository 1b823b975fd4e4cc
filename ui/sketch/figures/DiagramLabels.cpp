/*
 * Maps data points to anchors in the drawing, derives candidate label boxes from them and tests
 * whether a candidate repeats an accepted label.
 */
#include "ui/sketch/figures/DiagramLabels.h"

#include "geometry/drawing/DiagramHelpers.h"

namespace ui::sketch {

using geometry::Box2D;
using geometry::DiagramHelpers;
using numeric::DoubleVector;

double LabelItem::Top(bool above) const { return above ? Anchor.Y() - Size.Y() : Anchor.Y(); }
Box2D LabelItem::BoxAt(double y) const { return Box2D::Init(X, y, Size.X(), Size.Y()); }

bool PointLabelItem::Matches(const DiagramLabel& label) const { return DiagramHelpers::SameKeyAndNear(*this, label); }

bool GroupLabelItem::Matches(const DiagramLabel& label) const { return DiagramHelpers::SameKey(*this, label); }

// The box's bottom is its y plus its height, so y grows downward and larger values rise only with
// a negative HeightScale: with box y 10, height 100, OriginY 0 and scale -2, py 30 lands at 50.
DoubleVector DiagramLabelContext::AnchorOf(double px, double py) const {
  return DoubleVector::CreateXY((px - OriginX) * WidthScale + BoxPosition.X(),
                                (py - OriginY) * HeightScale + (BoxPosition.Y() + BoxSize.Y()));
}

}  // namespace ui::sketch
