// INativeView: the peer contract, the element's only way to reach the view that shows it.
//
// Every native view implements it (the platform layer), and so does ElementPeer, a framework
// element that serves as another element's peer. A peer is also the node listener of its owner
// (INode::Listener), told after the owner's subtree was attached or detached. The owner is held
// as a back-reference (implementations keep a weak reference) and read afresh on each use; having
// no owner is a normal state.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/values/ColorRgba.h"
#include "ui/framework/elements/Node.h"

namespace ui::framework {

class INativeView;

// The peers of a view's child views, as one shareable array object.
using ViewArray = std::vector<std::shared_ptr<INativeView>>;

class INativeView : public virtual FrameworkObject, public INodeListener {
 public:
  // The owning element; null when detached.
  [[nodiscard]] virtual std::shared_ptr<FrameworkObject> Owner() const = 0;
  virtual void SetOwner(const std::shared_ptr<FrameworkObject>& owner) = 0;

  [[nodiscard]] virtual double Alpha() const = 0;
  virtual void SetAlpha(double alpha) = 0;
  [[nodiscard]] virtual bool Hidden() const = 0;
  virtual void SetHidden(bool hidden) = 0;
  // In the parent view's coordinates.
  [[nodiscard]] virtual geometry::Box2D Frame() const = 0;
  virtual void SetFrame(const geometry::Box2D& frame) = 0;
  [[nodiscard]] virtual geometry::ColorRgba BackgroundColor() const = 0;
  virtual void SetBackgroundColor(const geometry::ColorRgba& color) = 0;

  [[nodiscard]] virtual std::shared_ptr<const ViewArray> ChildViews() const = 0;
  // A flag stored on the peer; the view itself does not use it.
  [[nodiscard]] virtual bool UserFlag() const = 0;
  virtual void SetUserFlag(bool value) = 0;

  // One-time preparation, called by the owner's attach step.
  virtual void Prepare() = 0;
  // Lets go of the owner and of the platform's resources; called by the owner's release step.
  virtual void Release() = 0;
  // Asks the platform to draw the view again (it will call the owner's Draw).
  virtual void Redraw() = 0;
  // Asks the platform to lay the view out again (it will run the owner's layout pass).
  virtual void Relayout() = 0;
  // Adds the views, in array order, on top of the existing ones.
  virtual void SetChildViews(const ViewArray& views) = 0;
  // Removes the child view from this view.
  virtual void DetachView(const std::shared_ptr<INativeView>& view) = 0;
  // 0 none, 2 a rigid impact, any other value a soft impact.
  virtual void PerformHapticFeedback(std::int32_t kind) = 0;
  // Makes the view take (true) or give up (false) the keyboard focus. Views that cannot take
  // focus ignore it, which is what the base does.
  virtual void SetFirstResponder(bool active);

  // The tree's parent of a peer is its owner.
  void SetParent(const std::shared_ptr<INode>& parent) override;
};

}  // namespace ui::framework
