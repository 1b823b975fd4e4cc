/*
 * Brings the views of the listed windows up to date once per main loop turn. A request marks the
 * shared state and asks the loop for a turn; the observer registered with that loop then runs
 * layout and, after it, display, which records each marked view's drawing as a picture on its
 * layer. Layout goes first because it can change the tree that display walks.
 */
#include "platform/views/detail/Commit.h"

#include <cmath>

#include "platform/graphics/Picture.h"
#include "platform/kit/Screen.h"
#include "platform/runtime/MainLoop.h"
#include "platform/runtime/Runtime.h"
#include "platform/views/View.h"

namespace platform::detail {
namespace {

struct CommitState {
  std::weak_ptr<MainLoop> loop;
  TurnObserverId observer = 0;
  bool requested = false;
};

CommitState& State() {
  static CommitState state;
  return state;
}

LeftWindowHook& LeftHook() {
  static LeftWindowHook hook = nullptr;
  return hook;
}

void LayoutTree(View& view) {
  if (view.NeedsLayout()) {
    // Cleared before the call, so a mark set again during layout survives for the next commit.
    view.ClearNeedsLayout();
    view.LayoutSubviews();
  }
  // A copy: layout may add or remove subviews.
  const auto subviews = view.Subviews();
  for (const auto& child : subviews) LayoutTree(*child);
}

void DisplayTree(View& view, double scale) {
  if (view.IsHidden()) return;  // marks wait until it is shown
  const Rect bounds = view.Bounds();
  if (view.NeedsDisplay() && bounds.width > 0 && bounds.height > 0) {
    view.ClearNeedsDisplay();
    // The small subtraction absorbs rounding noise: a product of 30.0000000001 gives 30 pixels,
    // not 31.
    const int pw = std::max(1, static_cast<int>(std::ceil(bounds.width * scale - 1e-9)));
    const int ph = std::max(1, static_cast<int>(std::ceil(bounds.height * scale - 1e-9)));
    auto context = PictureContext::CreateForView(pw, ph, scale);
    context->Translate(-bounds.x, -bounds.y);
    GraphicsContextStack::Push(context);
    // The destructor pops the context even when DrawRect throws, so the stack stays balanced.
    struct Pop {
      ~Pop() { GraphicsContextStack::Pop(); }
    } pop;
    view.DrawRect(bounds);
    view.GetLayer().SetDrawing(context->CreatePicture());
  }
  const auto subviews = view.Subviews();
  for (const auto& child : subviews) DisplayTree(*child, scale);
}

}  // namespace

std::vector<std::shared_ptr<Window>>& WindowList() {
  static std::vector<std::shared_ptr<Window>> windows;
  return windows;
}

void ScheduleCommit() {
  if (!Runtime::HasMain()) return;
  auto main = Runtime::Main();
  auto& state = State();
  // A new loop has no observer yet, and a request made to the old one does not count for it.
  if (state.loop.lock() != main) {
    state.loop = main;
    state.requested = false;
    state.observer = main->AddTurnObserver([] { Commit(); });
  }
  if (!state.requested) {
    state.requested = true;
    main->RequestTurn();
  }
}

void LayoutPass() {
  const auto windows = WindowList();
  for (const auto& weak : windows)
    if (const auto& window = weak) LayoutTree(*window);
}

void DisplayPass() {
  const double scale = Screen::Main().Scale();
  const auto windows = WindowList();
  for (const auto& weak : windows)
    if (const auto& window = weak) DisplayTree(*window, scale);
}

void Commit() {
  // Reset before the passes, so a change made during them can ask for another turn.
  State().requested = false;
  LayoutPass();
  DisplayPass();
}

void ViewLeftWindow(View& view) {
  if (LeftHook() != nullptr) LeftHook()(view);
}

void SetLeftWindowHook(LeftWindowHook hook) { LeftHook() = hook; }

}  // namespace platform::detail
