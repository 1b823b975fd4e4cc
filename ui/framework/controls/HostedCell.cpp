/*
 * Detaches the old element before adding its replacement, then requests a layout pass that frames
 * the new one over the cell.
 */
#include "ui/framework/controls/HostedCell.h"

#include <utility>

namespace ui::framework {

void HostedCell::SetContent(std::shared_ptr<Element> content) {
  if (content_ == content) return;
  if (content_) RemoveChild(content_);
  content_ = std::move(content);
  if (content_) AddChildren({content_});
  InvalidateLayout();
}

void HostedCell::LayoutChildren() {
  if (content_) content_->SetFrame(Bounds());
}

}  // namespace ui::framework
