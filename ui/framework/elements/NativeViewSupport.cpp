/*
 * Spreads attach and detach news through native views, and walks their subtrees. The two
 * notifications go one level down per call: the owner hears first, then each child view, which has
 * to pass the news on itself. VisitPeers does its own recursion instead.
 */
#include "ui/framework/elements/NativeViewSupport.h"

#include <memory>

#include "ui/framework/elements/INativeView.h"

namespace ui::framework {

namespace {

// The owner as a node, when it is one that is also node content; null otherwise.
std::shared_ptr<INode> OwnerNode(const INativeView& view) {
  auto node = std::dynamic_pointer_cast<INode>(view.Owner());
  if (node && dynamic_cast<INodeContent*>(node.get()) != nullptr) return node;
  return nullptr;
}

}  // namespace

void NativeViewSupport::PushOwnerValueToChildren(INativeView& view) {
  if (const auto owner = OwnerNode(view)) owner->OnAttached();
  // Both the child array and its entries may be null; either is skipped.
  if (const auto children = view.ChildViews()) {
    for (const auto& child : *children) {
      if (child) child->Attached();
    }
  }
}

void NativeViewSupport::NotifyOwnerAndChildren(INativeView& view) {
  if (const auto owner = OwnerNode(view)) owner->OnDetached();
  if (const auto children = view.ChildViews()) {
    for (const auto& child : *children) {
      if (child) child->Detached();
    }
  }
}

void NativeViewSupport::VisitPeers(INativeView& view, const std::function<void(INativeView&)>& action) {
  // ChildViews is read only after the action has run on this view.
  action(view);
  if (const auto children = view.ChildViews()) {
    for (const auto& child : *children) {
      if (child) VisitPeers(*child, action);
    }
  }
}

}  // namespace ui::framework
