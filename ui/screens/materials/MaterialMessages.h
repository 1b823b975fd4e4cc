// How the material screens tell the user that something failed: the platform host's message with
// a title and a text from the application's text registry, and the failure's own text after it.
#pragma once

#include <exception>
#include <string_view>

namespace ui::screens {

// Shows the message and returns at once; nothing without a platform host.
void ShowMaterialMessage(std::string_view titleKey, std::string_view textKey, const std::exception_ptr& failure);

}  // namespace ui::screens
