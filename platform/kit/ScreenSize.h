// The main screen of the running application as a window backend sets it. Main thread only.
#pragma once

#include "platform/kit/Rect.h"
#include "platform/kit/Screen.h"

namespace platform {

// The device the application runs as (phone or pad), chosen before the launch's first turn.
void SetMainScreenProfile(ScreenProfile profile);
// A window resized from portrait to landscape (or back) gives the screen the window's new size and
// the turned safe-area insets, as the device's screen turns with it.
void SetMainScreenSize(Size size, Insets safeArea);

}  // namespace platform
