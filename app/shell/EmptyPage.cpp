/*
 * Gives each new page an empty screen element as content.
 */
#include "app/shell/EmptyPage.h"

#include <memory>

namespace app::shell {

EmptyPage::EmptyPage() { SetContent(std::make_shared<EmptyScreen>()); }

}  // namespace app::shell
