// A fixed-length block of elements shared by reference: the element store of the vectors.
//
// A vector's elements may be shared with other vectors or with the code that handed them in
// (a vector adopts a caller's array without copying, and some in-place operations make a vector
// take over the array of a freshly computed result), so the block is reference-counted. The
// elements are contiguous; one allocation per block, which several arrays may share (Part).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace numeric {

template <class T>
class ItemArray {
 public:
  // An absent array.
  ItemArray() = default;

  // A new block of `count` value-initialised elements (0, false, the zero number).
  // Throws std::length_error for a negative count.
  static ItemArray Create(int32_t count) {
    CheckLength(count);
    return ItemArray(std::make_shared<T[]>(static_cast<std::size_t>(count)), count);
  }

  // A new block whose elements are written by the caller before they are read: their bytes are
  // left as the allocation gives them, also for a type whose constructor would zero them.
  static ItemArray CreateForOverwrite(int32_t count) {
    CheckLength(count);
    const auto n = static_cast<std::size_t>(count);
    if constexpr (std::is_trivially_copyable_v<T> && !std::is_trivially_default_constructible_v<T>) {
      // Default-initialisation would run the constructor over every element. Objects of a
      // trivially copyable type arise in a fresh byte array without it (implicit object
      // creation), so the block is allocated as bytes and the elements are taken from it.
      std::size_t space = n * sizeof(T) + alignof(T) - 1;
      auto bytes = std::make_shared_for_overwrite<std::byte[]>(space);
      void* first = bytes.get();
      std::align(alignof(T), n * sizeof(T), first, space);  // always fits: alignof(T) - 1 spare bytes
      T* elements = std::launder(static_cast<T*>(first));
      return ItemArray(std::shared_ptr<T[]>(std::move(bytes), elements), count);
    } else {
      return ItemArray(std::make_shared_for_overwrite<T[]>(n), count);
    }
  }

  // A new block holding a copy of the values.
  static ItemArray CopyOf(std::span<const T> values) {
    auto result = CreateForOverwrite(static_cast<int32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) result.data_[i] = values[i];
    return result;
  }
  static ItemArray Of(std::initializer_list<T> values) {
    return CopyOf(std::span<const T>(values.begin(), values.size()));
  }

  [[nodiscard]] bool IsAbsent() const { return data_ == nullptr; }
  explicit operator bool() const { return data_ != nullptr; }

  // Element access reads through a const array and writes through a non-const one. A copy of
  // the array is another handle on the same block, so it may write what this one shares.
  [[nodiscard]] int32_t Count() const { return count_; }
  [[nodiscard]] const T* Data() const { return data_.get(); }
  [[nodiscard]] T* Data() { return data_.get(); }
  [[nodiscard]] std::span<const T> Span() const { return {data_.get(), static_cast<std::size_t>(count_)}; }
  [[nodiscard]] std::span<T> Span() { return {data_.get(), static_cast<std::size_t>(count_)}; }

  // Unchecked element access; the vectors check their indices before they get here.
  const T& operator[](int32_t i) const { return data_[static_cast<std::size_t>(i)]; }
  T& operator[](int32_t i) { return data_[static_cast<std::size_t>(i)]; }

  const T* begin() const { return data_.get(); }
  const T* end() const { return data_.get() + count_; }
  T* begin() { return data_.get(); }
  T* end() { return data_.get() + count_; }

  // Elements offset .. offset + count - 1 as an array of their own, over the same block (no copy;
  // the block lives while any of its arrays does), so that several vectors can share one
  // allocation. std::out_of_range unless the range lies within this array.
  [[nodiscard]] ItemArray Part(int32_t offset, int32_t count) const {
    if (offset < 0 || count < 0 || offset > count_ - count) {
      throw std::out_of_range("elements " + std::to_string(offset) + " to " + std::to_string(int64_t{offset} + count) +
                              " lie outside an array of " + std::to_string(count_));
    }
    return ItemArray(std::shared_ptr<T[]>(data_, data_.get() + offset), count);
  }

  // True when both refer to the same block.
  [[nodiscard]] bool SameBlock(const ItemArray& other) const { return data_ == other.data_; }

 private:
  ItemArray(std::shared_ptr<T[]> data, int32_t count) : data_(std::move(data)), count_(count) {}

  static void CheckLength(int32_t count) {
    if (count < 0) throw std::length_error("cannot make an array of negative length " + std::to_string(count));
  }

  std::shared_ptr<T[]> data_;
  int32_t count_ = 0;
};

}  // namespace numeric
