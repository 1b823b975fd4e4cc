// The common base of the vectors: one shared element array, a count and checked access.
//
// A vector is a reference object: a handle over a shared body, copied by reference. An empty
// handle is an absent vector; two handles are the same vector when they share a body. The body
// holds the element array, which may itself be shared with other vectors (see ItemArray), so
// replacing the array through one handle is seen by every holder of that vector.
//
// Const members only read: they answer values, const references and pointers to const, and
// change nothing in the body, so any number of threads may read one vector at once. Writes (the
// setters, non-const element access, taking the array itself) go through non-const members and,
// as for any shared object, must not overlap reads from other threads. A copy of a handle is a
// handle on the same body, so const on a handle keeps that handle from writing, not the vector.
//
// Most vectors of the drawing code have two to four components, and the polynomials of the
// member analysis six coefficients. Those are made with their elements inside the body (one
// allocation per vector); the elements move to a shared block the first time anyone takes the
// array itself (Items), so sharing works as for long vectors. That move changes the body, which
// is why Items is not a const member.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include <span>

#include "numeric/ItemArray.h"

namespace numeric {

namespace detail {
[[noreturn]] void ThrowIndexFailure(int64_t index, int32_t count);
[[noreturn]] void ThrowAbsentVector();
// Reports through the strict guard (which throws) unless count is 1.
void CheckSingleElement(int32_t count);
// std::length_error for a vector of `count` elements made in a block of bodies that hold at most
// `inlineCount` each.
[[noreturn]] void ThrowBlockLength(int32_t count, int32_t inlineCount);
// std::out_of_range for a block of bodies whose `count` bodies are all taken.
[[noreturn]] void ThrowBlockFull(int32_t count);
// std::length_error for a block of a negative number of bodies.
[[noreturn]] void ThrowBlockSize(int32_t count);
}  // namespace detail

// A non-owning view of a vector's elements, valid while the vector keeps its array. A view of
// a const vector has T = const element type.
template <class T>
struct ElementView {
  T* data = nullptr;
  int32_t count = 0;
  [[nodiscard]] int32_t Count() const { return count; }
  [[nodiscard]] T* Data() const { return data; }
  T& operator[](int32_t i) const { return data[i]; }
  T* begin() const { return data; }
  T* end() const { return data + count; }
};

template <class T>
class VectorBase {
 public:
  using ElementType = T;

  // The element array itself, not a copy: another handle on the block, through which writes
  // are seen by this vector. Elements held inside the body move to a shared block here first.
  [[nodiscard]] ItemArray<T> Items() {
    VectorBody& body = Body();
    if (body.data == body.inlineItems) {
      body.shared = ItemArray<T>::CopyOf(std::span<const T>(body.data, static_cast<std::size_t>(body.count)));
      body.data = body.shared.Data();
    }
    return body.shared;
  }
  // Adopts the given array; every holder of this vector sees the change.
  void SetItems(ItemArray<T> items) {
    VectorBody& body = Body();
    body.data = items.Data();
    body.count = items.Count();
    body.shared = std::move(items);
  }
  // True when both vectors keep their elements in the same place (the same vector, or vectors
  // over one array), so that a write through one is seen through the other.
  [[nodiscard]] bool SameItems(const VectorBase& other) const { return Body().data == other.Body().data; }

  [[nodiscard]] int32_t Count() const { return Body().count; }
  // The elements in place, for loops over them.
  [[nodiscard]] ElementView<const T> View() const {
    const VectorBody& body = Body();
    return ElementView<const T>{body.data, body.count};
  }
  [[nodiscard]] ElementView<T> View() {
    VectorBody& body = Body();
    return ElementView<T>{body.data, body.count};
  }
  [[nodiscard]] const T* Data() const { return Body().data; }
  [[nodiscard]] T* Data() { return Body().data; }

  [[nodiscard]] bool IsAbsent() const { return body_ == nullptr; }
  explicit operator bool() const { return body_ != nullptr; }
  // True when both handles refer to one vector object.
  [[nodiscard]] bool SameObject(const VectorBase& other) const { return body_ == other.body_; }

  // Element i; a negative i counts from the end (i + Count). std::out_of_range outside, naming
  // i as given.
  [[nodiscard]] const T& operator[](int32_t i) const {
    const VectorBody& body = Body();
    return body.data[WrappedIndex(i, body.count)];
  }
  [[nodiscard]] T& operator[](int32_t i) {
    VectorBody& body = Body();
    return body.data[WrappedIndex(i, body.count)];
  }
  [[nodiscard]] T Item(int32_t i) const { return (*this)[i]; }
  void SetItem(int32_t i, T value) { (*this)[i] = std::move(value); }

  [[nodiscard]] T First() const { return Checked(0); }
  void SetFirst(T value) { Checked(0) = std::move(value); }
  [[nodiscard]] T Last() const { return Checked(int64_t{Count()} - 1); }
  void SetLast(T value) { Checked(int64_t{Count()} - 1) = std::move(value); }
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
  [[nodiscard]] const T& Checked(int64_t i) const {
    const VectorBody& body = Body();
    CheckIndex(i, body.count);
    return body.data[i];
  }
  [[nodiscard]] T& Checked(int64_t i) {
    VectorBody& body = Body();
    CheckIndex(i, body.count);
    return body.data[i];
  }

