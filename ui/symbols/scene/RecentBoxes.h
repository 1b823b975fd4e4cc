// RecentBoxes: a window of the boxes of the last few labels placed, and whether a new box would
// overlap any of them, so that label placers can skip or move a label that would collide.
#pragma once

#include <cstdint>
#include <deque>

#include "geometry/drawing/Box2D.h"

namespace ui::symbols {

class RecentBoxes {
 public:
  // An empty window of that many boxes. A capacity below 1 is a misuse, reported through the
  // strict guard (services::GuardFailure).
  explicit RecentBoxes(std::int32_t capacity);

  // The kept boxes, oldest first.
  [[nodiscard]] const std::deque<geometry::Box2D>& Boxes() const { return boxes_; }
  [[nodiscard]] std::int32_t Capacity() const { return capacity_; }

  // True when the box intersects a kept box (boxes that touch intersect), newest first.
  [[nodiscard]] bool Overlaps(const geometry::Box2D& box) const;
  // Keeps the box, dropping the oldest while more than Capacity are kept.
  void Add(const geometry::Box2D& box);

 private:
  std::deque<geometry::Box2D> boxes_;
  std::int32_t capacity_;
};

}  // namespace ui::symbols
