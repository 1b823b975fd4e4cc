// Selecting the segment of the member that holds the page's position.
#include "ui/navigation/binding/PositionRange.h"

#include "ui/navigation/binding/PageController.h"

namespace ui::navigation {

namespace {

// A bound within its own error of zero is read as exactly 0, so a segment starting at the member
// start holds position 0.
double Settled(const numeric::BoundedDouble& value) { return value.IsZero() ? 0.0 : value.Value(); }

}  // namespace

bool PositionRange::Select(std::span<const engine::records::BoundedSegment> segments, std::int32_t index) {
  const double oldStart = start_;
  const double oldEnd = end_;
  index_ = index;
  if (index < 0 || static_cast<std::size_t>(index) >= segments.size()) {
    start_ = 0.0;
    end_ = 0.0;
  } else {
    start_ = Settled(segments[static_cast<std::size_t>(index)].StartPosition);
    end_ = Settled(segments[static_cast<std::size_t>(index)].EndPosition);
  }
  return start_ != oldStart || end_ != oldEnd;
}

void PositionRange::SelectFor(std::span<const engine::records::BoundedSegment> segments) {
  const auto& primary = owner_->PrimaryQuantity();
  const double position = primary ? primary->BaseValue() : 0.0;
  if (segments.empty()) return;
  // Past every segment (the member end itself included) the last one is selected.
  auto index = static_cast<std::int32_t>(segments.size() - 1);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (Settled(segments[i].StartPosition) <= position && Settled(segments[i].EndPosition) > position) {
      index = static_cast<std::int32_t>(i);
      break;
    }
  }
  Select(segments, index);
  owner_->NotifyRangeChanged(segments, index);
}

void PositionRange::Update() {
  const auto& presentation = owner_->Presentation();
  if (presentation && presentation->Result) {
    SelectFor(presentation->Result->Segments);
  } else {
    SelectFor({});
  }
}

}  // namespace ui::navigation
