// StackLayout: the stacking rules of the screens (children one below the other at a width, and
// rows of three columns), with the triple row and the layout pair of the same module.
//
// Positions and sizes are in points, y growing downwards. A container's layout children are its
// Children, in order. Nothing is checked or caught; NaN widths and heights pass through.
#pragma once

#include <any>
#include <memory>
#include <span>

#include "numeric/DoubleVector.h"
#include "ui/framework/elements/LayoutItem.h"

namespace ui::framework {

class Element;

// One row of three columns, each a container (wrap a list of elements in a plain view).
struct TripleRow {
  std::shared_ptr<Element> First;
  std::shared_ptr<Element> Second;
  std::shared_ptr<Element> Third;
};

// Two references and a flag that screens keep together; no layout rule reads it.
struct LayoutPair {
  std::any First;
  std::any Second;
  bool Flag = false;
};

class StackLayout {
 public:
  // Places the container's children one below the other from the origin (which is not changed):
  // each child is measured at the width less its horizontal margins and framed inside its
  // margins; a child that takes space moves the position down by its height, the spacing and its
  // vertical margins (so the height used includes the spacing after the last one); a hidden child
  // is framed at the current position without moving it. A child's HiddenOverride, when set, is
  // written with SetHidden. Returns (width, height used); callers that want the bottom add the
  // origin's y.
  static numeric::DoubleVector Arrange(const Element& container, const numeric::DoubleVector& origin, double width,
                                       double spacing);
  // Arrange over the elements in the list's order instead of the container's children: for a
  // container whose stacking order differs from the order its views are shown in.
  static numeric::DoubleVector ArrangeItems(std::span<const std::shared_ptr<Element>> items,
                                            const numeric::DoubleVector& origin, double width, double spacing);
  // The height Arrange would use, with every child measured at the full width.
  [[nodiscard]] static double Measure(const Element& container, double width, double spacing);
  // Measure over the elements in the list's order.
  [[nodiscard]] static double MeasureItems(std::span<const std::shared_ptr<Element>> items, double width,
                                           double spacing);
  // Lays out rows of three containers side by side from `top`: each row is as high as its highest
  // container at spacing 0 (a NaN height makes the row NaN); with bottomAlign the three contents
  // end on the same line. No spacing between rows. Returns the total height.
  static double ArrangeTriples(std::span<const TripleRow> rows, bool bottomAlign, double top, double x1, double w1,
                               double x2, double w2, double x3, double w3, double spacing);
  // Not hidden: the HiddenOverride when set, else IsHidden.
  [[nodiscard]] static bool TakesSpace(const ILayoutItem& item);
};

}  // namespace ui::framework
