// A shared array of values with accessors for the positions the engineering code uses most:
// first, last, the only element, the first three, and indexes counted from the end.
//
// The wrapper never copies its array: copies of a ValueArray, and callers holding the array
// itself, see each other's writes. A bad index throws std::out_of_range and changes nothing.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace util {

template <class T>
class ValueArray {
 public:
  ValueArray() : items_(std::make_shared<std::vector<T>>()) {}
  explicit ValueArray(std::shared_ptr<std::vector<T>> items) : items_(std::move(items)) {}
  explicit ValueArray(std::vector<T> items) : items_(std::make_shared<std::vector<T>>(std::move(items))) {}

  [[nodiscard]] const std::shared_ptr<std::vector<T>>& Items() const { return items_; }
  void SetItems(std::shared_ptr<std::vector<T>> items) { items_ = std::move(items); }

  [[nodiscard]] int Count() const { return static_cast<int>(Array().size()); }

  [[nodiscard]] const T& First() const { return At(0); }
  void SetFirst(T value) { Slot(0) = std::move(value); }
  [[nodiscard]] const T& Last() const { return At(static_cast<long long>(Array().size()) - 1); }
  void SetLast(T value) { Slot(static_cast<long long>(Array().size()) - 1) = std::move(value); }

  // The one element; a count other than 1 fails on the strict guard before any element is read.
  [[nodiscard]] const T& Single() const {
    CheckSingle("ValueArray::Single (get)");
    return At(0);
  }
  void SetSingle(T value) {
    CheckSingle("ValueArray::Single (set)");
    Slot(0) = std::move(value);
  }

  [[nodiscard]] const T& Element0() const { return At(0); }
  void SetElement0(T value) { Slot(0) = std::move(value); }
  [[nodiscard]] const T& Element1() const { return At(1); }
  void SetElement1(T value) { Slot(1) = std::move(value); }
  [[nodiscard]] const T& Element2() const { return At(2); }
  void SetElement2(T value) { Slot(2) = std::move(value); }

  // Element i, a negative i counting from the end (-1 is the last, -Count() the first).
  [[nodiscard]] const T& operator[](int index) const { return At(FromEnd(index)); }
  void Set(int index, T value) { Slot(FromEnd(index)) = std::move(value); }

 private:
  std::vector<T>& Array() const {
    if (!items_) throw services::NullReferenceError("ValueArray: no array");
    return *items_;
  }
  long long FromEnd(int index) const {
    return index < 0 ? static_cast<long long>(Array().size()) + index : index;
  }
  T& Slot(long long index) const {
    auto& array = Array();
    if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
      throw std::out_of_range("index " + std::to_string(index) + " is outside an array of " +
                              std::to_string(array.size()) + " elements");
    }
    return array[static_cast<std::size_t>(index)];
  }
  const T& At(long long index) const { return Slot(index); }
  void CheckSingle(std::string_view detail) const {
    services::Guard::AreEqual(services::Guard::Strict(), 1, Count(),
                              "a single element was required, the array holds {1}", 1, detail);
  }

  std::shared_ptr<std::vector<T>> items_;
};

// The element count of a collection, or -1 when the holder holds none.
template <class Collection>
int CountOfHeld(const std::optional<Collection>& holder) {
  return holder ? static_cast<int>(holder->size()) : -1;
}

}  // namespace util
