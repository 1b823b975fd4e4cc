// The scene elements of the symbol editor: PointElement (a symbol at one position: point loads,
// moments and supports), SpanElement (a distributed load, dragged by its start, its end or as a
// whole) and FullSpanElement (the member's own weight, always across the whole member and never
// dragged). Each lays its symbol out from its record whenever the scene lays it out, and is bound
// to its scene's SpanGeometry when attached.
#pragma once

#include <memory>

#include "numeric/DoubleVector.h"
#include "ui/symbols/scene/SceneElement.h"

namespace engine::records {
struct RangeInputValue;
}

namespace ui::symbols {

class DefaultLoadView;
class DistributedLoadView;
class SpanGeometry;

// What the three element classes share: the scene's geometry service.
class GeometryElement : public SceneElement {
 public:
  // Null until attached.
  [[nodiscard]] const std::shared_ptr<SpanGeometry>& Geometry() const { return geometry_; }
  void SetGeometry(std::shared_ptr<SpanGeometry> geometry) { geometry_ = std::move(geometry); }
  // The record as a distributed load; null for any other.
  [[nodiscard]] engine::records::RangeInputValue* AsRange() const;
  // Each layout lays the symbol out from its record first.
  void RefreshGeometry() override { Arrange(); }

 protected:
  GeometryElement() = default;
  // The geometry; services::NullReferenceError before the element is attached.
  [[nodiscard]] SpanGeometry& RequireGeometry() const;

 private:
  std::shared_ptr<SpanGeometry> geometry_;
};

class PointElement final : public GeometryElement {
 public:
  PointElement() = default;
  // Moves the symbol to the finger (less the grab offset) and commits it with snapping; answers
  // whether the symbol stands in the model afterwards.
  bool DragTo(const numeric::DoubleVector& position, const numeric::DoubleVector& offset) override;
  void Arrange() override;
  // Moves the symbol to `position` without committing it.
  void MoveTo(const numeric::DoubleVector& position);
};

// A distributed load over part of the member.
class SpanElement final : public GeometryElement {
 public:
  // Presses beyond this share of the symbol's width grab the end, below the second the start; the
  // shares are single-precision numbers, so 0.7 itself grabs the end and 0.3 the start.
  static constexpr double EndHandleShare = static_cast<double>(0.7F);
  static constexpr double StartHandleShare = static_cast<double>(0.3F);

  SpanElement() = default;

  [[nodiscard]] DistributedLoadView* AsSpanView() const;

  // 0 start, 1 whole span, 2 end.
  [[nodiscard]] int DragHandle() const { return dragHandle_; }
  void SetDragHandle(int handle) { dragHandle_ = handle; }
  // The drawn length of the span while it is dragged as a whole.
  [[nodiscard]] double SpanLength() const { return spanLength_; }
  void SetSpanLength(double length) { spanLength_ = length; }
  // The start position lies beyond the end position; its values are then edited from the end.
  [[nodiscard]] bool Reversed() const { return reversed_; }

  // Chooses the handle from where the press falls along the symbol and keeps the grab offset.
  void BeginDrag(const numeric::DoubleVector& position, const numeric::DoubleVector& offset) override;
  // Moves the grabbed handle and commits the span; answers whether it stands in the model.
  bool DragTo(const numeric::DoubleVector& position, const numeric::DoubleVector& offset) override;
  // Marks the span Reversed when it is, then tells the editor.
  void EndDrag() override;
  void Arrange() override;
  // Places a new span by its middle at `position` without committing it.
  void MoveTo(const numeric::DoubleVector& position);
  // Reversed from the record's positions.
  void UpdateReversed();
  // Twice the horizontal distance to the nearer end of the symbol's box, so that a span end counts
  // as twice as far away as a single symbol at the same distance.
  [[nodiscard]] double DistanceTo(const numeric::DoubleVector& point) const override;

 private:
  int dragHandle_ = 0;
  double spanLength_ = 0.0;
  bool reversed_ = false;
};

// The member's own weight: laid across the whole member whatever its record says.
class FullSpanElement final : public GeometryElement {
 public:
  FullSpanElement() = default;

  [[nodiscard]] DefaultLoadView* AsSpanView() const;

  void BeginDrag(const numeric::DoubleVector& /*position*/, const numeric::DoubleVector& /*offset*/) override {}
  void EndDrag() override {}
  void Arrange() override;
};

}  // namespace ui::symbols
