// NavigationCommandHandler: the page controller's second receiver of key commands, after an own
// keypad: history moves first, then closing presented content, then the page's symbol editor.
#pragma once

#include "ui/screens/routing/KeyCommand.h"

namespace ui::navigation {

class PageController;

class NavigationCommandHandler {
 public:
  // The owner outlives the handler (the controller owns it).
  explicit NavigationCommandHandler(PageController& owner) : owner_(&owner) {}

  // A back or forward command of the owner's history; else escape or return closes the content
  // presented over the page; else the owner's editor decides (false without one).
  bool HandleCommand(const screens::KeyCommand& command);

 private:
  PageController* owner_;
};

}  // namespace ui::navigation
