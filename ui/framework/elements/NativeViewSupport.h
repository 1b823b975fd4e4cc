// NativeViewSupport: the attach and detach notification that every native view shares, and the
// walk over a view's subtree of peers.
//
// A native view is its owner's node listener: after the tree told the owner's subtree that it was
// attached (NodeTree::VisitAndNotifyA), the owner's view passes the news on through the views
// below it, each telling its own owner. The platform layer's views call these from their
// INodeListener members; ElementPeer does too.
#pragma once

#include <functional>

namespace ui::framework {

class INativeView;

struct NativeViewSupport {
  // The shared Attached: the owner's OnAttached when the owner is a node and node content, then
  // Attached on every child view in array order (each repeats this for its own subtree). A view
  // whose owner is not a node still tells its child views.
  static void PushOwnerValueToChildren(INativeView& view);
  // The shared Detached: the same with OnDetached and Detached.
  static void NotifyOwnerAndChildren(INativeView& view);
  // Runs the action on the view, then on every view of its ChildViews, depth first in array order.
  static void VisitPeers(INativeView& view, const std::function<void(INativeView&)>& action);
};

}  // namespace ui::framework
