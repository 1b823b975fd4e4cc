// A fixed-length block of elements shared by reference: the element store of the vectors.
//
// A vector's elements may be shared with other vectors or with the code that handed them in
// (a vector adopts a caller's array without copying, and some in-place operations make a vector
// take over the array of a freshly computed result), so the block is reference-counted. The
// elements are contiguous; one allocation per block.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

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

  // A new block whose elements are written by the caller before they are read.
  static ItemArray CreateForOverwrite(int32_t count) {
    CheckLength(count);
    return ItemArray(std::make_shared_for_overwrite<T[]>(static_cast<std::size_t>(count)), count);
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
