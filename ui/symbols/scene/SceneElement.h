// SceneElement: one item of a symbol scene: the element record it stands for (Item), the view
// that draws it (View) and whether it takes part in selection and touches (Selectable). The scene
// lays its items out, draws them and asks them for their touch regions and their distance to a
// touch; the value layers of an item's view write typed values into its element and commit them
// through the item.
//
// The editing side derives the element classes of points, spans and nodes from it; the members
// here are what the scene and the value layers call, each with the behaviour a plain item has.
// While the user drags a symbol, the element also keeps where the symbol stands: whether it lies on
// the member (Placed) or stands for a value beyond it (Outside), the horizontal distance from the
// finger to the grabbed point (GrabOffset) and the last drag offset (Kick, the throw velocity of a
// symbol let go off the member).
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"
#include "ui/symbols/scene/ITouchTarget.h"

namespace geometry {
class IDrawingTarget;
}

namespace ui::symbols {

class IInputValue;
class SymbolScene;
class SymbolView;

class SceneElement : public ITouchTarget {
 public:
  ~SceneElement() override = default;
  SceneElement(const SceneElement&) = delete;
  SceneElement& operator=(const SceneElement&) = delete;

  // A plain item over the scene, without an element or a view; the scene's default item. It takes
  // part in the drawing only once an element is set.
  [[nodiscard]] static std::shared_ptr<SceneElement> CreateDefault(const std::shared_ptr<SymbolScene>& scene);

  // The scene the item belongs to; null once the scene is gone or before it is attached.
  [[nodiscard]] std::shared_ptr<SymbolScene> Scene() const { return scene_.lock(); }
  void SetScene(const std::shared_ptr<SymbolScene>& scene) { scene_ = scene; }
  [[nodiscard]] const std::shared_ptr<SymbolView>& View() const { return view_; }
  [[nodiscard]] const std::shared_ptr<IInputValue>& Item() const { return item_; }
  void SetItem(std::shared_ptr<IInputValue> item) { item_ = std::move(item); }
  // The view is the scene's selected one; false without a view.
  [[nodiscard]] bool IsSelected() const;
  // The symbol lies on the member. True for a new item, so that a plain item takes touches; the
  // editing side's layout and drags set it.
  [[nodiscard]] bool IsPlaced() const { return placed_; }
  void SetPlaced(bool value) { placed_ = value; }
  // The item's value lies beyond the member's ends and the symbol is parked beside it.
  [[nodiscard]] bool Outside() const { return outside_; }
  void SetOutside(bool value) { outside_ = value; }
  [[nodiscard]] const numeric::DoubleVector& GrabOffset() const { return grabOffset_; }
  void SetGrabOffset(numeric::DoubleVector offset) { grabOffset_ = std::move(offset); }
  [[nodiscard]] const numeric::DoubleVector& Kick() const { return kick_; }
  void SetKick(numeric::DoubleVector kick) { kick_ = std::move(kick); }
  // Takes part in selection and touches; true for a new item.
  [[nodiscard]] bool Selectable() const { return selectable_; }
  void SetSelectable(bool value) { selectable_ = value; }
  // Drawn only, never an input of the member; the label style reads it.
  [[nodiscard]] bool Auxiliary() const { return auxiliary_; }
  void SetAuxiliary(bool value) { auxiliary_ = value; }

  // Gives the item its view and fills the view from the element.
  virtual void ConfigureView(std::shared_ptr<SymbolView> view);
  // Recomputes the item's geometry from its element; a plain item has none.
  virtual void RefreshGeometry() {}
  // Called before each layout with every item taking part in it; a plain item has nothing to do.
  virtual void Prepare(std::span<const std::shared_ptr<SceneElement>> /*items*/) {}
  // --- Dragging ---

  // A drag starts with the finger at `position`: GrabOffset = (x of the view's element arrow's
  // start - position.x, 0), Kick = offset. services::NullReferenceError without a view.
  virtual void BeginDrag(const numeric::DoubleVector& position, const numeric::DoubleVector& offset);
  // Follows the finger; answers whether the item's record changed. A plain item does not move.
  virtual bool DragTo(const numeric::DoubleVector& /*position*/, const numeric::DoubleVector& /*offset*/) {
    return false;
  }
  // Lays the symbol out from the item's record; a plain item has nothing to lay out.
  virtual void Arrange() {}
  // The drag is over: the scene's editor hears that the elements changed.
  virtual void EndDrag();
  // A value was changed by dragging: the scene's editor hears it.
  void NotifyDragEdited();

  // Draws the item's symbol through its view (nothing without a view).
  virtual void Draw(geometry::IDrawingTarget& target);
  // None unless the item is selectable, placed and its view is shown; else the view's touch box.
  [[nodiscard]] virtual std::vector<geometry::Box2D> HitRegions() const;
  // How far the touch point lies from the item's symbol, for choosing among overlapping items: the
  // horizontal distance to the centre line of the view's touch box (infinite without a view).
  [[nodiscard]] virtual double DistanceTo(const numeric::DoubleVector& point) const;
  // The element record the value layers edit.
  [[nodiscard]] virtual std::shared_ptr<IInputValue> GetElement() const { return item_; }
  // The member length of the item's scene. services::NullReferenceError without a scene;
  // std::logic_error when the scene has no length.
  [[nodiscard]] virtual numeric::Quantity ReferenceValue() const;
  // Called after a value layer wrote into the element; its answer goes back to the keypad. A plain
  // item asks its scene's editor to redraw and accepts the value.
  virtual bool CommitValue();

 protected:
  SceneElement() = default;

 private:
  std::weak_ptr<SymbolScene> scene_;
  std::shared_ptr<SymbolView> view_;
  std::shared_ptr<IInputValue> item_;
  numeric::DoubleVector grabOffset_ = numeric::DoubleVector::Zero2();
  numeric::DoubleVector kick_ = numeric::DoubleVector::Zero2();
  bool selectable_ = true;
  bool auxiliary_ = false;
  bool placed_ = true;
  bool outside_ = false;
};

}  // namespace ui::symbols
