// Where the keypad's row lies in a scrolling body: the pages scroll that row above the keypad.
#pragma once

#include <optional>

#include "geometry/drawing/Box2D.h"
#include "ui/framework/elements/Element.h"

namespace ui::calculation {

// The frame, in the body's content, of the first visible row whose value the keypad edits; none
// when no row of the body is being edited.
[[nodiscard]] std::optional<geometry::Box2D> FindEditedRowFrame(const framework::Element& body);

}  // namespace ui::calculation
