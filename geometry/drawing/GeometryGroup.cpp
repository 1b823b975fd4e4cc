// GeometryGroup: recorded path-building calls.
#include "geometry/drawing/GeometryGroup.h"

namespace geometry {

// Stores each path call as a closure that copies its arguments, so nothing reaches a builder until
// VisitItems replays the list in insertion order.
void GeometryGroup::MoveTo(double x, double y) {
  Add([x, y](IPathBuilder& builder) { builder.MoveTo(x, y); });
}

void GeometryGroup::LineTo(double x, double y) {
  Add([x, y](IPathBuilder& builder) { builder.LineTo(x, y); });
}

void GeometryGroup::AddArc(double centerX, double centerY, double radius, double startAngle, double endAngle,
                           bool clockwise) {
  Add([=](IPathBuilder& builder) { builder.AddArc(centerX, centerY, radius, startAngle, endAngle, clockwise); });
}

void GeometryGroup::VisitItems(IPathBuilder& builder) {
  // Moved out first, so an action that adds to this group while running cannot disturb the loop;
  // its addition waits for the next visit.
  std::vector<Action> actions = std::move(actions_);
  actions_.clear();
  for (const Action& action : actions) action(builder);
}

}  // namespace geometry
