/*
 * Builds chains of nodes by mutual recursion and walks them. CreateChild attaches a node child
 * through AttachChild, which, given no child, calls CreateChild on that node with the same key.
 * The recursion ends at a child that is not a node, or fails when a node makes none.
 */
#include "ui/framework/elements/NodeTree.h"

#include "services/guard/Exceptions.h"

namespace ui::framework {

namespace {

// The three stateless visitors, made once on first use.
const NodeTree::Visitor& TreeChangedVisitor() {
  static const NodeTree::Visitor visitor = [](INode& node) { node.OnTreeChanged(); };
  return visitor;
}
const NodeTree::Visitor& AttachedVisitor() {
  static const NodeTree::Visitor visitor = [](INode& node) { node.OnAttached(); };
  return visitor;
}
const NodeTree::Visitor& DetachedVisitor() {
  static const NodeTree::Visitor visitor = [](INode& node) { node.OnDetached(); };
  return visitor;
}

}  // namespace

std::shared_ptr<FrameworkObject> NodeTree::CreateChild(const std::shared_ptr<INode>& parent, const std::any& key) {
  auto child = parent->CreateChild(key);
  if (!child) return nullptr;
  auto node = std::dynamic_pointer_cast<INode>(child);
  if (!node) return child;
  if (dynamic_cast<INodeContent*>(node.get()) == nullptr) {
    throw services::InvalidCastError("a node made a child node that is not node content");
  }
  AttachChild(node, key);
  return child;
}

void NodeTree::AttachChild(const std::shared_ptr<INode>& node, const std::any& key,
                           std::shared_ptr<FrameworkObject> child) {
  if (!child) {
    child = CreateChild(node, key);
    if (!child) throw services::NullReferenceError("a node made no child for its key");
  }
  node->AddChild(child);
  child->SetParent(node);
  node->SetKey(key);
  node->OnChildAttached();
  // Inner nodes can be told more than once: if A holds node B and B holds a leaf, B hears when its
  // leaf is attached and again when A's subtree is walked.
  Visit(*node, TreeChangedVisitor());
}

void NodeTree::Visit(INode& node, const Visitor& action) {
  action(node);
  node.ForEachChild([&action](INode& child) { Visit(child, action); });
}

void NodeTree::VisitAndNotifyA(INode& node) {
  Visit(node, AttachedVisitor());
  // The listener is fetched after the visit, so one installed during OnAttached is the one told.
  if (const auto listener = node.Listener()) listener->Attached();
}

void NodeTree::VisitAndNotifyB(INode& node) {
  Visit(node, DetachedVisitor());
  if (const auto listener = node.Listener()) listener->Detached();
}

}  // namespace ui::framework
