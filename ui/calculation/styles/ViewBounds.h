// ViewBounds: measures and places framework elements in one horizontal row, the row counterpart
// of the framework's top-to-bottom StackLayout.
//
// A child's width is the width of its Measure() vector; its left and right margins widen the row
// (the left one also moves the child); its top margin moves it down. Union sets the height
// component of each child's Measure() vector to the row height: an element that returns its own
// size object (its RequestedSize) keeps that height afterwards, by design.
//
// An absent child or size is services::NullReferenceError; a size of fewer than two components
// std::out_of_range. Hidden children are measured and placed like the others.
#pragma once

#include <memory>
#include <span>

#include "numeric/DoubleVector.h"

namespace ui::framework {
class Element;
}

namespace ui::calculation {

class ViewBounds {
 public:
  using Children = std::span<const std::shared_ptr<framework::Element>>;

  // (sum over the children of width + left margin + right margin, row height).
  [[nodiscard]] static numeric::DoubleVector Measure(Children children, double rowHeight);

  // Frames the children left to right from the origin (which is not changed): each at the
  // position moved by its left and top margins, with its width and the row height; the position
  // then moves right by width + left + right. Returns (position x − origin x, row height); an
  // empty row places nothing and returns (0, row height).
  static numeric::DoubleVector Union(Children children, const numeric::DoubleVector& origin, double rowHeight);
};

}  // namespace ui::calculation
