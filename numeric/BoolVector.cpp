// A mask of booleans.
#include "numeric/BoolVector.h"

#include <algorithm>

#include "numeric/DoubleVector.h"

namespace numeric {

// Makes an absent mask, which operator== keeps distinct from a present mask of length zero.
BoolVector BoolVector::InitEmpty() { return BoolVector(NoArray{}); }

BoolVector BoolVector::InitCopy(const BoolVector& other) {
  return BoolVector(ItemArray<bool>::CopyOf(std::span<const bool>(other.View().Data(), other.Count())));
}

// False for a mask without entries.
bool BoolVector::Any() const {
  for (bool entry : View())
    if (entry) return true;
  return false;
}

// True for a mask without entries, since no entry is false.
bool BoolVector::All() const {
  for (bool entry : View())
    if (!entry) return false;
  return true;
}

BoolVector BoolVector::Not() const {
  const auto& items = View();
  BoolVector result(items.Count());
  bool* out = result.Data();
  for (int32_t i = 0; i < items.Count(); ++i) out[i] = !items[i];
  return result;
}

namespace {

// Works up to the shorter length and drops the rest: lengths 3 and 5 give 3. EqualTo followed by
// All can thus be true for masks that operator== calls unequal.
template <class Op>
BoolVector Combine(const BoolVector& a, const BoolVector& b, Op op) {
  const int32_t n = std::min(a.Count(), b.Count());
  BoolVector result(n);
  const bool* pa = a.Data();
  const bool* pb = b.Data();
  bool* out = result.Data();
  for (int32_t i = 0; i < n; ++i) out[i] = op(pa[i], pb[i]);
  return result;
}

}  // namespace

BoolVector BoolVector::And(const BoolVector& other) const {
  return Combine(*this, other, [](bool x, bool y) { return x && y; });
}

BoolVector BoolVector::Or(const BoolVector& other) const {
  return Combine(*this, other, [](bool x, bool y) { return x || y; });
}

BoolVector BoolVector::Xor(const BoolVector& other) const {
  return Combine(*this, other, [](bool x, bool y) { return x != y; });
}

BoolVector BoolVector::EqualTo(const BoolVector& other) const {
  return Combine(*this, other, [](bool x, bool y) { return x == y; });
}

// Keeps the mask's length: {true, false, true} with 2.5 gives {2.5, 0, 2.5}.
DoubleVector BoolVector::Select(double value) const {
  const auto& items = View();
  DoubleVector result = DoubleVector::Create(items.Count());
  double* out = result.Data();
  for (int32_t i = 0; i < items.Count(); ++i) out[i] = items[i] ? value : 0.0;
  return result;
}

DoubleVector BoolVector::Select(double value, const BoolVector& mask) { return mask.Select(value); }

DoubleVector BoolVector::Compress(const DoubleVector& v) const {
  const auto& items = View();
  // Counted beforehand so that the result has its exact size and next ends at k. Mask {false,
  // true, true} over {4, 5, 6} gives {5, 6}; v is read just at the true positions.
  const auto k = static_cast<int32_t>(std::count(items.begin(), items.end(), true));
  DoubleVector result = DoubleVector::Create(k);
  double* out = result.Data();
  int32_t next = 0;
  for (int32_t i = 0; i < items.Count(); ++i)
    if (items[i]) out[next++] = v.Checked(i);
  return result;
}

bool operator==(const BoolVector& a, const BoolVector& b) {
  if (a.IsAbsent() || b.IsAbsent()) return a.IsAbsent() && b.IsAbsent();
  // Must precede std::equal, which reads as many entries from b as a has.
  if (a.Count() != b.Count()) return false;
  return std::equal(a.View().begin(), a.View().end(), b.View().begin());
}

int32_t BoolVector::GetHashCode() const {
  // Unsigned so that overflow wraps. {true, false, true} runs 1, 31, 962. Leading false entries
  // leave h at 0, so {false, true} and {true} collide.
  uint32_t h = 0;
  for (bool entry : View()) h = h * 31u + (entry ? 1u : 0u);
  return static_cast<int32_t>(h);
}

}  // namespace numeric
