// Steps the panel and list fixtures share: the page controller's keypad shown in the page's own
// keypad view, and a page pushed at a window size with its push transition run.
#pragma once

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "geometry/drawing/Box2D.h"
#include "platform/controllers/ControllerHarness.h"
#include "ui/framework/pages/PageBase.h"
#include "ui/ios/host/IosPlatformHost.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/routing/KeypadPresenter.h"

namespace keypadpage {

// The presenter's placement shows the keypad in the content (which lays itself out again) and
// reports the frame to `placed` when given; closing the keypad hides it.
template <class Content>
void ShowKeypadIn(ui::navigation::PageController& controller, const std::shared_ptr<Content>& content,
                  std::function<void(const geometry::Box2D&)> placed = {}) {
  controller.Keypad().SetView(content->keypad);
  // The presenter outlives nothing of the page: it holds the content weakly, so the page and the
  // controller that owns the presenter can go in either order.
  const std::weak_ptr<Content> weak = content;
  controller.Keypad().PlaceFrame = [weak, placed = std::move(placed)](const geometry::Box2D& frame) {
    if (placed) placed(frame);
    const auto shown = weak.lock();
    if (!shown) return;
    shown->keypadShown = true;
    shown->InvalidateLayout();
  };
  ui::navigation::PageController* const owner = &controller;
  controller.Keypad().Done = [weak, owner] {
    const auto shown = weak.lock();
    if (!shown) return;
    shown->keypadShown = owner->Keypad().IsOpen();
    shown->InvalidateLayout();
  };
}

// The window sized (a pad from 768 wide) and the page pushed; taps reach a pushed page only once
// its push transition has ended, so a second of the clock is run.
inline void PushAt(platform::ControllerHarness& harness, ui::ios::IosPlatformHost& host,
                   const std::shared_ptr<ui::framework::PageBase>& page, double width, double height) {
  if (width >= 768) harness.SetIdiom(platform::Idiom::Pad);
  harness.SetScreenSize(platform::Size{width, height}, platform::Insets{});
  harness.ResizeWindow(width, height);
  host.PushPage(page, std::any(), std::nullopt, 1, [](const std::any&) {});
  harness.Advance(std::chrono::milliseconds(1000));
}

}  // namespace keypadpage
