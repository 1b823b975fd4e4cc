// The views' end-of-turn commit (layout, then display) and the registry of visible windows.
#pragma once

#include <memory>
#include <vector>

namespace platform {
class View;
class Window;
}  // namespace platform

namespace platform::detail {

// Makes sure the commit runs at the end of the current (or next) turn of the installed loop.
void ScheduleCommit();
// Runs the layout pass and then the display pass over the visible windows.
void Commit();
void LayoutPass();
void DisplayPass();

std::vector<std::shared_ptr<Window>>& WindowList();

// Told when a view leaves its window, so that active touches on it are cancelled.
void ViewLeftWindow(View& view);
using LeftWindowHook = void (*)(View& view);
void SetLeftWindowHook(LeftWindowHook hook);

}  // namespace platform::detail
