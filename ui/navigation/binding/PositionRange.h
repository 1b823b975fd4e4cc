// PositionRange: the segment of a page's member that holds the page's current position, with its
// start and end (SI). Selecting a segment tells the controller, which republishes its range label.
#pragma once

#include <cstdint>
#include <span>

#include "engine/records/MemberSegments.h"

namespace ui::navigation {

class PageController;

class PositionRange {
 public:
  // The owner outlives the range (the controller owns it).
  explicit PositionRange(PageController& owner) : owner_(&owner) {}

  // The selected segment; negative for none.
  [[nodiscard]] std::int32_t Index() const { return index_; }
  void SetIndex(std::int32_t index) { index_ = index; }
  [[nodiscard]] double Start() const { return start_; }
  void SetStart(double start) { start_ = start; }
  [[nodiscard]] double End() const { return end_; }
  void SetEnd(double end) { end_ = end; }

  // Selects the segment at the index; a negative index or one past the list selects none (start
  // and end 0). Whether the start or the end changed.
  bool Select(std::span<const engine::records::BoundedSegment> segments, std::int32_t index);
  // Selects the first segment holding the owner's position (start inclusive, end exclusive; 0
  // without a position), else the last one, and tells the owner. An empty list changes nothing.
  void SelectFor(std::span<const engine::records::BoundedSegment> segments);
  // SelectFor the segments of the owner's presentation; without them the empty default list.
  void Update();

 private:
  PageController* owner_;
  std::int32_t index_ = -1;
  double start_ = 0.0;
  double end_ = 0.0;
};

}  // namespace ui::navigation
