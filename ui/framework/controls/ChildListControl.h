// ChildListControl: a sideways scrolling strip of equal-width items with a selection marker under
// the selected one; SelectionMarker: that marker, a rounded box inset from its slot's sides.
//
// Items are only appended. A collapsed item is hidden and takes no slot of its own (it shares the
// next item's). A tap on an item reports its index to ItemSelected while the control is attached.
// The marker follows the selected index at every layout pass and is hidden when that index names
// no item or a collapsed one. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/values/ColorRgba.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace ui::framework {

// What the child list reads from an item besides its element members. An item element that does
// not implement it is never collapsed.
class IChildListItem {
 public:
  virtual ~IChildListItem() = default;
  // While set the item is hidden and gets no slot of its own.
  [[nodiscard]] virtual bool IsCollapsed() const = 0;
};

// The selected item's marker: a box filled with Color, inset from the slot's sides, round-cornered.
class SelectionMarker : public TypedElement<IDrawnViewPeer> {
 public:
  // Space left between the marker and each side of its slot: half a third of a row.
  static constexpr double kSideInset = 8;
  static constexpr double kCornerRadius = 5;

  // The theme's three-quarter accent tint; services::NullReferenceError without a current theme.
  SelectionMarker();

  [[nodiscard]] const geometry::ColorRgba& Color() const { return color_; }
  void SetColor(const geometry::ColorRgba& color) { color_ = color; }

  void DrawContent(geometry::IDrawingTarget& target) override;

 private:
  geometry::ColorRgba color_;
};

class ChildListControl : public PeerControlB {
 public:
  using ItemSelectedCallback = std::function<void(std::int32_t index)>;
  using ItemList = std::vector<std::shared_ptr<Element>>;

  // The marker colour starts as the marker's own default; services::NullReferenceError without a
  // current theme.
  ChildListControl();

  // The slot width of every item: one and a half rows.
  [[nodiscard]] static double ItemWidth();

  // Appends the item and adds it as a child of the control.
  void AddItem(std::shared_ptr<Element> item);
  [[nodiscard]] const ItemList& Items() const { return items_; }
  // Told the index of an item the user tapped; may be empty.
  [[nodiscard]] const ItemSelectedCallback& ItemSelected() const { return itemSelected_; }
  void SetItemSelected(ItemSelectedCallback callback) { itemSelected_ = std::move(callback); }
  // Given to the marker when the build step makes it.
  [[nodiscard]] const geometry::ColorRgba& MarkerColor() const { return markerColor_; }
  void SetMarkerColor(const geometry::ColorRgba& color) { markerColor_ = color; }
  // Stored here and passed on to the scrolling control's own selected index; the next layout pass
  // moves the marker.
  [[nodiscard]] std::int32_t SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(std::int32_t index);
  // Null before the build step.
  [[nodiscard]] const std::shared_ptr<SelectionMarker>& Marker() const { return marker_; }

  // Makes the marker, shown beneath the items.
  void BuildContent() override;
  // Each item's tap reports its index.
  void OnAttached() override;
  // The items' taps report nothing.
  void OnDetached() override;
  // The items in slots side by side, the content as wide as the slots (at least the frame), the
  // marker in the selected item's slot.
  void LayoutChildren() override;
  // The scroll view's layout pass lays the strip out, guarded like a plain view's.
  void OnLayout() override;

 private:
  [[nodiscard]] static bool IsCollapsed(const Element& item);

  ItemList items_;
  std::shared_ptr<SelectionMarker> marker_;
  ItemSelectedCallback itemSelected_;
  geometry::ColorRgba markerColor_;
  std::int32_t selectedIndex_ = 0;
};

}  // namespace ui::framework
