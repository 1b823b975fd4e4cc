/*
 * Converts a finger's x on a diagram into a position kept in the shared value holder. A move
 * passes through the grab offset, the strip's frame and the section's mapping; SetFromBase then
 * rounds it relative to the controller's origin, stores it and rewrites the labels. The controller
 * is told last, so its callback finds the holder and the labels already in agreement. Connect has
 * to come before SetValueHolder, which needs the strip, and a drag needs the holder as well. The
 * controller and strip are held by plain pointer and must outlive their use here.
 */
#include "ui/calculation/base/MarkerDragSource.h"

#include <algorithm>
#include <cmath>

#include "geometry/drawing/Box2D.h"
#include "services/guard/Exceptions.h"
#include "ui/sketch/diagrams/DiagramMarkerStrip.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/symbols/theme/QuantitySnap.h"

namespace ui::calculation {

namespace {

// A track of n points offers 10 n steps: a finger moves in tenths of a point.
constexpr double kStepsPerPoint = 10.0;

}  // namespace

void MarkerDragSource::Connect(ui::sketch::DrawingTouchController& controller, ui::sketch::DiagramMarkerStrip& strip) {
  controller_ = &controller;
  strip_ = &strip;
}

ui::sketch::DrawingTouchController& MarkerDragSource::Controller() const {
  if (!controller_) throw services::NullReferenceError("the marker drag source has no touch controller");
  return *controller_;
}

ui::sketch::DiagramMarkerStrip& MarkerDragSource::Strip() const {
  if (!strip_) throw services::NullReferenceError("the marker drag source has no marker strip");
  return *strip_;
}

ui::sketch::PositionValue& MarkerDragSource::Holder() const {
  if (!holder_) throw services::NullReferenceError("the marker drag source has no value holder");
  return *holder_;
}

// Returns quietly where the drag steps throw, because it may run before the holder or the labels
// exist.
void MarkerDragSource::SyncLabels() {
  if (!holder_ || !strip_ || !controller_) return;
  const auto& start = strip_->StartLayer();
  const auto& end = strip_->EndLayer();
  if (!start || !end) return;
  const numeric::Quantity& length = controller_->MemberLength();
  const numeric::Quantity& position = holder_->Position();
  // The label counts from the origin: with an origin of 2 and a stored position of 5 it shows 3.
  // SetFromBase adds the origin back when it stores.
  start->SetPosition(
      numeric::Quantity::FromBaseValueShownIn(position.EffectiveDisplayUnit(), position.BaseValue() - controller_->Origin()));
  start->SetLimit(length);
  const numeric::UnitKey& endUnit =
      holder_->EndUnit() == numeric::UnitKey() ? position.EffectiveDisplayUnit() : holder_->EndUnit();
  end->SetPosition(numeric::Quantity::FromBaseValueShownIn(endUnit, length.BaseValue()));
  end->SetLimit(length);
}

void MarkerDragSource::StartDrag(const numeric::DoubleVector& point) {
  savedValue_ = Holder().Position();
  const double x = point.X();
  // With the marker at 100 and a press at 108 the offset is 8, so a finger at 130 asks for 122.
  // Without a marker x the offset is 0 and the marker goes to the finger.
  fingerOffset_ = x - Strip().MarkerX().value_or(x);
}

bool MarkerDragSource::MoveTo(const numeric::DoubleVector& point, const numeric::DoubleVector& /*second*/) {
  const double finger = point.X();
  const geometry::Box2D& track = Strip().Frame();
  const double width = std::abs(track.Width());
  // The negated test also turns away a NaN width, which a plain width <= 0 would let through.
  if (!(width > 0.0) || !std::isfinite(width)) return false;
  double x = finger - fingerOffset_;
  x = std::max(x, track.Left());
  x = std::min(x, track.Right());
  const std::shared_ptr<ui::sketch::DiagramSection>& section = Controller().Section();
  if (!section) throw services::NullReferenceError("the marker drag source's controller has no content");
  const std::optional<double> position = section->PositionAtX(x);
  if (!position) return false;
  SetFromBase(*position);
  RaiseChanged();
  // A stored move returns false just as a skipped one does, so the result does not tell whether
  // the position changed.
  return false;
}

void MarkerDragSource::EndDrag() { savedValue_.reset(); }

void MarkerDragSource::CancelDrag() {
  if (!savedValue_) return;
  Holder().SetPosition(*savedValue_);
  // Cleared before the callback runs, so a cancel arriving from inside it finds no drag and does
  // nothing.
  savedValue_.reset();
  SyncLabels();
  RaiseChanged();
}

void MarkerDragSource::RaiseChanged() {
  ui::sketch::DrawingTouchController& controller = Controller();
  controller.AppendPending();
  controller.PositionChanged()();
}

void MarkerDragSource::SetFromBase(double value) {
  ui::sketch::PositionValue& holder = Holder();
  const ui::sketch::DrawingTouchController& controller = Controller();
  const double origin = controller.Origin();
  const double length = controller.MemberLength().BaseValue();
  const numeric::Quantity q =
      numeric::Quantity::FromBaseValueShownIn(holder.Position().EffectiveDisplayUnit(), value - origin);
  // Without a positive finite length there is no step to snap to (log10 of 0 is -infinity): the
  // value is only held at 0.
  const bool measurable = std::isfinite(length) && length > 0.0;
  const auto mode = snaps_ && measurable ? ui::symbols::QuantitySnap::Mode::Snapped : ui::symbols::QuantitySnap::Mode::Free;
  const double steps = std::abs(Strip().Frame().Width()) * kStepsPerPoint;
  const numeric::Quantity s =
      ui::symbols::QuantitySnap::ToDecimalStep(q, mode, 0.0, measurable ? length : 0.0, steps);
  holder.SetPosition(numeric::Quantity::FromBaseValueShownIn(s.EffectiveDisplayUnit(), origin + s.BaseValue()));
  SyncLabels();
}

// Unlike RaiseChanged, this does not run PositionChanged.
void MarkerDragSource::SyncAndRaise() {
  SyncLabels();
  Controller().AppendPending();
}

void MarkerDragSource::SetValueHolder(std::shared_ptr<ui::sketch::PositionValue> holder) {
  holder_ = std::move(holder);
  Strip().SetPosition(holder_);
  SyncLabels();
}

}  // namespace ui::calculation
