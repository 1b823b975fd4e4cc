// ListElement: the framework's sectioned list. Its rows come from an immutable snapshot
// (SectionedList) that its native list builds from SetItems; each row shows a cell element
// (PeerControlA) made by CreateCellElement and bound by BindCell; each section has a header and a
// footer element; selection, trailing swipe actions and touches come back through the callbacks.
//
// The element is a template over its section key type S and item type I; its native list is one
// class for all of them, which holds the rows type-erased (ListValue, ListPeer.h). ListElementBase
// is the side the native list talks to: the callbacks with erased arguments. A row key may be of
// any type with == and std::hash (texts, numbers); the items need neither.
//
// Every member runs on the main thread, except SetItems, which any thread may call.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "geometry/values/ColorRgba.h"
#include "ui/framework/controls/PeerControls.h"
#include "ui/framework/controls/PlainViews.h"
#include "ui/framework/elements/ListPeer.h"

namespace geometry {
class NativeImage;
}

namespace ui::framework {

// One trailing swipe action of a row.
struct SwipeAction {
  // Handed to SwipeActionInvoked when the action is chosen.
  std::any Value;
  std::shared_ptr<const geometry::NativeImage> Image;
  // None shows the empty text.
  std::optional<std::string> Title;
  // Absent leaves the platform's colour.
  std::optional<geometry::ColorRgba> BackgroundColor;
};

// What the native list asks of its element, with the values type-erased.
class ListElementBase : public ForwardingControl<IListPeer> {
 public:
  using AuxCallbackType = std::function<void()>;

  [[nodiscard]] virtual std::type_index SectionType() const = 0;
  [[nodiscard]] virtual std::type_index ItemType() const = 0;

  // Not called by the list; what a screen keeps in it is its own.
  [[nodiscard]] const AuxCallbackType& AuxCallback() const { return auxCallback_; }
  void SetAuxCallback(AuxCallbackType callback) { auxCallback_ = std::move(callback); }

  // ItemSelected with the cell's element (null for a cell without one) when it is set.
  virtual void NotifyItemSelected(const std::shared_ptr<PeerControlA>& cell, const ListValue& item) = 0;
  // Touched with the element when it is set.
  virtual void NotifyTouched() = 0;
  // SectionHeader / SectionFooter of the section key; services::NullReferenceError when the
  // callback was set to none.
  [[nodiscard]] virtual std::shared_ptr<Element> MakeSectionHeader(const ListValue& section) = 0;
  [[nodiscard]] virtual std::shared_ptr<Element> MakeSectionFooter(const ListValue& section) = 0;
  // CreateCellElement of the item; null when the callback is none or makes no element.
  [[nodiscard]] virtual std::shared_ptr<PeerControlA> MakeCellElement(const ListValue& item) = 0;
  // BindCell's answer; false when the callback is none.
  [[nodiscard]] virtual bool Bind(const std::shared_ptr<PeerControlA>& cell, const ListValue& item, std::int32_t row) = 0;
  // SwipeActionInvoked; services::NullReferenceError when it is none.
  virtual void NotifySwipeAction(const std::any& value, const ListValue& item) = 0;
  // SwipeActions' descriptors; empty when the callback is none.
  [[nodiscard]] virtual std::vector<SwipeAction> SwipeActionList() const = 0;

  // Whether the view serves this element's section and item types.
  [[nodiscard]] bool AcceptsPeer(const INativeView& view) const override;

 protected:
  ListElementBase() = default;

  // On the main thread, in the next turn: the rows to the peer, the reload, the scroll to the top
  // when asked. Before the peer exists the step waits for it (it runs when the peer is attached).
  void PostItems(ListRows::Sections sections, bool scrollToTop);
  void ForwardScrollTo(ListValue rowKey, bool animated);

  // The default section header (a CompositeView whose label reads the text) and footer (an
  // empty PlainView).
  [[nodiscard]] static std::shared_ptr<Element> MakeTextHeader(const std::string& text);
  [[nodiscard]] static std::shared_ptr<Element> MakeEmptyFooter();
  // services::InvalidCastError naming both types.
  [[noreturn]] static void FailValueType(std::type_index held, std::type_index wanted);
  // services::NullReferenceError naming the callback.
  [[noreturn]] static void FailNoCallback(const char* name);

 private:
  AuxCallbackType auxCallback_;
};

template <class S, class I>
class ListElement : public ListElementBase {
 public:
  using ItemSelectedCallback = std::function<void(const std::shared_ptr<PeerControlA>& cell, const I& item)>;
  using TouchedCallback = std::function<void(ListElement& list)>;
  using SectionCallback = std::function<std::shared_ptr<Element>(const S& section)>;
  using CreateCellCallback = std::function<std::shared_ptr<PeerControlA>(ListElement& list, const I& item)>;
  using BindCellCallback = std::function<bool(const std::shared_ptr<PeerControlA>& cell, const I& item, std::int32_t row)>;
  using SwipeInvokedCallback = std::function<void(const std::any& value, const I& item)>;
  using SwipeActionsCallback = std::function<std::vector<SwipeAction>()>;

  // The rows of the list by row key type K: the sections in order, each with its rows.
  template <class K>
  using Sections = std::vector<std::pair<S, std::vector<SectionedRow<K, I>>>>;

  // The default header is a label with the section key's text (ListText); the default footer an
  // empty plain view.
  ListElement() : sectionHeader_(DefaultHeader()), sectionFooter_(DefaultFooter()) {}

