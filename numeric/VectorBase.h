// The common base of the vectors: one shared element array, a count and checked access.
//
// A vector is a reference object: a handle over a shared body, copied by reference. An empty
// handle is an absent vector; two handles are the same vector when they share a body. The body
// holds the element array, which may itself be shared with other vectors (see ItemArray), so
// replacing the array through one handle is seen by every holder of that vector.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "numeric/ItemArray.h"

namespace numeric {

namespace detail {
[[noreturn]] void ThrowIndexFailure(int64_t index, int32_t count);
[[noreturn]] void ThrowAbsentVector();
// Reports through the strict guard (which throws) unless count is 1.
void CheckSingleElement(int32_t count);
}  // namespace detail

template <class T>
class VectorBase {
 public:
  using ElementType = T;

  // The element array itself, not a copy.
  [[nodiscard]] const ItemArray<T>& Items() const { return Body().items; }
  // Adopts the given array; every holder of this vector sees the change.
  void SetItems(ItemArray<T> items) { Body().items = std::move(items); }

  [[nodiscard]] int32_t Count() const { return Body().items.Count(); }

  [[nodiscard]] bool IsAbsent() const { return body_ == nullptr; }
  explicit operator bool() const { return body_ != nullptr; }
  // True when both handles refer to one vector object.
  [[nodiscard]] bool SameObject(const VectorBase& other) const { return body_ == other.body_; }

  // Element i; a negative i counts from the end (i + Count). std::out_of_range outside.
  [[nodiscard]] T& operator[](int32_t i) const { return At(i); }
  [[nodiscard]] T Item(int32_t i) const { return At(i); }
  void SetItem(int32_t i, T value) { At(i) = std::move(value); }

  [[nodiscard]] T First() const { return Checked(0); }
  void SetFirst(T value) { Checked(0) = std::move(value); }
  [[nodiscard]] T Last() const { return Checked(Count() - 1); }
  void SetLast(T value) { Checked(Count() - 1) = std::move(value); }
  [[nodiscard]] T X() const { return Checked(0); }
  void SetX(T value) { Checked(0) = std::move(value); }
  [[nodiscard]] T Y() const { return Checked(1); }
  void SetY(T value) { Checked(1) = std::move(value); }
  [[nodiscard]] T Z() const { return Checked(2); }
  void SetZ(T value) { Checked(2) = std::move(value); }

  // The single element; the strict guard reports and throws unless Count is 1.
  [[nodiscard]] T Value() const {
    detail::CheckSingleElement(Count());
    return Checked(0);
  }
  void SetValue(T value) {
    detail::CheckSingleElement(Count());
    Checked(0) = std::move(value);
  }

  // Element i without the negative-index rule; std::out_of_range outside 0..Count-1.
  [[nodiscard]] T& Checked(int64_t i) const {
    const auto& items = Body().items;
    if (i < 0 || i >= items.Count()) detail::ThrowIndexFailure(i, items.Count());
    return items[static_cast<int32_t>(i)];
  }

  // The element pointer of a vector that must cover `count` elements: std::out_of_range at the
  // first missing position otherwise. Used by operations that read a second operand.
  [[nodiscard]] T* DataCovering(int32_t count) const {
    const auto& items = Body().items;
    if (items.Count() < count) detail::ThrowIndexFailure(items.Count(), items.Count());
    return items.Data();
  }
  [[nodiscard]] T* Data() const { return Body().items.Data(); }

 protected:
  struct VectorBody {
    ItemArray<T> items;
  };

  // An absent vector.
  VectorBase() = default;
  explicit VectorBase(ItemArray<T> items) : body_(std::make_shared<VectorBody>(VectorBody{std::move(items)})) {}

  [[nodiscard]] VectorBody& Body() const {
    if (!body_) detail::ThrowAbsentVector();
    return *body_;
  }

 private:
  T& At(int32_t i) const {
    const int64_t index = i < 0 ? int64_t{i} + Count() : int64_t{i};
    return Checked(index);
  }

  std::shared_ptr<VectorBody> body_;
};

// The vector's Count.
template <class T>
[[nodiscard]] int32_t CountOf(const VectorBase<T>& vector) {
  return vector.Count();
}

// The Count of the first vector given, -1 when none is given; the others are not looked at.
inline int32_t CommonCount() { return -1; }
template <class First, class... Rest>
[[nodiscard]] int32_t CommonCount(const First& first, const Rest&...) {
  return first.Count();
}

}  // namespace numeric
