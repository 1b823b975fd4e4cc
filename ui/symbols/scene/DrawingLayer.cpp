// DrawingLayer: editing with a caret blinking on the main loop, and the hit test of layers.
#include "ui/symbols/scene/DrawingLayer.h"

#include "platform/runtime/Runtime.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Exceptions.h"

namespace ui::symbols {

DrawingLayer::~DrawingLayer() {
  // The tick refers to this layer; the loop skips a canceled timer.
  if (blinkTimer_) blinkTimer_->Cancel();
}

void DrawingLayer::BeginEdit() {
  isEditing_ = true;
  // A pending timer means the blink already runs; posting another would start a second chain of
  // ticks and flip the caret twice per period.
  if (!blinkTimer_) SetTick(platform::Milliseconds(0));
}

void DrawingLayer::EndEdit() {
  label_.SetCaretOn(false);
  ++editGeneration_;
  if (blinkTimer_) {
    blinkTimer_->Cancel();
    // BeginEdit posts a tick only when this is empty, so a canceled timer left here would keep the
    // next edit from blinking.
    blinkTimer_.reset();
  }
  if (!isEditing_) return;
  // Cleared before the hooks run, so a hook that calls EndEdit again returns at the check above
  // instead of running them twice.
  isEditing_ = false;
  OnEditEnded();
  if (editEnded_) editEnded_();
  Invalidate();
}

void DrawingLayer::ToggleCaret() {
  label_.SetCaretOn(!label_.CaretOn());
  Invalidate();
}

void DrawingLayer::SetTick(platform::Milliseconds delay) {
  const std::uint64_t generation = editGeneration_;
  blinkTimer_ = platform::Runtime::Main()->PostAfter(delay, [this, generation] { Tick(generation); });
}

void DrawingLayer::Tick(std::uint64_t generation) {
  // The flag alone is not enough: after EndEdit and a new BeginEdit it is true again, and only the
  // number tells an old tick from the new edit's.
  if (!isEditing_ || generation != editGeneration_) return;
  // Set before the redraw, so an EndEdit reached from Invalidate finds this timer and cancels it.
  SetTick(BlinkPeriod);
  // A failing redraw is reported and the blink goes on.
  services::SafeInvoke::TryRun(services::ErrorSink::Default(), [this] { ToggleCaret(); }, "value label caret",
                               "tick");
}

bool DrawingLayer::ApplyEnteredValue(std::optional<double> /*entered*/, double /*number*/,
                                     const numeric::UnitKey& /*unit*/) {
  return false;
}

void DrawingLayer::Invalidate() {}

std::shared_ptr<DrawingLayer> DrawingLayer::HitTest(std::span<const std::shared_ptr<DrawingLayer>> layers,
                                                    const numeric::DoubleVector& point) {
  // Checked ahead of the search, so an empty entry throws even when an earlier layer holds the
  // point.
  for (const auto& layer : layers) {
    if (!layer) throw services::NullReferenceError("a hit test was given an empty layer");
  }
  const auto holds = [&point](const std::vector<geometry::Box2D>& boxes) {
    for (const geometry::Box2D& box : boxes) {
      if (box.Contains(point)) return true;
    }
    return false;
  };
  for (const auto& layer : layers) {
    if (holds(layer->Label().HitBoxes())) return layer;
  }
  for (const auto& layer : layers) {
    if (holds(layer->Label().TouchBoxes())) return layer;
  }
  return nullptr;
}

}  // namespace ui::symbols
