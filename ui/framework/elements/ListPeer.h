// The peer interface of the sectioned list and the values its rows travel in.
//
// A list element is a template over its section key and item types, but the platform shows every
// list with one native class: rows reach the peer type-erased. ListValue holds a copy of a value of
// any copyable type with the three things the list asks of it: equality (sections are matched and
// rows removed by it), a hash (rows are found by key) and a text form (the default section header
// shows it; a row key's text can extend the reuse identifier of its cells). The list element
// (ui/framework/controls/ListElement.h) makes the values; the peer only compares, hashes and
// prints them, and hands them back to the element, which unwraps them with Get.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "ui/framework/elements/INativeView.h"
#include "ui/framework/elements/SectionedList.h"

namespace ui::framework {

namespace detail {
[[nodiscard]] std::string NumberText(double value);
}  // namespace detail

// The text form of a value as the list shows it: text as it is, numbers in their shortest form
// (3 reads "3", 2.5 "2.5"), true and false, enumerations as their number, a type's own ToString(),
// and the empty text for any other type.
template <class T>
[[nodiscard]] std::string ListText(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return detail::NumberText(static_cast<double>(value));
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
    return value.ToString();
  } else {
    return {};
  }
}

class ListValue {
 public:
  // The empty value: equal only to another empty value, text empty.
  ListValue() = default;
  template <class T>
    requires(!std::is_same_v<std::decay_t<T>, ListValue>)
  explicit ListValue(T&& value) : holder_(std::make_shared<const Typed<std::decay_t<T>>>(std::forward<T>(value))) {}

  [[nodiscard]] bool HasValue() const { return holder_ != nullptr; }
  // The held value's type; void's for the empty value.
  [[nodiscard]] std::type_index Type() const { return holder_ ? holder_->Type() : std::type_index(typeid(void)); }
  // The held value when it is a T, else null.
  template <class T>
  [[nodiscard]] const T* Get() const {
    const auto* typed = dynamic_cast<const Typed<T>*>(holder_.get());
    return typed ? &typed->value : nullptr;
  }
  [[nodiscard]] std::string Text() const { return holder_ ? holder_->Text() : std::string(); }
  // Values of a type without a hash share one (look-ups then fall back on equality).
  [[nodiscard]] std::size_t Hash() const { return holder_ ? holder_->Hash() : 0; }

  // Values of different types are unequal; a type without == compares by identity of the copy.
  friend bool operator==(const ListValue& a, const ListValue& b) {
    if (a.holder_ == b.holder_) return true;
    if (!a.holder_ || !b.holder_) return false;
    return a.holder_->Equals(*b.holder_);
  }

 private:
  struct Holder {
    virtual ~Holder() = default;
    [[nodiscard]] virtual std::type_index Type() const = 0;
    [[nodiscard]] virtual bool Equals(const Holder& other) const = 0;
    [[nodiscard]] virtual std::size_t Hash() const = 0;
    [[nodiscard]] virtual std::string Text() const = 0;
  };

  template <class T>
  struct Typed final : Holder {
    template <class U>
    explicit Typed(U&& v) : value(std::forward<U>(v)) {}
    [[nodiscard]] std::type_index Type() const override { return typeid(T); }
    [[nodiscard]] bool Equals(const Holder& other) const override {
      const auto* typed = dynamic_cast<const Typed*>(&other);
      if (!typed) return false;
      if constexpr (std::equality_comparable<T>) {
        return value == typed->value;
      } else {
        return this == typed;
      }
    }
    [[nodiscard]] std::size_t Hash() const override {
      if constexpr (requires { std::hash<T>{}(value); }) {
        return std::hash<T>{}(value);
      } else {
        return 0;
      }
    }
    [[nodiscard]] std::string Text() const override { return ListText(value); }

    T value;
  };

  std::shared_ptr<const Holder> holder_;
};

struct ListValueHash {
  std::size_t operator()(const ListValue& value) const { return value.Hash(); }
};

// The list's rows as the peer holds them: section key, row key and item, each a ListValue.
using ListRows = SectionedList<ListValue, ListValue, ListValue, ListValueHash>;

// The native list of a list element. One native class serves every pair of section and item
// types; it is made for those of its element and says which they are.
class IListPeer : public virtual INativeView {
 public:
  [[nodiscard]] virtual std::type_index SectionType() const = 0;
  [[nodiscard]] virtual std::type_index ItemType() const = 0;
  // Replaces the rows with a snapshot of the sections; the rows shown change at the next reload.
  virtual void SetItems(ListRows::Sections sections) = 0;
  // Shows the current rows again, all of them.
  virtual void ReloadItems() = 0;
  // Scrolls to the first row of the first section, when there is one.
  virtual void ScrollToTop() = 0;
  // Scrolls the row with the key to the middle; nothing when no row has the key.
  virtual void ScrollToItem(const ListValue& rowKey, bool animated) = 0;
  // Shows the row with the key selected, without telling the element; nothing when none has it.
  virtual void SelectItem(const ListValue& rowKey) = 0;
  // Takes the row with the key out of the rows and the table; nothing when none has it.
  virtual void RemoveItem(const ListValue& rowKey) = 0;
  // Puts a row before the row at the flat index, in that row's section; at the row count it is
  // appended to the last section. std::out_of_range outside 0..row count.
  virtual void InsertItem(std::int32_t flatIndex, const ListValue& rowKey, const ListValue& item) = 0;
  // Puts a row before the section's row `row` (its row count appends); a section not shown yet
  // is added at the end. std::out_of_range for a row outside the section.
  virtual void InsertItemAt(const ListValue& section, std::int32_t row, const ListValue& rowKey,
                            const ListValue& item) = 0;
};

// The list peer as a list element of section type S and item type I requests it: the view
// factory reads the two type arguments from the request. No native class implements this type
// itself; the element accepts an IListPeer made for S and I.
template <class S, class I>
class IListPeerOf : public IListPeer {
 public:
  using PeerTypeArguments = std::tuple<S, I>;
};

}  // namespace ui::framework
