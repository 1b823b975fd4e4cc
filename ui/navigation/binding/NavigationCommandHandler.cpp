/*
 * Offers a key command to three receivers in turn; the first that handles it ends the search.
 */
#include "ui/navigation/binding/NavigationCommandHandler.h"

#include "ui/framework/pages/ApplicationHost.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/screens/routing/PageHistory.h"

namespace ui::navigation {

bool NavigationCommandHandler::HandleCommand(const screens::KeyCommand& command) {
  if (const auto& history = owner_->History(); history && history->HandleCommand(command)) return true;
  // Setting bit 2 maps 4 and 6 to 6, so one comparison accepts both kinds.
  if (command.kind && (static_cast<std::int32_t>(*command.kind) | 2) == 6) {
    owner_->Host().CloseContent();
    return true;
  }
  return owner_->Editor().HandleCommand(command.kind);
}

}  // namespace ui::navigation
