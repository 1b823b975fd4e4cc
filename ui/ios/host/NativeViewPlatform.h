// NativeViewPlatform: the platform side that every native view of this layer shares: child
// views, detaching, drawing the owner through a NativeCanvas and the haptic impacts.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/framework/elements/INativeView.h"

namespace platform {
class View;
}

namespace ui::ios {

struct NativeViewPlatform {
  // The view's subviews that are peers, in the platform's order.
  [[nodiscard]] static std::shared_ptr<const framework::ViewArray> GetChildViews(const platform::View& view);
  // Adds the peers that are platform views as subviews, in order (others are skipped).
  static void SetChildViews(platform::View& view, const framework::ViewArray& views);
  // Removes the object from its superview when it is a platform view; anything else is ignored.
  static void DetachView(const std::shared_ptr<framework::INativeView>& view);
  // Wraps the current graphics context in a canvas and hands it to the owner's Draw (when the
  // owner is an element); the canvas is disposed in every case, also when Draw fails.
  static void DrawOwner(const std::shared_ptr<framework::FrameworkObject>& owner);
  // 0 nothing, 2 the rigid impact, any other kind the soft impact. The two generators are made
  // and prepared once.
  static void PerformHapticFeedback(std::int32_t kind);
};

}  // namespace ui::ios
