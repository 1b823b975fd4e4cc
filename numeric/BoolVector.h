// A mask of booleans: made by element-wise comparisons, combined, and used to pick components.
#pragma once

#include <cstdint>
#include <functional>

#include "numeric/VectorBase.h"

namespace numeric {

class DoubleVector;

class BoolVector : public VectorBase<bool> {
 public:
  // An absent mask.
  BoolVector() = default;
  // n entries, all false; std::length_error for a negative n.
  explicit BoolVector(int32_t n) : VectorBase(n) {}
  // A mask over the given array, without copying.
  explicit BoolVector(ItemArray<bool> items) : VectorBase(std::move(items)) {}

  // A mask with no array yet; give it one with SetItems.
  static BoolVector InitEmpty();
  // A copy of the other mask's entries in a new array.
  static BoolVector InitCopy(const BoolVector& other);

  [[nodiscard]] bool Any() const;
  [[nodiscard]] bool All() const;
  [[nodiscard]] BoolVector Not() const;
  // The two-operand operations size their result by the shorter mask.
  [[nodiscard]] BoolVector And(const BoolVector& other) const;
  [[nodiscard]] BoolVector Or(const BoolVector& other) const;
  [[nodiscard]] BoolVector Xor(const BoolVector& other) const;
  [[nodiscard]] BoolVector EqualTo(const BoolVector& other) const;

  // Count components: value where the entry is true, 0 elsewhere.
  [[nodiscard]] DoubleVector Select(double value) const;
  [[nodiscard]] static DoubleVector Select(double value, const BoolVector& mask);
  // v's component at each true position, in ascending position; v must cover the last true one.
  [[nodiscard]] DoubleVector Compress(const DoubleVector& v) const;

  // Same count and equal entries; an absent mask equals only an absent one.
  friend bool operator==(const BoolVector& a, const BoolVector& b);
  // h = h * 31 + entry over the entries (wrapping); 0 for an empty mask, so equal masks hash alike.
  [[nodiscard]] int32_t GetHashCode() const;

 private:
  struct NoArray {};
  explicit BoolVector(NoArray) : VectorBase(ItemArray<bool>()) {}
};

}  // namespace numeric

template <>
struct std::hash<numeric::BoolVector> {
  std::size_t operator()(const numeric::BoolVector& v) const { return static_cast<std::size_t>(v.GetHashCode()); }
};
