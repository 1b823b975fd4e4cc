/*
 * Walks a row of elements from left to right, adding widths and side margins. Measure only sums
 * them, while Union also frames each child at the running position; neither keeps anything between
 * calls.
 */
#include "ui/calculation/styles/ViewBounds.h"

#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/elements/Element.h"

namespace ui::calculation {

namespace {

// Throws when the loop reaches the absent child, so Union has by then already framed the children
// before it.
framework::Element& RowChild(const std::shared_ptr<framework::Element>& child) {
  if (!child) throw services::NullReferenceError("ViewBounds: a child of the row is absent");
  return *child;
}

}  // namespace

numeric::DoubleVector ViewBounds::Measure(Children children, double rowHeight) {
  double total = 0.0;
  for (const auto& child : children) {
    const framework::Element& element = RowChild(child);
    const framework::Margins margins = element.Margins();
    total = total + element.Measure().X() + margins.Left + margins.Right;
  }
  return numeric::DoubleVector::CreateXY(total, rowHeight);
}

numeric::DoubleVector ViewBounds::Union(Children children, const numeric::DoubleVector& origin, double rowHeight) {
  const double originX = origin.X();
  double x = originX;
  const double y = origin.Y();
  for (const auto& child : children) {
    framework::Element& element = RowChild(child);
    numeric::DoubleVector size = element.Measure();
    size.SetY(rowHeight);
    const framework::Margins margins = element.Margins();
    element.SetFrame(geometry::Box2D::Init(x + margins.Left, y + margins.Top, size.X(), size.Y()));
    // From origin 10, a child 40 wide with side margins of 5 is framed at 15 and moves x to 60;
    // alone in the row it gives a returned width of 50.
    x = x + (size.X() + margins.Left + margins.Right);
  }
  return numeric::DoubleVector::CreateXY(x - originX, rowHeight);
}

}  // namespace ui::calculation
