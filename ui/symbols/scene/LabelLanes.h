// LabelLanes: horizontal lanes of label ranges, for stacking labels that would overlap. A range
// goes into the first lane (in index order, skipping blocked ones) where it overlaps nothing; one
// that fits nowhere is placed in lane 0 without being recorded there.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace ui::symbols {

class LaneRange {
 public:
  LaneRange() = default;
  // The two values in order, whichever comes first.
  LaneRange(double a, double b) { Set(a, b); }

  [[nodiscard]] double Min() const { return min_; }
  [[nodiscard]] double Max() const { return max_; }
  // Stores the two values so that Min <= Max.
  void Set(double a, double b);

  // b reaches into a: ranges that only touch do not overlap.
  [[nodiscard]] static bool Overlaps(const LaneRange& a, const LaneRange& b) {
    return b.max_ > a.min_ && b.min_ < a.max_;
  }

 private:
  double min_ = 0.0;
  double max_ = 0.0;
};

class LabelLane {
 public:
  [[nodiscard]] const std::vector<LaneRange>& Ranges() const { return ranges_; }
  // True when the range overlaps none of the lane's ranges.
  [[nodiscard]] bool Fits(const LaneRange& range) const;
  // Adds the range and answers true when it fits; else answers false.
  bool TryAdd(const LaneRange& range);

 private:
  std::vector<LaneRange> ranges_;
};

class LabelLanes {
 public:
  // The space between two lanes.
  static constexpr double Spacing = 2.0;

  // That many empty lanes (none for a count below 1).
  LabelLanes(std::int32_t count, double laneHeight);

  [[nodiscard]] const std::vector<LabelLane>& Lanes() const { return lanes_; }
  // Lane indices that placement skips; other parts of the system may block lanes.
  [[nodiscard]] const std::set<std::int32_t>& Blocked() const { return blocked_; }
  [[nodiscard]] std::set<std::int32_t>& Blocked() { return blocked_; }
  [[nodiscard]] double LaneHeight() const { return laneHeight_; }

  // The top of lane i from the top of the first: (LaneHeight + 2) i.
  [[nodiscard]] double LaneOffset(std::int32_t i) const { return (laneHeight_ + Spacing) * i; }
  // The height of n lanes and the spaces between them.
  [[nodiscard]] double TotalHeight(std::int32_t n) const;
  // The first lane not blocked that fits the range; -1 when none does.
  [[nodiscard]] std::int32_t FindLane(const LaneRange& range) const;
  // The lane found for the range, or 0; with add, the range is added to that lane when it fits
  // there (so a range that fits nowhere lies in lane 0 unrecorded). Returns the lane.
  std::int32_t Place(const LaneRange& range, bool add);

 private:
  std::vector<LabelLane> lanes_;
  std::set<std::int32_t> blocked_;
  double laneHeight_;
};

}  // namespace ui::symbols
