// The forwarding scroll and paged controls.
#include "ui/framework/controls/ScrollControls.h"

#include <cstddef>

namespace ui::framework {

void PeerControlB::ForwardObject(const numeric::DoubleVector& contentSize) {
  // The action holds its own clone of the size, so it doesn't depend on how long the caller's
  // vector lives.
  Forward([size = contentSize.Clone()](IScrollPeer& peer) { peer.SetContentSize(size); });
}
void PeerControlB::OnLayout() {}

void PeerControlG::ForwardValue(bool adjustsForKeyboard) {
  Forward([adjustsForKeyboard](IScreenScrollPeer& peer) { peer.SetAdjustsForKeyboard(adjustsForKeyboard); });
}
void PeerControlG::ForwardObject(const numeric::DoubleVector& contentSize) {
  Forward([size = contentSize.Clone()](IScreenScrollPeer& peer) { peer.SetContentSize(size); });
}
void PeerControlG::OnLayout() {}

void PagedElement::ForwardObject(PageList pages) {
  Forward([pages = std::move(pages)](IPagedPeer& peer) { peer.RebuildPages(pages); });
}

void PagedElement::ForwardItemFlag(std::shared_ptr<IPagedItem> page, bool animated) {
  Forward([page = std::move(page), animated](IPagedPeer& peer) {
    // The pages are read from the container when the action runs, so the index fits the set it
    // holds at that moment.
    const PageList pages = peer.Pages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // Compares addresses, not contents. The third page gives index 2, and an object listed twice
      // is selected at its first place.
      if (pages[i] == page) {
        peer.SelectPage(static_cast<std::int32_t>(i), animated);
        return;
      }
    }
  });
}

}  // namespace ui::framework
