// MarkerDragSource: makes a result diagram's position marker draggable. The diagram's touch
// controller hands it the finger on press, move, release and cancel; it turns the finger's x into
// a position along the member, snaps it to a round decimal step of the unit the position is shown
// in, stores it in the page's position value, keeps the marker's two distance labels in step and
// tells the controller that the position changed.
//
// A drag: StartDrag keeps the position it began at and the finger's offset from the marker; each
// MoveTo changes the position at once; EndDrag keeps where it is; CancelDrag puts the kept
// position back. The diagrams of a page that are given the same value holder edit one position.
//
// A member of no length (before any result, or a member of zero length) and a track of no width
// have no mapping from x to a position: a step there changes nothing, so the page's position stays
// a finite number.
#pragma once

#include <memory>
#include <optional>

#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "ui/sketch/diagrams/IMarkerHandle.h"

namespace ui::calculation {

class MarkerDragSource final : public ui::sketch::IMarkerHandle {
 public:
  // Fields zero: no fonts, controller, strip or value holder; the position snaps.
  MarkerDragSource() = default;

  // The platform font holder the section builders give every drag source.
  [[nodiscard]] const std::shared_ptr<void>& Fonts() const { return fonts_; }
  void SetFonts(std::shared_ptr<void> fonts) { fonts_ = std::move(fonts); }
  // Whether a dragged position snaps to a decimal step; when clear it is only held within the
  // member.
  [[nodiscard]] bool Snaps() const { return snaps_; }
  void SetSnaps(bool snaps) { snaps_ = snaps; }
  // The position at the start of the drag under way; none outside a drag.
  [[nodiscard]] const std::optional<numeric::Quantity>& SavedValue() const { return savedValue_; }

  void Connect(ui::sketch::DrawingTouchController& controller, ui::sketch::DiagramMarkerStrip& strip) override;
  [[nodiscard]] const std::shared_ptr<ui::sketch::PositionValue>& ValueHolder() const override { return holder_; }
  // The start label: the position less the origin in the position's display unit; the end label:
  // the member length in the end unit (the position's display unit while none was chosen). Both
  // are limited to the member length. Nothing without a holder or before the labels exist.
  void SyncLabels() override;
  void StartDrag(const numeric::DoubleVector& point) override;
  // The finger less the start offset, held on the marker's track (its end wins on a reversed
  // track), becomes the position; then RaiseChanged. Nothing on a track of no width, or when the
  // content cannot map x. services::IndexOutOfRangeError for a point without components.
  bool MoveTo(const numeric::DoubleVector& point, const numeric::DoubleVector& second) override;
  void EndDrag() override;
  // Restores the position the drag began at, resyncs the labels and raises the change once;
  // nothing without a drag under way.
  void CancelDrag() override;
  // The controller's pending item is appended, then its PositionChanged runs.
  void RaiseChanged();
  // Stores the member position (SI, origin included), snapped and held within the member, in the
  // position's display unit; then SyncLabels. Unsnapped when the member has no positive finite
  // length.
  void SetFromBase(double value);
  // SyncLabels, then the controller's pending item is appended.
  void SyncAndRaise();
  // Takes the page's position value, shows it on the strip and rewrites both labels from it.
  void SetValueHolder(std::shared_ptr<ui::sketch::PositionValue> holder) override;

 private:
  [[nodiscard]] ui::sketch::DrawingTouchController& Controller() const;
  [[nodiscard]] ui::sketch::DiagramMarkerStrip& Strip() const;
  [[nodiscard]] ui::sketch::PositionValue& Holder() const;

  std::shared_ptr<void> fonts_;
  ui::sketch::DiagramMarkerStrip* strip_ = nullptr;
  ui::sketch::DrawingTouchController* controller_ = nullptr;
  std::shared_ptr<ui::sketch::PositionValue> holder_;
  std::optional<numeric::Quantity> savedValue_;
  double fingerOffset_ = 0.0;
  bool snaps_ = true;
};

}  // namespace ui::calculation
