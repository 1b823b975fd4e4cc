// The phase of a touch as the native views hand it to their element.
#pragma once

#include <cstdint>

namespace ui::framework {
class Element;
struct PointerInput;
}  // namespace ui::framework

namespace ui::ios {

enum class PointerPhase : std::uint8_t { Began, Moved, Ended, Cancelled };

// Hands the input to the element's pointer handler for the phase.
void SendPointer(framework::Element& element, PointerPhase phase, framework::PointerInput& input);

}  // namespace ui::ios
