// What the text-bearing controls' looks share: one line of text placed in a box.
#pragma once

#include <optional>

#include "platform/graphics/Font.h"
#include "platform/kit/AttributedText.h"
#include "platform/kit/Color.h"
#include "platform/kit/Rect.h"

namespace platform {
class GraphicsContext;
}

namespace platform::detail {

enum class LineAlignment : int { Left = 0, Center = 1, Right = 2 };

// The attributes of a control's text: its font (the body font when absent) and colour (black
// when absent).
[[nodiscard]] TextAttributes ControlTextAttributes(const std::optional<Font>& font, const std::optional<Color>& color);

// Draws the text on one line inside `box`, vertically centred, placed by `alignment`; clipped to
// the box.
void DrawLineInBox(GraphicsContext& context, const AttributedText& text, Rect box, LineAlignment alignment);

}  // namespace platform::detail
