// The handlers a diagram-bearing element binds on its touch controller while it is attached, and
// the do-nothing ones it leaves when it is detached. The bound handlers hold the element weakly,
// so a closure that outlives it (a queued notification, a keypad still open) reaches nothing; the
// do-nothing handlers are one cached, shared handler per callback type, because the controller
// runs some callbacks without a test.
//
// The element answers Refresh, RequestFocus, EditValue(layer, anchor) and PageController().
#pragma once

#include <memory>

#include "geometry/drawing/Box2D.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"

namespace ui::calculation {

// The changed callback redraws the element, the focus callback focuses it, the edit callback
// opens its keypad and a change of the position runs the page's calculation.
template <class Section>
void BindSectionHandlers(ui::sketch::DrawingTouchController& controller, const std::weak_ptr<Section>& weak) {
  controller.SetChanged([weak] {
    if (const auto self = weak.lock()) self->Refresh();
  });
  controller.SetEditStarting([weak] {
    if (const auto self = weak.lock()) self->RequestFocus();
  });
  controller.SetEditRequested(
      [weak](const std::shared_ptr<ui::sketch::DiagramValueLayer>& layer, const geometry::Box2D& anchor) {
        if (const auto self = weak.lock()) self->EditValue(layer, anchor);
      });
  controller.SetPositionChanged([weak] {
    const auto self = weak.lock();
    if (self && self->PageController()) self->PageController()->Updates().RunCalculationGuarded();
  });
}

// Every callback of the controller gets its do-nothing handler.
void DetachSectionHandlers(ui::sketch::DrawingTouchController& controller);

}  // namespace ui::calculation
