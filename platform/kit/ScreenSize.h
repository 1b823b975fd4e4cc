// Turns the main screen of the running application: a window backend whose window was resized
// from portrait to landscape (or back) gives the screen the window's new size and the turned
// safe-area insets, as the device's screen turns with it. Main thread only.
#pragma once

#include "platform/kit/Rect.h"

namespace platform {

void SetMainScreenSize(Size size, Insets safeArea);

}  // namespace platform
