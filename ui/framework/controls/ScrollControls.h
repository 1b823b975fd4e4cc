// The forwarding controls over scroll views and paged views: the scrolling child control, the
// scroll view that screens are built on, the paged view and its page indicator.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "numeric/DoubleVector.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/elements/ControlPeers.h"

namespace ui::framework {

// The scrolling child control: the paged view's scroller and the base of the child list.
class PeerControlB : public ForwardingControl<IScrollPeer>, public IScrollViewOwner {
 public:
  PeerControlB() = default;

  // Invoked by the scroll view with this control after each reported scroll.
  [[nodiscard]] const ScrollCallback& ScrollHandler() const override { return scrollHandler_; }
  void SetScrollHandler(ScrollCallback handler) { scrollHandler_ = std::move(handler); }
  // The selected child of a child list; stored only.
  [[nodiscard]] const std::optional<std::int32_t>& SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(std::optional<std::int32_t> index) { selectedIndex_ = index; }

  // The (width, height) of the scrolled area.
  void ForwardObject(const numeric::DoubleVector& contentSize);
  // The scroll view's layout pass ended; nothing to do here.
  void OnLayout() override;

 private:
  ScrollCallback scrollHandler_;
  std::optional<std::int32_t> selectedIndex_;
};

// The scroll view that the application's screens are built on.
class PeerControlG : public ForwardingControl<IScreenScrollPeer>, public IScrollViewOwner {
 public:
  PeerControlG() = default;

  [[nodiscard]] const ScrollCallback& ScrollHandler() const override { return scrollHandler_; }
  void SetScrollHandler(ScrollCallback handler) { scrollHandler_ = std::move(handler); }

  // Whether the view raises its bottom inset above a shown keyboard (read at the attach).
  void ForwardValue(bool adjustsForKeyboard);
  // The (width, height) of the screen's content.
  void ForwardObject(const numeric::DoubleVector& contentSize);
  // The scroll view's layout pass ended; nothing to do here.
  void OnLayout() override;

 private:
  ScrollCallback scrollHandler_;
};

// The paged view: a row of pages the user swipes through, shown by the paged container.
class PagedElement : public ForwardingControl<IPagedPeer> {
 public:
  using PageChangedCallback = std::function<void(IPagedPeer& container)>;

  PagedElement() = default;

  // Called by the paged container with itself after a reported scroll.
  [[nodiscard]] const PageChangedCallback& PageChanged() const { return pageChanged_; }
  void SetPageChanged(PageChangedCallback callback) { pageChanged_ = std::move(callback); }

  // Replaces the container's page set.
  void ForwardObject(PageList pages);
  // Selects the page that is the same object as the given one; nothing when the container does
  // not hold it (an equal but distinct page does not count).
  void ForwardItemFlag(std::shared_ptr<IPagedItem> page, bool animated);

 private:
  PageChangedCallback pageChanged_;
};

// The page indicator (dots) of the paged container; it forwards nothing itself.
class PageIndicatorControl : public ForwardingControl<IPageIndicatorPeer> {
 public:
  PageIndicatorControl() = default;
};

}  // namespace ui::framework
