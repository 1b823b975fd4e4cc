// IMarkerHandle: the draggable position marker of a result diagram, as the touch controller drives
// it. The calculation pages implement it (with the page's position snapping); the controller
// only hands it the finger.
//
// A drag: StartDrag keeps the position it began at and the offset of the finger from the marker;
// each MoveTo turns the finger's x into a position (DiagramSection::PositionAtX, snapped), stores
// it in the value holder, re-synchronises the labels and raises the change on the controller
// (AppendPending, then PositionChanged); EndDrag forgets the kept position; CancelDrag restores it.
#pragma once

#include <memory>

#include "numeric/DoubleVector.h"

namespace ui::sketch {

class DiagramMarkerStrip;
class DrawingTouchController;
class PositionValue;

class IMarkerHandle {
 public:
  virtual ~IMarkerHandle() = default;

  // The controller that drives the handle and the strip whose marker it moves; set once by
  // DrawingTouchController::CreateLayers. Both outlive the handle's use.
  virtual void Connect(DrawingTouchController& controller, DiagramMarkerStrip& strip) = 0;
  // Begins a drag at the finger (BeginDrag).
  virtual void StartDrag(const numeric::DoubleVector& point) = 0;
  // One drag step (DragTo): the finger and the touch's second vector; the result is not read.
  virtual bool MoveTo(const numeric::DoubleVector& point, const numeric::DoubleVector& second) = 0;
  // The drag ended where it is.
  virtual void EndDrag() = 0;
  // The drag was cancelled: the position it began at comes back; nothing without a drag.
  virtual void CancelDrag() = 0;
  // Writes the two value layers' positions and limits from the value holder (Sync).
  virtual void SyncLabels() = 0;
  // Takes the page's position value and re-synchronises the labels (BindPosition).
  virtual void SetValueHolder(std::shared_ptr<PositionValue> holder) = 0;
  [[nodiscard]] virtual const std::shared_ptr<PositionValue>& ValueHolder() const = 0;

 protected:
  IMarkerHandle() = default;
  IMarkerHandle(const IMarkerHandle&) = default;
  IMarkerHandle& operator=(const IMarkerHandle&) = default;
};

}  // namespace ui::sketch
