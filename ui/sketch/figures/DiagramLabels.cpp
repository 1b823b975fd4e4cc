#include "ui/sketch/figures/DiagramLabels.h"

#include "geometry/drawing/DiagramHelpers.h"

namespace ui::sketch {

using geometry::Box2D;
using geometry::DiagramHelpers;
using numeric::DoubleVector;

double PointLabelItem::Top(bool above) const { return above ? Anchor.Y() - Size.Y() : Anchor.Y(); }
Box2D PointLabelItem::BoxAt(double y) const { return Box2D::Init(X, y, Size.X(), Size.Y()); }
bool PointLabelItem::Matches(const DiagramLabel& label) const { return DiagramHelpers::SameKeyAndNear(*this, label); }

double GroupLabelItem::Top(bool above) const { return above ? Anchor.Y() - Size.Y() : Anchor.Y(); }
Box2D GroupLabelItem::BoxAt(double y) const { return Box2D::Init(X, y, Size.X(), Size.Y()); }
bool GroupLabelItem::Matches(const DiagramLabel& label) const { return DiagramHelpers::SameKey(*this, label); }

DoubleVector DiagramLabelContext::AnchorOf(double px, double py) const {
  return DoubleVector::CreateXY((px - OriginX) * WidthScale + BoxPosition.X(),
                                (py - OriginY) * HeightScale + (BoxPosition.Y() + BoxSize.Y()));
}

}  // namespace ui::sketch