  // The element pointer of a vector that must cover `count` elements: std::out_of_range at the
  // first missing position otherwise. Used by operations that read a second operand.
  [[nodiscard]] const T* DataCovering(int32_t count) const {
    const VectorBody& body = Body();
    if (body.count < count) detail::ThrowIndexFailure(body.count, body.count);
    return body.data;
  }
  [[nodiscard]] T* DataCovering(int32_t count) {
    VectorBody& body = Body();
    if (body.count < count) detail::ThrowIndexFailure(body.count, body.count);
    return body.data;
  }

 protected:
  // Up to this many elements live inside the body when a vector is made afresh: six covers a
  // quintic's coefficients, the longest polynomial the member analysis makes per load.
  static constexpr int32_t kInlineCount = 6;

  struct VectorBody {
    VectorBody() = default;
    VectorBody(const VectorBody&) = delete;
    VectorBody& operator=(const VectorBody&) = delete;

    T* data = nullptr;  // inlineItems or shared.Data()
    int32_t count = 0;
    ItemArray<T> shared;
    T inlineItems[kInlineCount] = {};
  };

 public:
  // The bodies of several short vectors made with one allocation, for code that makes many
  // vectors of up to kInlineCount elements at once (the polynomials of one load, the sums along
  // a member). Each vector made over the block (the vector classes' FromBlock) is a vector of its
  // own, with its elements inside its body; the block lives while any of them does.
  class BodyBlock {
   public:
    // A block without room, which allocates nothing.
    BodyBlock() = default;
    // Room for `count` vectors; std::length_error for a negative count.
    explicit BodyBlock(int32_t count) : count_(count) {
      if (count < 0) detail::ThrowBlockSize(count);
      // Default-initialised bodies run VectorBody's constructor (an empty body with zero inline
      // elements); the value-initialising form would copy one, which a body forbids.
      if (count > 0) bodies_ = std::make_shared_for_overwrite<VectorBody[]>(static_cast<std::size_t>(count));
    }
    // The number of vectors the block can still make.
    [[nodiscard]] int32_t Left() const { return count_ - next_; }

   private:
    friend class VectorBase;
    std::shared_ptr<VectorBody[]> bodies_;
    int32_t count_ = 0;
    int32_t next_ = 0;
  };

 protected:
  // An absent vector.
  VectorBase() = default;
  // A vector over the given array (no copy).
  explicit VectorBase(ItemArray<T> items) : body_(std::make_shared<VectorBody>()) { SetItems(std::move(items)); }
  // A new vector of n zero elements; std::length_error for a negative n.
  explicit VectorBase(int32_t n) : body_(std::make_shared<VectorBody>()) {
    if (n >= 0 && n <= kInlineCount) {
      body_->data = body_->inlineItems;
      body_->count = n;
    } else {
      SetItems(ItemArray<T>::Create(n));
    }
  }

  // A new vector of n elements that the caller writes before anyone reads them (short ones are
  // made as by VectorBase(n)); std::length_error for a negative n.
  struct ForOverwriteTag {};
  VectorBase(int32_t n, ForOverwriteTag) : body_(std::make_shared<VectorBody>()) {
    if (n >= 0 && n <= kInlineCount) {
      body_->data = body_->inlineItems;
      body_->count = n;
    } else {
      SetItems(ItemArray<T>::CreateForOverwrite(n));
    }
  }

  // A new vector of n zero elements (n from 0 to kInlineCount) in the block's next body;
  // std::length_error for another n, std::out_of_range once the block's bodies are all taken.
  VectorBase(BodyBlock& block, int32_t n) {
    if (n < 0 || n > kInlineCount) detail::ThrowBlockLength(n, kInlineCount);
    if (block.next_ >= block.count_) detail::ThrowBlockFull(block.count_);
    VectorBody* body = &block.bodies_[static_cast<std::size_t>(block.next_++)];
    body->data = body->inlineItems;
    body->count = n;
    body_ = std::shared_ptr<VectorBody>(block.bodies_, body);
  }

  [[nodiscard]] const VectorBody& Body() const {
    if (!body_) detail::ThrowAbsentVector();
    return *body_;
  }
  [[nodiscard]] VectorBody& Body() {
    if (!body_) detail::ThrowAbsentVector();
    return *body_;
  }

 private:
  // i, or i + count for a negative i, once that lies within 0..count-1.
  static int64_t WrappedIndex(int32_t i, int32_t count) {
    const int64_t index = i < 0 ? int64_t{i} + count : int64_t{i};
    if (index < 0 || index >= count) detail::ThrowIndexFailure(i, count);
    return index;
  }
  static void CheckIndex(int64_t i, int32_t count) {
    if (i < 0 || i >= count) detail::ThrowIndexFailure(i, count);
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
