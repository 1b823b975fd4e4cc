/*
 * Stacks elements vertically, either framing them or only adding up their heights. Arranging and
 * measuring share one hidden test, so both agree on which children advance the position. Rows of
 * three columns build on both paths: the cells are measured first to find the row's height, then
 * each is arranged at its final y. Nothing is kept between calls; results live in the elements'
 * frames and the returned sizes.
 */
#include "ui/framework/elements/StackLayout.h"

#include <cmath>

#include "geometry/drawing/Box2D.h"
#include "ui/framework/elements/Element.h"

namespace ui::framework {

namespace {

// The larger of the two, NaN when either is NaN (std::max keeps its first argument then).
double MaxPropagatingNaN(double a, double b) {
  // Both operands are tested because a comparison with NaN is false, so the next line alone would
  // return a and lose a NaN in b.
  if (std::isnan(a) || std::isnan(b)) return std::nan("");
  return a < b ? b : a;
}

}  // namespace

bool StackLayout::TakesSpace(const ILayoutItem& item) {
  // An override wins even when it is false: an element that reports itself hidden still takes
  // space then.
  const auto hidden = item.HiddenOverride();
  return !(hidden.has_value() ? *hidden : item.IsHidden());
}

numeric::DoubleVector StackLayout::Arrange(const Element& container, const numeric::DoubleVector& origin,
                                           double width, double spacing) {
  return ArrangeItems(container.Children(), origin, width, spacing);
}

numeric::DoubleVector StackLayout::ArrangeItems(std::span<const std::shared_ptr<Element>> items,
                                                const numeric::DoubleVector& origin, double width, double spacing) {
  const double x = origin.X();
  double y = origin.Y();
  for (const auto& child : items) {
    const Margins margin = child->Margin();
    const double innerWidth = width - margin.Horizontal();
    const double height = child->MeasureHeight(innerWidth);
    child->SetFrame(geometry::Box2D::FromPositionAndSize(numeric::DoubleVector::CreateXY(x + margin.Left, y + margin.Top),
                                                         numeric::DoubleVector::CreateXY(innerWidth, height)));
    if (const auto hidden = child->HiddenOverride()) child->SetHidden(*hidden);
    // With origin y 10, spacing 5, no margins and visible heights 20 and 30, the frames start at
    // 10 and 35, y ends at 70 and the returned height is 60.
    if (TakesSpace(*child)) y += height + spacing + margin.Vertical();
  }
  return numeric::DoubleVector::CreateXY(width, y - origin.Y());
}

double StackLayout::Measure(const Element& container, double width, double spacing) {
  return MeasureItems(container.Children(), width, spacing);
}

double StackLayout::MeasureItems(std::span<const std::shared_ptr<Element>> items, double width, double spacing) {
  double total = 0.0;
  for (const auto& child : items) {
    if (TakesSpace(*child)) total += child->MeasureHeight(width) + spacing + child->Margin().Vertical();
  }
  return total;
}

double StackLayout::ArrangeTriples(std::span<const TripleRow> rows, bool bottomAlign, double top, double x1, double w1,
                                   double x2, double w2, double x3, double w3, double spacing) {
  double y = top;
  for (const auto& row : rows) {
    const double h1 = Measure(*row.First, w1, 0.0);
    const double h2 = Measure(*row.Second, w2, 0.0);
    const double h3 = Measure(*row.Third, w3, 0.0);
    const double rowHeight = MaxPropagatingNaN(MaxPropagatingNaN(h1, h2), h3);
    const auto place = [&](const Element& cell, double x, double w, double h) {
      // Cell heights 20, 50 and 30 make a row of 50, so bottom alignment moves the cells down by
      // 30, 0 and 20.
      const double offset = bottomAlign ? rowHeight - h : 0.0;
      Arrange(cell, numeric::DoubleVector::CreateXY(x, y + offset), w, spacing);
    };
    place(*row.First, x1, w1, h1);
    place(*row.Second, x2, w2, h2);
    place(*row.Third, x3, w3, h3);
    y += rowHeight;
  }
  return y - top;
}

}  // namespace ui::framework
