// The memo of distributed-load kernels: the exact-bits key of a load and the element it holds for.
#include "engine/loads/KernelMemo.h"

#include <bit>

#include "engine/loads/LoadKernels.h"
#include "engine/loads/detail/KernelPieces.h"
#include "engine/records/FrameElement.h"
#include "engine/records/LoadRecords.h"

namespace engine::loads {

namespace {

// Comparing bits instead of doubles keeps 0.0 and -0.0 apart and lets a NaN match an identical
// NaN, which == on doubles would not.
std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

DistributedLoadBits BitsOf(const records::DistributedLoad& load) {
  // An absent angle is stored as zero bits with the flag at 0, so it cannot be mistaken for a
  // given angle of zero, whose flag is 1. A new field that affects the kernel must be added to
  // this key.
  const numeric::BoundedDouble angle = load.Angle.value_or(numeric::BoundedDouble());
  return {Bits(load.StartValue.Value()),    Bits(load.StartValue.Error()), Bits(load.EndValue.Value()),
          Bits(load.EndValue.Error()),      Bits(load.StartPosition.Value()),
          Bits(load.StartPosition.Error()), Bits(load.EndPosition.Value()), Bits(load.EndPosition.Error()),
          load.Angle ? 1u : 0u,             Bits(angle.Value()),          Bits(angle.Error())};
}

}  // namespace

std::size_t DistributedLoadBitsHash::operator()(const DistributedLoadBits& key) const {
  std::uint64_t h = 0;
  // Each word is mixed into the state by xor and multiplication, and the high bits of the previous
  // state are added back. A collision costs only time, because the map still compares whole keys.
  for (const std::uint64_t word : key) h = (h ^ word) * 0x100000001B3ULL + (h >> 31);
  return static_cast<std::size_t>(h);
}

// The special members are defined here because the header only declares DistributedKernelB, while
// the vector needs the complete type to destroy or move its items.
KernelMemo::KernelMemo() = default;
KernelMemo::KernelMemo(KernelMemo&&) noexcept = default;
KernelMemo& KernelMemo::operator=(KernelMemo&&) noexcept = default;
KernelMemo::~KernelMemo() = default;

std::size_t KernelMemo::Size() const { return kernels_.size(); }

// The element is recognised by its address alone, so it must not be changed, or replaced by
// another at that address, while the memo is in use.
const detail::DistributedKernelB& KernelMemo::Find(const records::FrameElement& element,
                                                   const records::DistributedLoad& load,
                                                   numeric::BoundedDouble length) {
  const std::array<std::uint64_t, 2> lengthBits{Bits(length.Value()), Bits(length.Error())};
  if (&element != element_ || lengthBits != length_) {
    element_ = &element;
    length_ = lengthBits;
    // Both containers must be emptied together, since the index holds positions in the vector.
    kernels_.clear();
    index_.clear();
  }
  const DistributedLoadBits key = BitsOf(load);
  const auto found = index_.find(key);
  if (found != index_.end()) return kernels_[found->second];
  kernels_.push_back(detail::DistributedKernelBOf(element, load, length));
  // A position is stored rather than a pointer, because a later push_back may move the kernels.
  // The first kernel gets 0.
  index_.emplace(key, kernels_.size() - 1);
  return kernels_.back();
}

FixedEndMemo::Actions FixedEndMemo::Find(const records::FrameElement& element,
                                         const records::ElementGeometry& geometry,
                                         const records::DistributedLoad& load) {
  const std::array<std::uint64_t, 6> geometryBits{Bits(geometry.Length.Value()), Bits(geometry.Length.Error()),
                                                  Bits(geometry.Cos.Value()),    Bits(geometry.Cos.Error()),
                                                  Bits(geometry.Sin.Value()),    Bits(geometry.Sin.Error())};
  if (&element != element_ || geometryBits != geometry_) {
    element_ = &element;
    geometry_ = geometryBits;
    actions_.clear();
  }
  const DistributedLoadBits key = BitsOf(load);
  const auto found = actions_.find(key);
  if (found != actions_.end()) return found->second;
  // Computed before anything is stored, so an exception here leaves no entry. The result is
  // returned by value and stays valid after later calls.
  const Actions actions = LoadKernels::DistributedLoadFixedEnd(element, geometry, load);
  actions_.emplace(key, actions);
  return actions;
}

}  // namespace engine::loads
