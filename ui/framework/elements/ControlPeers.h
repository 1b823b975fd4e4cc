// The peer interfaces of the framework's forwarding controls, the scroll owner interface and the
// page interface of the paged view.
//
// Each interface lists only the members its control calls; the native views implement the rest
// of their platform behaviour themselves. Like the plain peers they derive from INativeView
// virtually, so one native type may implement several of them. A new interface here is also
// entered in PeerKind (PeerRequest.h) so that view factories can tell it apart.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/values/ColorRgba.h"
#include "ui/framework/elements/INativeView.h"

namespace geometry {
class FontSpec;
}
namespace numeric {
class DoubleVector;
}

namespace ui::framework {

class Element;

// The two-line list cell: a title line and a detail line.
class ICellPeer : public virtual INativeView {
 public:
  virtual void SetTitle(const std::string& text) = 0;
  virtual void SetDetail(const std::string& text) = 0;
  // The text colour of both lines.
  virtual void SetTitleColor(const geometry::ColorRgba& color) = 0;
  // The text colour of the detail line only.
  virtual void SetDetailColor(const geometry::ColorRgba& color) = 0;
  virtual void SetTitleFont(const geometry::FontSpec& font) = 0;
  virtual void SetDetailFont(const geometry::FontSpec& font) = 0;
  // Both lines shrink their text to fit their width while set.
  virtual void SetCellFlag(bool value) = 0;
};

// The scroll view of a scrolling child control. The paged container also scrolls it and reads
// where it stands.
class IScrollPeer : public virtual INativeView {
 public:
  // (width, height) of the scrolled area; fewer than two components fail with std::out_of_range.
  virtual void SetContentSize(const numeric::DoubleVector& size) = 0;
  [[nodiscard]] virtual numeric::DoubleVector ContentSize() const = 0;
  // (x, y) of the visible area's corner within the content.
  [[nodiscard]] virtual numeric::DoubleVector ContentOffset() const = 0;
  // Moves the visible area, limited to the content; `report` decides whether the scrolls that
  // follow without the user are reported to the owner's scroll handler.
  virtual void SetContentOffset(const numeric::DoubleVector& target, bool animated, bool report) = 0;
  virtual void SetShowsHorizontalIndicator(bool shows) = 0;
  virtual void SetShowsVerticalIndicator(bool shows) = 0;
  // While set, a swipe comes to rest on a multiple of the view's size.
  virtual void SetPagingEnabled(bool paging) = 0;
};

// The scroll view that a screen is built on.
class IScreenScrollPeer : public virtual INativeView {
 public:
  virtual void SetContentSize(const numeric::DoubleVector& size) = 0;
  // While set at the attach, the view raises its bottom inset above a shown keyboard.
  virtual void SetAdjustsForKeyboard(bool value) = 0;
};

// The one-line text label.
class ILabelPeer : public virtual INativeView {
 public:
  [[nodiscard]] virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetTextColor(const geometry::ColorRgba& color) = 0;
  virtual void SetFont(const geometry::FontSpec& font) = 0;
  // 0 left, 1 centred, 2 right; the peer reports any other value and uses 0.
  virtual void SetTextAlignment(std::int32_t alignment) = 0;
  // Stored by the peer; no visible effect.
  virtual void SetFitFlag(bool value) = 0;
};

// The search field.
class ISearchPeer : public virtual INativeView {
 public:
  // The search text's colour and the bar's tint.
  virtual void SetColorA(const geometry::ColorRgba& color) = 0;
  // The placeholder's colour.
  virtual void SetColorB(const geometry::ColorRgba& color) = 0;
  // The placeholder text.
  virtual void SetTextA(const std::string& text) = 0;
  // The search text.
  virtual void SetTextB(const std::string& text) = 0;
};

// The single-line text input.
class ITextBoxPeer : public virtual INativeView {
 public:
  [[nodiscard]] virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetTextColor(const geometry::ColorRgba& color) = 0;
  virtual void SetFont(const geometry::FontSpec& font) = 0;
  // The placeholder text and its colour.
  virtual void SetHint(const std::string& text) = 0;
  virtual void SetHintColor(const geometry::ColorRgba& color) = 0;
  // Space around the text: top, bottom, left, right.
  virtual void SetInset(double top, double bottom, double left, double right) = 0;
};

// The multi-line text input.
class ITextViewPeer : public virtual INativeView {
 public:
  [[nodiscard]] virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetTextColor(const geometry::ColorRgba& color) = 0;
  virtual void SetFont(const geometry::FontSpec& font) = 0;
  virtual void SetHint(const std::string& text) = 0;
  virtual void SetHintColor(const geometry::ColorRgba& color) = 0;
  // Whether the user can edit the text.
  virtual void SetEditable(bool value) = 0;
  // Space around the text: top, bottom, left, right.
  virtual void SetInset(double top, double bottom, double left, double right) = 0;
  // While set the view shows no text area.
  virtual void SetCollapsed(bool value) = 0;
};

// One page of a paged view. A page is also an Element: the paged container places it in its
// scroller, gives it its frame and releases it through the element's own members.
class IPagedItem {
 public:
  virtual ~IPagedItem() = default;
  // The page has just joined a container's page set.
  virtual void OnAddedToContainer() = 0;
  // The page's content is out of date: called when the page is marked pending, and again just
  // before the pending mark is consumed.
  virtual void Invalidate() = 0;
  // The page is placed while pending: bring its content up to date.
  virtual void Refresh() = 0;
};

using PageList = std::vector<std::shared_ptr<IPagedItem>>;

// The paged container behind a paged view.
class IPagedPeer : public virtual INativeView {
 public:
  // Replaces the page set.
  virtual void RebuildPages(const PageList& pages) = 0;
  // The pages in page order.
  [[nodiscard]] virtual PageList Pages() const = 0;
  virtual void SelectPage(std::int32_t index, bool animated) = 0;
};

// The page indicator (dots) of a paged view. Its control forwards nothing; the paged container
// calls these members directly.
class IPageIndicatorPeer : public virtual INativeView {
 public:
  // Told the indicator after the user picked a page on it.
  using PageChosenCallback = std::function<void(IPageIndicatorPeer& sender)>;

  // The (width, height) the dots want.
  [[nodiscard]] virtual numeric::DoubleVector PreferredSize() const = 0;
  virtual void SetPageCount(std::int32_t count) = 0;
  [[nodiscard]] virtual std::int32_t CurrentPage() const = 0;
  virtual void SetCurrentPage(std::int32_t page) = 0;
  // Null takes the handler away.
  virtual void SetValueChanged(PageChosenCallback callback) = 0;
  virtual void SetDotColor(const geometry::ColorRgba& color) = 0;
  virtual void SetCurrentDotColor(const geometry::ColorRgba& color) = 0;
};

// What a scroll view asks of the control that owns it.
class IScrollViewOwner {
 public:
  using ScrollCallback = std::function<void(Element&)>;

  virtual ~IScrollViewOwner() = default;
  // Called by the scroll view after each of its layout passes.
  virtual void OnLayout() = 0;
  // Invoked by the scroll view with the owner after each reported scroll; may be empty.
  [[nodiscard]] virtual const ScrollCallback& ScrollHandler() const = 0;
};

}  // namespace ui::framework
