/*
 * Shows pages side by side in a paging scroller and keeps the scroll offset, the current index and
 * the page dots in step. Requests from outside pass through WithPeers, which holds them until both
 * child controls have peers; the methods ending in Now do the work and rely on that. Scroll events
 * update currentIndex_ and place the pages around it, while a selection also records its target in
 * pendingIndex_ until the scroll arrives there. Layout sizes the pages and, after a change of
 * size, scrolls back to the current one. Attaching wires the handlers and detaching removes them.
 */
#include "ui/framework/controls/PagedContainer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "numeric/DoubleVector.h"
#include "services/guard/Exceptions.h"
#include "ui/framework/controls/ScrollControls.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/theme/Theme.h"

namespace ui::framework {

namespace {

// Pages are stored as IPagedItem, but frames, tree notices and release need the Element side. A
// null page fails the cast and throws as well.
std::shared_ptr<Element> ElementOf(const std::shared_ptr<IPagedItem>& page) {
  auto element = std::dynamic_pointer_cast<Element>(page);
  if (!element) throw services::InvalidCastError("a page of a paged view must be an element");
  return element;
}

// A width usable for offsets: finite and above zero.
bool IsUsableWidth(double width) { return std::isfinite(width) && width > 0; }

}  // namespace

PagedContainer::PagedContainer() = default;

// Needs the container to be owned by a shared_ptr already, so it cannot be used from the
// constructor. Handlers hold this weak pointer so that they do not keep the container alive.
std::weak_ptr<PagedContainer> PagedContainer::WeakContainer() {
  return std::static_pointer_cast<PagedContainer>(shared_from_this());
}

// Runs the action at once when both peers exist, so the caller sees its effect on return. Before
// BuildContent it goes into waiting_; between the two stages it waits in the controls' own queues.
// After release it is dropped.
void PagedContainer::WithPeers(Action action) {
  if (IsReleased()) return;
  if (!scroller_ || !indicator_) {
    waiting_.push_back(std::move(action));
    return;
  }
  if (scroller_->Peer() && indicator_->Peer()) {
    action();
    return;
  }
  // Each queue runs its actions once its own peer exists: the inner one once both do.
  scroller_->RunOnPeer([indicator = std::weak_ptr<PageIndicatorControl>(indicator_), action = std::move(action)] {
    if (const auto dots = indicator.lock()) dots->RunOnPeer(action);
  });
}

// --- Build, attach, detach, release ---

void PagedContainer::BuildContent() {
  ElementPeer::BuildContent();
  scroller_ = std::make_shared<PeerControlB>();
  AddChildren({scroller_});
  // The peer may not exist yet, so the settings wait for it. The capture is weak because the
  // control's own queue holds this action, and a strong one would make the control own itself.
  scroller_->RunOnPeer([scroller = std::weak_ptr<PeerControlB>(scroller_)] {
    const auto control = scroller.lock();
    const auto peer = control ? control->Peer() : nullptr;
    if (!peer) return;
    peer->SetShowsHorizontalIndicator(false);
    peer->SetShowsVerticalIndicator(false);
    peer->SetPagingEnabled(true);
  });
  indicator_ = std::make_shared<PageIndicatorControl>();
  AddChildren({indicator_});
  indicator_->RunOnPeer([indicator = std::weak_ptr<PageIndicatorControl>(indicator_)] {
    const auto control = indicator.lock();
    const auto peer = control ? control->Peer() : nullptr;
    if (!peer) return;
    peer->SetDotColor(Theme::Current()->AccentTint25());
    peer->SetCurrentDotColor(kCurrentDotColor);
  });
  // The queue is emptied before its actions run, so the loop does not walk a vector that an action
  // could change. Both controls exist by now, so WithPeers puts nothing back into waiting_.
  for (auto& action : std::exchange(waiting_, {})) WithPeers(std::move(action));
}

void PagedContainer::OnAttached() {
  ElementPeer::OnAttached();
  if (scroller_) {
    scroller_->SetScrollHandler([weak = WeakContainer()](Element&) {
      if (const auto self = weak.lock()) self->OnScrolled();
    });
  }
  // Goes through the whole page set, including pages not yet placed in the scroller.
  for (const auto& page : pages_) NodeTree::VisitAndNotifyA(*ElementOf(page));
  if (const auto peer = indicator_ ? indicator_->Peer() : nullptr) {
    peer->SetValueChanged([weak = WeakContainer()](IPageIndicatorPeer& sender) {
      if (const auto self = weak.lock()) self->OnIndicatorChanged(sender);
    });
  }
}

// Undoes OnAttached. It also runs from Release, possibly after an earlier detach or before the
// content was built, hence the null checks.
void PagedContainer::OnDetached() {
  ElementPeer::OnDetached();
  if (scroller_) scroller_->SetScrollHandler(nullptr);
  for (const auto& page : pages_) NodeTree::VisitAndNotifyB(*ElementOf(page));
  if (const auto peer = indicator_ ? indicator_->Peer() : nullptr) peer->SetValueChanged(nullptr);
}

void PagedContainer::Release() {
  // Unwired first, so no handler reaches a page that is going.
  OnDetached();
  // Pages outside the placed range are not children of the scroller, so they are released from
  // this list and not through the tree.
  for (const auto& page : pages_) ElementOf(page)->Release();
  pages_.clear();
  pendingPages_.clear();
  waiting_.clear();
  scroller_.reset();
  indicator_.reset();
  ElementPeer::Release();
}

void PagedContainer::Attached() {
  if (const auto owner = OwnerElement()) owner->OnAttached();
  if (const auto own = NativeView()) own->Attached();
}

void PagedContainer::Detached() {
  if (const auto owner = OwnerElement()) owner->OnDetached();
  if (const auto own = NativeView()) own->Detached();
}

// --- The page set ---

void PagedContainer::RebuildPages(const PageList& pages) {
  // The action holds its own copy of the list, so RebuildNow can clear pages_ even when Refresh
  // passes in the current pages.
  WithPeers([this, pages] { RebuildNow(pages); });
}

void PagedContainer::Refresh() { RebuildPages(PageList(pages_)); }

void PagedContainer::RebuildNow(const PageList& pages) {
  // Converting every page first makes a wrong type throw before the current set is touched.
  std::vector<std::shared_ptr<Element>> elements;
  elements.reserve(pages.size());
  for (const auto& page : pages) elements.push_back(ElementOf(page));

  pages_.clear();
  std::vector<std::shared_ptr<IPagedItem>> kept;
  // Walks a separate list because RemoveChild changes the scroller's children inside the loop.
  for (const auto& child : Element::ElementList(scroller_->Children())) {
    auto page = std::dynamic_pointer_cast<IPagedItem>(child);
    if (!page) continue;
    if (std::find(pages.begin(), pages.end(), page) == pages.end()) {
      // The notice goes out while the page is still in the tree, before its removal.
      NodeTree::VisitAndNotifyB(*child);
      scroller_->RemoveChild(child);
      pendingPages_.erase(page);
    } else {
      kept.push_back(std::move(page));
    }
  }
  for (const auto& page : pages) {
    pages_.push_back(page);
    // Called on every rebuild, also for pages that were in the set before.
    page->OnAddedToContainer();
  }
  for (const auto& page : kept) {
    // A kept page is only marked here; EnsureNow refreshes it once the current page is near enough
    // to include it.
    pendingPages_.insert(page);
    page->Invalidate();
  }

  // The index names a page or nothing: after the set shrank it lands on the last page, and a
  // pending target that is gone is dropped, so neither the scroll nor the dots go past the end.
  const auto count = PageCount();
  if (count == 0) {
    currentIndex_.reset();
    pendingIndex_.reset();
  } else {
    // With index 4 of five pages and a new set of three, the index becomes 2 and a pending 4 is
    // dropped. A container without an index starts at 0.
    currentIndex_ = std::clamp(currentIndex_.value_or(0), 0, count - 1);
    if (pendingIndex_ && (*pendingIndex_ < 0 || *pendingIndex_ >= count)) pendingIndex_.reset();
    EnsureNow(*currentIndex_);
  }
  indicator_->Peer()->SetPageCount(count);
  // The layout pass adapts the width of the scroll content to the new page count.
  InvalidateLayout();
}

// --- Selection and scrolling ---

void PagedContainer::SelectPage(std::int32_t index, bool animated, bool skipPlacement) {
  WithPeers([this, index, animated, skipPlacement] { SelectNow(index, animated, skipPlacement); });
}

// Clamps a request past either end: index 7 of three pages selects 2. In an animated move from 0
// to 3, scroll events set currentIndex_ to the pages passed, while pendingIndex_ stays 3 until the
// two match.
void PagedContainer::SelectNow(std::int32_t index, bool animated, bool skipPlacement) {
  const auto count = PageCount();
  if (count == 0) return;
  index = std::clamp(index, 0, count - 1);
  pendingIndex_ = index;
  currentIndex_ = index;
  if (!skipPlacement) EnsureNow(index);
  ScrollNow(index, animated);
}

void PagedContainer::ScrollTo(std::int32_t index, bool animated) {
  WithPeers([this, index, animated] { ScrollNow(index, animated); });
}

void PagedContainer::ScrollNow(std::int32_t index, bool animated) {
  const double width = ContentBox().Width();
  // Without a usable width there is no offset to scroll to. The index is already stored, so the
  // layout pass that brings a new content box does the scroll.
  if (!IsUsableWidth(width)) return;
  scroller_->Peer()->SetContentOffset(numeric::DoubleVector::CreateXY(width * index, 0.0), animated, false);
}

void PagedContainer::EnsurePages(std::int32_t index) {
  WithPeers([this, index] { EnsureNow(index); });
}

// Places the page and its direct neighbours: index 3 of ten covers 2 to 4, index 0 covers 0 and 1.
// Pages placed earlier stay in the scroller; only RebuildNow takes them out.
void PagedContainer::EnsureNow(std::int32_t index) {
  const auto count = PageCount();
  if (index < 0 || index >= count) return;
  const std::int32_t first = placeAllPages_ ? 0 : std::max(index - 1, 0);
  const std::int32_t last = placeAllPages_ ? count - 1 : std::min(index + 1, count - 1);
  for (std::int32_t i = first; i <= last; ++i) {
    const auto& page = pages_[static_cast<std::size_t>(i)];
    const auto element = ElementOf(page);
    if (!IsPlaced(element)) {
      scroller_->AddChildrenInOrder({element});
      PlaceFrame(*element, static_cast<std::size_t>(i));
      // Marking the new page makes the erase below succeed, so it is refreshed in this same pass.
      pendingPages_.insert(page);
      page->Invalidate();
      NodeTree::VisitAndNotifyA(*element);
    }
    // Erasing reports whether the page was marked, so later calls skip its refresh until something
    // marks it again.
    if (pendingPages_.erase(page) != 0) {
      page->Invalidate();
      page->Refresh();
    }
  }
}

void PagedContainer::UpdateFromScroll() {
  WithPeers([this] { UpdateNow(); });
}

void PagedContainer::UpdateNow() {
  // A scroll that follows a change of width is the platform keeping the old offset: the layout
  // pass scrolls back to the current page, so the index is not taken from it.
  const double width = std::trunc(ContentBox().Width());
  // Fractions are cut off, so 320.4 and 320.9 count as the same width. Before the first layout the
  // value is -1, which no real width matches, and the index is left alone.
  const double lastWidth = lastContentBox_ ? std::trunc(lastContentBox_->Width()) : -1.0;
  if (width == lastWidth) {
    if (const auto index = IndexFromScroll()) currentIndex_ = index;
  }
  // The target has been reached; from here on the dots follow the scroll again.
  if (currentIndex_ == pendingIndex_) pendingIndex_.reset();
  if (currentIndex_) EnsureNow(*currentIndex_);
}

void PagedContainer::RequestUpdate() {
  // The weak pointer lets the step do nothing if the container is gone by the time it runs.
  DispatcherAccess::Required()->InvokeOnMainThread([weak = WeakContainer()] {
    if (const auto self = weak.lock()) self->UpdateFromScroll();
  });
}

void PagedContainer::SetIndicatorFlag() {
  if (indicator_) indicator_->SetPassesTouchesToPlatform(true);
}

std::optional<std::int32_t> PagedContainer::IndexFromScroll() const {
  const auto count = PageCount();
  const auto peer = scroller_ ? scroller_->Peer() : nullptr;
  if (count == 0 || !peer) return std::nullopt;
  const double width = ContentBox().Width();
  if (!IsUsableWidth(width)) return std::nullopt;
  // Rounds to the nearest page: at width 320 an offset of 470 gives page 1 and 480 gives page 2.
  const double nearest = std::floor(peer->ContentOffset().X() / width + 0.5);
  // Checked before the conversion: a NaN or huge value has no integer.
  if (!std::isfinite(nearest)) return std::nullopt;
  // Scrolling beyond the ends gives values such as -1, which the clamp brings back to a real page.
  return static_cast<std::int32_t>(std::clamp(nearest, 0.0, static_cast<double>(count - 1)));
}

// Three pages 320 wide have a span of 640, so offset 320 gives 0.5. The result is not clamped: an
// offset beyond either end gives less than 0 or more than 1.
double PagedContainer::ScrollProgress() const {
  const auto peer = scroller_ ? scroller_->Peer() : nullptr;
  if (!peer) return 0;
  const double span = peer->ContentSize().X() - ContentBox().Width();
  // A span under one point, as with a single page, counts as nothing to scroll and avoids a
  // division by zero.
  if (!std::isfinite(span) || std::trunc(span) == 0) return 0;
  const double progress = peer->ContentOffset().X() / span;
  return std::isfinite(progress) ? progress : 0;
}

// --- Handlers ---

void PagedContainer::OnScrolled() {
  // Comes first so that the PageChanged callback and the dots see the new index.
  UpdateNow();
  if (const auto owner = std::dynamic_pointer_cast<PagedElement>(OwnerElement())) {
    if (const auto& changed = owner->PageChanged()) changed(*this);
  }
  // While a target page is pending the dots show it, not the pages passed on the way.
  if (const auto peer = indicator_ ? indicator_->Peer() : nullptr) {
    peer->SetCurrentPage(pendingIndex_ ? *pendingIndex_ : currentIndex_.value_or(0));
  }
}

void PagedContainer::OnIndicatorChanged(IPageIndicatorPeer& sender) { SelectNow(sender.CurrentPage(), true, false); }

// --- Layout ---

void PagedContainer::LayoutChildren() {
  WithPeers([this] { LayoutNow(); });
}

// Pages are sized by this box, not by the frame: a frame 320 wide with an owner's padding of 10
// left and right gives pages 300 wide.
geometry::Box2D PagedContainer::ContentBox() const {
  const auto frame = Frame();
  const auto box = geometry::Box2D::Init(0.0, 0.0, frame.Width(), frame.Height());
  const auto owner = OwnerElement();
  if (!owner) return box;
  const auto& inset = owner->Padding();
  return box.DeflateByMargins(inset.Top, inset.Bottom, inset.Left, inset.Right);
}

bool PagedContainer::IsPlaced(const std::shared_ptr<Element>& page) const {
  const auto& placed = scroller_->Children();
  return std::find(placed.begin(), placed.end(), page) != placed.end();
}

void PagedContainer::PlaceFrame(Element& page, std::size_t index) const {
  // Before the first layout there is no size to use; LayoutNow then frames the pages already
  // placed.
  if (!lastContentBox_) return;
  const double w = lastContentBox_->Width();
  const double h = lastContentBox_->Height();
  page.SetFrame(geometry::Box2D::Init(w * static_cast<double>(index), 0.0, w, h));
}

void PagedContainer::LayoutNow() {
  const auto frame = Frame();
  const double fullWidth = frame.Width();
  const double fullHeight = frame.Height();
  const auto content = ContentBox();
  const double w = content.Width();
  const double h = content.Height();
  scroller_->SetFrame(content);
  scroller_->Peer()->SetContentSize(numeric::DoubleVector::CreateXY(w * static_cast<double>(pages_.size()), h));
  // Only placed pages get their frame here (a page placed later gets it when placed): a frame set
  // on a page without a peer would wait in its queue for as long as the page is not shown.
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    const auto element = ElementOf(pages_[i]);
    if (IsPlaced(element)) element->SetFrame(geometry::Box2D::Init(w * static_cast<double>(i), 0.0, w, h));
  }
  const auto wanted = indicator_->Peer()->PreferredSize();
  const double iw = wanted.X();
  const double ih = wanted.Y();
  // The dots are centred on the full frame, not on the padded content: 60 wide in a frame of 320
  // puts them at x 130.
  indicator_->SetFrame(
      geometry::Box2D::Init((fullWidth - iw) * 0.5, fullHeight - ih - kIndicatorBottomSpace, iw, ih));
  const auto indicatorBox = indicator_->Frame();
  const bool applies = !lastContentBox_ || !(*lastContentBox_ == content) || !lastIndicatorBox_ ||
                       !(*lastIndicatorBox_ == indicatorBox);
  // An unchanged layout stops here, so a pass in the middle of a scroll does not pull the scroller
  // back to a page.
  if (!applies) return;
  // Stored only now: until this line UpdateNow still compares with the old width and ignores
  // scroll events caused by the resize above. It must precede SelectNow, whose own scroll should
  // count as one at the new width.
  lastContentBox_ = content;
  lastIndicatorBox_ = indicatorBox;
  // After a size change the platform keeps the old offset: back to the current page, at once.
  if (currentIndex_) SelectNow(*currentIndex_, false, true);
}

}  // namespace ui::framework
