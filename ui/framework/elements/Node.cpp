/*
 * Gives FrameworkObject a SetParent that does nothing, for objects that need no parent.
 */
#include "ui/framework/elements/Node.h"

namespace ui::framework {

void FrameworkObject::SetParent(const std::shared_ptr<INode>& /*parent*/) {}

}  // namespace ui::framework
