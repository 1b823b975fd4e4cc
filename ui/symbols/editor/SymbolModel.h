// SymbolModel: the input records a symbol drawing stands for, one list per record class (point
// loads and moments, distributed loads, nodes). A record is in its list at most once: lists are
// keyed by the record's Id, so a record changed in place is still found, and adding a record that
// is there already changes nothing. A record without an Id is known by its element object.
#pragma once

#include <memory>
#include <vector>

namespace ui::symbols {

class IInputValue;

class SymbolModel {
 public:
  using List = std::vector<std::shared_ptr<IInputValue>>;

  [[nodiscard]] const List& InputValues() const { return inputValues_; }
  [[nodiscard]] const List& RangeInputValues() const { return rangeInputValues_; }
  [[nodiscard]] const List& BoundInputValues() const { return boundInputValues_; }

  // Adds the element to the list of its record's class; false when a record of that Id is there
  // already. An element holding no record fails through the strict guard (false when it does not
  // throw).
  bool Add(const std::shared_ptr<IInputValue>& element);
  // Removes the record of the element's Id from its list; false when none is there.
  bool Remove(IInputValue& element);
  // Add when `add` is set, else Remove.
  bool Update(const std::shared_ptr<IInputValue>& element, bool add);

 private:
  // The list of the element's record class; null (after the guard) for an element without one.
  [[nodiscard]] List* ListOf(IInputValue& element);

  List inputValues_;
  List rangeInputValues_;
  List boundInputValues_;
};

}  // namespace ui::symbols
