/*
 * Supplies the contract's two default behaviours, which an implementation may override.
 */
#include "ui/framework/elements/INativeView.h"

namespace ui::framework {

void INativeView::SetFirstResponder(bool /*active*/) {}

void INativeView::SetParent(const std::shared_ptr<INode>& parent) { SetOwner(parent); }

}  // namespace ui::framework
