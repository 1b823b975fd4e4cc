/*
 * Keeps the DoubleText dependency out of the header that holds the ListText template.
 */
#include "ui/framework/elements/ListPeer.h"

#include "services/guard/DoubleText.h"

namespace ui::framework::detail {

std::string NumberText(double value) { return services::DoubleText(value); }

}  // namespace ui::framework::detail
