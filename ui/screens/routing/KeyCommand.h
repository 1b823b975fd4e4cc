// KeyCommand: one key press as a page receives it, handed down the page's command receivers.
#pragma once

#include <optional>
#include <string>

#include "ui/framework/pages/KeyKind.h"

namespace ui::screens {

// The pressed keys' text and their kind; a press no kind describes has no kind, and no receiver
// may read it as backspace.
struct KeyCommand {
  std::string text;
  std::optional<framework::KeyKind> kind;
};

}  // namespace ui::screens
