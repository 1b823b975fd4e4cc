// The node tree's interfaces: the object root, nodes, node content and node listeners.
//
// Framework objects that hold other framework objects form a tree of nodes. A node makes the
// child object for a key (a native peer, another node, or a plain leaf object), records it, and
// is told when its subtree changes. FrameworkObject is the common root of everything the tree
// hands around by reference whose exact type is open (children, peers, page controllers): it is a
// virtual base, so an object that is both a node and a peer (an element that serves as another
// element's peer) is one FrameworkObject, and the tree tests an object's other interfaces with
// dynamic_pointer_cast.
#pragma once

#include <any>
#include <functional>
#include <memory>

namespace ui::framework {

class INode;

class FrameworkObject {
 public:
  virtual ~FrameworkObject() = default;

  // The tree hands this child the node that now holds it (NodeTree::AttachChild). A native peer
  // takes the node as its owner; the base keeps nothing.
  virtual void SetParent(const std::shared_ptr<INode>& parent);
};

// Told after a whole subtree has been notified; the native views implement it.
class INodeListener {
 public:
  virtual ~INodeListener() = default;
  virtual void Attached() = 0;
  virtual void Detached() = 0;
};

// A second interface that every child a node makes must implement when it is itself a node; the
// tree calls none of its members.
class INodeContent {
 public:
  virtual ~INodeContent() = default;
};

class INode : public virtual FrameworkObject {
 public:
  // The object this node makes for the key: another node, a plain object or null.
  [[nodiscard]] virtual std::shared_ptr<FrameworkObject> CreateChild(const std::any& key) = 0;
  // Records the child made for this node.
  virtual void AddChild(const std::shared_ptr<FrameworkObject>& child) = 0;
  // Records the key its child was made for.
  virtual void SetKey(const std::any& key) = 0;
  // Told after the child has been attached.
  virtual void OnChildAttached() = 0;
  // Runs the action on each child node, in list order. The action must not add or remove
  // children of this node.
  virtual void ForEachChild(const std::function<void(INode&)>& action) const = 0;
  // The platform's appearance (light or dark style) may have changed.
  virtual void OnTreeChanged() = 0;
  // The subtree holding this node has been attached to, or detached from, what is shown.
  virtual void OnAttached() = 0;
  virtual void OnDetached() = 0;
  // The page holding this node comes on screen (called by the page, never by the tree).
  virtual void OnPageAppearing() = 0;
  // The value a page's controller hands the page (called by the page, never by the tree).
  virtual void HandleValue(const std::any& value) = 0;
  // Told after the subtree has been notified; null when there is none.
  [[nodiscard]] virtual std::shared_ptr<INodeListener> Listener() const = 0;
  // Gives up what the node holds; called by its holder.
  virtual void Release() = 0;
};

}  // namespace ui::framework