  [[nodiscard]] const ItemSelectedCallback& ItemSelected() const { return itemSelected_; }
  void SetItemSelected(ItemSelectedCallback callback) { itemSelected_ = std::move(callback); }
  [[nodiscard]] const TouchedCallback& Touched() const { return touched_; }
  void SetTouched(TouchedCallback callback) { touched_ = std::move(callback); }
  [[nodiscard]] const SectionCallback& SectionHeader() const { return sectionHeader_; }
  void SetSectionHeader(SectionCallback callback) { sectionHeader_ = std::move(callback); }
  [[nodiscard]] const SectionCallback& SectionFooter() const { return sectionFooter_; }
  void SetSectionFooter(SectionCallback callback) { sectionFooter_ = std::move(callback); }
  [[nodiscard]] const CreateCellCallback& CreateCellElement() const { return createCellElement_; }
  void SetCreateCellElement(CreateCellCallback callback) { createCellElement_ = std::move(callback); }
  [[nodiscard]] const BindCellCallback& BindCell() const { return bindCell_; }
  void SetBindCell(BindCellCallback callback) { bindCell_ = std::move(callback); }
  [[nodiscard]] const SwipeInvokedCallback& SwipeActionInvoked() const { return swipeActionInvoked_; }
  void SetSwipeActionInvoked(SwipeInvokedCallback callback) { swipeActionInvoked_ = std::move(callback); }
  [[nodiscard]] const SwipeActionsCallback& SwipeActions() const { return swipeActions_; }
  void SetSwipeActions(SwipeActionsCallback callback) { swipeActions_ = std::move(callback); }

  // Gives the native list the rows and has it reload them (and scroll to the top when asked), on
  // the main thread in a later turn, also when called there; before the native list exists, once
  // it exists. The rows are copied type-erased here, one pass per section.
  template <class K>
  void SetItems(const Sections<K>& sections, bool scrollToTop) {
    ListRows::Sections rows;
    rows.reserve(sections.size());
    for (const auto& [section, items] : sections) {
      ListRows::Rows erased;
      erased.reserve(items.size());
      for (const auto& row : items) erased.push_back({ListValue(row.Key), ListValue(row.Value)});
      rows.emplace_back(ListValue(section), std::move(erased));
    }
    PostItems(std::move(rows), scrollToTop);
  }

  // Scrolls the row with the key to the middle of the list, at once when the list has been laid
  // out, else at its first layout pass; the last of several early calls wins.
  template <class K>
  void ScrollToItem(const K& rowKey, bool animated) {
    ForwardScrollTo(ListValue(rowKey), animated);
  }

  // --- ListElementBase ---
  [[nodiscard]] std::type_index SectionType() const override { return typeid(S); }
  [[nodiscard]] std::type_index ItemType() const override { return typeid(I); }
  void NotifyItemSelected(const std::shared_ptr<PeerControlA>& cell, const ListValue& item) override {
    if (itemSelected_) itemSelected_(cell, Unwrap<I>(item));
  }
  void NotifyTouched() override {
    if (touched_) touched_(*this);
  }
  [[nodiscard]] std::shared_ptr<Element> MakeSectionHeader(const ListValue& section) override {
    return Call(sectionHeader_, "SectionHeader")(Unwrap<S>(section));
  }
  [[nodiscard]] std::shared_ptr<Element> MakeSectionFooter(const ListValue& section) override {
    return Call(sectionFooter_, "SectionFooter")(Unwrap<S>(section));
  }
  [[nodiscard]] std::shared_ptr<PeerControlA> MakeCellElement(const ListValue& item) override {
    return createCellElement_ ? createCellElement_(*this, Unwrap<I>(item)) : nullptr;
  }
  [[nodiscard]] bool Bind(const std::shared_ptr<PeerControlA>& cell, const ListValue& item, std::int32_t row) override {
    return bindCell_ ? bindCell_(cell, Unwrap<I>(item), row) : false;
  }
  void NotifySwipeAction(const std::any& value, const ListValue& item) override {
    Call(swipeActionInvoked_, "SwipeActionInvoked")(value, Unwrap<I>(item));
  }
  [[nodiscard]] std::vector<SwipeAction> SwipeActionList() const override {
    return swipeActions_ ? swipeActions_() : std::vector<SwipeAction>{};
  }

 protected:
  [[nodiscard]] PeerRequest RequestedPeer() const override { return PeerRequest::Of<IListPeerOf<S, I>>(); }

 private:
  template <class T>
  static const T& Unwrap(const ListValue& value) {
    const T* typed = value.Get<T>();
    if (!typed) FailValueType(value.Type(), typeid(T));
    return *typed;
  }
  template <class F>
  static const F& Call(const F& callback, const char* name) {
    if (!callback) FailNoCallback(name);
    return callback;
  }

  // One stateless callback per pair of type arguments, made on first use.
  static const SectionCallback& DefaultHeader() {
    static const SectionCallback header = [](const S& section) -> std::shared_ptr<Element> {
      return MakeTextHeader(ListText(section));
    };
    return header;
  }
  static const SectionCallback& DefaultFooter() {
    static const SectionCallback footer = [](const S&) -> std::shared_ptr<Element> { return MakeEmptyFooter(); };
    return footer;
  }

  ItemSelectedCallback itemSelected_;
  TouchedCallback touched_;
  SectionCallback sectionHeader_;
  SectionCallback sectionFooter_;
  CreateCellCallback createCellElement_;
  BindCellCallback bindCell_;
  SwipeInvokedCallback swipeActionInvoked_;
  SwipeActionsCallback swipeActions_;
};

}  // namespace ui::framework
