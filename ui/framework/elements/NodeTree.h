// NodeTree: builds the tree of nodes (a child made for a key, attached to its parent) and walks
// it (pre-order visits, attach and detach notifications).
//
// Nothing is caught: a failure inside a member or visitor ends the operation where it occurred,
// with the earlier steps already done. Main thread only.
#pragma once

#include <any>
#include <functional>
#include <memory>

#include "ui/framework/elements/Node.h"

namespace ui::framework {

class NodeTree {
 public:
  using Visitor = std::function<void(INode&)>;

  // The object the parent makes for the key, or null. A node child is attached at once (it makes
  // and attaches its own child for the same key, so a chain of nodes completes from the leaf
  // upwards); a plain object is returned unchanged. A node child that is not also INodeContent
  // fails with services::InvalidCastError before anything is attached.
  [[nodiscard]] static std::shared_ptr<FrameworkObject> CreateChild(const std::shared_ptr<INode>& parent,
                                                                    const std::any& key);

  // Attaches the child (made with CreateChild when none is given) to the node: the node's
  // AddChild, the child's SetParent, the node's SetKey and OnChildAttached, then OnTreeChanged on
  // every node of the node's subtree, in that order. A node that makes no child for the key fails
  // with services::NullReferenceError.
  static void AttachChild(const std::shared_ptr<INode>& node, const std::any& key,
                          std::shared_ptr<FrameworkObject> child = nullptr);

  // Runs the action on the node, then on each of its children's subtrees in list order
  // (pre-order, depth first).
  static void Visit(INode& node, const Visitor& action);

  // OnAttached on every node of the subtree, then the node listener's Attached when there is one.
  static void VisitAndNotifyA(INode& node);
  // OnDetached on every node of the subtree, then the node listener's Detached when there is one.
  static void VisitAndNotifyB(INode& node);
};

}  // namespace ui::framework
