// NativeViewPlatform: the platform side that every native view of this layer shares: child
// views, detaching, drawing the owner through a NativeCanvas, the haptic impacts, the frame and
// background colour in the system's values and the owner's type for the tree dump.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/framework/elements/INativeView.h"

namespace platform {
class View;
}

namespace ui::ios {

struct NativeViewPlatform {
  // The view's subviews that are peers, in the platform's order.
  [[nodiscard]] static std::shared_ptr<const framework::ViewArray> GetChildViews(const platform::View& view);
  // The platform view that shows the peer: the peer itself, or the own view of a peer that is an
  // element; null for any other peer.
  [[nodiscard]] static std::shared_ptr<platform::View> PlatformViewOf(const std::shared_ptr<framework::INativeView>& peer);
  // Adds the peers' platform views (PlatformViewOf) as subviews, in order (others are skipped).
  static void SetChildViews(platform::View& view, const framework::ViewArray& views);
  // Removes the peer's platform view from its superview; anything else is ignored.
  static void DetachView(const std::shared_ptr<framework::INativeView>& view);
  // Wraps the current graphics context in a canvas and hands it to the owner's Draw (when the
  // owner is an element); the canvas is disposed in every case, also when Draw fails.
  static void DrawOwner(const std::shared_ptr<framework::FrameworkObject>& owner);
  // 0 nothing, 2 the rigid impact, any other kind the soft impact. The two generators are made
  // and prepared once.
  static void PerformHapticFeedback(std::int32_t kind);

  // The view's frame as a box, and set from one.
  [[nodiscard]] static geometry::Box2D FrameOf(const platform::View& view);
  static void SetFrameOf(platform::View& view, const geometry::Box2D& frame);
  // The view's background colour, each channel trunc(component x 255); all zero without one.
  [[nodiscard]] static geometry::ColorRgba BackgroundOf(const platform::View& view);
  static void SetBackgroundOf(platform::View& view, const geometry::ColorRgba& color);
  // The owner's type as the tree dump shows it; none without an owner.
  [[nodiscard]] static std::optional<std::string> OwnerTypeName(const std::shared_ptr<framework::FrameworkObject>& owner);
};

}  // namespace ui::ios
