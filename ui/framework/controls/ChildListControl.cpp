/*
 * Runs a sideways strip of items with a marker under the selected one. AddItem fills the list,
 * BuildContent makes the marker, and each layout pass recomputes slots, content width and marker
 * position from the items, their collapsed state and the stored index. Items need to be added
 * before OnAttached, which gives tap actions to those listed at that moment.
 */
#include "ui/framework/controls/ChildListControl.h"

#include <algorithm>
#include <utility>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/SolidBrush.h"
#include "numeric/DoubleVector.h"
#include "ui/framework/theme/Theme.h"

namespace ui::framework {

SelectionMarker::SelectionMarker() : color_(Theme::Current()->AccentTint75()) {}

void SelectionMarker::DrawContent(geometry::IDrawingTarget& target) {
  const auto frame = Frame();
  // The box is in the marker's own coordinates, so it starts at 0 and not at the frame's position;
  // a slot 60 wide leaves a box 44 wide.
  const auto box = geometry::Box2D::Init(0.0, 0.0, frame.Width(), frame.Height()).Deflate(kSideInset, 0.0);
  const geometry::SolidBrush brush(color_);
  geometry::DrawingTargetExtensions::DrawBox(target, &brush, box, kCornerRadius);
}

ChildListControl::ChildListControl() : markerColor_(Theme::Current()->AccentTint75()) {}

double ChildListControl::ItemWidth() { return Theme::TallRow(); }

void ChildListControl::AddItem(std::shared_ptr<Element> item) {
  // Copied before the move below, which empties the parameter.
  items_.push_back(item);
  AddChildren({std::move(item)});
}

void ChildListControl::SetSelectedIndex(std::int32_t index) {
  // LayoutChildren reads this copy. The index is not checked here, since the layout pass deals
  // with one that names no item.
  selectedIndex_ = index;
  PeerControlB::SetSelectedIndex(index);
}

void ChildListControl::BuildContent() {
  PeerControlB::BuildContent();
  marker_ = std::make_shared<SelectionMarker>();
  marker_->SetColor(markerColor_);
  AddChildren({marker_});
  // A view added later is shown above the earlier ones: the items' views are shown again, so the
  // marker lies beneath the items added before it.
  if (items_.empty()) return;
  RunOnPeer([this] {
    const auto peer = NativePeer();
    if (!peer) return;
    ViewArray views;
    for (const auto& item : items_) {
      // An item without a native view yet is left out; the others keep their list order.
      if (auto view = item->NativePeer()) views.push_back(std::move(view));
    }
    peer->SetChildViews(views);
  });
}

void ChildListControl::OnAttached() {
  PeerControlB::OnAttached();
  // The items keep these actions and the control keeps the items, so a strong pointer here would
  // form a cycle that never frees them.
  const auto weak = std::weak_ptr<ChildListControl>(std::static_pointer_cast<ChildListControl>(shared_from_this()));
  for (std::size_t i = 0; i < items_.size(); ++i) {
    items_[i]->SetTapAction([weak, index = static_cast<std::int32_t>(i)](Element&) {
      const auto self = weak.lock();
      if (self && self->itemSelected_) self->itemSelected_(index);
    });
  }
}

void ChildListControl::OnDetached() {
  PeerControlB::OnDetached();
  for (const auto& item : items_) item->SetTapAction(nullptr);
}

void ChildListControl::OnLayout() {
  LayoutHost().RunGuarded([this] { LayoutChildren(); });
}

bool ChildListControl::IsCollapsed(const Element& item) {
  const auto* listItem = dynamic_cast<const IChildListItem*>(&item);
  return listItem != nullptr && listItem->IsCollapsed();
}

void ChildListControl::LayoutChildren() {
  const auto frame = Frame();
  const double width = frame.Width();
  const double height = frame.Height();
  const double slotWidth = ItemWidth();
  std::vector<double> slotX;
  slotX.reserve(items_.size());
  double slots = 0;
  for (const auto& item : items_) {
    // With slots 50 wide and the second of three items collapsed, x is 0, 50, 50 and two slots are
    // counted, so the content is 100 wide or as wide as a larger frame.
    const double x = slots * slotWidth;
    slotX.push_back(x);
    item->SetFrame(geometry::Box2D::Init(x, 0.0, slotWidth, height));
    const bool collapsed = IsCollapsed(*item);
    item->SetHidden(collapsed);
    if (!collapsed) slots += 1;
  }
  // std::max keeps a NaN width as its first argument.
  ForwardObject(numeric::DoubleVector::CreateXY(std::max(width, slots * slotWidth), height));
  // Before the build step there is no marker, but the items have already been placed.
  if (!marker_) return;
  // An index that names no item (an empty list, or one past the end) hides the marker instead of
  // failing at every layout pass.
  if (selectedIndex_ < 0 || static_cast<std::size_t>(selectedIndex_) >= items_.size()) {
    marker_->SetHidden(true);
    return;
  }
  const auto index = static_cast<std::size_t>(selectedIndex_);
  // A collapsed item shares its x with the next one, so a visible marker would appear under the
  // wrong item.
  marker_->SetHidden(IsCollapsed(*items_[index]));
  // Uses the recorded x because collapsed items shift later ones: in the example above, index 2
  // lies at 50, not 100.
  marker_->SetFrame(geometry::Box2D::Init(slotX[index], 0.0, slotWidth, height));
}

}  // namespace ui::framework
