// RecentBoxes: the window of recently placed label boxes.
#include "ui/symbols/scene/RecentBoxes.h"

#include <algorithm>
#include <string>

#include "services/guard/Guard.h"

namespace ui::symbols {

// Boxes enter at the back of a deque and leave from the front, so Overlaps, walking backwards,
// meets the latest label first and stops at the first hit.
RecentBoxes::RecentBoxes(std::int32_t capacity) : capacity_(capacity) {
  if (capacity < 1) {
    services::Guard::Fail(services::Guard::Strict(),
                          "a window of recent boxes needs a capacity of at least 1, not " + std::to_string(capacity),
                          nullptr, 1, std::nullopt, 1);
  }
}

bool RecentBoxes::Overlaps(const geometry::Box2D& box) const {
  return std::any_of(boxes_.rbegin(), boxes_.rend(),
                     [&box](const geometry::Box2D& kept) { return box.Intersects(kept); });
}

void RecentBoxes::Add(const geometry::Box2D& box) {
  // The box goes in before the trim: at capacity 2, a third box makes three for a moment and then
  // the first leaves.
  boxes_.push_back(box);
  while (static_cast<std::int64_t>(boxes_.size()) > capacity_) boxes_.pop_front();
}

}  // namespace ui::symbols
