#include "ui/calculation/pages/EditedRow.h"

#include "ui/sketch/values/ResultRow.h"

namespace ui::calculation {

namespace {

// Depth first: a row's frame is relative to its parent, so the parents' origins are added on
// the way down.
std::optional<geometry::Box2D> FindEditedRowBelow(const framework::Element& parent, double x, double y) {
  for (const auto& child : parent.Children()) {
    if (!child || child->Hidden()) continue;
    const geometry::Box2D frame = child->Frame();
    const double childX = x + frame.X();
    const double childY = y + frame.Y();
    if (const auto* row = dynamic_cast<const sketch::ResultRow*>(child.get())) {
      if (row->Layer() && row->Layer()->IsEditing()) {
        return geometry::Box2D::Init(childX, childY, frame.Width(), frame.Height());
      }
    }
    if (auto found = FindEditedRowBelow(*child, childX, childY)) return found;
  }
  return std::nullopt;
}

}  // namespace

std::optional<geometry::Box2D> FindEditedRowFrame(const framework::Element& body) {
  return FindEditedRowBelow(body, 0.0, 0.0);
}

}  // namespace ui::calculation
