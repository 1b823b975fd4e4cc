// PagedContainer: the peer of a paged view, itself a framework element. It shows a row of pages
// side by side in a scrolling child that stops at page boundaries, with page dots near the bottom
// edge.
//
// Only the pages next to the current one are placed in the scroller (all of them while
// PlaceAllPages is set); a placed page stays placed until a page-set change removes it. A page
// marked pending (new in the scroller, or kept through a page-set change) is invalidated and
// refreshed when it is next placed. The current index always names a page, or is absent when
// there are none: a page-set change or selection past the end lands on the last page. Pages are
// as wide as the content box (the frame less the owner's padding), and every offset and index
// derives from that width; a content width of zero or less scrolls nowhere and keeps the index.
//
// The scroller and the dots are made by the build step. What needs them before it ran (a
// page-set change, a selection, a layout pass) waits and runs, in order, once their peers exist.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/framework/elements/ElementPeer.h"

namespace ui::framework {

class PeerControlB;
class PageIndicatorControl;

class PagedContainer : public ElementPeer, public IPagedPeer {
 public:
  // The colour of the current dot.
  static constexpr geometry::ColorRgba kCurrentDotColor{255, 246, 199, 55};
  // Space between the dots and the bottom edge: a third of a row.
  static constexpr double kIndicatorBottomSpace = 15;

  PagedContainer();

  // --- The page set and the current page ---

  // Replaces the page set: pages no longer in it leave the scroller (told they were detached),
  // pages kept are marked pending, the current index is clamped to the new pages and its
  // neighbours placed, the dots count the new pages, and a layout pass is asked for.
  void RebuildPages(const PageList& pages) override;
  // RebuildPages with the pages it holds: every placed page stays and is refreshed.
  void Refresh() override;
  [[nodiscard]] PageList Pages() const override { return pages_; }
  [[nodiscard]] std::int32_t PageCount() const { return static_cast<std::int32_t>(pages_.size()); }
  // Makes the page current and pending, places its neighbours and scrolls there. An index past
  // the last page selects the last page; with no pages nothing happens.
  void SelectPage(std::int32_t index, bool animated) override { SelectPage(index, animated, false); }
  void SelectPage(std::int32_t index, bool animated, bool skipPlacement);
  // The current page; 0 when there is none.
  [[nodiscard]] std::int32_t CurrentIndex() const { return currentIndex_.value_or(0); }
  // The current page, absent when there is none.
  [[nodiscard]] std::optional<std::int32_t> CurrentIndexIfAny() const { return currentIndex_; }
  // Whether a selected page has not been reached by the scroll position yet.
  [[nodiscard]] bool HasPendingIndex() const { return pendingIndex_.has_value(); }
  [[nodiscard]] bool PlaceAllPages() const { return placeAllPages_; }
  void SetPlaceAllPages(bool value) { placeAllPages_ = value; }

  // --- Scrolling ---

  // Scrolls to the page's offset (content width × index) without reporting the scroll; nothing
  // while the content width is zero or less.
  void ScrollTo(std::int32_t index, bool animated);
  // Places the pages around the index (all with PlaceAllPages); nothing for an index outside the
  // pages.
  void EnsurePages(std::int32_t index);
  // Takes the current index from the scroll position (unless the content width changed since the
  // last applied layout pass), clears the pending index once reached and places the neighbours.
  void UpdateFromScroll();
  // UpdateFromScroll on the main thread, through the platform host; returns when it has run.
  void RequestUpdate();
  // Lets the platform's own touch handling reach the dots too.
  void SetIndicatorFlag();
  // The page nearest to the scroll position; absent with no pages, no scroll peer or no content
  // width.
  [[nodiscard]] std::optional<std::int32_t> IndexFromScroll() const;
  // The scroll position as a fraction of the scrollable span; 0 when there is no span (or no
  // scroll peer).
  [[nodiscard]] double ScrollProgress() const;

  // The scrolling child and the dots; null before the build step and after the release.
  [[nodiscard]] const std::shared_ptr<PeerControlB>& Scroller() const { return scroller_; }
  [[nodiscard]] const std::shared_ptr<PageIndicatorControl>& Indicator() const { return indicator_; }

  // --- Element steps ---

  // Makes the scroller (no scroll bars, paging on) and the dots (the theme's colours).
  void BuildContent() override;
  // Scroller in the content box, the pages side by side in it, the dots centred above the bottom
  // edge. When the boxes changed since the last pass, scrolls back to the current page at once.
  void LayoutChildren() override;
  // Wires the scroll and dots handlers and tells every page it was attached.
  void OnAttached() override;
  // Takes the handlers away and tells every page it was detached.
  void OnDetached() override;
  // The detach step, then every page released and dropped, then the element peer's release.
  void Release() override;
  // The owner's news passed through this element's own view too, so its attach and detach steps
  // run when the owner's subtree is attached or detached.
  void Attached() override;
  void Detached() override;

 private:
  using Action = std::function<void()>;

  // Runs the action now when the scroller's and dots' peers exist, else once they do.
  void WithPeers(Action action);
  void RebuildNow(const PageList& pages);
  void SelectNow(std::int32_t index, bool animated, bool skipPlacement);
  void ScrollNow(std::int32_t index, bool animated);
  void EnsureNow(std::int32_t index);
  void UpdateNow();
  void LayoutNow();
  void OnScrolled();
  void OnIndicatorChanged(IPageIndicatorPeer& sender);
  // The frame less the owner's padding.
  [[nodiscard]] geometry::Box2D ContentBox() const;
  [[nodiscard]] bool IsPlaced(const std::shared_ptr<Element>& page) const;
  void PlaceFrame(Element& page, std::size_t index) const;
  [[nodiscard]] std::weak_ptr<PagedContainer> WeakContainer();

  PageList pages_;
  std::set<std::shared_ptr<IPagedItem>> pendingPages_;
  std::shared_ptr<PeerControlB> scroller_;
  std::shared_ptr<PageIndicatorControl> indicator_;
  std::optional<geometry::Box2D> lastContentBox_;
  std::optional<geometry::Box2D> lastIndicatorBox_;
  std::optional<std::int32_t> currentIndex_;
  std::optional<std::int32_t> pendingIndex_;
  bool placeAllPages_ = false;
  // Work asked for before the build step made the scroller and the dots.
  std::vector<Action> waiting_;
};

}  // namespace ui::framework
