// The first page the product shows until its documents page exists: a page over an empty screen
// element, which shows only the theme's background colour.
#pragma once

#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/pages/PageBase.h"

namespace app::shell {

class EmptyScreen : public ui::framework::TypedElement<ui::framework::IPlainViewPeer> {};

class EmptyPage : public ui::framework::PageBase {
 public:
  EmptyPage();
  [[nodiscard]] bool ShowsStatusBar() const override { return true; }
};

}  // namespace app::shell
