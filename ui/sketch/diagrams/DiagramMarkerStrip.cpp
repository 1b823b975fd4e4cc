/*
 * Shows the page's shared position as two distances and writes typed distances back into it. A
 * value layer reads position, origin and member length through its owner at each call, so both
 * labels follow the same source. The strip needs its frame first, then a placement that records
 * the marker's x and lays out the labels, then drawing. The marker's touch box comes from that
 * same frame and the last recorded x.
 */
#include "ui/sketch/diagrams/DiagramMarkerStrip.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/drawing/IDrawingTarget.h"
#include "numeric/QuantityKind.h"
#include "numeric/QuantityKindTags.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/PositionValue.h"
#include "ui/sketch/entry/ValueEditState.h"

namespace ui::sketch {

// --- DiagramValueLayer ---

std::shared_ptr<PositionValue> DiagramValueLayer::BoundValue() const {
  return owner_ ? owner_->MarkerStrip().Position() : nullptr;
}

std::shared_ptr<ValueEditState> DiagramValueLayer::EditState() {
  const std::shared_ptr<PositionValue> bound = BoundValue();
  if (!bound) return nullptr;
  const double length = owner_->MemberLengthValue();
  // Positions count from the coordinate origin, labels from the member's start. With origin 2,
  // length 10 and position 5, the start label shows 3 and the end label 7.
  const double distance = bound->Position().BaseValue() - owner_->Origin();
  const numeric::Quantity shown =
      fromEnd_ ? numeric::Quantity::FromBaseValueShownIn(bound->EndUnit(), length - distance)
               : numeric::Quantity::FromBaseValueShownIn(bound->Position().EffectiveDisplayUnit(), distance);
  auto state = std::make_shared<ValueEditState>();
  state->SetKindTag(std::string(numeric::QuantityKindTags::Length));
  state->SetLowerLimit(numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, 0.0));
  state->SetUpperLimit(limit_);
  state->SetQuantity(shown);
  return state;
}

bool DiagramValueLayer::ApplyEnteredValue(std::optional<double> entered, double number, const numeric::UnitKey& unit) {
  const std::shared_ptr<PositionValue> bound = BoundValue();
  // An emptied or unreadable entry would otherwise move every diagram of the page to the origin
  // or store a NaN in the page's shared position.
  if (!bound || !entered || !std::isfinite(number)) return false;
  const double length = owner_->MemberLengthValue();
  const double origin = owner_->Origin();
  const double typed = numeric::Quantity::Of(unit, number).BaseValue();
  // A finite number can still overflow when its unit is converted to the base value, so the result
  // is tested again.
  if (!std::isfinite(typed)) return false;
  // The inner max keeps the upper bound from falling below 0, so a negative length yields distance
  // 0. On a member of length 10, a typed 12 becomes 10 and a typed -3 becomes 0.
  const double distance = std::min(std::max(typed, 0.0), std::max(length, 0.0));
  if (fromEnd_) {
    // Only the end unit takes the typed unit; the position is rewritten in the unit it already
    // had, so the start label keeps its own. With origin 2 and length 10, typing 4 here stores 2 +
    // (10 - 4) = 8.
    const numeric::UnitKey shownIn = bound->Position().EffectiveDisplayUnit();
    bound->SetPosition(numeric::Quantity::FromBaseValueShownIn(shownIn, origin + (std::max(length, 0.0) - distance)));
    bound->SetEndUnit(unit);
  } else {
    bound->SetPosition(numeric::Quantity::FromBaseValueShownIn(unit, origin + distance));
  }
  // Runs last, so that the callback finds the new position and unit already stored.
  if (applied_) applied_();
  return true;
}

void DiagramValueLayer::Invalidate() {
  if (changed_) changed_();
}

// --- DiagramMarkerStrip ---

void DiagramMarkerStrip::SetFrame(const geometry::Box2D& box) {
  frame_ = box;
  labelY_ = box.Y() + kLabelOffset;
}

void DiagramMarkerStrip::PlaceSymbols(geometry::ITextMeasurer& measurer, const symbols::SpanLabelItem* underFinger,
                                      const symbols::SpanLabelItem* selected, const services::TextRecord& format,
                                      bool visible, double memberLength, std::optional<double> markerX) {
  // Recorded even when the labels are not shown, because MarkerBounds depends on it and does not
  // test visibility.
  markerX_ = markerX;
  std::vector<symbols::SpanLabelItem*> items;
  // Both labels or neither: one distance alone would not make up the chain from start to end.
  if (visible && markerX && startLayer_ && endLayer_) items = {startLayer_.get(), endLayer_.get()};
  if (items.empty()) {
    // Labels laid out before keep their boxes unless hidden: a finger must not find them.
    std::vector<symbols::SpanLabelItem*> layers;
    if (startLayer_) layers.push_back(startLayer_.get());
    if (endLayer_) layers.push_back(endLayer_.get());
    symbols::SpanLabelRow::HideLabels(layers);
  }
  const double x0 = frame_.IsValid() ? frame_.X() : 0.0;
  const double width = frame_.IsValid() ? frame_.Width() : 0.0;
  row_.Layout(measurer, items, true, underFinger, selected, format, memberLength, labelY_, x0, width, HalfHeight);
}

void DiagramMarkerStrip::DrawLabels(geometry::IDrawingTarget& target) const {
  row_.DrawMarkers(target);
  for (const auto& layer : {startLayer_, endLayer_}) {
    if (layer) layer->Label().Draw(target);
  }
}

std::optional<geometry::Box2D> DiagramMarkerStrip::MarkerBounds() const {
  // A marker at x 100 can be taken from 56 to 144.
  if (!markerX_ || !frame_.IsValid()) return std::nullopt;
  return geometry::Box2D::FromCorners(*markerX_ - kMarkerReach, frame_.Top(), *markerX_ + kMarkerReach,
                                      frame_.Bottom());
}

}  // namespace ui::sketch
