// LabelLanes: placing label ranges in lanes.
#include "ui/symbols/scene/LabelLanes.h"

#include <algorithm>

namespace ui::symbols {

// Places label ranges into lanes first-fit. A lane holds ranges that do not overlap one another,
// because TryAdd is the one way in and it asks Fits first.
void LaneRange::Set(double a, double b) {
  min_ = a <= b ? a : b;
  max_ = a <= b ? b : a;
}

bool LabelLane::Fits(const LaneRange& range) const {
  return std::none_of(ranges_.begin(), ranges_.end(),
                      [&range](const LaneRange& placed) { return LaneRange::Overlaps(placed, range); });
}

bool LabelLane::TryAdd(const LaneRange& range) {
  if (!Fits(range)) return false;
  ranges_.push_back(range);
  return true;
}

LabelLanes::LabelLanes(std::int32_t count, double laneHeight)
    : lanes_(static_cast<std::size_t>(std::max(count, 0))), laneHeight_(laneHeight) {}

// Three lanes of height 10 give 30 + 2 * 2 = 34; for n = 0 the max keeps the spacing at 0 instead
// of -2.
double LabelLanes::TotalHeight(std::int32_t n) const { return laneHeight_ * n + Spacing * std::max(n - 1, 0); }

std::int32_t LabelLanes::FindLane(const LaneRange& range) const {
  for (std::size_t i = 0; i < lanes_.size(); ++i) {
    const auto index = static_cast<std::int32_t>(i);
    if (blocked_.contains(index)) continue;
    if (lanes_[i].Fits(range)) return index;
  }
  return -1;
}

std::int32_t LabelLanes::Place(const LaneRange& range, bool add) {
  const std::int32_t found = FindLane(range);
  const std::int32_t lane = found < 0 ? 0 : found;
  // The size test covers a count of 0, where even lane 0 does not exist. The fallback ignores
  // blocked_, so a blocked lane 0 still records the range if it has room.
  if (add && static_cast<std::size_t>(lane) < lanes_.size()) (void)lanes_[static_cast<std::size_t>(lane)].TryAdd(range);
  return lane;
}

}  // namespace ui::symbols
